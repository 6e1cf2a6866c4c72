#!/usr/bin/env bash
# Speaks the shooter-ready calls of the start sequence into assets/audio/.
# Needs espeak-ng and lame (apt-get install espeak-ng lame); the results are
# committed, so the build never runs this.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A calm, clear range-officer call: slightly slower than conversational speech.
espeak-ng -v pl+f3 -s 140 -p 45 -a 180 -w "$work/pl.wav" "Strzelec gotów?"
lame --quiet -m m --resample 44.1 -b 96 "$work/pl.wav" "$out/strzelec-gotow-dorvi.mp3"

espeak-ng -v en-gb+m3 -s 145 -p 40 -a 180 -w "$out/shooter-ready-en.wav" "Shooter ready?"
