#!/bin/bash
# Le jeu lancé dans des dossiers de départ hostiles, et joué jusqu'à « Oui » sur un vrai serveur
# X : chaque fois il démarre, dit ce qui ne va pas dans ses boîtes d'erreur, joue le niveau 1
# avec ses sons, montre l'aide ou son message, tente de sauver, et sort avec le code 0 sans
# avoir rien abîmé.
#   1. A.wav un tube nommé, B.wav à 10 Hz, une aide de 3 000 tables imbriquées, VELTOR.CFG un
#      lien posé par un autre utilisateur vers un fichier de root, un temporaire d'un jeu tué ;
#   2. un dossier au nom qui n'est pas de l'UTF-8 : A.wav en flottants, B.wav un dossier, une
#      aide qui demande /dev/zero comme image, VELTOR.CFG un tube nommé ;
#   3. un dossier de départ effacé avant le lancement : le jeu part d'un dossier
#      qui n'existe plus.
# Avec un jeu construit sous AddressSanitizer et UndefinedBehaviorSanitizer (scripts/sanitizers),
# aucun rapport ne doit sortir.
#   dossier_hostile.sh BINAIRE [DOSSIER_DE_SORTIE]
set -uo pipefail
binaire=$(readlink -f "$1")
sortie=$(realpath -m "${2:-$(mktemp -d)}")
if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
  # Un écran assez large pour que l'aide, poussée dans le coin, ne couvre pas le jeu.
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$binaire" "$sortie"
fi
mkdir -p "$sortie"
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
chmod 755 "$racine"
echecs=0
echec() { echo "ÉCHEC ($cas) : $*" >&2; echecs=$((echecs + 1)); }
titre_principal='^VELTOR95  1\.0 Pour Windows 95/98/NT$'

nombre() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
trouver() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
appui() { xdotool mousemove --sync "$1" "$2" click 1; }
# Ferme par Entrée les boîtes d'erreur (titre « VELTOR95 ») qui s'ouvrent dans la seconde ;
# rend leur nombre.
fermer_les_boites() {
  local fermees=0 calme=0 w
  while ((calme < 10)); do
    w=$(xdotool search --onlyvisible --name '^VELTOR95$' 2>/dev/null | head -1)
    if [[ -n "$w" ]]; then
      xdotool windowfocus --sync "$w" key Return 2>/dev/null
      fermees=$((fermees + 1))
      calme=0
      sleep 0.3
    else
      calme=$((calme + 1))
      sleep 0.1
    fi
  done
  echo "$fermees"
}

# Joue une session dans le dossier courant ; $1 : boîtes au démarrage, $2 : « aide » ou
# « boite » pour ce que montre le bouton d'aide, $3 : boîtes autour de la sauvegarde.
session() {
  local attendues_demarrage=$1 aide=$2 attendues_sauvegarde=$3
  "$binaire" 2> "$sortie/$cas.stderr" &
  local jeu=$! n fenetre infos x y w
  n=$(fermer_les_boites)
  fenetre=$(trouver "$titre_principal") || { echec "pas de fenêtre principale"; kill -9 $jeu; return; }
  n=$((n + $(fermer_les_boites)))
  ((n == attendues_demarrage)) || echec "$n boîtes au démarrage, $attendues_demarrage attendues"
  infos=$(xwininfo -id "$fenetre")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$infos")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$infos")
  outil() { appui $((x + 501 + $1 + 20)) $((y + $2 + 27)); }

  # Le niveau 1 en deux appuis : le son de l'effacement, puis celui du niveau, s'ils ont pu
  # s'ouvrir ; la fenêtre du niveau suivant fermée par Entrée.
  appui $((x + 8 + 4 + 73)) $((y + 88 + 4 + 120))
  sleep 0.3
  appui $((x + 172 + 4 + 73)) $((y + 88 + 4 + 40))
  if w=$(trouver '^Niveau : 1$'); then
    xdotool windowfocus --sync "$w" key Return
    sleep 0.5
  else
    echec "le niveau 1 n'a pas été fini"
  fi

  outil 5 166
  if [[ $aide == aide ]]; then
    w=$(trouver '^Aide de VELTOR95$') || echec "l'aide n'est pas apparue"
    # Sans gestionnaire de fenêtres, l'aide peut s'ouvrir sur la barre d'outils du jeu.
    [[ -n "$w" ]] && xdotool windowmove --sync "$w" 0 0
  else
    n=$(fermer_les_boites)
    ((n == 1)) || echec "$n boîtes pour l'aide, 1 attendue"
  fi
  import -window root "$sortie/$cas-aide.png"

  outil 45 4
  sleep 0.5
  n=$(fermer_les_boites)
  w=$(trouver '^Sauver la partie en cours\.\.\.$') || { echec "pas de dialogue Sauver"; kill -9 $jeu; return; }
  infos=$(xwininfo -id "$w")
  appui $(($(awk '/Absolute upper-left X:/ {print $4}' <<<"$infos") + 25)) \
        $(($(awk '/Absolute upper-left Y:/ {print $4}' <<<"$infos") + 25))
  sleep 0.5
  n=$((n + $(fermer_les_boites)))
  ((n == attendues_sauvegarde)) || echec "$n boîtes à la sauvegarde, $attendues_sauvegarde attendues"
  import -window root "$sortie/$cas-sauvegarde.png"
  # Le dialogue reste ouvert après un échec : « Fermer » (Alt+F), et on attend qu'il parte.
  local restants
  for _ in $(seq 50); do
    restants=$(nombre '^Sauver la partie en cours')
    ((restants == 0)) && break
    xdotool windowfocus --sync "$w" key alt+f 2>/dev/null
    sleep 0.2
  done
  ((restants == 0)) || echec "le dialogue Sauver ne se ferme pas"
  outil 45 220
  w=$(trouver '^Confirmation$') || { echec "pas de question de sortie"; kill -9 $jeu; return; }
  xdotool windowfocus --sync "$w" key alt+o
  timeout 30 tail --pid=$jeu -f /dev/null || { echec "le jeu ne s'arrête pas"; kill -9 $jeu; }
  local statut=0
  wait $jeu || statut=$?
  ((statut == 0)) || echec "code de sortie $statut"
  if grep -qE 'ERROR: (Leak|Address)Sanitizer|runtime error:' "$sortie/$cas.stderr"; then
    echec "rapport des sanitizers (voir $sortie/$cas.stderr)"
  fi
}

# 1. Des fichiers qui bloquent, tuent ou trompent.
cas=tubes_et_liens
d1=$racine/partage
mkdir -p "$d1" "$racine/a_root"
chmod 1777 "$d1"
printf 'precieux' > "$racine/a_root/precieux"
mkfifo "$d1/A.wav"
sox -n -r 10 -c 1 -b 16 -e signed "$d1/B.wav" synth 2 sine 2
{ for _ in $(seq 3000); do printf '<table><tr><td>'; done; printf 'x'; } > "$d1/Veltor95.html"
ln -s "$racine/a_root/precieux" "$d1/VELTOR.CFG"
chown -h 65534:65534 "$d1/VELTOR.CFG" 2>/dev/null || echo "(lien d'un autre : il faut être root)"
printf 'x' > "$d1/VELTOR.CFG.tmp-99999-0"
cd "$d1" && session 2 boite 2
[[ $(cat "$racine/a_root/precieux") == precieux ]] || echec "le fichier de root a été remplacé"
[[ -L "$d1/VELTOR.CFG" ]] || echec "le lien a été remplacé"

# 2. Un dossier au nom qui n'est pas de l'UTF-8.
cas=non_utf8
d2=$racine/$'jeux-\xe9t\xe9\xff'
mkdir "$d2"
sox -n -r 22050 -c 1 -e floating-point -b 32 "$d2/A.wav" synth 0.3 sine 440 vol 0.5
mkdir "$d2/B.wav"
printf '<html><body><p>Aide</p><img src="file:///dev/zero"><img src="../../../dev/zero"></body></html>' \
  > "$d2/Veltor95.html"
mkfifo "$d2/VELTOR.CFG"
cd "$d2" && session 1 aide 2
[[ -p "$d2/VELTOR.CFG" ]] || echec "le tube VELTOR.CFG a été remplacé"

# 3. Un dossier de départ qui n'existe plus.
cas=dossier_disparu
d3=$racine/disparu
mkdir "$d3"
cd "$d3" && rmdir "$d3" && session 1 aide 2
cd /

((echecs == 0)) || exit 1
echo "Dossiers hostiles : trois sessions jouées jusqu'à « Oui », rien d'abîmé, aucun rapport"
