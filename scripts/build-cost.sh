#!/bin/sh
# What a build tree cost to compile, from its .ninja_log: build-cost.sh BUILD [N].
# Prints the seconds spent compiling (each compile step's time, which is
# about its CPU time since a compiler uses one core), split by top folder,
# the seconds of the other steps (linking, generated data), and the N
# slowest compiled files (default 10). Each output counts once, with the
# time of its latest build. A report only: it exits 0 whatever it finds.
set -eu
build=$1
count=${2:-10}
log=$build/.ninja_log
if [ ! -f "$log" ]; then
  echo "build-cost: no $log (is $build a Ninja build tree?)" >&2
  exit 1
fi

# .ninja_log v5: start end mtime output command-hash (times in ms). A step
# with several outputs has one line per output; the latest line of an
# output wins.
awk -v count="$count" -v build="$build" '
  /^#/ { next }
  { start[$4] = $1; end[$4] = $2; hash[$4] = $5 }
  END {
    for (out in start) {
      step = hash[out] " " start[out] " " end[out]
      if (step in seen) continue
      seen[step] = 1
      s = (end[out] - start[out]) / 1000
      if (out ~ /\.o$/) {
        name = out
        sub(/CMakeFiles\/[^\/]*\.dir\//, "", name)
        sub(/\.o$/, "", name)
        gsub(/__\//, "../", name)
        split(name, part, "/")
        folder[part[1]] += s
        compile += s; files++
        slow[files] = s; slowname[files] = name
      } else {
        other += s; others++
      }
    }
    printf "Build cost of %s: %.0f s compiling %d files, %.0f s in %d other steps\n", \
      build, compile, files, other, others
    for (f in folder) printf "  %-10s %6.0f s\n", f "/", folder[f]
    printf "The %d slowest files:\n", (count < files ? count : files)
    for (i = 1; i <= count && i <= files; i++) {
      best = 0
      for (j = 1; j <= files; j++)
        if (!(j in taken) && (best == 0 || slow[j] > slow[best])) best = j
      taken[best] = 1
      printf "  %6.1f s  %s\n", slow[best], slowname[best]
    }
  }
' "$log"
