#!/usr/bin/env bash
# Sets up and starts Korvane: installs what is missing, builds the 32-bit
# program and the data service, starts the service on 127.0.0.1:9180 and runs
# Korvane under Wine; the service stops when Korvane exits. Without a DISPLAY
# Korvane runs on a virtual display and this says how to take a screenshot.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

"$repo/scripts/install-deps.sh"
arch=$("$repo/scripts/wine-arch.sh")
tree=win32
[ "$arch" = win64 ] && tree=win64   # this kernel runs no 32-bit programs
"$repo/scripts/build.sh" native "$tree"

# Korvane keeps its settings beside its program file: give it a folder of its own.
program_folder="$repo/build/run"
mkdir -p "$program_folder"
cp "build/$tree/bin/Korvane.exe" "$program_folder/"
for dll in "build/$tree/bin/"*.dll; do [ -e "$dll" ] && cp "$dll" "$program_folder/"; done
cp "build/$tree/bin/Service.ini" "$program_folder/"
cp -r "build/$tree/bin/Lang" "build/$tree/bin/Skins" "$program_folder/"

# The local data service, its database beside the program; stopped on exit.
pid_file="$program_folder/dataserver.pid"
rm -f "$pid_file"
build/native/server/korvane-dataserver --db "$program_folder/korvane-data.db" \
  --pid-file "$pid_file" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
for _ in $(seq 50); do [ -s "$pid_file" ] && break; sleep 0.1; done
echo "start: data service on 127.0.0.1:9180 (database $program_folder/korvane-data.db)"

if [ -z "${DISPLAY:-}" ]; then
  echo "start: no DISPLAY; Korvane runs on a virtual display (Xvfb)."
  echo "start: to take a screenshot, from another shell:"
  echo "         DISPLAY=<the display printed below> import -window root shot.png"
fi
cd "$program_folder"
"$repo/scripts/wine-env.sh" --zh wine Korvane.exe
