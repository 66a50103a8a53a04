// Un en-tête de la couche elle-même : permis.
#pragma once
