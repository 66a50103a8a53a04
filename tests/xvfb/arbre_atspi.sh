#!/bin/bash
# Le jeu sous un vrai bus d'accessibilité AT-SPI (at-spi2-core) dans sa propre session D-Bus :
# arbre_atspi.py lit l'arbre comme un lecteur d'écran, le vérifie et l'écrit.
# Usage : arbre_atspi.sh BINAIRE FICHIER_DE_L_ARBRE
set -euo pipefail
binaire=$(readlink -f "$1")
mkdir -p "$(dirname "$2")"
fichier=$(readlink -f "$2")
racine=$(cd "$(dirname "$0")/../.." && pwd)

if [[ -z "${DANS_XVFB:-}" ]]; then
  export DANS_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi
source "$racine/scripts/sous-x.sh"
dossier_d_execution_neuf
dossier_jetable depart
cd "$depart"

# Le bus d'accessibilité, lancé tout de suite, avec son registre.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
arreter_a_la_sortie $!
sleep 1
# Qt ne rejoint le bus que si l'accessibilité est demandée.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$binaire" 2> "$depart/stderr.txt" &
arreter_a_la_sortie $!
trouver "$TITRE_PRINCIPAL" > /dev/null
/usr/bin/python3 "$racine/tests/xvfb/arbre_atspi.py" "$fichier"
echo "Arbre AT-SPI vérifié : $fichier"
