#!/usr/bin/env bash
# A program as handed out (zunar.exe, zunar-frames.exe): at most 1 MiB, and
# needing no DLL beyond Windows' own (a static build carries its C++ runtime
# inside).
set -euo pipefail
exe="$1"
objdump="${2:-x86_64-w64-mingw32-objdump}"
limit=$((1024 * 1024))
size=$(stat -c %s "$exe")
echo "size: $size bytes (limit $limit)"
status=0
if [ "$size" -gt "$limit" ]; then
  echo "FAIL: the program is larger than 1 MiB"
  status=1
fi
# Loaded when first needed (a drop, the Open dialog), never at every start.
on_first_use='^(SHELL32|COMDLG32)\.dll$'
windows_own='^(KERNEL32|USER32|GDI32|COMCTL32|msvcrt|ADVAPI32|SHELL32|OLE32|COMDLG32|SHLWAPI|UXTHEME)\.dll$'
while read -r dll; do
  echo "imports: $dll"
  if ! echo "$dll" | grep -Eiq "$windows_own"; then
    echo "FAIL: $dll is not one of Windows' own DLLs"
    status=1
  fi
  if echo "$dll" | grep -Eiq "$on_first_use"; then
    echo "FAIL: $dll is imported, so it loads with every start"
    status=1
  fi
done < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
exit $status
