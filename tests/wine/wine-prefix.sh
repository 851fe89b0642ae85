#!/bin/sh
# Makes the Wine prefix of the Wine tests ready before they start (its first
# start creates it) and keeps one Wine server up for the run. When Wine
# cannot start, the reason goes to $WINEPREFIX.cannot-start and every Wine
# test skips itself with it.
marker="$WINEPREFIX.cannot-start"
rm -f "$marker"
cannot() {
    echo "Wine cannot start, the Wine tests are skipped: $1" | tee "$marker"
    exit 0
}
command -v wine >/dev/null || cannot "no wine on PATH"
start=$(date +%s)
wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1
# A new prefix goes on being set up after wineboot returns; the tests get a
# server of their own once that one has ended, rather than one that may still
# end under them ("wine client error: recvmsg: Connection reset by peer").
timeout 120 wineserver -w
# The server would keep the test's output open: it gets none of it. It
# stays for the whole run, so that none ends while a Wine test is starting.
wineserver -p 300 </dev/null >/dev/null 2>&1
wine cmd /c exit 7 </dev/null >>"$WINEPREFIX.log" 2>&1
status=$?
[ "$status" -eq 7 ] || cannot "a trial run ended with $status, see $WINEPREFIX.log"
echo "Wine prefix $WINEPREFIX ready in $(( $(date +%s) - start )) s"
