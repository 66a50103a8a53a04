#!/usr/bin/env bash
# Refait les sorties de la console (sorties_de_reference.sh) et les compare par `diff -r` à
# celles gardées dans le dépôt : un remaniement qui change un seul octet de ce que la console
# écrit, d'un code rendu ou d'un fichier relu, échoue ici.
#
#   tests/console/comparer_aux_sorties_de_reference.sh CONSOLE REFERENCE TRAVAIL
#
# Après un changement voulu de la console, la référence se refait par :
#   tests/console/sorties_de_reference.sh build/bin/veltor95-console tests/console/sorties_de_reference
set -euo pipefail

console=$1
reference=$2
travail=$3
ici=$(dirname "$0")
rm -rf "$travail"
"$ici/sorties_de_reference.sh" "$console" "$travail"
diff -r "$reference" "$travail"
