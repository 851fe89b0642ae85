#!/usr/bin/env bash
# The Debian package, as `make package` makes it from the built tree:
# unpacked into a temporary root, its dependencies, files and man pages
# checked, and the installed programs run from there.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION WEB_ADDRESS
set -eu
build=$1 source=$2 version=$3 web=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb=$(ls "$tmp"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 zlib1g libstdc++6; do
    case "$depends" in *"$package "*) ;; *) fail "no dependency on $package: $depends" ;; esac
done
dpkg -x "$deb" "$tmp/root"
root=$tmp/root/usr
[ "$(dpkg-deb -f "$deb" Recommends)" = "g++" ] || fail "no recommendation of g++ for zandor run"
for file in bin/zandor bin/stgpick bin/infrax share/applications/zandor.desktop \
    share/icons/hicolor/64x64/apps/zandor.png share/zandor/templates/DialogDlg.cpp \
    include/zandor/zandor_runtime.h lib/zandor/libzandor_runtime.a lib/zandor/libzandor_runtime_main.a \
    share/doc/zandor/copyright share/doc/zandor/changelog.gz; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
for page in zandor stgpick infrax; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1.gz: $warnings"
done
# Debian's own check of the package, where it is installed: no error and
# no warning (its informational notes are explained in dist/CMakeLists.txt).
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 \
        || { cat "$tmp/lintian.log"; fail "lintian found errors or warnings"; }
    echo "package: lintian finds no error and no warning"
else
    echo "package: lintian is not installed; the package is not checked by it"
fi

[ "$("$root/bin/zandor" --version)" = "Zandor $version"$'\n'"$web" ] || fail "zandor --version: $("$root/bin/zandor" --version)"
# The two-argument run finds stgpick and infrax beside the installed zandor.
"$root/bin/zandor" "$source/tests/fixtures/stgpick/processing.ert" "$tmp/processing.cpp" \
    || fail "the two-argument run failed"
"$root/bin/zandor" -o "$tmp/out" "$source/tests/fixtures/stgpick/module.txt" 2>"$tmp/err" \
    || { cat "$tmp/err"; fail "the -o run failed"; }
cmp -s "$tmp/processing.cpp" "$tmp/out/module.cpp" || fail "the two runs translated differently"
# zandor run builds a module with the runtime installed beside it and runs
# it; the module in Windows-1251, as 1C keeps it.
iconv -f UTF-8 -t CP1251 "$source/tests/run/programs/valuelist.1s" >"$tmp/valuelist.1s"
"$root/bin/zandor" run "$tmp/valuelist.1s" >"$tmp/valuelist.out" 2>"$tmp/err" \
    || { cat "$tmp/err"; fail "zandor run failed"; }
cmp -s "$tmp/valuelist.out" "$source/tests/run/programs/valuelist.out" \
    || { diff "$tmp/valuelist.out" "$source/tests/run/programs/valuelist.out"; fail "zandor run printed otherwise"; }
echo "package: $(basename "$deb"): $depends"
