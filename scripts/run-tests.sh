#!/bin/sh
# Runs every test of a build tree: run-tests.sh BUILD [ctest arguments].
# Tests labelled "window" need an X server: one Xvfb is started for the run
# on a free display and stopped afterwards. The sound driver is the null one.
set -eu
build=$1
shift

export ALSOFT_DRIVERS=null
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "${fifo:-}"
}
trap cleanup EXIT INT TERM

case " $* " in
  *" -LE window "*) ;;
  *)
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -screen 0 1600x1200x24 -nolisten tcp -displayfd 3 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r display <"$fifo"
    export DISPLAY=":$display"
    ;;
esac

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
