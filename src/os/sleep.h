#ifndef VRDN_OS_SLEEP_H
#define VRDN_OS_SLEEP_H

namespace os {

// Suspends the calling thread for the given number of milliseconds.
void sleep(unsigned milliseconds);

} // namespace os

#endif
