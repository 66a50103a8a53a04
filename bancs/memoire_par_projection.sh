#!/bin/bash
# Où va la mémoire du jeu au démarrage, à côté d'une fenêtre Qt vide : les deux lancés sous Xvfb
# avec un bus de session, le niveau 1 montré, puis leur mémoire résidente (Rss de
# /proc/PID/smaps) comptée par projection (chaque bibliothèque, le tas, l'anonyme), et la
# différence, de la plus grande à la plus petite. Des chiffres à lire, pas un test.
# Usage : bancs/memoire_par_projection.sh [DOSSIER_DE_CONSTRUCTION] [ATTENTE_EN_SECONDES]
set -euo pipefail
construction=$(readlink -f "${1:-build}")
attente=${2:-3}
if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
  bus=()
  command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
  exec xvfb-run -a -s "-screen 0 1024x768x24" "${bus[@]}" "$0" "$construction" "$attente"
fi
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail"

# projections PROGRAMME FICHIER : « nom kio » par projection, trié par nom ; et la pointe.
projections() {
  "$1" 2>/dev/null &
  local pid=$!
  sleep "$attente"
  awk '/^[0-9a-f]+-[0-9a-f]+ / {nom = $6; if (nom == "") nom = "[anonyme]"}
       /^Rss:/ {r[nom] += $2}
       END {for (n in r) print n, r[n]}' "/proc/$pid/smaps" | sort >"$2"
  awk '/VmHWM/ {print $2}' "/proc/$pid/status" >"$2.pointe"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
projections "$construction/bin/veltor95" jeu
projections "$construction/bin/veltor95-banc-fenetre-vide" vide
echo "pointe : jeu $(cat jeu.pointe) kio, fenêtre vide $(cat vide.pointe) kio" \
  "(rapport $(awk -v a="$(cat jeu.pointe)" -v b="$(cat vide.pointe)" 'BEGIN {printf "%.2f", a / b}'))"
printf '%8s %8s %8s  %s\n' écart jeu vide projection
join -a1 -a2 -e0 -o 0,1.2,2.2 jeu vide |
  awk '{d = $2 - $3; if (d != 0) printf "%8d %8d %8d  %s\n", d, $2, $3, $1}' | sort -rn
