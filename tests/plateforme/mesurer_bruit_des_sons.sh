#!/bin/bash
# Mesure ce que le jeu écrit sur sa sortie d'erreur quand son dossier de départ contient un
# A.wav qui n'en est pas un : 1 Mo de trames MPEG aux en-têtes valides et au contenu tiré au
# hasard (toujours le même). Le jeu est lancé sous Xvfb, laissé 4 secondes puis arrêté ; la
# médiane de trois lancements, en octets.
# Usage : tests/plateforme/mesurer_bruit_des_sons.sh [binaire du jeu]   (build/bin/veltor95)
set -euo pipefail
binaire=$(readlink -f "${1:-build/bin/veltor95}")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir -m 700 "$dossier/execution"
python3 - "$dossier/A.wav" <<'FIN'
import random, sys
hasard = random.Random(1)
octets = bytearray()
while len(octets) < 1 << 20:
    octets += b"\xff\xfb\x90\x64" + bytes(hasard.getrandbits(8) for _ in range(413))
open(sys.argv[1], "wb").write(octets[: 1 << 20])
FIN
tailles=()
for tour in 1 2 3; do
  (cd "$dossier" && XDG_RUNTIME_DIR="$dossier/execution" \
    xvfb-run -a timeout 4 "$binaire" 2>"$dossier/erreur.$tour" >/dev/null || true)
  tailles+=("$(stat -c %s "$dossier/erreur.$tour")")
done
echo "octets écrits sur la sortie d'erreur : ${tailles[*]} (médiane $(printf '%s\n' "${tailles[@]}" | sort -n | sed -n 2p))"
echo "début de la sortie d'erreur du dernier lancement :"
head -c 300 "$dossier/erreur.3" | sed 's/^/  | /'
