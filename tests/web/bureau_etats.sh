#!/bin/bash
# Les états que pixels.mjs compare à la page, pris dans la vraie fenêtre du jeu sous Xvfb, sans
# gestionnaire de fenêtres, à un pixel par point : la zone client de 592 × 279 au début du
# niveau 1, après P1 (la rangée levée dans la ligne du haut), au début du niveau 2, après
# P1 P2 P1 V1 au niveau 2 (le panier 1 retourné de haut en bas) ; la zone client des fenêtres
# « Niveau : 1 », « Sauver la partie en cours... » et « A propos... ». Un fichier PNG par
# état dans le dossier de sortie : niveau_1, leve, niveau_fini_1, niveau_2, retourne, sauver,
# a_propos. Le jeu est lancé dans un dossier vide (aucune partie sauvegardée) et arrêté à la
# fin ; rien ne reste derrière.
# Usage : bureau_etats.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
source "$(dirname "$0")/../../scripts/sous-x.sh"

if [[ -z "${VELTOR_ETATS_SOUS_XVFB:-}" ]]; then
  export VELTOR_ETATS_SOUS_XVFB=1
  sous_un_xvfb_neuf 1280x800x24 "$0" "$@"
  exit
fi

echec() { echo "ÉCHEC (bureau) : $*" >&2; exit 1; }

dossier_jetable depart
dossier_jetable prises
cd "$depart"
# Ni réglages ni parties d'un autre jeu : un dossier personnel vide.
export HOME=$depart
"$binaire" 2> "$sortie/bureau-stderr.txt" &
jeu=$!
arreter_a_la_sortie $jeu

principale=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"
origine "$principale"

# photo NOM FENÊTRE : la zone client de la fenêtre, prise quand deux prises de suite sont
# égales : l'animation finie, la fenêtre peinte.
photo() {
  local infos x y l h avant="$prises/avant.png" prise="$prises/prise.png" _
  infos=$(xwininfo -id "$2")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$infos")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$infos")
  l=$(awk '/Width:/ {print $2}' <<<"$infos")
  h=$(awk '/Height:/ {print $2}' <<<"$infos")
  sleep 0.5
  import -window root -crop "${l}x${h}+${x}+${y}" +repage "$avant"
  for _ in $(seq 40); do
    sleep 0.4
    import -window root -crop "${l}x${h}+${x}+${y}" +repage "$prise"
    if [[ "$(compare -metric AE "$avant" "$prise" null: 2>&1)" == 0 ]]; then
      mv "$prise" "$sortie/$1.png"
      return 0
    fi
    mv "$prise" "$avant"
  done
  echec "$1 ne cesse de changer"
}
# La souris posée hors du jeu : ni survol ni bulle dans les photos.
ecarter_la_souris() { xdotool mousemove --sync 1270 790; }
# dialogue MOTIF : la fenêtre visible au titre donné qui n'est pas la fenêtre principale.
dialogue() {
  local d _
  for _ in $(seq 100); do
    d=$(xdotool search --onlyvisible --name "$1" | grep -vx "$principale" | head -1 || true)
    [[ -n "$d" ]] && { echo "$d"; return 0; }
    sleep 0.1
  done
  return 1
}

photo niveau_1 "$principale"

panier 1
ecarter_la_souris
photo leve "$principale"

panier 2
ecarter_la_souris
suivant=$(dialogue '^Niveau : 1$') || echec "la fenêtre « Niveau : 1 » n'est pas apparue"
photo niveau_fini_1 "$suivant"
touches "$suivant" Return
attendre_fermeture '^Niveau : 1$' 0 || echec "la fenêtre « Niveau : 1 » ne s'est pas fermée"
photo niveau_2 "$principale"

for coup in 1 2 1; do
  panier "$coup"
  sleep 0.3
done
retournement_vertical 1
ecarter_la_souris
photo retourne "$principale"

outil sauver
ecarter_la_souris
boite=$(dialogue '^Sauver la partie en cours\.\.\.$') || echec "pas de fenêtre de sauvegarde"
photo sauver "$boite"
touches "$boite" alt+f
attendre_fermeture '^Sauver la partie en cours' 0 || echec "la fenêtre de sauvegarde est restée ouverte"

outil a_propos
ecarter_la_souris
boite=$(dialogue "$TITRE_PRINCIPAL") || echec "la boîte « A propos... » n'est pas apparue"
photo a_propos "$boite"
touches "$boite" Return
attendre_fermeture "$TITRE_PRINCIPAL" 1 || echec "la boîte « A propos... » ne s'est pas fermée"

# Le jeu fermé comme un joueur le ferme : « Quitter », puis « Oui ».
outil quitter
question=$(trouver '^Confirmation$') || echec "pas de question pour quitter"
touches "$question" alt+o
timeout 10 tail --pid=$jeu -f /dev/null || echec "« Oui » n'a pas arrêté le jeu"
wait $jeu || echec "le jeu est sorti en erreur"
ne_plus_arreter $jeu
echo "bureau : niveau_1 leve niveau_fini_1 niveau_2 retourne sauver a_propos dans $sortie"
