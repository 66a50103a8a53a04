#!/bin/bash
# Le solveur sur les 80 niveaux, chaque fois dans un processus neuf (veltor95-console
# --resoudre tout) : médianes du temps écoulé, du temps de processeur et de la mémoire de
# pointe sur N lancements, entrelacés avec ceux d'autres consoles s'il y en a (une version
# précédente, par exemple), dans un même passage.
# Usage : bancs/mesurer_solveur.sh [DOSSIER_DE_CONSTRUCTION] [N] [AUTRE_CONSOLE...]
set -euo pipefail
construction=$(readlink -f "${1:-build}")
n=${2:-9}
shift $(( $# >= 2 ? 2 : $# ))
consoles=("$construction/bin/veltor95-console")
for autre in "$@"; do consoles+=("$(readlink -f "$autre")"); done
mesures=$(mktemp)
trap 'rm -f "$mesures"' EXIT
for _ in $(seq "$n"); do
  for i in "${!consoles[@]}"; do
    /usr/bin/time -f "$i %e %U %S %M" "${consoles[$i]}" --resoudre tout 2>>"$mesures" >/dev/null
  done
done
mediane() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "médianes de $n lancements entrelacés ($(date -u '+%F %H:%M UTC'), charge $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-60s%12s%12s%14s\n' console ecoule_s cpu_s memoire_mio
for i in "${!consoles[@]}"; do
  lignes=$(grep "^$i " "$mesures")
  printf '%-60s%12s%12s%14s\n' "${consoles[$i]}" \
    "$(awk '{print $2}' <<<"$lignes" | mediane)" \
    "$(awk '{print $3 + $4}' <<<"$lignes" | mediane)" \
    "$(awk '{printf "%.1f\n", $5 / 1024}' <<<"$lignes" | mediane)"
done
