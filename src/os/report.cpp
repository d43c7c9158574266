/*
 * Formats crash-report text into the fixed buffer of `report` with only memcpy, strlen and integer
 * arithmetic, and writes finished bytes to a descriptor with raw write calls, so nothing here
 * allocates or uses stdio.
 */
#include "os/report.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace os {

report& report::operator<<(const char* text)
{
    append(text, std::strlen(text));
    return *this;
}

report& report::operator<<(char c)
{
    append(&c, 1);
    return *this;
}

report& report::operator<<(pointer_form number)
{
    if (number.value == 0)
        return *this << '0';
    // Each hex digit holds four bits, so two per byte suffice: 16 for a 64-bit value. Digits come
    // out lowest first and are written back in reverse.
    char digits[2 * sizeof number.value];
    std::size_t count = 0;
    for (std::uintptr_t rest = number.value; rest != 0; rest >>= 4)
        digits[count++] = "0123456789abcdef"[rest & 0xf];
    *this << "0x";
    while (count > 0)
        *this << digits[--count];
    return *this;
}

report& report::operator<<(decimal_form number)
{
    // Three digits per byte cover any unsigned long: the 20 digits of 2^64-1 fit in 24.
    char digits[3 * sizeof number.value];
    std::size_t count = 0;
    unsigned long rest = number.value;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count > 0)
        *this << digits[--count];
    return *this;
}

void report::append(const char* data, std::size_t count)
{
    // Clamps to the space left, so text past capacity is cut off, never written beyond the buffer.
    if (count > capacity - length)
        count = capacity - length;
    std::memcpy(buffer + length, data, count);
    length += count;
}

void write_all(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

} // namespace os
