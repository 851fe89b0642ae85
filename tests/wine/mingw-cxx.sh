#!/bin/sh
# The Linux side of cxx_bridge.exe: compiles with Debian's mingw-w64 g++ and
# leaves what it said, then its exit status, in the directory the bridge
# watches (the status last and whole, by a rename).
#   mingw-cxx.sh DIR COMPILER-ARGUMENTS...
dir=$1
shift
x86_64-w64-mingw32-g++-posix "$@" >"$dir/said" 2>&1
echo $? >"$dir/status.part"
mv "$dir/status.part" "$dir/status"
