#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -eu
# clang and its runtime build the fuzz targets; xvfb takes the screenshots;
# mingw-w64 with its zlib builds the Windows programs, for 64-bit and 32-bit
# Windows, icoutils makes their icon; dpkg-dev finds the package's
# dependencies, man-db checks the man pages and lintian the package;
# libboost-dev gives the runtime library its decimal numbers; windres (with
# mingw-w64) and llvm-rc compile the dialogs' resource scripts in the tests;
# gdb debugs a program built from a module at the module's lines.
packages="cmake ninja-build g++ make libgtest-dev libbenchmark-dev zlib1g-dev libboost-dev
          qt6-base-dev clang libclang-rt-14-dev xvfb xauth dpkg-dev man-db lintian
          g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 libz-mingw-w64-dev llvm icoutils gdb"
# Wine runs the tests of the Windows programs: of its recommended extras the
# windows need its fonts alone (the captions, Cyrillic ones included); its
# 32-bit half, of Debian's i386 architecture, runs the 32-bit build.
wine_packages="wine wine64 fonts-wine"
wine32_package="wine32:i386"
missing() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo -n " $p"
    done
}
missing_packages=$(missing $packages)
missing_wine=$(missing $wine_packages)
missing_wine32=$(missing $wine32_package)
[ -z "$missing_packages$missing_wine$missing_wine32" ] && exit 0
echo "Installing:$missing_packages$missing_wine$missing_wine32"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
[ -z "$missing_wine32" ] || dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
[ -z "$missing_packages" ] || $sudo apt-get install -y -qq $missing_packages >/dev/null
[ -z "$missing_wine" ] || $sudo apt-get install -y -qq --no-install-recommends $missing_wine >/dev/null
# Without it the 32-bit build is still made, and its Wine test skips.
[ -z "$missing_wine32" ] || $sudo apt-get install -y -qq --no-install-recommends $missing_wine32 >/dev/null ||
    echo "wine32 could not be installed: the 32-bit Windows programs will not be run"
