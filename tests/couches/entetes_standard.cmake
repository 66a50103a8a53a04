# Vérifie qu'une couche n'inclut que la bibliothèque standard du C++ et ses propres en-têtes :
# chaque #include <...> doit nommer un en-tête de la liste ci-dessous, chaque #include "..."
# un fichier d'un des dossiers permis. Sinon, la liste des inclusions refusées, fichier:ligne,
# et une erreur.
#
#   cmake -DFICHIERS="a.cpp|b.h" -DPERMIS="/chemin/jeu" -DRACINE=/chemin [-DTEMOIN=fichier]
#         -P entetes_standard.cmake
# (les listes séparées par « | » : une commande de la construction ne garde pas les « ; »)
#
# Les en-têtes du C++ 20 que construisent à la fois g++ 12 et la libc++ 13 d'emscripten :
# <format>, <source_location>, <syncstream> et <stop_token> manquent à la seconde, et sont donc
# refusés comme les autres. Les en-têtes du C en « .h » (<errno.h>) le sont aussi : leur forme
# C++ (<cerrno>) est permise.
cmake_minimum_required(VERSION 3.25)

set(standard
  algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts
  condition_variable coroutine deque exception execution filesystem forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
  list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
  ranges ratio regex scoped_allocator semaphore set shared_mutex span sstream stack stdexcept
  streambuf string string_view system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

string(REPLACE "|" ";" FICHIERS "${FICHIERS}")
string(REPLACE "|" ";" PERMIS "${PERMIS}")
set(refus "")
foreach(fichier IN LISTS FICHIERS)
  # Lu en entier puis coupé aux fins de ligne (file(STRINGS) couperait aussi aux lettres
  # accentuées) ; « ; » et les crochets, qui ont un sens dans une liste, sont d'abord ôtés.
  file(READ ${fichier} contenu)
  string(REGEX REPLACE "[][;]" " " contenu "${contenu}")
  string(REPLACE "\n" ";" lignes "${contenu}")
  get_filename_component(dossier ${fichier} DIRECTORY)
  set(numero 0)
  foreach(ligne IN LISTS lignes)
    math(EXPR numero "${numero} + 1")
    if(NOT ligne MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    set(entete "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 STREQUAL "<")
      if(entete IN_LIST standard)
        continue()
      endif()
      string(APPEND refus "  ${fichier}:${numero}: <${entete}> n'est pas de la bibliothèque standard\n")
    else()
      # Un en-tête du projet : à côté du fichier, ou nommé depuis la racine (« jeu/regles.h »),
      # et dans un dossier permis.
      set(trouve OFF)
      foreach(candidat ${dossier}/${entete} ${RACINE}/${entete})
        get_filename_component(candidat ${candidat} ABSOLUTE)
        get_filename_component(son_dossier ${candidat} DIRECTORY)
        if(EXISTS ${candidat} AND son_dossier IN_LIST PERMIS)
          set(trouve ON)
        endif()
      endforeach()
      if(NOT trouve)
        string(APPEND refus "  ${fichier}:${numero}: \"${entete}\" est hors de la couche\n")
      endif()
    endif()
  endforeach()
endforeach()

if(refus)
  message(FATAL_ERROR "Inclusions refusées (bibliothèque standard seulement) :\n${refus}")
endif()
if(TEMOIN)
  file(TOUCH ${TEMOIN})
endif()
