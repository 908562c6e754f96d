#!/bin/sh
# Builds the consumer against an install through pkg-config, as the README
# shows, and runs it; exits with 77 where pkg-config is missing.
#
#   pkg-config-consumer.sh COMPILER FLAGS SOURCE PROGRAM LIBDIR [PKG-CONFIG-OPTION...]
#
# LIBDIR is where the library must be found; FLAGS are split at spaces.
set -eu
command -v pkg-config >/dev/null || exit 77
compiler=$1 flags=$2 source=$3 program=$4 libdir=$5
shift 5
case "$*:$libdir" in
*--define-prefix*:*" "*)
  echo "pkgconf 1.8 escapes a space in a prefix it defines twice" >&2
  exit 77
  ;;
esac
# pkg-config escapes a space in a path with a backslash.
found=$(pkg-config "$@" --variable=libdir biggest-smallest | sed 's/\\\(.\)/\1/g')
if [ "$found" != "$libdir" ]; then
  echo "pkg-config names $found, not $libdir" >&2
  exit 1
fi
# eval undoes the escapes, as in the README.
eval "\"\$compiler\" $flags \"\$source\" -o \"\$program\" $(pkg-config "$@" --libs biggest-smallest)"
"$program"
