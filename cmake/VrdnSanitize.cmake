# The sanitizer tree's checks (VRDN_SANITIZE), for the whole tree and for the
# Lua runtime configured on its own (third_party/lua5.1), which both include
# this file: VRDN_SANITIZE_CHECKS for -fsanitize= when compiling and
# linking, VRDN_SANITIZE_OPTIONS for compiling.
#
# GCC's "undefined" group leaves out three checks. float-cast-overflow fits:
# a number converted to an integer type that cannot hold it is undefined,
# and every such conversion of a script's number is checked first.
# float-divide-by-zero does not fit: Lua defines 1/0 as inf and 0/0 as NaN,
# as IEEE 754 does, and so do the engine's numbers. bounds-strict does not
# fit either: the runtime's closures end in an array of one element that
# holds as many upvalues as were allocated.
#
# A report ends the program (no recover), so the test that made it fails;
# GCC's -fno-sanitize-recover=undefined does not cover float-cast-overflow,
# which is named as well.
set(VRDN_SANITIZE_CHECKS address,undefined,float-cast-overflow)
set(VRDN_SANITIZE_OPTIONS -fsanitize=${VRDN_SANITIZE_CHECKS} -fno-omit-frame-pointer
                          -fno-sanitize-recover=undefined,float-cast-overflow)
