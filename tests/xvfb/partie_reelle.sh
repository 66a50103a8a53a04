#!/bin/bash
# Une vraie fenêtre sous Xvfb, jouée comme un joueur, sur un serveur X nu puis sous un vrai
# gestionnaire de fenêtres (openbox), à un et à deux pixels par point : le titre lu par xprop,
# la taille par xwininfo, le niveau 1 joué par deux appuis xdotool, la fenêtre « Niveau : 1 »
# vue et fermée par Entrée, la porte du panier 3 montrée au niveau 2, le niveau 2 joué jusqu'à
# « Niveau : 2 », la vitesse changée, puis « Quitter » et « Oui ».
# À chaque étape, un morceau de l'écran est gardé : le numéro du niveau, la ligne du haut, la
# porte du panier 3, le chiffre de la vitesse. Chaque morceau doit être, pixel pour pixel, le
# même avec et sans gestionnaire : un contrôle que le gestionnaire laisserait sans repeinte ne
# se cache pas. Les captures restent dans le dossier de sortie.
# Usage : partie_reelle.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
source "$(dirname "$0")/../../scripts/sous-x.sh"

echec() { echo "ÉCHEC (${GESTIONNAIRE:-}) : $*" >&2; exit 1; }
# identiques A B : deux captures du dossier de sortie égales pixel pour pixel.
identiques() { [[ "$(compare -metric AE "$sortie/$1.png" "$sortie/$2.png" null: 2>&1)" == 0 ]]; }
morceaux=(numero_1 haut_leve numero_2 porte_3 numero_3 vitesse)

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  for gestionnaire in aucun openbox aucun_x2 openbox_x2; do
    (
      dossier_d_execution_neuf
      GESTIONNAIRE=$gestionnaire xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
    ) || exit 1
  done
  # Le numéro change bien d'un niveau à l'autre, puis chaque morceau est le même sans et avec
  # gestionnaire, à chaque rapport.
  for e in "" _x2; do
    ! identiques "aucun$e-numero_1" "aucun$e-numero_2" || echec "le numéro reste 1 au niveau 2"
    ! identiques "aucun$e-numero_2" "aucun$e-numero_3" || echec "le numéro reste 2 au niveau 3"
    for m in "${morceaux[@]}"; do
      identiques "aucun$e-$m" "openbox$e-$m" || echec "sous openbox$e, $m diffère (voir $sortie)"
    done
  done
  echo "Partie réelle : niveaux 1 et 2 joués, numéro, ligne du haut, porte et vitesse les mêmes" \
       "sans gestionnaire et sous openbox, à 1 et 2 pixels par point ($sortie)"
  exit 0
fi

ECHELLE=1
if [[ "$GESTIONNAIRE" == *_x2 ]]; then
  ECHELLE=2
  export QT_SCREEN_SCALE_FACTORS=2
fi
if [[ "$GESTIONNAIRE" == openbox* ]]; then
  openbox >/dev/null 2>&1 &
  arreter_a_la_sortie $!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break; sleep 0.1; done
fi

dossier_jetable depart
cd "$depart"
"$binaire" 2> "$sortie/$GESTIONNAIRE-stderr.txt" &
jeu=$!
arreter_a_la_sortie $jeu

fenetre=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"
titre=$(xprop -id "$fenetre" _NET_WM_NAME)
[[ "$titre" == '_NET_WM_NAME(UTF8_STRING) = "VELTOR95  1.0 Pour Windows 95/98/NT"' ]] \
  || echec "titre inattendu : $titre"
xprop -id "$fenetre" WM_NAME | grep -q '"VELTOR95  1.0 Pour Windows 95/98/NT"' || echec "WM_NAME"
infos=$(xwininfo -id "$fenetre")
largeur=$(awk '/Width:/ {print $2}' <<<"$infos")
hauteur=$(awk '/Height:/ {print $2}' <<<"$infos")
[[ "$largeur" == $((592 * ECHELLE)) && "$hauteur" == $((279 * ECHELLE)) ]] \
  || echec "taille ${largeur}x${hauteur}"
origine "$fenetre"
sleep 0.5

# morceau NOM X Y LARGEUR HAUTEUR : la capture, en pixels de l'écran, d'un rectangle de la zone
# client donné en points.
morceau() {
  sleep 0.5
  import -window root -crop "$((ECHELLE * $4))x$((ECHELLE * $5))+$((X + ECHELLE * $2))+$((Y + ECHELLE * $3))" \
    +repage "$sortie/$GESTIONNAIRE-$1.png"
}
numero() { morceau "numero_$1" 224 10 45 29; }
# Le dialogue « Niveau : N », vu puis fermé par Entrée.
niveau_fini() {
  local suivant
  suivant=$(trouver "^Niveau : $1\$") || echec "la fenêtre « Niveau : $1 » n'est pas apparue"
  sleep 0.3
  import -window root "$sortie/$GESTIONNAIRE-niveau_$1_fini.png"
  touches "$suivant" Return
  attendre_fermeture "^Niveau : $1\$" 0 || echec "la fenêtre « Niveau : $1 » ne s'est pas fermée"
}

numero 1
import -window root "$sortie/$GESTIONNAIRE-niveau_1.png"
# La porte du panier 3, cachée au niveau 1, montrée au niveau 2.
porte3() { morceau porte_3 336 88 156 180; }
porte3
cp "$sortie/$GESTIONNAIRE-porte_3.png" "$sortie/$GESTIONNAIRE-porte_3_niveau_1.png"

# Niveau 1 : P1 lève la rangée dans la ligne du haut, P2 l'y pose et finit le niveau.
panier 1
morceau haut_leve 171 44 157 39
panier 2
niveau_fini 1
numero 2
porte3
! identiques "$GESTIONNAIRE-porte_3" "$GESTIONNAIRE-porte_3_niveau_1" \
  || echec "la porte du panier 3 n'est pas montrée au niveau 2"

# Niveau 2 : P1 P2 P1 V1 P1 P1 P2.
panier 1; sleep 0.3; panier 2; sleep 0.3; panier 1; sleep 0.3
retournement_vertical 1; sleep 0.5
panier 1; sleep 0.3; panier 1; sleep 0.3; panier 2
niveau_fini 2
numero 3

outil vitesse
morceau vitesse 506 220 41 55
import -window root "$sortie/$GESTIONNAIRE-niveau_3.png"

outil quitter
question=$(trouver '^Confirmation$') || echec "pas de question pour quitter"
touches "$question" alt+o
timeout 10 tail --pid=$jeu -f /dev/null || echec "« Oui » n'a pas arrêté le jeu"
statut=0
wait $jeu || statut=$?
ne_plus_arreter $jeu
((statut == 0)) || echec "code de sortie $statut"
echo "$GESTIONNAIRE : niveaux 1 et 2 joués, jeu quitté"
