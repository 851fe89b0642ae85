#!/bin/sh
# Ends what wine-prefix.sh started once the Wine tests are done: the Wine
# server of the prefix with every Wine process of it (its services would
# keep it running for good), and the X server of the windows.
wineserver -k 2>/dev/null
timeout 30 wineserver -w 2>/dev/null
pidfile="$WINEPREFIX.xvfb-pid"
if [ -s "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null
    rm -f "$pidfile" "$WINEPREFIX.display"
fi
exit 0
