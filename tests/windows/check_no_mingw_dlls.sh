#!/usr/bin/env bash
# A Windows program of ours must run alone: it may import DLLs of Windows, but
# none of MinGW's runtime (libstdc++, libgcc, winpthreads), which no user has.
# Usage: check_no_mingw_dlls.sh OBJDUMP PROGRAM.exe
set -euo pipefail

imports="$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p')"
echo "$2 imports: $(echo $imports)"
if echo "$imports" | grep -iE '^(libstdc\+\+|libgcc|libwinpthread)'; then
  echo "it needs the MinGW DLLs above beside it"
  exit 1
fi
