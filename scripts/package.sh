#!/usr/bin/env bash
# Builds what users and operators download, into dist/:
#   Korvane-<version>-portable.zip          the shipped 32-bit program folder
#   Korvane-<version>-setup.exe             its per-user installer (NSIS)
#   korvane-dataserver_<version>_amd64.deb  the data service for Debian 12
# usage: scripts/package.sh [zip] [setup] [deb] [setup-x64]   (default: the first three)
# setup-x64 builds the same installer from the 64-bit tree (build/win64) into
# build/package/, for the Windows tests where this kernel runs no 32-bit
# programs. The version is the one in the file VERSION.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
[ $# -gt 0 ] || set -- zip setup deb
for what in "$@"; do
  case "$what" in
    zip | setup | deb | setup-x64) ;;
    *) echo "package: unknown package '$what' (zip, setup, deb, setup-x64)" >&2; exit 2 ;;
  esac
done

version=$(head -n 1 VERSION)
if ! [[ $version =~ ^([0-9]+)\.([0-9]{3})$ ]]; then
  echo "package: VERSION holds '$version': expected a number with three decimals, such as 2012.934" >&2
  exit 2
fi
file_version="${BASH_REMATCH[1]}.$((10#${BASH_REMATCH[2]})).0.0"
dist=$repo/dist
work=$repo/build/package
mkdir -p "$dist" "$work"
"$repo/scripts/install-deps.sh"

# The program folder a user gets, from the tree's "program" install
# component, with the read-me beside it (CRLF and a BOM, for Notepad).
stage_program() {
  local tree=$1 folder=$2
  KV_BUILD_TARGETS=shipped "$repo/scripts/build.sh" "$tree"
  rm -rf "$folder"
  cmake --install "build/$tree" --component program --prefix "$folder" --strip >/dev/null
  { printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows/ReadMe.txt.in; } \
    > "$folder/ReadMe.txt"
}

# The installer's file lists, from the staged folder: what to install and,
# for the uninstaller, exactly those files (never the user's own).
write_nsis_lists() {
  local folder=$1 lists=$2 dir file
  mkdir -p "$lists"
  : > "$lists/install-files.nsh"
  : > "$lists/uninstall-files.nsh"
  while IFS= read -r dir; do
    dir=${dir#.}; dir=${dir#/}
    printf 'SetOutPath "$INSTDIR%s"\n' "${dir:+\\${dir//\//\\}}" >> "$lists/install-files.nsh"
    while IFS= read -r file; do
      printf 'File "%s"\n' "$folder/${dir:+$dir/}$file" >> "$lists/install-files.nsh"
      printf 'Delete "$INSTDIR\\%s"\n' "$(printf '%s' "${dir:+$dir/}$file" | tr / '\\')" \
        >> "$lists/uninstall-files.nsh"
    done < <(find "$folder/${dir:-.}" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
  done < <(cd "$folder" && find . -type d | LC_ALL=C sort)
  # Folders deepest first; RMDir leaves any that still hold something.
  while IFS= read -r dir; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(printf '%s' "${dir#./}" | tr / '\\')" >> "$lists/uninstall-files.nsh"
  done < <(cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
}

build_setup() {
  local folder=$1 target=$2 out=$3
  write_nsis_lists "$folder" "$work/nsis-$target"
  makensis -V2 -WX -INPUTCHARSET UTF8 "-DKV_VERSION=$version" "-DKV_FILE_VERSION=$file_version" \
    "-DKV_TARGET=$target" "-DKV_FILES=$work/nsis-$target" "-DKV_OUTFILE=$out" \
    packaging/windows/Korvane.nsi
}

# The data service: its own Release tree without sanitizers (the native
# tree's ASan/UBSan build is for the tests), only the server target.
build_deb() {
  local tree=build/server-release deb=$work/deb root=$work/deb/root
  local args=(-DCMAKE_BUILD_TYPE=Release -DKV_SANITIZE=OFF -DKV_FUZZ=OFF -DKV_BENCH=OFF
              -DBUILD_TESTING=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$repo")} CCACHE_NOHASHDIR=true
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  echo "== build server-release"
  cmake -S . -B "$tree" -G Ninja "${args[@]}" >/dev/null
  cmake --build "$tree" --target korvane-dataserver
  rm -rf "$deb"
  mkdir -p "$deb/debian" "$root/DEBIAN"
  cmake --install "$tree" --component dataserver --prefix "$root/usr" --strip >/dev/null
  install -D -m 644 packaging/debian/korvane-dataserver.service \
    "$root/lib/systemd/system/korvane-dataserver.service"
  install -D -m 640 packaging/debian/Service.ini "$root/etc/korvane-dataserver/Service.ini"
  install -D -m 644 packaging/debian/default "$root/etc/default/korvane-dataserver"
  local doc=$root/usr/share/doc/korvane-dataserver
  install -D -m 644 packaging/debian/README.Debian "$doc/README.Debian"
  install -D -m 644 packaging/debian/copyright "$doc/copyright"
  # The changelog's date is the last commit's, so the package does not change
  # between two builds of the same sources.
  local when
  when=$(git log -1 --format=%ct 2>/dev/null || date +%s)
  printf 'korvane (%s) bookworm; urgency=medium\n\n  * Korvane %s.\n\n -- Korvane developers <korvane@localhost>  %s\n' \
    "$version" "$version" "$(date -u -R -d "@$when")" > "$deb/debian/changelog"
  gzip -9n < "$deb/debian/changelog" > "$doc/changelog.Debian.gz"
  chmod 644 "$doc/changelog.Debian.gz"
  cp packaging/debian/control.in "$deb/debian/control"
  install -m 755 packaging/debian/postinst packaging/debian/prerm packaging/debian/postrm "$root/DEBIAN/"
  (cd "$root" && find etc -type f -printf '/%p\n' | LC_ALL=C sort) > "$root/DEBIAN/conffiles"
  (cd "$deb" && dpkg-shlibdeps -Tdebian/substvars "$root/usr/bin/korvane-dataserver" &&
    dpkg-gencontrol -pkorvane-dataserver -Tdebian/substvars "-P$root")
  local out="$dist/korvane-dataserver_${version}_amd64.deb"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
}

need_win32_stage=0
for what in "$@"; do case "$what" in zip | setup) need_win32_stage=1 ;; esac; done
if [ "$need_win32_stage" = 1 ]; then
  stage_program win32 "$work/win32/Korvane"
fi

for what in "$@"; do
  case "$what" in
    zip)
      out="$dist/Korvane-$version-portable.zip"
      rm -f "$out"
      (cd "$work/win32" && zip -q -X -r -9 "$out" Korvane)
      ;;
    setup)
      build_setup "$work/win32/Korvane" x86-unicode "$dist/Korvane-$version-setup.exe"
      ;;
    setup-x64)
      stage_program win64 "$work/win64/Korvane"
      build_setup "$work/win64/Korvane" amd64-unicode "$work/Korvane-$version-setup-x64.exe"
      ;;
    deb)
      build_deb
      ;;
  esac
  echo "package: $what done"
done
ls -l "$dist"
