#!/usr/bin/env bash
# Prints the scenes of data/scenes.json (or of the data folder given) in build order, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1] + "/scenes.json"))["scenes"]))' "${1:-data}"
