#!/bin/sh
set -eu
# Builds the consumer against an install through pkg-config, with a run path
# to the library, as the README shows, and runs it; exits with 77 where
# pkg-config is missing, or cannot serve the sysroot given.
#
#   pkg-config-consumer.sh COMPILER FLAGS SOURCE PROGRAM PREFIX LIBDIR VERSION [SYSTEM_LIBDIR]
#
# PREFIX and LIBDIR are where the install and the library must be found,
# VERSION the one the file must give; FLAGS are split at spaces. A cross
# build's program runs under CROSSCOMPILING_EMULATOR, split at spaces too.
# SYSTEM_LIBDIR marks a system install, staged under PKG_CONFIG_SYSROOT_DIR
# as a package is: without the sysroot, as on the system itself, libdir must
# be SYSTEM_LIBDIR as it is spelt and the library must need no -L.
command -v pkg-config >/dev/null || exit 77
# shellcheck disable=SC2034  # compiler and source are read by the eval below
compiler=$1 flags=$2 source=$3 program=$4 prefix=$5 libdir=$6 version=$7
system_libdir=${8-}
case "${PKG_CONFIG_SYSROOT_DIR-}" in
*" "*)
  echo "pkgconf 1.8 mangles the paths under a sysroot whose path holds a space" >&2
  exit 77
  ;;
esac
found=$(pkg-config --modversion biggest-smallest)
if [ "$found" != "$version" ]; then
  echo "pkg-config gives version $found, not $version" >&2
  exit 1
fi
# expect_variable NAME PATH: pkg-config's variable NAME names PATH.
expect_variable() {
  # pkg-config escapes a space in a path with a backslash.
  found=$(pkg-config --variable="$1" biggest-smallest | sed 's/\\\(.\)/\1/g')
  if [ "$(realpath -m "$found")" != "$(realpath -m "$2")" ]; then
    echo "pkg-config's $1 is $found, not $2" >&2
    exit 1
  fi
}
expect_variable prefix "$prefix"
expect_variable libdir "$libdir"
if [ -n "$system_libdir" ]; then
  found=$(env -u PKG_CONFIG_SYSROOT_DIR pkg-config --variable=libdir biggest-smallest)
  if [ "$found" != "$system_libdir" ]; then
    echo "On the system, pkg-config's libdir is $found, not $system_libdir" >&2
    exit 1
  fi
  # pkg-config ends its output with a space.
  found=$(env -u PKG_CONFIG_SYSROOT_DIR pkg-config --libs biggest-smallest)
  if [ "${found% }" != "-lbiggest-smallest" ]; then
    echo "On the system, pkg-config --libs gives $found, not -lbiggest-smallest" >&2
    exit 1
  fi
fi
# Linked with a run path to the library, as in the README: eval undoes the
# escapes, realpath resolves a libdir spelt through the pkg-config directory.
eval "run_path=$(pkg-config --variable=libdir biggest-smallest)"
run_path=$(realpath "$run_path")
eval "\"\$compiler\" $flags \"\$source\" -o \"\$program\" $(pkg-config --libs biggest-smallest) -Wl,-rpath,\"\$run_path\""
# A shared library is found by the run path alone.
# shellcheck disable=SC2086 # the emulator's command, split at spaces
env -u LD_LIBRARY_PATH ${CROSSCOMPILING_EMULATOR-} "$program"
