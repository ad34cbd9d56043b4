#!/bin/sh
# Plays kovra-nemba-run CASEFILE for the tests: copies FAKE_HOST_SUMMARY beside the
# case file as its results summary, writes FAKE_HOST_STDERR to standard error,
# writes its process id to FAKE_HOST_PIDFILE, then either becomes a sleep of
# FAKE_HOST_SLEEP seconds or exits with FAKE_HOST_EXIT (0 when unset).
casefile="$1"
folder=$(dirname "$casefile")
base=$(basename "$casefile" .KVNM)
[ -n "$FAKE_HOST_PIDFILE" ] && echo $$ > "$FAKE_HOST_PIDFILE"
[ -n "$FAKE_HOST_SUMMARY" ] && cp "$FAKE_HOST_SUMMARY" "$folder/${base}_KVNM.csv"
echo "progress lines the program does not show"
[ -n "$FAKE_HOST_STDERR" ] && printf '%s\n' "$FAKE_HOST_STDERR" >&2
[ -n "$FAKE_HOST_SLEEP" ] && exec sleep "$FAKE_HOST_SLEEP"
exit "${FAKE_HOST_EXIT:-0}"
