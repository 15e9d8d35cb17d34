#!/usr/bin/env bash
# `cmake --install` of a built tree into a temporary DESTDIR: the files a desktop needs are all there, the
# menu entry and the AppStream metainfo validate (when the validators are installed), the manual page names
# every command-line option, and the installed game starts headless from there with its own data.
#   install_test.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1
cmake=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

prefix=/opt/quellbrand
DESTDIR="$root/stage" "$cmake" --install "$build" --prefix "$prefix" >"$root/install.log" || {
  cat "$root/install.log"
  fail "cmake --install failed"
}
dest="$root/stage$prefix"

expected=(
  bin/quellbrand
  share/applications/quellbrand.desktop
  share/metainfo/com.quellbrand.game.metainfo.xml
  share/man/man6/quellbrand.6
  share/icons/hicolor/scalable/apps/quellbrand.svg
  share/quellbrand/Datas/Text_KOR.json
  share/quellbrand/Datas/Text_USA.json
  share/quellbrand/Textures/App/Icon.svg
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/quellbrand.png")
done
for f in "${expected[@]}"; do
  [ -f "$dest/$f" ] || fail "missing $f"
done
[ -x "$dest/bin/quellbrand" ] || fail "bin/quellbrand is not executable"
# Each PNG icon has the size its folder says (the width and height fields of the PNG header).
for size in 16 48 512; do
  png="$dest/share/icons/hicolor/${size}x${size}/apps/quellbrand.png"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
grep -qx 'Categories=Game;ArcadeGame;' "$dest/share/applications/quellbrand.desktop" || fail "desktop file categories"
# Nothing of the build tree is installed: no tests, no benchmarks, no tools.
extra=$(cd "$dest/bin" && ls | grep -vx quellbrand || true)
[ -z "$extra" ] || fail "unexpected programs installed: $extra"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$dest/share/applications/quellbrand.desktop" || fail "desktop-file-validate"
else
  echo "install_test: desktop-file-validate not installed; not run"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$dest/share/metainfo/com.quellbrand.game.metainfo.xml" || fail "appstreamcli validate"
else
  echo "install_test: appstreamcli not installed; not run"
fi

# The manual page documents every option the program offers.
"$dest/bin/quellbrand" --help >"$root/help.txt"
for option in $(grep -oE -- '--[a-z][a-z-]*' "$root/help.txt" | sort -u); do
  escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
  grep -qF -- "${escaped}" "$dest/share/man/man6/quellbrand.6" || fail "the manual page does not document $option"
done

# The installed game runs headless from the install, with the data installed beside it.
"$dest/bin/quellbrand" --headless --seconds 3 --data-dir "$root/data" --dump-state "$root/dump.json" \
  >"$root/run.log" 2>&1 || {
  cat "$root/run.log"
  fail "the installed game did not run"
}
grep -q "\"scene\"" "$root/dump.json" || fail "no state dump"
if grep -q "does not exist" "$root/data/quellbrand.log"; then
  fail "the installed game did not find its data"
fi
echo "install_test: passed"
