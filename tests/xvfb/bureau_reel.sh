#!/bin/bash
# Le jeu sous un vrai gestionnaire de fenêtres (openbox) puis sans aucun, sur un écran de
# 1920 × 1080 : chaque fenêtre a son cadre (bordure et barre de titre, lus dans
# _NET_FRAME_EXTENTS) centré dès sa première montrée ; l'aide s'ouvre à droite du jeu ; sous
# openbox, la demande de fermeture du gestionnaire (Alt+F4) ferme le dialogue des parties
# comme « Fermer ». Sous openbox à deux pixels par point (QT_SCREEN_SCALE_FACTORS=2), la
# fenêtre principale centrée. Les captures restent dans le dossier de sortie.
# Usage : bureau_reel.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
source "$(dirname "$0")/../../scripts/sous-x.sh"

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  for gestionnaire in openbox aucun openbox_x2; do
    (
      dossier_d_execution_neuf
      GESTIONNAIRE=$gestionnaire xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
    ) || exit 1
  done
  exit
fi

echec() { echo "ÉCHEC ($GESTIONNAIRE) : $*" >&2; exit 1; }
photo() { sleep 0.4; import -window root "$sortie/$GESTIONNAIRE-$1.png"; }

if [[ "$GESTIONNAIRE" == openbox* ]]; then
  openbox >/dev/null 2>&1 &
  arreter_a_la_sortie $!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break; sleep 0.1; done
fi

# cadre FENÊTRE : le cadre à l'écran, « x y largeur hauteur », bordures comprises.
cadre() {
  local infos marges g d h b
  infos=$(xwininfo -id "$1")
  marges=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' || true)
  [[ -n "$marges" ]] || marges="0, 0, 0, 0"
  IFS=', ' read -r g d h b <<<"$marges"
  echo "$(($(awk '/Absolute upper-left X:/ {print $4}' <<<"$infos") - g))" \
       "$(($(awk '/Absolute upper-left Y:/ {print $4}' <<<"$infos") - h))" \
       "$(($(awk '/Width:/ {print $2}' <<<"$infos") + g + d))" \
       "$(($(awk '/Height:/ {print $2}' <<<"$infos") + h + b))"
}
# centree FENÊTRE NOM : le centre du cadre à un pixel près de celui de l'écran.
centree() {
  local c
  read -ra c <<<"$(cadre "$1")"
  local dx=$((c[0] + c[2] / 2 - 960)) dy=$((c[1] + c[3] / 2 - 540))
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) \
    || echec "$2 décentrée de ($dx, $dy) : cadre ${c[*]}"
}

dossier_jetable depart
cd "$depart"
if [[ "$GESTIONNAIRE" == openbox_x2 ]]; then export QT_SCREEN_SCALE_FACTORS=2; fi
"$binaire" 2> "$sortie/$GESTIONNAIRE-stderr.txt" &
arreter_a_la_sortie $!

principale=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"
sleep 0.5
centree "$principale" "la fenêtre principale"
# À deux pixels par point, le cadre que donne le gestionnaire (en pixels) est aussi compté juste.
if [[ "$GESTIONNAIRE" == openbox_x2 ]]; then
  photo principale
  echo "$GESTIONNAIRE : fenêtre principale centrée"
  exit 0
fi
if [[ "$GESTIONNAIRE" == openbox ]]; then
  xprop -id "$principale" _NET_FRAME_EXTENTS | grep -q = || echec "openbox n'a pas encadré le jeu"
fi
origine "$principale"
photo principale

# La boîte « A propos... », neuve à chaque appui : centrée dès sa montrée.
outil a_propos
boite=""
for _ in $(seq 100); do
  boite=$(xdotool search --onlyvisible --name "$TITRE_PRINCIPAL" | grep -vx "$principale" | head -1 || true)
  [[ -n "$boite" ]] && break
  sleep 0.1
done
[[ -n "$boite" ]] || echec "la boîte A propos n'est pas apparue"
sleep 0.3
centree "$boite" "la boîte A propos"
photo a_propos
touches "$boite" alt+f
attendre_fermeture "$TITRE_PRINCIPAL" 1 || echec "la boîte A propos ne s'est pas fermée"

# Le dialogue de sauvegarde, centré ; sous openbox, Alt+F4 le ferme comme « Fermer ».
outil sauver
dialogue=$(trouver '^Sauver la partie en cours') || echec "pas de dialogue de sauvegarde"
sleep 0.3
centree "$dialogue" "le dialogue de sauvegarde"
photo sauver
if [[ "$GESTIONNAIRE" == openbox ]]; then
  xdotool windowactivate --sync "$dialogue" key alt+F4
else
  touches "$dialogue" Return
fi
attendre_fermeture '^Sauver la partie en cours' 0 || echec "le dialogue de sauvegarde est resté ouvert"

# Le niveau 1 gagné : la fenêtre « Niveau : 1 », à sa première montrée, centrée.
panier 1
panier 2
suivant=$(trouver '^Niveau : 1$') || echec "pas de fenêtre Niveau : 1"
sleep 0.3
centree "$suivant" "la fenêtre Niveau : 1"
photo niveau
touches "$suivant" Return
attendre_fermeture '^Niveau : 1$' 0 || echec "la fenêtre Niveau : 1 est restée ouverte"

# L'aide, à droite du jeu : l'écran a la place.
outil aide
aide=$(trouver '^Aide de VELTOR95$') || echec "l'aide ne s'est pas ouverte"
sleep 0.3
read -ra j <<<"$(cadre "$principale")"
read -ra a <<<"$(cadre "$aide")"
((a[0] == j[0] + j[2] && a[1] == j[1])) || echec "aide en ${a[*]}, jeu en ${j[*]}"
((a[3] < 480)) || echec "l'aide fait ${a[2]} × ${a[3]}"
photo aide
echo "$GESTIONNAIRE : fenêtres centrées, aide à droite"
