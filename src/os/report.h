#ifndef VRDN_OS_REPORT_H
#define VRDN_OS_REPORT_H

#include <cstddef>
#include <cstdint>

namespace os {

// A number written in pointer form: "0x" and lowercase hexadecimal digits,
// or a bare "0" for zero.
struct pointer_form {
    std::uintptr_t value;
};

// A number written in decimal.
struct decimal_form {
    unsigned long value;
};

// Text of a crash report, gathered in a fixed buffer so that it can be built
// inside a signal handler: no allocation, no locale, no stdio. Text beyond the
// capacity is dropped.
class report {
public:
    static constexpr std::size_t capacity = 16384;

    report& operator<<(const char* text);
    report& operator<<(char c);
    report& operator<<(pointer_form number);
    report& operator<<(decimal_form number);
    void append(const char* data, std::size_t length);

    const char* data() const { return buffer; }
    std::size_t size() const { return length; }
    void clear() { length = 0; }

private:
    char buffer[capacity];
    std::size_t length = 0;
};

// Writes all of `length` bytes to a file descriptor, retrying after
// interruptions; gives up silently on an error. Async-signal-safe.
void write_all(int fd, const char* data, std::size_t length);

} // namespace os

#endif
