#!/bin/sh
# ends_when_continued.sh STATUS: passes after 10 s, unless stopped: a stopped
# process is continued with SIGCONT, which nothing else sends it, and then
# ends at once with STATUS.
sleep 10 &
trap 'kill $!; echo "continued after a stop"; exit '"$1" CONT
wait $!
