#!/bin/bash
# Le démarrage du jeu, vu du serveur X, à côté d'une fenêtre Qt vide et, s'il est installé,
# de sgt-samegame (Debian sgt-puzzles), dans un même passage sous Xvfb :
#  - du lancement à la fenêtre montrée (carte) et à sa première peinture ;
#  - le temps de processeur à la première peinture et sur toute la première seconde ;
#  - la mémoire de pointe sur cette seconde (le niveau 1 montré) ;
#  - le démarrage du jeu pas à pas (veltor95-banc-fenetre etapes) : préparation,
#    sons ouverts, images du premier dessin, fenêtres, première peinture, et le premier son
#    joué, qui n'en fait plus partie.
# Une chauffe de chaque programme, puis N tours où chacun est lancé à son tour (entrelacés) ;
# chaque chiffre est la médiane des N lancements. Comme sur un bureau, un bus de session D-Bus
# (dbus-run-session) et un serveur de son PulseAudio (sortie nulle) tournent pendant le
# passage, s'ils sont installés : sans bus, chaque programme qui en cherche un (Qt pour
# l'accessibilité, GTK aussi) en lancerait un à lui seul, par dbus-launch, et ce coût qu'aucun
# bureau ne paie serait compté dans son démarrage. SANS_BUS=1 fait le passage sans bus de
# session, comme dans une session X sans D-Bus.
#
# Usage : bancs/mesurer_demarrage.sh [DOSSIER_DE_CONSTRUCTION] [N] [AUTRE_JEU...]
#   AUTRE_JEU : d'autres exécutables du jeu à mesurer dans le même passage (une version
#   précédente, par exemple), chacun à côté de son share/veltor95/.
set -euo pipefail
construction=$(readlink -f "${1:-build}")
n=${2:-9}
shift $(( $# >= 2 ? 2 : $# ))
if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
  bus=()
  if [[ -n "${SANS_BUS:-}" ]]; then
    unset DBUS_SESSION_BUS_ADDRESS
  elif [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
    bus=(dbus-run-session --)
  fi
  exec xvfb-run -a -s "-screen 0 1024x768x24" "${bus[@]}" "$0" "$construction" "$n" "$@"
fi
chrono="$construction/bin/veltor95-chrono-demarrage"
[[ -x "$chrono" ]] || { echo "$chrono manque (paquet libxcb-damage0-dev)" >&2; exit 2; }
noms=(jeu fenetre_qt_vide)
commandes=("$construction/bin/veltor95" "$construction/bin/veltor95-banc-fenetre-vide")
k=1
for autre in "$@"; do
  noms+=("autre_jeu_$k"); commandes+=("$(readlink -f "$autre")"); k=$((k + 1))
done
samegame=$(command -v sgt-samegame || command -v /usr/games/sgt-samegame || true)
if [[ -n "$samegame" ]]; then noms+=(sgt_samegame); commandes+=("$samegame"); fi

travail=$(mktemp -d)
cd "$travail"   # le jeu y lit et y écrit son VELTOR.CFG
son=
if command -v pulseaudio >/dev/null; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$travail/native" \
    >/dev/null 2>&1 &
  son=$!
  export PULSE_SERVER="unix:$travail/native"
  for _ in $(seq 50); do [[ -S "$travail/native" ]] && break; sleep 0.1; done
fi
trap '[[ -n "$son" ]] && kill "$son" 2>/dev/null; rm -rf "$travail"' EXIT

mesurer() {  # nom commande : une ligne de mesures dans $travail/nom
  "$chrono" -- "$2" >>"$travail/$1" 2>/dev/null || echo "$1 : échec" >&2
}
for i in "${!noms[@]}"; do mesurer chauffe "${commandes[$i]}"; done
for _ in $(seq "$n"); do
  for i in "${!noms[@]}"; do mesurer "${noms[$i]}" "${commandes[$i]}"; done
done

mediane() {  # fichier colonne
  awk -v c="$2" '{for (i = 1; i < NF; i++) if ($i == c) print $(i + 1)}' "$1" |
    sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
colonnes=(carte_ms peinture_ms cpu_peinture_ms cpu_ms memoire_kio)
bus_de_session=absent
[[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && bus_de_session=présent
echo "médianes de $n lancements entrelacés ($(date -u '+%F %H:%M UTC'), charge $(cut -d' ' -f1-3 /proc/loadavg)," \
  "bus de session $bus_de_session)"
printf '%-18s' programme; printf '%16s' "${colonnes[@]}"; echo
for nom in "${noms[@]}"; do
  printf '%-18s' "$nom"
  for c in "${colonnes[@]}"; do printf '%16s' "$(mediane "$travail/$nom" "$c")"; done
  echo
done
for reference in fenetre_qt_vide sgt_samegame; do
  [[ -s "$travail/$reference" ]] || continue
  for c in carte_ms peinture_ms cpu_ms memoire_kio; do
    awk -v a="$(mediane "$travail/jeu" "$c")" -v b="$(mediane "$travail/$reference" "$c")" \
      -v r="$reference" -v c="$c" 'BEGIN {printf "rapport jeu / %s, %s : %.2f\n", r, c, a / b}'
  done
done

etapes="$construction/bin/veltor95-banc-fenetre"
if [[ -x "$etapes" ]]; then
  for _ in $(seq "$n"); do "$etapes" etapes >>"$travail/etapes" 2>/dev/null || true; done
  echo "le démarrage pas à pas, médianes de $n lancements (ms) :"
  printf '%-34s%12s%12s\n' pas ecoule cpu
  for pas in $(awk '{print $1}' "$travail/etapes" | awk '!vu[$0]++'); do
    grep "^$pas " "$travail/etapes" >"$travail/pas"
    printf '%-34s%12s%12s\n' "$pas" "$(mediane "$travail/pas" ecoule_ms)" "$(mediane "$travail/pas" cpu_ms)"
  done
fi
