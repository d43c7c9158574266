#!/bin/sh
# isolated.sh COMMAND...: runs a command with application-data folders of its
# own in a fresh temporary folder, removed afterwards; exits as the command did.
root=$(mktemp -d "${TMPDIR:-/tmp}/vrdn-test-XXXXXX") || exit 2
XDG_DATA_HOME=$root/data XDG_STATE_HOME=$root/state ALSOFT_DRIVERS=null "$@"
status=$?
rm -rf "$root"
exit $status
