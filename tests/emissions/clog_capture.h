#ifndef VRDN_TESTS_EMISSIONS_CLOG_CAPTURE_H
#define VRDN_TESTS_EMISSIONS_CLOG_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Collects what the warning lines write to std::clog while it lives.
class clog_capture {
public:
    clog_capture() : saved(std::clog.rdbuf(out.rdbuf())) {}
    ~clog_capture() { std::clog.rdbuf(saved); }
    clog_capture(const clog_capture&) = delete;
    clog_capture& operator=(const clog_capture&) = delete;

    std::string text() const { return out.str(); }

private:
    std::ostringstream out;
    std::streambuf* saved;
};

#endif
