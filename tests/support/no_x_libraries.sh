#!/bin/sh
# no_x_libraries.sh PROGRAM...: fails, naming the program and the library,
# when a program loads a library of the X display or of the X platform
# part (X11, Xrandr, Xcursor, Xfixes, libpng, OIS).
status=0
for program in "$@"; do
  if ! listed=$(ldd "$program"); then
    echo "cannot list the libraries of $program"
    status=1
    continue
  fi
  found=$(echo "$listed" | grep -E 'lib(X11|Xrandr|Xcursor|Xfixes|Xrender|xcb|png[0-9]*|OIS)[.-]')
  if [ -n "$found" ]; then
    echo "$program loads:"
    echo "$found"
    status=1
  fi
done
exit $status
