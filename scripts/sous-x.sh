# Ce que partagent les scripts qui jouent le jeu sur un vrai serveur X (xvfb-run) : chercher
# ses fenêtres, cliquer ses paniers et les boutons de sa barre d'outils, taper des touches, et
# ne rien laisser derrière soi. À lire par « source », jamais à lancer.
#   source "$racine/scripts/sous-x.sh"
# shellcheck shell=bash

# Le titre exact de la fenêtre principale (et des boîtes « A propos... »), pour xdotool.
TITRE_PRINCIPAL='^VELTOR95  1\.0 Pour Windows 95/98/NT$'
LEGENDE_PRINCIPALE='VELTOR95  1.0 Pour Windows 95/98/NT'

# La barre d'outils : un panneau à x = 501 dans la zone client, des boutons de 41 × 55 placés
# dans le panneau ; un appui se fait au centre du bouton.
declare -A BOUTON_DE_LA_BARRE=(
  [ouvrir]="5 4" [sauver]="45 4"
  [revenir]="5 58" [recommencer]="45 58"
  [mode]="5 112" [son]="45 112"
  [aide]="5 166" [a_propos]="45 166"
  [vitesse]="5 220" [quitter]="45 220"
)
# Les paniers : leurs portes à x = 8, 172, 336 et y = 88 ; chaque panier, 148 × 148, à 4 pixels
# du coin de sa porte.
X_DES_PORTES=(0 8 172 336)

# --- Ce qui est laissé derrière : dossiers jetables et programmes lancés, effacés et arrêtés
# --- à la sortie, que le script réussisse ou échoue.
_dossiers_a_effacer=()
_programmes_a_arreter=()
_nettoyer_sous_x() {
  local p
  for p in "${_programmes_a_arreter[@]}"; do kill "$p" 2>/dev/null || true; done
  ((${#_dossiers_a_effacer[@]} == 0)) || rm -rf -- "${_dossiers_a_effacer[@]}"
}
# Interrompu (Ctrl+C, kill), le script sort aussi par là.
_armer_la_sortie() {
  _niveau_sous_x=$BASH_SUBSHELL
  trap _nettoyer_sous_x EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
_armer_la_sortie
# Un sous-shell « ( ... ) » ne garde pas les pièges de son parent : ce qu'il crée, il l'efface
# lui-même en sortant, sans toucher à ce que le parent a créé.
_dans_ce_sous_shell() {
  if ((BASH_SUBSHELL != _niveau_sous_x)); then
    _dossiers_a_effacer=()
    _programmes_a_arreter=()
    _armer_la_sortie
  fi
}

# dossier_jetable NOM_DE_VARIABLE : un dossier neuf, de mode 0700, effacé à la sortie.
dossier_jetable() {
  _dans_ce_sous_shell
  local d
  d=$(mktemp -d)
  chmod 700 "$d"
  _dossiers_a_effacer+=("$d")
  printf -v "$1" '%s' "$d"
}
arreter_a_la_sortie() {
  _dans_ce_sous_shell
  _programmes_a_arreter+=("$1")
}
# Un programme fini de lui-même n'est plus à arrêter (son numéro pourrait resservir).
ne_plus_arreter() {
  local p garder=()
  for p in "${_programmes_a_arreter[@]}"; do [[ "$p" == "$1" ]] || garder+=("$p"); done
  _programmes_a_arreter=("${garder[@]}")
}

# Les tests sous X et le vrai son veulent leur propre dossier d'exécution.
dossier_d_execution_neuf() {
  dossier_jetable XDG_RUNTIME_DIR
  export XDG_RUNTIME_DIR
}

# sous_un_xvfb_neuf ÉCRAN COMMANDE... : la commande sous son propre xvfb-run (l'écran
# « largeurxhauteurxprofondeur »), avec un dossier d'exécution neuf, effacé à son retour.
# Un script s'y relance lui-même : sous_un_xvfb_neuf 1024x768x24 "$0" "$@".
sous_un_xvfb_neuf() {
  (
    dossier_d_execution_neuf
    xvfb-run -a -s "-screen 0 $1" "${@:2}"
  )
}

# --- Les fenêtres.
# trouver MOTIF : la première fenêtre visible dont le titre répond au motif, attendue 20 s.
trouver() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# nombre MOTIF : combien de fenêtres visibles portent un tel titre.
nombre() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# Les titres des fenêtres visibles, un par ligne, triés.
fenetres_visibles() {
  local w
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
    xdotool getwindowname "$w"
  done | sort
}
# attendre_fermeture MOTIF RESTE : jusqu'à 10 s pour qu'il n'en reste que RESTE ; faux sinon.
attendre_fermeture() {
  local _
  for _ in $(seq 100); do
    (($(nombre "$1") <= $2)) && return 0
    sleep 0.1
  done
  return 1
}
# origine FENÊTRE : le coin haut gauche de sa zone client à l'écran, dans X et Y.
origine() {
  local infos
  infos=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$infos")
  Y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$infos")
}

# pousser_en_bas FENÊTRE : la met en bas à gauche de l'écran (1024 × 768), hors de la fenêtre
# principale centrée ; l'aide s'ouvre par-dessus le jeu quand l'écran n'a pas la place de la mettre
# à côté, et les appuis suivants tomberaient sur elle.
pousser_en_bas() { xdotool windowmove --sync "$1" 0 540; }

# --- Le clavier et la souris, comme un joueur : la fenêtre reçoit d'abord le focus (sans
# --- gestionnaire de fenêtres, aucune ne le prend d'elle-même).
appui() { xdotool mousemove --sync "$1" "$2" click 1; }
# appui_client X Y : un appui au point (X, Y) de la zone client de la fenêtre principale, en
# points ; ECHELLE (1 par défaut) est le nombre de pixels de l'écran par point.
appui_client() { appui $((X + ${ECHELLE:-1} * $1)) $((Y + ${ECHELLE:-1} * $2)); }
touches() { xdotool windowfocus --sync "$1" key "$2"; }
# centre_de_l_outil NOM : le centre d'un bouton de la barre d'outils dans la zone client, « x y ».
centre_de_l_outil() {
  local position=(${BOUTON_DE_LA_BARRE[$1]})
  echo "$((501 + position[0] + 20)) $((position[1] + 27))"
}
# outil NOM : appuie sur un bouton de la barre d'outils de la fenêtre principale, dont
# l'origine est dans X et Y (voir origine).
outil() {
  local centre
  read -ra centre <<<"$(centre_de_l_outil "$1")"
  appui_client "${centre[0]}" "${centre[1]}"
}
# panier N : appuie au milieu du panier N de la fenêtre principale (origine dans X et Y).
panier() { appui_client $((X_DES_PORTES[$1] + 4 + 73)) $((88 + 4 + 73)); }
# retournement_vertical N : le bouton de retournement de haut en bas sous le panier N, à
# (4, 154) dans sa porte, 72 × 26.
retournement_vertical() { appui_client $((X_DES_PORTES[$1] + 4 + 36)) $((88 + 154 + 13)); }
