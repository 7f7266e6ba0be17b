#!/usr/bin/env bash
# Runs one command inside a private, headless Wine environment and stops only
# what it started.
#   usage: scripts/wine-env.sh [--zh] [--keep-display] command [args...]
# --zh      ANSI code page 936 (Chinese), as most of our users run.
# Uses $DISPLAY when it is set and KV_WINE_XVFB is not 1; otherwise starts Xvfb
# on a free display (the server picks the number itself).
# Environment: KV_WINE_STATE (default build/wine), KV_WINE_SCREEN (1280x800x24),
# KV_WINE_ARCH (win32 or win64; default: win32 when this kernel runs 32-bit
# programs, else win64 — see scripts/wine-arch.sh).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
state="${KV_WINE_STATE:-$repo/build/wine}"
screen="${KV_WINE_SCREEN:-1280x800x24}"
zh=0
while [ $# -gt 0 ]; do
  case "$1" in
    --zh) zh=1; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- wine cmd /c echo wine-ok
mkdir -p "$state/home" "$state/logs"

arch="${KV_WINE_ARCH:-$("$repo/scripts/wine-arch.sh")}"
case "$arch" in
  win32) loader=/usr/lib/wine/wine ;;
  win64) loader=/usr/lib/wine/wine64 ;;
  *) echo "wine-env: unknown KV_WINE_ARCH '$arch'" >&2; exit 2 ;;
esac
export WINEPREFIX="$state/prefix-$arch"
export WINEARCH="$arch"
export WINELOADER="$loader"
# Debian's "wine" wrapper picks the 32-bit loader whenever it is installed, even
# on a kernel that cannot run it: a shim puts the chosen loader first in PATH.
mkdir -p "$state/bin-$arch"
for name in wine wine-stable; do
  printf '#!/bin/sh\nexec %s "$@"\n' "$loader" > "$state/bin-$arch/$name"
  chmod +x "$state/bin-$arch/$name"
done
export PATH="$state/bin-$arch:$PATH"
export WINEDEBUG="${WINEDEBUG:--all}"
# No mono/gecko installers, no menu and desktop-file writer, no audio probing.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv="
# Wine writes into HOME (~/.local, ~/.config): keep it out of the user's.
export HOME="$state/home" XDG_CONFIG_HOME="$state/home/.config" XDG_DATA_HOME="$state/home/.local/share"
export XDG_RUNTIME_DIR="$state/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if [ "$zh" = 1 ]; then
  # A private zh_CN locale: LANG alone (with the locale present) gives code
  # page 936; LC_ALL would break non-ASCII file names.
  if [ ! -e "$state/locale/zh_CN.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$state/locale"
    localedef -i zh_CN -f UTF-8 "$state/locale/zh_CN.UTF-8"
  fi
  export LOCPATH="$state/locale" LANG=zh_CN.UTF-8
  unset LC_ALL
fi

xvfb_pid=""; wineserver_pid=""
cleanup() {
  local rc=$?
  set +e
  if [ -n "$wineserver_pid" ]; then
    wineserver -k >/dev/null 2>&1   # ends this prefix's Wine processes only
    kill "$wineserver_pid" 2>/dev/null; wait "$wineserver_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ] || [ "${KV_WINE_XVFB:-0}" = 1 ]; then
  display_file="$state/logs/display.$$"; : > "$display_file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" >"$state/logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$display_file" ] && break; sleep 0.05; done
  [ -s "$display_file" ] || { echo "wine-env: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' < "$display_file")"; rm -f "$display_file"
  echo "wine-env: virtual display $DISPLAY ($screen)" >&2
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  t0=$(date +%s%N)
  # In a 64-bit prefix wineboot reports the missing 32-bit half as an error;
  # the prefix itself is complete once wineserver has written the registry.
  wineboot -i >"$state/logs/wineboot.log" 2>&1 || true
  wineserver -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: could not create the prefix; see $state/logs/wineboot.log" >&2
    exit 1
  fi
  # A crash dialog would block a test run forever; a crash then exits with code 5.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Without a window manager, Wine waits about 2 s for one whenever a managed
  # window closes; unmanaged windows close at once.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  echo "wine-env: new prefix $WINEPREFIX in $(( ($(date +%s%N) - t0) / 1000000 )) ms" >&2
fi

# The symbol font Marlett draws every drop-down arrow ("6") and caption button
# ("0", "1", "r"); without it the font mapper hands out a text face and the
# letters themselves appear. Debian's Wine 8 looks for fonts only in
# C:\windows\Fonts and in fontconfig's folders, never in its own data folder
# where fonts-wine puts them, and wineboot copies none into the prefix
# (observed: GetTextFace answered "DejaVu Sans" for Marlett, and "" with code
# page 936). Checked at every start, so a prefix made before this gets it too.
fonts_dir="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -s "$fonts_dir/marlett.ttf" ]; then
  wine_fonts=""
  for dir in "$(dirname "$(readlink -f "$loader")")/../../share/wine/fonts" /usr/share/wine/fonts; do
    if [ -s "$dir/marlett.ttf" ]; then wine_fonts=$dir; break; fi
  done
  if [ -n "$wine_fonts" ]; then
    mkdir -p "$fonts_dir"
    # Copied under another name and renamed: a second start at the same time
    # never sees half a file.
    cp "$wine_fonts/marlett.ttf" "$fonts_dir/.marlett.ttf.$$"
    mv -f "$fonts_dir/.marlett.ttf.$$" "$fonts_dir/marlett.ttf"
  else
    echo "wine-env: no marlett.ttf (package fonts-wine): arrows will show as digits" >&2
  fi
fi

# One persistent wineserver for the whole command: starting Wine programs then
# costs about 0.1 s instead of 2.5 s.
wineserver -f -p >"$state/logs/wineserver.log" 2>&1 &
wineserver_pid=$!
wine cmd /c exit 0 >/dev/null 2>&1 || true

"$@"
