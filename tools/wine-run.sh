#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, which is made on
# first use. The Windows build's tests run through this.
# Usage: tools/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail

export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
# Our programs need neither .NET nor a browser engine, and a fresh prefix
# would otherwise offer to install them.
export WINEDLLOVERRIDES="mscoree=;mshtml="

ready="$WINEPREFIX/.korvale-ready"
if [ ! -e "$ready" ]; then
  mkdir -p "$WINEPREFIX"
  # Tests started side by side must not make the prefix twice.
  (
    flock 9
    if [ ! -e "$ready" ]; then
      wineboot --init >/dev/null 2>&1
      # wineboot returns while the services it started still come up; a
      # program started among them has been seen to crash in Wine.
      wineserver --wait
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Now and then Wine fails on its own: its loader fails an assertion as the
# process ends ("Inconsistency detected by ld.so", status 127), after the
# program is done; a run in a new prefix ends at once with an error status
# and not a byte of output, which no program of ours does; or the program
# loses its Wine server as it starts ("wine client error", nothing on
# stdout), as when the server is just shutting down. Such a run tells
# nothing of the program, so it runs again, and is noted in PREFIX.retries.
# The output is held until a run counts, so that a repeated run shows once.
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ]; then break; fi
  if [ "$status" -eq 127 ] && grep -q '^Inconsistency detected by ld.so' "$err"; then
    why="loader assertion at exit"
  elif [ ! -s "$out" ] && [ ! -s "$err" ]; then
    why="no output"
  elif [ ! -s "$out" ] && grep -q '^wine client error' "$err"; then
    why="lost the Wine server"
  else
    break
  fi
  echo "$(date -u +%FT%TZ) status $status, $why: $*" >>"$WINEPREFIX.retries"
done
cat "$out"
cat "$err" >&2
exit "$status"
