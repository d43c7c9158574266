#ifndef VRDN_TESTS_SATELLITE_ALLOCATION_COUNT_H
#define VRDN_TESTS_SATELLITE_ALLOCATION_COUNT_H

// Counts the allocations made through operator new between `start` and
// `stop`, which returns their number. The test program's operator new is
// replaced for this (allocation_count.cpp).
namespace allocation_count {

void start();
long stop();

} // namespace allocation_count

#endif
