#!/bin/sh
# What a build tree cost to compile, from its .ninja_log:
#   build-cost.sh BUILD [N]
# Prints the seconds spent compiling (each compile step's time: about its
# CPU time, since a compiler uses one core, when the machine had a core free
# for each job; Ninja by default runs two jobs more than there are cores, and
# other work slows them too) in all and by top folder, the seconds of the
# other steps (linking, generated data), and the N slowest compiled files
# (default 10). Each output of the build as now configured counts once, with
# the time of its latest build. A report, not a check.
set -eu
build=$1
count=${2:-10}
log=$build/.ninja_log
if [ ! -f "$log" ]; then
  echo "build-cost: no $log (is $build a Ninja build tree?)" >&2
  exit 1
fi

# The outputs of the build as now configured (the log keeps older ones, such
# as the objects of a file since removed), then the log (v5, after its first
# line "# ninja log v5": start end mtime output command-hash, times in ms). A
# step with several outputs has one line per output; an output's latest line
# wins.
{ ninja -C "$build" -t targets all | sed 's/: [^:]*$//'; cat "$log"; } | awk -v count="$count" -v build="$build" '
  /^# ninja log/ { in_log = 1; next }
  !in_log { current[$0] = 1; next }
  /^#/ || !($4 in current) { next }
  { start[$4] = $1; end[$4] = $2; hash[$4] = $5 }
  END {
    for (out in start) {
      step = hash[out] " " start[out] " " end[out]
      if (step in seen) continue
      seen[step] = 1
      s = (end[out] - start[out]) / 1000
      if (out ~ /\.o$/) {
        # tests/x/CMakeFiles/T.dir/a.cpp.o is tests/x/a.cpp; a unity batch
        # keeps its target: tests/x/T/Unity/unity_0_cxx.cxx.
        name = out
        if (name ~ /\/Unity\//) sub(/CMakeFiles\//, "", name)
        else sub(/CMakeFiles\/[^\/]*\.dir\//, "", name)
        sub(/\.dir\/Unity\//, "/Unity/", name)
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
    for (f in folder) {
      best = ""
      for (g in folder) if (!(g in shown) && (best == "" || folder[g] > folder[best])) best = g
      shown[best] = 1
      printf "  %-10s %6.0f s\n", best "/", folder[best]
    }
    printf "The %d slowest files:\n", (count < files ? count : files)
    for (i = 1; i <= count && i <= files; i++) {
      best = 0
      for (j = 1; j <= files; j++)
        if (!(j in taken) && (best == 0 || slow[j] > slow[best])) best = j
      taken[best] = 1
      printf "  %6.1f s  %s\n", slow[best], slowname[best]
    }
  }
'
