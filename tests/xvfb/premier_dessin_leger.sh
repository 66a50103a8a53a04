#!/bin/bash
# Le premier dessin du jeu ne charge que ce qu'il montre : sur un vrai serveur X, la fenêtre
# peinte, le jeu n'a encore ouvert aucun fichier de police ni cache de fontconfig (ses deux
# textes sont cuits), et n'a jamais chargé le décodeur des sons (libsndfile et ses formats) :
# ses sons sont cuits. Un clic sur la vitesse change son chiffre, que le jeu dessine alors avec
# sa police : le fichier de la police apparaît, preuve que la vérification voit bien les polices.
# Le jeu lancé est une copie du jeu construit dont le module de décodage est remplacé par une
# copie tenace, que le chargeur ne décharge jamais (tests/fenetres, -z nodelete) : chargé une
# seule fois, même un instant, il reste projeté. Un A.wav du joueur, lui, le fait charger, et
# on le voit : preuve que la vérification voit bien le décodeur.
# Usage : premier_dessin_leger.sh BINAIRE MODULE_DE_DECODAGE MODULE_TENACE
set -euo pipefail
binaire=$(readlink -f "$1")
module=$(readlink -f "$2")
tenace=$(readlink -f "$3")
source "$(dirname "$0")/../../scripts/sous-x.sh"
if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  sous_un_xvfb_neuf 1024x768x24 "$0" "$@"
  exit
fi
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# La copie du jeu : le programme, ses données et sa sortie de son aux mêmes places relatives
# que dans l'arbre de construction, et le module tenace à la place du module de décodage.
dossier_jetable copie
construit=$(dirname "$(dirname "$binaire")")
des_modules=$(realpath --relative-to="$construit" "$(dirname "$module")")
mkdir -p "$copie/bin" "$copie/share" "$copie/$des_modules"
cp "$binaire" "$copie/bin/"
ln -s "$construit/share/veltor95" "$copie/share/veltor95"
ln -s "$construit/$des_modules/sortie_son.so" "$copie/$des_modules/sortie_son.so"
ln -s "$tenace" "$copie/$des_modules/decodage_son.so"
binaire=$copie/bin/$(basename "$binaire")

# Le décodeur des sons projeté dans le processus, s'il l'est.
decodeur_projete() {
  awk '{print $6}' "/proc/$1/maps" | grep -E 'libsndfile|decodage_son' | sort -u || true
}

dossier_jetable depart
cd "$depart"
"$binaire" 2>/dev/null &
jeu=$!
arreter_a_la_sortie $jeu
fenetre=$(trouver "$TITRE_PRINCIPAL") || echec "pas de fenêtre principale"
sleep 1   # peinte, puis au repos
polices='\.(ttf|otf|pfb|pcf(\.gz)?)$|fontconfig/.*\.cache'
chargees=$(awk '{print $6}' "/proc/$jeu/maps" | grep -E "$polices" | sort -u || true)
[[ -z "$chargees" ]] || echec "le premier dessin a chargé des polices : $chargees"
decodeur=$(decodeur_projete $jeu)
[[ -z "$decodeur" ]] || echec "le démarrage a chargé le décodeur des sons : $decodeur"

origine "$fenetre"
outil vitesse
for _ in $(seq 50); do
  grep -qE "$polices" "/proc/$jeu/maps" && break
  sleep 0.1
done
grep -qE "$polices" "/proc/$jeu/maps" || echec "le chiffre de vitesse changé n'a chargé aucune police"
kill "$jeu"
wait "$jeu" 2>/dev/null || true
ne_plus_arreter "$jeu"

# L'A.wav du jeu à un octet près, au milieu de ses échantillons, dans le dossier de départ :
# un son du joueur, que le module décode.
dossier_jetable depart_du_joueur
cp "$construit/share/veltor95/A.wav" "$depart_du_joueur/A.wav"
milieu=$(($(stat -c %s "$depart_du_joueur/A.wav") / 2))
printf '\x55' | dd of="$depart_du_joueur/A.wav" bs=1 seek=$milieu conv=notrunc status=none
cd "$depart_du_joueur"
"$binaire" 2>/dev/null &
jeu=$!
arreter_a_la_sortie $jeu
trouver "$TITRE_PRINCIPAL" >/dev/null || echec "pas de fenêtre principale avec l'A.wav du joueur"
[[ -n "$(decodeur_projete $jeu)" ]] || echec "l'A.wav du joueur n'a pas fait charger le décodeur tenace"
echo "premier dessin sans police ni décodeur des sons : OK"
