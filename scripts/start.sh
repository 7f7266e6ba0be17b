#!/usr/bin/env bash
# Sets up and starts Korvane: installs what is missing, builds the 32-bit
# program and runs it under Wine. Without a DISPLAY it runs on a virtual
# display and says how to take a screenshot of it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

"$repo/scripts/install-deps.sh"
arch=$("$repo/scripts/wine-arch.sh")
tree=win32
[ "$arch" = win64 ] && tree=win64   # this kernel runs no 32-bit programs
"$repo/scripts/build.sh" "$tree"

# Korvane keeps its settings beside its program file: give it a folder of its own.
program_folder="$repo/build/run"
mkdir -p "$program_folder"
cp "build/$tree/bin/Korvane.exe" "$program_folder/"
for dll in "build/$tree/bin/"*.dll; do [ -e "$dll" ] && cp "$dll" "$program_folder/"; done

if [ -z "${DISPLAY:-}" ]; then
  echo "start: no DISPLAY; Korvane runs on a virtual display (Xvfb)."
  echo "start: to take a screenshot, from another shell:"
  echo "         DISPLAY=<the display printed below> import -window root shot.png"
fi
cd "$program_folder"
exec "$repo/scripts/wine-env.sh" --zh wine Korvane.exe
