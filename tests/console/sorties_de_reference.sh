#!/usr/bin/env bash
# Les sorties de la console sur lesquelles on juge qu'un remaniement ne change pas le jeu :
# la solution de chaque niveau rejouée avec --trace et --historique, puis des suites de coups
# tirées au hasard d'une graine fixe (la même suite à chaque fois), chacune avec son propre
# dossier des parties pour que les coups S et O écrivent et relisent un vrai fichier. Un coup
# refusé (panier caché, bouton désactivé...) est gardé tel quel une fois, puis retiré de la
# suite, qui est rejouée sans lui : les suites vont ainsi loin dans leurs niveaux.
#
#   tests/console/sorties_de_reference.sh build/bin/veltor95-console DOSSIER [NOMBRE]
#
# Deux passes, avant et après un changement, se comparent par `diff -r`.
set -euo pipefail

console=$(realpath "$1")
sortie=$2
nombre=${3:-400}
mkdir -p "$sortie"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# Chaque sortie garde le texte, les erreurs et le code rendu.
rejouer() {
  local nom=$1 dossier=$2
  shift 2
  local code=0
  (cd "$dossier" && "$console" --trace --historique "$@") >"$sortie/$nom.txt" \
    2>"$sortie/$nom.err" || code=$?
  echo "$code" >"$sortie/$nom.code"
}

# Les solutions, sans la ligne du temps passé.
"$console" --resoudre tout | grep -v '^total' >"$sortie/solutions.txt"
while read -r _ niveau _ _ coups; do
  mkdir -p "$travail/s$niveau"
  # shellcheck disable=SC2086
  rejouer "solution-$niveau" "$travail/s$niveau" "$niveau" $coups
done < <(sed 's/ : / /g' "$sortie/solutions.txt")

# Un générateur congruentiel à soi : la suite ne dépend pas de la version de bash.
graine=1995
hasard() {  # hasard N : un entier de 0 à N-1 dans la variable h
  graine=$(((graine * 1103515245 + 12345) % 2147483648))
  h=$(((graine / 65536) % $1))
}
tirer_coup() {
  hasard 100
  local t=$h
  if ((t < 55)); then hasard 3; c="P$((h + 1))"
  elif ((t < 67)); then hasard 3; c="V$((h + 1))"
  elif ((t < 79)); then hasard 3; c="H$((h + 1))"
  elif ((t < 84)); then c=U
  elif ((t < 86)); then c=R
  elif ((t < 89)); then c=T
  elif ((t < 92)); then c=M
  elif ((t < 96)); then hasard 6; c="S$h"
  else hasard 6; c="O$h"
  fi
}
for ((k = 1; k <= nombre; ++k)); do
  hasard 80
  niveau=$((h + 1))
  hasard 60
  longueur=$((h + 1))
  coups=()
  for ((j = 0; j < longueur; ++j)); do
    tirer_coup
    coups+=("$c")
  done
  mkdir -p "$travail/h$k"
  rejouer "hasard-$k-premier" "$travail/h$k" "$niveau" "${coups[@]}"
  nom="hasard-$k-premier"
  for ((essai = 0; essai < 60; ++essai)); do
    refus=$(sed -n 's/^.* : coup \([0-9]*\) « .* » refusé : .*$/\1/p' "$sortie/$nom.err")
    [[ -z $refus ]] && break
    unset "coups[$((refus - 1))]"
    coups=("${coups[@]}")
    ((${#coups[@]} > 0)) || break
    rm -rf "$travail/h$k" && mkdir -p "$travail/h$k"
    rejouer "hasard-$k" "$travail/h$k" "$niveau" "${coups[@]}"
    nom="hasard-$k"
  done
  echo "$niveau ${coups[*]}" >"$sortie/hasard-$k.coups"
done
