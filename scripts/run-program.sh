#!/bin/sh
# run-program.sh BUILD: starts the program of a build tree on its demo data.
# Without a display it runs under Xvfb, says so and tells the demo that
# nobody can click (VRDN_DEMO_UNATTENDED), so that it plays by itself and
# ends. Afterwards it says where the log files are.
set -u
build=$1
here=$(dirname "$0")
state=${XDG_STATE_HOME:-$HOME/.local/state}
case "$state" in /*) ;; *) state=$HOME/.local/state ;; esac

if [ -n "${DISPLAY:-}" ]; then
  "$build/bin/vrdn"
  status=$?
else
  echo "No display: running the program under Xvfb (nothing will be seen; the demo plays by itself and ends)."
  VRDN_DEMO_UNATTENDED=1 sh "$here/with-xvfb.sh" "$build/bin/vrdn"
  status=$?
fi
echo "The program ended with exit code $status. Log files: $state/vrdn/vrdn.out.txt and $state/vrdn/vrdn.err.txt"
exit $status
