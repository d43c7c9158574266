#!/bin/sh
# with-xvfb.sh COMMAND...: runs a command on an Xvfb of its own
# (1600x1200, 24-bit, on a free display number), stopped afterwards; exits as
# the command did. The server does not reset when its last client leaves, so
# a client that connects just then is not turned away.
set -u
fifo=$(mktemp -u)
mkfifo "$fifo" || exit 2
Xvfb -screen 0 1600x1200x24 -nolisten tcp -noreset -displayfd 3 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$fifo"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
read -r display <"$fifo"
export DISPLAY=":$display"
"$@"
