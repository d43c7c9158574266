#!/bin/sh
# Runs every test of a build tree: run-tests.sh BUILD [ctest arguments].
# Tests labelled "window" need an X server: one Xvfb is started for the run
# on a free display and stopped afterwards. The sound driver is the null one.
# A test that hangs is cut off after ten minutes, far past the slowest.
set -eu
build=$1
shift

export ALSOFT_DRIVERS=null
run="ctest --test-dir $build --output-on-failure --timeout 600 -j $(nproc)"
case " $* " in
  *" -LE window "*) exec $run "$@" ;;
  *) exec sh "$(dirname "$0")/with-xvfb.sh" $run "$@" ;;
esac
