#!/usr/bin/env bash
# Speaks the shooter-ready calls of the start sequence into assets/audio/ and
# the drill's colour and symbol commands into assets/audio/commands/.
# Needs espeak-ng, sox and lame (apt-get install espeak-ng sox lame); the
# results are committed, so the build never runs this.
#
# espeak-ng ends every clip with about 0.4 s of silence. The start sequence
# waits for a call to be played to its end before it goes on, so the silence
# is cut away (below -50 dBFS), leaving a 15 ms fade that ends the last sound.
# A command opens the drill's shooting window when it has been played to its
# end, and the shooter reacts to its first sound, so commands lose their
# leading silence too.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The clip without its trailing silence.
trimmed() {
  sox "$1" "$2" reverse silence 1 0.005 -50d fade t 0.015 reverse
}

# The clip without silence at either end.
trimmedBothEnds() {
  sox "$1" "$2" silence 1 0.005 -50d reverse silence 1 0.005 -50d fade t 0.015 reverse
}

# A calm, clear range-officer call: slightly slower than conversational speech.
espeak-ng -v pl+f3 -s 140 -p 45 -a 180 -w "$work/pl.wav" "Strzelec gotów?"
trimmed "$work/pl.wav" "$work/pl-trimmed.wav"
lame --quiet -m m --resample 44.1 -b 96 "$work/pl-trimmed.wav" "$out/strzelec-gotow-dorvi.mp3"

espeak-ng -v en-gb+m3 -s 145 -p 40 -a 180 -w "$work/en.wav" "Shooter ready?"
trimmed "$work/en.wav" "$out/shooter-ready-en.wav"

# The drill's commands: clip name, Polish word, English word.
mkdir -p "$out/commands"
while read -r name polish english; do
  espeak-ng -v pl+f3 -s 150 -p 45 -a 180 -w "$work/$name-pl.wav" "$polish"
  trimmedBothEnds "$work/$name-pl.wav" "$work/$name-pl-trimmed.wav"
  lame --quiet -m m --resample 44.1 -b 96 "$work/$name-pl-trimmed.wav" "$out/commands/$name-dorvi.mp3"
  espeak-ng -v en-gb+m3 -s 150 -p 40 -a 180 -w "$work/$name-en.wav" "$english"
  trimmedBothEnds "$work/$name-en.wav" "$out/commands/$name-en.wav"
done <<'COMMANDS'
red Czerwony Red
blue Niebieski Blue
green Zielony Green
yellow Żółty Yellow
orange Pomarańczowy Orange
purple Fioletowy Purple
circle Koło Circle
triangle Trójkąt Triangle
square Kwadrat Square
star Gwiazda Star
diamond Romb Diamond
cross Krzyż Cross
COMMANDS
