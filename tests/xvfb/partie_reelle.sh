#!/bin/bash
# Une vraie fenêtre sous Xvfb, jouée comme un joueur : le titre lu par xprop, la taille par
# xwininfo, le niveau 1 joué par deux appuis xdotool, la fenêtre « Niveau : 1 » vue, Entrée
# pressée, puis une capture du niveau 2 où la porte du panier 3 est montrée.
# Usage : partie_reelle.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
source "$(dirname "$0")/../../scripts/sous-x.sh"

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  dossier_d_execution_neuf
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
  exit
fi

dossier_jetable depart
cd "$depart"
"$binaire" 2> "$sortie/stderr.txt" &
jeu=$!
arreter_a_la_sortie $jeu

echec() { echo "ÉCHEC : $*" >&2; exit 1; }

fenetre=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"
titre=$(xprop -id "$fenetre" _NET_WM_NAME)
[[ "$titre" == '_NET_WM_NAME(UTF8_STRING) = "VELTOR95  1.0 Pour Windows 95/98/NT"' ]] \
  || echec "titre inattendu : $titre"
xprop -id "$fenetre" WM_NAME | grep -q '"VELTOR95  1.0 Pour Windows 95/98/NT"' || echec "WM_NAME"
infos=$(xwininfo -id "$fenetre")
largeur=$(awk '/Width:/ {print $2}' <<<"$infos")
hauteur=$(awk '/Height:/ {print $2}' <<<"$infos")
origine "$fenetre"
[[ "$largeur" == 592 && "$hauteur" == 279 ]] || echec "taille ${largeur}x${hauteur}"
sleep 0.5

pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }

import -window root "$sortie/niveau1.png"
# Sous le panier 3, entre le panier et ses boutons : le marron de la porte quand elle est montrée.
porte3_x=$((X + X_DES_PORTES[3] + 78)); porte3_y=$((Y + 88 + 152))
[[ "$(pixel "$sortie/niveau1.png" $porte3_x $porte3_y)" != "128,0,0" ]] || echec "porte 3 montrée au niveau 1"

panier 1
sleep 0.3
panier 2
suivant=$(trouver '^Niveau : 1$') || echec "la fenêtre « Niveau : 1 » n'est pas apparue"
import -window root "$sortie/niveau_suivant.png"
touches "$suivant" Return
attendre_fermeture '^Niveau : 1$' 0 || echec "la fenêtre « Niveau : 1 » ne s'est pas fermée"
sleep 0.5
import -window root "$sortie/niveau2.png"
[[ "$(pixel "$sortie/niveau2.png" $porte3_x $porte3_y)" == "128,0,0" ]] \
  || echec "la porte du panier 3 n'est pas montrée au niveau 2"
kill -0 $jeu || echec "le jeu s'est arrêté"
echo "Partie réelle : niveau 1 joué, fenêtre « Niveau : 1 », niveau 2 montré ($sortie)"
