#!/usr/bin/env bash
# The voices of the learning languages, checked without Qt: espeak-ng lists each one and
# speaks a card side into a file of some length that is not silence.
set -euo pipefail
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
for paar in "de:das Haus" "en:the house" "fr:la maison" "es:la casa"; do
    stimme=${paar%%:*}
    espeak-ng --voices="$stimme" | grep -q " $stimme" || { echo "keine Stimme $stimme"; exit 1; }
    espeak-ng -v "$stimme" -w "$ordner/$stimme.wav" "${paar#*:}"
    laenge=$(soxi -D "$ordner/$stimme.wav")
    pegel=$(sox "$ordner/$stimme.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
    echo "$stimme: $laenge s, RMS $pegel"
    awk -v l="$laenge" -v p="$pegel" 'BEGIN { exit !(l > 0.3 && p > 0.01) }'
done
