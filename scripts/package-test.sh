#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and checks them as a user and an
# operator get them:
#  - the portable zip holds exactly the program folder, and the program in it
#    needs no DLL a clean Windows lacks;
#  - the installer installs silently into a fresh Wine prefix, the installed
#    Korvane reaches its ready state against our data service, a second
#    install keeps the user's settings and the uninstaller keeps the scripts
#    (tests/e2e/InstallTest.cpp). Where this kernel runs no 32-bit programs
#    this is the installer of the 64-bit build, from the same script;
#  - the .deb unpacks into a scratch root with its files where they belong,
#    owned by root, its service refuses to start on the settings it ships
#    (no built-in secret), and its systemd unit verifies.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
started=$SECONDS
version=$(head -n 1 VERSION)
arch=${KV_WINE_ARCH:-$("$repo/scripts/wine-arch.sh")}
work=$repo/build/package/check
fail() { echo "package-test: $*" >&2; exit 1; }

if [ "$arch" = win64 ]; then
  "$repo/scripts/package.sh" zip setup deb setup-x64
  setup=$repo/build/package/Korvane-$version-setup-x64.exe
else
  "$repo/scripts/package.sh" zip setup deb
  setup=$repo/dist/Korvane-$version-setup.exe
fi
rm -rf "$work" && mkdir -p "$work"

echo "== the portable zip"
zip_file=dist/Korvane-$version-portable.zip
expected="Korvane/
Korvane/Korvane.exe
Korvane/Lang/
Korvane/Lang/Brazil.TXT
Korvane/Lang/Chinese.TXT
Korvane/Lang/English.TXT
Korvane/ReadMe.txt
Korvane/Service.ini
Korvane/Skins/
Korvane/Skins/Acryl.asz
Korvane/Skins/Midnight.asz
Korvane/Skins/Ubuntu.asz
Korvane/dd32.dll
Korvane/mousehook.dll"
listing=$(unzip -Z1 "$zip_file" | LC_ALL=C sort)
[ "$listing" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the zip holds other files than the program folder:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$listing") || true)"
unzip -q "$zip_file" -d "$work/zip"
for binary in Korvane.exe dd32.dll mousehook.dll; do
  objdump -f "$work/zip/Korvane/$binary" | grep -q 'file format pei-i386' ||
    fail "$binary in the zip is no 32-bit Windows program"
  # Wine brings its own copies of runtime DLLs; only the import table tells.
  imports=$(objdump -p "$work/zip/Korvane/$binary" | sed -n 's/^\s*DLL Name: //p')
  if grep -iE '^(lib|zlib|mingw)' <<<"$imports"; then
    fail "$binary imports a runtime DLL that Windows lacks"
  fi
done

echo "== the installer under Wine ($arch, fresh prefix)"
tree=build/$arch
[ -f "$tree/build.ninja" ] || KV_BUILD_TARGETS=shipped "$repo/scripts/build.sh" "$arch"
[ -f build/native/build.ninja ] || "$repo/scripts/build.sh" native
cmake --build build/native --target korvane-dataserver >/dev/null
cmake --build "$tree" --target korvane_install_tests Korvane
state=$repo/build/package/wine-$arch
rm -rf "$state/prefix-$arch"
KV_WINE_STATE=$state KV_WINE_ARCH=$arch KV_WINE_XVFB=1 "$repo/scripts/wine-env.sh" --zh \
  env KV_SETUP_EXE="$setup" wine "$tree/bin/korvane_install_tests.exe" --gtest_brief=1 --gtest_color=no

echo "== the data service's .deb"
deb=dist/korvane-dataserver_${version}_amd64.deb
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvane-dataserver ] || fail "the .deb names another package"
[ "$(field Version)" = "$version" ] || fail "the .deb's version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "the .deb is for $(field Architecture)"
for dependency in libsqlite3-0 libc6 adduser; do
  grep -q "$dependency" <<<"$(field Depends)" || fail "the .deb does not depend on $dependency"
done
if dpkg-deb -c "$deb" | awk '$2 != "root/root"' | grep .; then
  fail "files of the .deb not owned by root"
fi
root=$work/deb-root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$root/DEBIAN"
for file in usr/bin/korvane-dataserver lib/systemd/system/korvane-dataserver.service \
  etc/korvane-dataserver/Service.ini etc/default/korvane-dataserver \
  usr/share/doc/korvane-dataserver/README.Debian usr/share/doc/korvane-dataserver/copyright; do
  [ -f "$root/$file" ] || fail "the .deb lacks /$file"
done
[ -x "$root/usr/bin/korvane-dataserver" ] || fail "the service is not executable"
[ "$(stat -c %a "$root/etc/korvane-dataserver/Service.ini")" = 640 ] ||
  fail "Service.ini is readable by every user"
[ "$(cat "$root/DEBIAN/conffiles")" = "/etc/default/korvane-dataserver
/etc/korvane-dataserver/Service.ini" ] || fail "the settings are not conffiles"
for script in postinst prerm postrm; do
  sh -n "$root/DEBIAN/$script" || fail "$script is no valid shell script"
done
# The shipped settings hold no secret: the service says so and does not start.
set +e
message=$(timeout 20 "$root/usr/bin/korvane-dataserver" --listen 127.0.0.1:0 \
  --settings "$root/etc/korvane-dataserver/Service.ini" --db "$work/refused.db" 2>&1)
code=$?
set -e
[ "$code" = 2 ] && grep -q "lack the client password" <<<"$message" ||
  fail "the service started on the shipped settings (exit $code): $message"
if command -v systemd-analyze >/dev/null; then
  # Verified against this system's units, the command pointing at the
  # unpacked service; any complaint (an unknown key too) fails.
  mkdir -p "$work/unit"
  sed "s|/usr/bin/korvane-dataserver|$root/usr/bin/korvane-dataserver|" \
    "$root/lib/systemd/system/korvane-dataserver.service" > "$work/unit/korvane-dataserver.service"
  complaints=$(systemd-analyze verify "$work/unit/korvane-dataserver.service" 2>&1) &&
    [ -z "$complaints" ] || fail "the systemd unit does not verify: $complaints"
else
  echo "package-test: systemd-analyze is not installed; the unit was not verified"
fi
echo "== packages checked in $((SECONDS - started)) s"
