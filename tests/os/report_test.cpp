/*
 * Checks os::report, a fixed-capacity buffer written with <<. pointer_form prints hexadecimal with
 * 0x except for zero, decimal_form prints unsigned decimals, and text past the capacity is
 * dropped.
 */
#include "os/report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(Report, NumberForms)
{
    const struct {
        std::uintptr_t pointer;
        const char* text;
    } pointers[] = {{0, "0"}, {0x1, "0x1"}, {0xc0000005, "0xc0000005"}, {0x7f00ab, "0x7f00ab"}};
    for (const auto& c : pointers) {
        const auto out = std::make_unique<os::report>();
        *out << os::pointer_form{c.pointer};
        EXPECT_EQ(std::string(out->data(), out->size()), c.text);
    }
    const auto out = std::make_unique<os::report>();
    *out << os::decimal_form{0} << ' ' << os::decimal_form{4294967295ul} << " x" << 'y';
    EXPECT_EQ(std::string(out->data(), out->size()), "0 4294967295 xy");
}

TEST(Report, TextBeyondTheCapacityIsDropped)
{
    const auto out = std::make_unique<os::report>();
    const std::string line(1000, 'a');
    // Writing continues until more than capacity bytes were offered, so the last write overflows;
    // the size stops at capacity and a later pointer_form adds nothing.
    for (std::size_t written = 0; written <= os::report::capacity; written += line.size())
        *out << line.c_str();
    EXPECT_EQ(out->size(), os::report::capacity);
    *out << os::pointer_form{0xabc};
    EXPECT_EQ(out->size(), os::report::capacity);
}
