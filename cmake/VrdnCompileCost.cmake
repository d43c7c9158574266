# What each build tree compiles with. Compile time is a budget (CI runs the
# three trees of .ci/run on two cores), and most of it goes into optimising
# and describing code for the debugger, not into parsing. So each tree gets
# what its use needs, in the default build type (RelWithDebInfo, -O2 -g):
#
# - the plain tree: the program and its libraries at -O2 with minimal debug
#   information (-g1: functions and line tables, enough for a crash's
#   backtrace, a profiler and a debugger's stepping; describing every
#   variable costs up to a fifth more compile time, and a Debug build has
#   them); the test programs at -Og -g1, in unity batches
#   (vrdn_test_compile_options below);
# - the sanitizer tree (VRDN_SANITIZE): everything at -Og -g1. It looks for
#   faults; its reports need lines, not variables, and -Og keeps the code
#   close to the source as the sanitizers like it;
# - the fuzz tree (VRDN_FUZZ, clang): -O1 with line tables only, the usual
#   setting for libFuzzer.
#
# A Debug build (-DCMAKE_BUILD_TYPE=Debug) keeps -O0 -g everywhere, for the
# debugger; the benchmarks' Release build keeps -O3.
# scripts/build-cost.sh prints what a tree cost to compile.

set(vrdn_default_type $<CONFIG:RelWithDebInfo>)
if(VRDN_SANITIZE)
  add_compile_options($<${vrdn_default_type}:-Og> $<${vrdn_default_type}:-g1>)
elseif(VRDN_FUZZ)
  add_compile_options($<${vrdn_default_type}:-O1> $<${vrdn_default_type}:-gline-tables-only>)
else()
  add_compile_options($<${vrdn_default_type}:-g1>)
endif()

# vrdn_test_compile_options(TARGET): a test program's files are compiled at
# -Og -g1 (debuggable enough, still fast to run) in batches of eight, each
# batch one translation unit that parses the shared headers once (configure
# with -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 to compile each program as one batch,
# which shows every clash that some batching could bring). The files of one
# program therefore share one namespace scope: names at file scope, those of
# anonymous namespaces included, must differ between the files of a program
# (share one definition through a header, or name a helper after its file),
# or the file sets SKIP_UNITY_BUILD_INCLUSION (as one that includes the X
# headers, whose macros break the files after it). GCC's -Wsubobject-linkage
# takes a test file for a header once it is included into a batch and warns
# of fixtures in anonymous namespaces; each file is included once, so the
# warning is off for test programs.
function(vrdn_test_compile_options target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og> $<$<CONFIG:RelWithDebInfo>:-g1>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
