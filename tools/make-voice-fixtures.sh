#!/usr/bin/env bash
# Records the spoken commands that the recogniser's tests feed in place of a microphone, once: espeak-ng
# speaks each phrase (American English) and Python's audioop turns its 22,050 Hz output into the 16 kHz
# mono 16-bit WAV files the recogniser reads. The recordings are committed; run this only to make them anew.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/tests/fixtures/voice"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

declare -A phrases=(
  [next]="next"
  [go-back]="go back"
  [stop-timer]="stop timer"
  [set-timer-five-minutes]="set timer for five minutes"
)
for name in "${!phrases[@]}"; do
  espeak-ng -v en-us -s 135 -w "$scratch/$name.wav" "${phrases[$name]}"
  /usr/bin/python3 - "$scratch/$name.wav" "$out/$name.wav" <<'PY'
import audioop, sys, wave
with wave.open(sys.argv[1], "rb") as source:
    channels, width, rate, frames = source.getnchannels(), source.getsampwidth(), source.getframerate(), source.getnframes()
    data = source.readframes(frames)
if channels != 1:
    data = audioop.tomono(data, width, 0.5, 0.5)
if width != 2:
    data = audioop.lin2lin(data, width, 2)
data, _ = audioop.ratecv(data, 2, 1, rate, 16000, None)
# Half a second of silence on each side, as a speaker leaves before and after a command.
silence = b"\0\0" * 8000
with wave.open(sys.argv[2], "wb") as target:
    target.setnchannels(1)
    target.setsampwidth(2)
    target.setframerate(16000)
    target.writeframes(silence + data + silence)
PY
done
