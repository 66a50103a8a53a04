#!/bin/bash
# Le jeu joué au clavier sur un vrai serveur X, les touches tapées comme par un clavier
# (focus d'abord, puis xdotool key) : l'indice du niveau 1 entoure le panier 1 ; 1 lève la
# rangée ; Ctrl+Z la remet ; 1, l'indice entoure alors le panier 2 ; 2 finit le niveau 1.
# Puis sous une disposition française, « & » (la touche 1 sans Maj) lève au niveau 2 et
# Retour arrière reprend le coup ; après 1 2 1, l'indice entoure le bouton de retournement
# vertical du panier 1. Les captures restent dans le dossier de sortie.
# Usage : clavier_reel.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
racine=$(cd "$(dirname "$0")/../.." && pwd)

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
source "$racine/scripts/sous-x.sh"
dossier_d_execution_neuf
dossier_jetable depart
cd "$depart"
rm -f "$sortie"/*.png

echec() { echo "ÉCHEC : $*" >&2; exit 1; }
pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
capture() { sleep 0.4; import -window root "$sortie/$1.png"; }

"$binaire" 2> "$sortie/stderr.txt" &
jeu=$!
arreter_a_la_sortie $jeu
w=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"
origine "$w"
sleep 0.5

# Le bord gauche du cadre jaune de l'indice autour du panier N (3 pixels hors du panier).
jaune_autour_du_panier() { [[ "$(pixel "$1" $((X + X_DES_PORTES[$2] + 4 - 2)) $((Y + 88 + 70)))" == "255,255,0" ]]; }
# Le centre de la case (rangée 5, colonne 1) du panier 1, et de la case 1 de la ligne du haut.
case_5_1() { pixel "$1" $((X + 8 + 4 + 3 + 14)) $((Y + 88 + 4 + 2 + 4 * 28 + 14)); }
haut_1() { pixel "$1" $((X + 171 + 8 + 14)) $((Y + 44 + 5 + 14)); }

capture depart
[[ "$(haut_1 "$sortie/depart.png")" == "0,0,0" ]] || echec "la ligne du haut n'est pas vide au départ"
jaune_autour_du_panier "$sortie/depart.png" 1 && echec "une marque avant toute demande"

touches "$w" i
capture indice_p1
jaune_autour_du_panier "$sortie/indice_p1.png" 1 || echec "l'indice n'entoure pas le panier 1"
jaune_autour_du_panier "$sortie/indice_p1.png" 2 && echec "l'indice entoure aussi le panier 2"
sleep 1.2
capture indice_efface
jaune_autour_du_panier "$sortie/indice_efface.png" 1 && echec "la marque de l'indice reste"

touches "$w" 1
capture leve
[[ "$(haut_1 "$sortie/leve.png")" != "0,0,0" ]] || echec "la touche 1 n'a pas levé la rangée"
[[ "$(case_5_1 "$sortie/leve.png")" == "0,0,0" ]] || echec "la rangée levée est restée dans le panier 1"

touches "$w" ctrl+z
capture repris
[[ "$(haut_1 "$sortie/repris.png")" == "0,0,0" ]] || echec "Ctrl+Z n'a pas repris la levée"
[[ "$(case_5_1 "$sortie/repris.png")" != "0,0,0" ]] || echec "Ctrl+Z n'a pas rendu la rangée au panier 1"

touches "$w" 1
touches "$w" i
capture indice_p2
jaune_autour_du_panier "$sortie/indice_p2.png" 2 || echec "l'indice n'entoure pas le panier 2"

touches "$w" 2
suivant=$(trouver '^Niveau : 1$') || echec "la fenêtre « Niveau : 1 » n'est pas apparue"
capture niveau_fini
touches "$suivant" Return
attendre_fermeture '^Niveau : 1$' 0 || echec "la fenêtre « Niveau : 1 » reste ouverte"
capture niveau2

# Un clavier français : la touche 1 sans Maj donne « & », et lève pourtant au panier 1.
setxkbmap fr
avant=$(case_5_1 "$sortie/niveau2.png")
touches "$w" ampersand
capture azerty_leve
[[ "$(haut_1 "$sortie/azerty_leve.png")" != "0,0,0" ]] || echec "« & » n'a pas levé la rangée du panier 1"
touches "$w" BackSpace
capture azerty_repris
[[ "$(haut_1 "$sortie/azerty_repris.png")" == "0,0,0" ]] || echec "Retour arrière n'a pas repris la levée"
[[ "$(case_5_1 "$sortie/azerty_repris.png")" == "$avant" ]] || echec "le panier 1 n'est pas revenu"
# Au niveau 2, après 1 2 1, le coup suivant est le retournement du panier 1 de haut en bas :
# l'indice entoure son bouton.
for t in 1 2 1; do touches "$w" $t; sleep 0.3; done
touches "$w" i
capture indice_v1
[[ "$(pixel "$sortie/indice_v1.png" $((X + 8 + 4 - 2)) $((Y + 88 + 154 + 13)))" == "255,255,0" ]] \
  || echec "l'indice n'entoure pas le bouton de retournement vertical du panier 1"
kill -0 $jeu || echec "le jeu s'est arrêté"
echo "Clavier réel : indice P1, 1, Ctrl+Z, 1, indice P2, 2 : niveau 1 fini ; « & » et Retour arrière en AZERTY ; indice V1 au niveau 2 ($sortie)"
