#!/usr/bin/env bash
# The headless tool loads only what it uses: text (FreeType), PNG files and the C and C++
# runtimes. No SDL, window system or sound server, which a server or CI machine need not have
# and which would cost every run its start-up. Reads the whole set the loader resolves (ldd),
# or the program's own DT_NEEDED entries where ldd is missing; skipped for a program that is
# not ELF.
# links_test.sh PROGRAM
set -euo pipefail
program=$1
if [ "$(head -c 4 "$program" | od -An -tx1 | tr -d ' \n')" != 7f454c46 ]; then
  echo "SKIP: $program is not an ELF file"
  exit 77
fi
if command -v ldd >/dev/null; then
  libraries=$(ldd "$program" | awk '{print $1}')
elif command -v readelf >/dev/null; then
  libraries=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
else
  echo "SKIP: neither ldd nor readelf to list the libraries"
  exit 77
fi
unwanted=$(printf '%s\n' "$libraries" |
  grep -E '^(libSDL2|libX11|libxcb|libwayland|libdecor|libasound|libpulse|libGL|libEGL)' || true)
if [ -n "$unwanted" ]; then
  echo "FAIL: $(basename "$program") links libraries it does not use:"
  printf '  %s\n' $unwanted
  exit 1
fi
echo "$(basename "$program") links $(printf '%s\n' "$libraries" | grep -c .) libraries, none of a desktop"
