#ifndef VRDN_TESTS_LUA_EMISSIONS_SCOPED_LIMIT_H
#define VRDN_TESTS_LUA_EMISSIONS_SCOPED_LIMIT_H

// Failures of the file system that any user can cause, root included: a
// lowered resource limit of the process for the life of the object.

#include <csignal>
#include <sys/resource.h>

class ScopedLimit {
public:
    ScopedLimit(int resource, rlim_t soft) : resource(resource)
    {
        ::getrlimit(resource, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = soft;
        ::setrlimit(resource, &lowered);
    }
    ~ScopedLimit() { ::setrlimit(resource, &saved); }
    ScopedLimit(const ScopedLimit&) = delete;
    ScopedLimit& operator=(const ScopedLimit&) = delete;

private:
    int resource;
    rlimit saved{};
};

// Writing past this file size fails as a full disk does (the signal that
// would end the process is ignored meanwhile).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) : previous(std::signal(SIGXFSZ, SIG_IGN)), limit(RLIMIT_FSIZE, bytes) {}
    ~ScopedFileSizeLimit() { std::signal(SIGXFSZ, previous); }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    void (*previous)(int);
    ScopedLimit limit;
};

#endif
