/*
 * Blocks the calling thread for a count of milliseconds through the standard thread library.
 */
#include "os/sleep.h"

#include <chrono>
#include <thread>

namespace os {

void sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace os
