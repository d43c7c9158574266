#!/bin/sh
# Installs every Debian package the engine needs to build, run and test;
# `install-deps.sh bench` also what the benchmarks need (valgrind, whose
# instruction counts compare the runtime with the release it came from).
# Idempotent: packages already present are left alone, and apt is only asked
# when something is missing. Called by the Makefile and by CI.
set -eu

PACKAGES="
  cmake ninja-build pkg-config g++ make
  libsigc++-2.0-dev
  libzzip-dev zlib1g-dev libdeflate-dev
  libboost-filesystem1.74-dev libboost-system1.74-dev libboost-iostreams1.74-dev
  libboost-serialization1.74-dev libboost-program-options1.74-dev libboost-thread1.74-dev
  libogre-1.12-dev libois-dev libopenal-dev libvorbis-dev libfreetype-dev
  libtinyxml-dev libutfcpp-dev
  libx11-dev libxtst-dev libxrandr-dev libxcursor-dev libxfixes-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-14 libclang-rt-14-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-vollkorn fonts-droid-fallback fonts-noto-core
  fonts-league-spartan fonts-bebas-neue
"
if [ "${1:-}" = bench ]; then PACKAGES="$PACKAGES valgrind"; fi

# One query for every package, and one pass over its answer: a package that
# dpkg does not know is left out of the answer (its complaint goes to
# /dev/null), so it counts as missing like one that is not installed.
# shellcheck disable=SC2086
missing=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null |
  awk -v wanted="$PACKAGES" '
    $(NF-1) == "ok" && $NF == "installed" { have[$1] = 1 }
    END {
      n = split(wanted, names, /[ \t\n]+/)
      for (i = 1; i <= n; i++) if (names[i] != "" && !(names[i] in have)) printf " %s", names[i]
    }')

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing
