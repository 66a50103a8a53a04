#!/usr/bin/env bash
# Les solutions que donne la console (--resoudre tout) sont, niveau par niveau, celles du
# fichier des 80 niveaux : la même console construite ailleurs (pour WebAssembly, lancée par
# node) doit résoudre comme celle du bureau.
#
#   tests/console/solutions_des_80_niveaux.sh FICHIER_DES_SOLUTIONS COMMANDE_DE_LA_CONSOLE...
set -euo pipefail

attendues=$1
shift
donnees=$(mktemp)
trap 'rm -f "$donnees"' EXIT
"$@" --resoudre tout >"$donnees"
# « niveau 12 : 9 coups : P1 P2 ... » ; la dernière ligne, le temps passé, n'est pas comparée.
grep -v '^total' "$donnees" | sed 's/^niveau [0-9]* : [0-9]* coups : //' | diff "$attendues" -
