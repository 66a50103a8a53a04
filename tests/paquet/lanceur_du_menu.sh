#!/bin/bash
# Le lanceur de l'entrée de menu, avec un faux jeu qui dit où il a démarré : le dossier des
# données créé et pris quand il peut l'être ; sinon le jeu démarre quand même, dans un dossier
# effacé (il le dira au joueur par sa boîte), et rien n'est créé hors du dossier personnel.
# Usage : lanceur_du_menu.sh LANCEUR_CONFIGURÉ
set -euo pipefail
lanceur=$(readlink -f "$1")
racine=$(mktemp -d)
trap 'chmod -R u+w "$racine"; rm -rf "$racine"' EXIT
mkdir -p "$racine/libexec/veltor95" "$racine/games" "$racine/maison"
cp "$lanceur" "$racine/libexec/veltor95/"
cat > "$racine/games/veltor95" <<'FIN'
#!/bin/sh
readlink /proc/$$/cwd
FIN
chmod +x "$racine/games/veltor95" "$racine/libexec/veltor95/lancer-depuis-le-menu"
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# lancer VARIABLES... : le dossier où le faux jeu a démarré.
lancer() { (cd /tmp && env -u HOME -u XDG_DATA_HOME "$@" "$racine/libexec/veltor95/lancer-depuis-le-menu" 2>/dev/null); }

m=$racine/maison
[[ "$(lancer HOME="$m")" == "$m/.local/share/veltor95" ]] || echec "dossier par défaut"
[[ "$(lancer HOME="$m" XDG_DATA_HOME="$m/donnees")" == "$m/donnees/veltor95" ]] || echec "XDG_DATA_HOME"
[[ "$(lancer HOME="$m" XDG_DATA_HOME=relatif)" == "$m/.local/share/veltor95" ]] \
  || echec "XDG_DATA_HOME relatif"
touch "$racine/fichier"
mkdir -p "$racine/lecture_seule/veltor95" && chmod a-w "$racine/lecture_seule/veltor95"
for cas in "HOME=$m XDG_DATA_HOME=$racine/fichier" "HOME=$m XDG_DATA_HOME=$racine/lecture_seule" \
  "HOME=/" "HOME=relatif"; do
  # root écrit partout : la lecture seule ne se voit qu'en utilisateur ordinaire.
  if [[ "$cas" == *lecture_seule* && $(id -u) == 0 ]]; then continue; fi
  # shellcheck disable=SC2086
  depart=$(lancer $cas)
  [[ "$depart" == *" (deleted)" ]] || echec "$cas : le jeu a démarré dans « $depart »"
done
# HOME absent : le jeu démarre, et rien n'est créé à la racine.
depart=$(lancer)
[[ "$depart" == *" (deleted)" ]] || echec "sans HOME : « $depart »"
[[ ! -e /.local/share/veltor95 ]] || echec "/.local/share/veltor95 créé"
# Le joueur lit pourquoi sur la sortie d'erreur.
erreurs=$(cd /tmp && env -u HOME -u XDG_DATA_HOME HOME="$m" XDG_DATA_HOME="$racine/fichier" \
  "$racine/libexec/veltor95/lancer-depuis-le-menu" 2>&1 >/dev/null)
[[ "$erreurs" == *"ne peut être ni créé"* ]] || echec "pas de message : $erreurs"
echo "Lanceur du menu : dossier des données pris, ou jeu démarré dans un dossier effacé"
