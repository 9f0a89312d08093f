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

# Now and then Wine's own loader fails an assertion as the process ends
# ("Inconsistency detected by ld.so", status 127), after the program is done.
# Such a run tells nothing of the program, so it runs again; the output is
# held until a run counts, so that a repeated run shows once.
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -ne 127 ] || ! grep -q '^Inconsistency detected by ld.so' "$err"; then break; fi
done
cat "$out"
cat "$err" >&2
exit "$status"
