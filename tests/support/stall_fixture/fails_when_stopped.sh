#!/bin/sh
# Passes after 1.5 s, unless stopped: a stopped process is continued with
# SIGCONT, which nothing else sends it.
sleep 1.5 &
trap 'kill $!; echo "continued after a stop"; exit 1' CONT
wait $!
