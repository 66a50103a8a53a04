#!/bin/bash
# Le premier dessin du jeu ne charge que ce qu'il montre : sur un vrai serveur X, la fenêtre
# peinte, le jeu n'a encore ouvert aucun fichier de police ni cache de fontconfig (ses deux
# textes sont cuits), et le décodeur des sons (libsndfile et ses formats), chargé le temps de
# les décoder, a quitté la mémoire. Un clic sur la vitesse change son chiffre, que le jeu dessine alors avec
# sa police : le fichier de la police apparaît, preuve que la vérification voit bien les polices.
# Usage : premier_dessin_leger.sh BINAIRE
set -euo pipefail
binaire=$(readlink -f "$1")
source "$(dirname "$0")/../../scripts/sous-x.sh"
if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  sous_un_xvfb_neuf 1024x768x24 "$0" "$@"
  exit
fi
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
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
decodeur=$(awk '{print $6}' "/proc/$jeu/maps" | grep -E 'libsndfile|decodage_son' | sort -u || true)
[[ -z "$decodeur" ]] || echec "le décodeur des sons est resté chargé : $decodeur"

origine "$fenetre"
outil vitesse
for _ in $(seq 50); do
  grep -qE "$polices" "/proc/$jeu/maps" && break
  sleep 0.1
done
grep -qE "$polices" "/proc/$jeu/maps" || echec "le chiffre de vitesse changé n'a chargé aucune police"
echo "premier dessin sans police : OK"
