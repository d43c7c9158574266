// Both programs keep the sound refill thread alive beside the main thread,
// and once a process has a second thread the standard library makes every
// shared-pointer count change an atomic operation. The benchmarks of the
// script host link this file so that they pay what the programs pay: a
// thread that sleeps from start-up until the benchmark program exits.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class sleeping_thread {
public:
    sleeping_thread()
        : thread([this] {
              std::unique_lock<std::mutex> lock(mutex);
              woken.wait(lock, [this] { return stopping; });
          })
    {
    }

    ~sleeping_thread()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        woken.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
    std::thread thread;
};

const sleeping_thread refill_stand_in;

} // namespace
