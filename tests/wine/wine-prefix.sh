#!/bin/sh
# Makes the Wine prefix of the Wine tests ready before they start (its first
# start creates it) and keeps one Wine server up for the run; wine-end.sh
# ends it. When Wine cannot start, the reason goes to $WINEPREFIX.cannot-start
# and every Wine test skips itself with it.
#
# Wine is started as the tests start it, through the 64-bit loader given as
# the first argument: the wine wrapper picks the 32-bit one whenever it is
# installed, which a kernel without 32-bit support cannot run at all.
#
# The desktop program's windows get an X server of their own on the first
# free display, named in $WINEPREFIX.display (or why there is none in
# $WINEPREFIX.no-display), and a Wine virtual desktop on it, so that Wine
# draws the windows' frames and captions as Windows does.
marker="$WINEPREFIX.cannot-start"
rm -f "$marker" "$WINEPREFIX.display" "$WINEPREFIX.no-display"
cannot() {
    echo "Wine cannot start, the Wine tests are skipped: $1" | tee "$marker"
    exit 0
}
wine=$1
[ -x "$wine" ] || cannot "no 64-bit Wine loader ($wine)"
start=$(date +%s)
# What an interrupted run left.
"$(dirname "$0")/wine-end.sh"
if command -v Xvfb >/dev/null; then
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 3>"$WINEPREFIX.display.part" &
    echo $! >"$WINEPREFIX.xvfb-pid"
    for _ in $(seq 100); do
        [ -s "$WINEPREFIX.display.part" ] && break
        sleep 0.1
    done
    if [ -s "$WINEPREFIX.display.part" ]; then
        export DISPLAY=":$(cat "$WINEPREFIX.display.part")"
        mv "$WINEPREFIX.display.part" "$WINEPREFIX.display"
    else
        echo "Xvfb did not start" >"$WINEPREFIX.no-display"
    fi
else
    echo "no Xvfb on PATH" >"$WINEPREFIX.no-display"
fi
rm -f "$WINEPREFIX.display.part"
"$wine" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >>"$WINEPREFIX.log" 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >>"$WINEPREFIX.log" 2>&1
# A new prefix goes on being set up after wineboot returns; the tests get a
# server of their own once that one has ended, rather than one that may still
# end under them ("wine client error: recvmsg: Connection reset by peer").
timeout 120 wineserver -w
# The server would keep the test's output open: it gets none of it. It
# stays for the whole run, so that none ends while a Wine test is starting.
wineserver -p 300 </dev/null >/dev/null 2>&1
"$wine" cmd /c exit 7 </dev/null >>"$WINEPREFIX.log" 2>&1
status=$?
[ "$status" -eq 7 ] || cannot "a trial run ended with $status, see $WINEPREFIX.log"
echo "Wine prefix $WINEPREFIX ready in $(( $(date +%s) - start )) s"
