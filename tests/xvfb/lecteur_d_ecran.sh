#!/bin/bash
# Le jeu entendu par un vrai lecteur d'écran : Orca, dans sa propre session D-Bus avec le bus
# d'accessibilité, écrit chaque phrase qu'il dit dans son journal (« SPEECH OUTPUT: '...' »),
# qu'un serveur de parole tourne ou non. Le niveau 1 est joué au clavier (1, Ctrl+Z, 1, 2) et
# chaque touche doit faire dire ce qu'elle a changé : la ligne levée, le panier rendu, la
# fenêtre « Niveau : 1 ». Au niveau 2, l'indice (I) doit être dit en toutes lettres, et un
# retournement redemandé sur le panier qui a déjà le focus doit l'être aussi. Le journal
# d'Orca et ses paroles restent dans le dossier de sortie.
# Usage : lecteur_d_ecran.sh BINAIRE DOSSIER_DE_SORTIE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$2"
sortie=$(readlink -f "$2")
racine=$(cd "$(dirname "$0")/../.." && pwd)

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi
source "$racine/scripts/sous-x.sh"
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
[[ -x /usr/bin/orca ]] || echec "orca n'est pas installé (paquet Debian orca)"

dossier_d_execution_neuf
dossier_jetable depart
# Orca garde ses réglages dans le dossier personnel : un dossier neuf, ses réglages par défaut.
dossier_jetable maison
export HOME=$maison
cd "$depart"
journal=$sortie/orca.txt
paroles=$sortie/paroles.txt
rm -f "$journal" "$paroles"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
arreter_a_la_sortie $!
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binaire" 2> "$sortie/stderr.txt" &
jeu=$!
arreter_a_la_sortie $jeu
w=$(trouver "$TITRE_PRINCIPAL") || echec "la fenêtre principale n'est pas apparue"

# Orca parle anglais ici, quelle que soit la langue de la machine : les phrases attendues
# ci-dessous mêlent ses mots (« push button », « panel ») aux textes du jeu.
# Orca écrit son journal par blocs : une phrase dite resterait en mémoire tant que rien
# d'autre ne suit. Lancé ici avec ses fichiers écrits ligne à ligne, chaque phrase est lue
# dès qu'elle est dite.
LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE= /usr/bin/python3 -c '
import builtins, runpy, sys
ouvrir = builtins.open
def ouvrir_ligne_a_ligne(fichier, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return ouvrir(fichier, mode, *args, **kwargs)
builtins.open = ouvrir_ligne_a_ligne
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
' -u "$maison/orca" --debug-file="$journal" > "$sortie/orca-sortie.txt" 2>&1 &
arreter_a_la_sortie $!

# Les phrases dites, une par ligne, sans l'horodatage ni le reste de la ligne du journal.
dites() {
  sed -n "s/^.* SPEECH OUTPUT: '\(.*\)'\s*{.*$/\1/p" "$journal" 2> /dev/null || true
}
# attendre_parole DEPUIS PHRASE [SECONDES] : la phrase exacte dite après les DEPUIS
# premières, dans les 10 s (ou SECONDES) ; faux sinon.
attendre_parole() {
  local _
  for _ in $(seq $((${3:-10} * 10))); do
    dites | tail -n +$(($1 + 1)) | grep -qxF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# touche TOUCHE PHRASE... : tape la touche, puis chaque phrase doit être dite.
touche() {
  local t=$1 depuis phrase
  shift
  depuis=$(dites | wc -l)
  xdotool key "$t"
  for phrase in "$@"; do
    attendre_parole "$depuis" "$phrase" || {
      dites > "$paroles"
      echec "après la touche $t, Orca n'a pas dit « $phrase » ; il a dit : $(dites | tail -n +$((depuis + 1)) | paste -sd '|')"
    }
  done
}

# Orca met quelques secondes à démarrer, plus sur une machine chargée.
attendre_parole 0 "Screen reader on." 60 || echec "Orca n'a pas démarré (voir $journal)"
depuis=$(dites | wc -l)
xdotool windowfocus --sync "$w"
# La fenêtre active, le focus va au premier panier, qu'Orca dit avec son contenu.
attendre_parole "$depuis" "Panier 1 push button." || echec "la fenêtre prise, le panier 1 n'est pas dit"

touche 1 "Ligne du haut panel." "bleu, vert, vide, vide, vide."
touche ctrl+z "Panier 1 push button." "Rangées 1 à 4 vides. Rangée 5 : bleu, vert, vide, vide, vide."
touche 1 "Ligne du haut panel." "bleu, vert, vide, vide, vide."
touche 2 "Niveau : 1 dialog."
suivant=$(trouver '^Niveau : 1$') || echec "la fenêtre « Niveau : 1 » n'est pas apparue"
depuis=$(dites | wc -l)
xdotool windowfocus --sync "$suivant" key Return
attendre_fermeture '^Niveau : 1$' 0 || echec "la fenêtre « Niveau : 1 » reste ouverte"
xdotool windowfocus --sync "$w"
# De retour au jeu, le focus est au panier 2, dit avec son contenu du niveau 2.
attendre_parole "$depuis" \
  "Rangées 1 à 3 vides. Rangée 4 : vide, vide, bleu, vide, vide. Rangée 5 : vide, bleu, vert, cyan, vide." \
  || echec "le niveau 2 n'est pas dit : $(dites | tail -n +$((depuis + 1)) | paste -sd '|')"

touche i "notification Indice : le panier 1 ; le niveau peut être fini en 7 coups."
touche 1 "Ligne du haut panel." "rouge, vide, vide, vide, rouge."
touche 2 "Panier 2 push button."
touche 1 "Ligne du haut panel." "magenta, vide, vide, vide, magenta."
# Q, à sa place sous le A : retourner le panier 1 de haut en bas ; le focus y va. Redemandé,
# le retournement change le panier qui a déjà le focus : la notification le dit.
touche q "Panier 1 push button." \
  "Rangées 1 à 3 vides. Rangée 4 : magenta, vide, vide, vide, magenta. Rangée 5 : rouge, bleu, vert, cyan, rouge."
touche q "notification Panier 1 : Rangées 1 à 3 vides. Rangée 4 : rouge, vide, vide, vide, rouge. Rangée 5 : magenta, bleu, vert, cyan, magenta."
kill -0 $jeu || echec "le jeu s'est arrêté"
dites > "$paroles"
echo "Lecteur d'écran : Orca dit chaque coup du niveau 1 au clavier, l'indice et le retournement sous le focus au niveau 2 ($paroles)"
