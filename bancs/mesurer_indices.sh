#!/bin/bash
# L'indice de la console (veltor95-console --indice), chaque fois dans un processus neuf :
# les 80 débuts de niveau, des positions tirées au hasard (graine fixe) et les pires cas
# connus ; médiane, 95e centile et maximum des temps, mémoire de pointe. D'autres consoles
# données après (une version précédente, par exemple) sont mesurées entrelacées dans le
# même passage, et doivent donner les mêmes réponses.
# Usage : bancs/mesurer_indices.sh [DOSSIER_DE_CONSTRUCTION] [TOURS] [AUTRE_CONSOLE...]
set -euo pipefail
construction=$(readlink -f "${1:-build}")
tours=${2:-3}
shift $(( $# >= 2 ? 2 : $# ))
consoles=("$construction/bin/veltor95-console")
for autre in "$@"; do consoles+=("$(readlink -f "$autre")"); done
cmake --build "$construction" --target veltor95-console veltor95-banc-indices >/dev/null
echo "$(date -u '+%F %H:%M UTC'), charge $(cut -d' ' -f1-3 /proc/loadavg)"
"$construction/bin/veltor95-banc-indices" --tours "$tours" "${consoles[@]}"
