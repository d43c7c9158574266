/*
 * Tests the cursor parser by building ".cur" files in memory with make_cursor and checking what
 * os::parse_cursor and os::read_cursor_file return. six_pixels gives one picture at several
 * depths, so every depth must decode to the same 0xAARRGGBB pixels, top row first. Copies of a
 * good file that each break one header field must be refused with EINVAL. error_of turns a thrown
 * std::system_error into its code number so that refusals and file errors compare as errno values.
 */
#include "cursor_builder.h"
#include "os/cursor_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <system_error>

namespace {

// A 3 x 2 image (odd width, so rows are padded) in the given depth whose six
// pixels are red, green, blue, white, black and a transparent one.
CursorLayout six_pixels(std::uint32_t bits)
{
    CursorLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bits = bits;
    layout.xhot = 2;
    layout.yhot = 1;
    // Only the sixth pixel is masked, so only it may come back as 0.
    layout.transparent = {false, false, false, false, false, true};
    if (bits >= 24) {
        // At 24 bits make_cursor writes only the low three bytes of each value, so the 0xff alpha
        // never reaches the file and the mask alone makes the sixth pixel transparent.
        layout.values = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000, 0};
    } else {
        layout.palette = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff, 0x000000};
        // Indices run from 0 to 4. The sixth pixel reuses black, and only its mask bit turns it
        // into 0.
        layout.values = {0, 1, 2, 3, 4, 4};
    }
    return layout;
}

int error_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    // Reaching here means nothing was thrown; 0 never equals EINVAL or ENOENT.
    return 0;
}

} // namespace

TEST(CursorFile, EveryDepthGivesTheSameImage)
{
    const std::vector<std::uint32_t> expected = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000, 0};
    // Depth 1 is left out because six_pixels needs five palette entries, and one bit can index
    // only two.
    for (const std::uint32_t bits : {4u, 8u, 24u}) {
        const os::cursor_image image = os::parse_cursor(make_cursor(six_pixels(bits)));
        EXPECT_EQ(image.width, 3u) << bits;
        EXPECT_EQ(image.height, 2u) << bits;
        EXPECT_EQ(image.xhot, 2u) << bits;
        EXPECT_EQ(image.yhot, 1u) << bits;
        EXPECT_EQ(image.pixels, expected) << bits;
    }
}

TEST(CursorFile, MonochromeCursor)
{
    CursorLayout layout;
    layout.width = 9;
    layout.height = 1;
    layout.bits = 1;
    layout.palette = {0x000000, 0xffffff};
    // Nine one-bit pixels span two bytes, so the ninth lands in the top bit of the second byte; it
    // is masked and must come back 0 although its index is white.
    layout.values = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    layout.transparent = {false, false, false, false, false, false, false, false, true};
    const os::cursor_image image = os::parse_cursor(make_cursor(layout));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xffffffff, 0xff000000, 0xffffffff, 0xff000000, 0xffffffff,
                                                        0xff000000, 0xffffffff, 0xff000000, 0}));
}

TEST(CursorFile, AlphaChannelIsPremultipliedAndOutranksTheMask)
{
    CursorLayout layout;
    layout.width = 2;
    layout.height = 1;
    layout.values = {0x80ff0000, 0x00ffffff};
    layout.transparent = {true, false};
    // The first pixel's alpha 0x80 scales red 0xff to 0x80 and outweighs its mask bit; the second
    // has alpha 0, so it is 0 although its mask is clear.
    EXPECT_EQ(os::parse_cursor(make_cursor(layout)).pixels, (std::vector<std::uint32_t>{0x80800000, 0}));

    // All alpha bytes zero: an older file whose transparency is the mask's.
    layout.values = {0x00ff0000, 0x0000ff00};
    // With no alpha, the masked first pixel becomes 0 and the unmasked second gets alpha 0xff.
    EXPECT_EQ(os::parse_cursor(make_cursor(layout)).pixels, (std::vector<std::uint32_t>{0, 0xff00ff00}));
}

TEST(CursorFile, MalformedFilesAreRefused)
{
    const std::string good = make_cursor(six_pixels(8));
    // Overwrites `bytes` bytes at offset `at` with `value`, low byte first, as the format stores
    // numbers.
    const auto patched = [&good](std::size_t at, std::uint32_t value, int bytes) {
        std::string file = good;
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
        return file;
    };
    // The bitmap header starts after the 6-byte directory and one 16-byte entry. From there, width
    // is at +4, doubled height at +8, depth at +14, compression at +16 and palette size at +32;
    // offset 2 is the type, 4 the image count and 18 the image offset.
    const std::size_t dib = 22;
    CursorLayout bad_index = six_pixels(4);
    // With three entries left, indices 3 and 4 point past the palette.
    bad_index.palette.resize(3);
    CursorLayout hot_outside = six_pixels(24);
    // A column of 3 is one past the last column of a 3-pixel-wide image.
    hot_outside.xhot = 3;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"icon, not cursor", patched(2, 1, 2)},
        {"no images", patched(4, 0, 2)},
        {"image beyond the end", patched(18, static_cast<std::uint32_t>(good.size()), 4)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"zero width", patched(dib + 4, 0, 4)},
        {"odd stored height", patched(dib + 8, 3, 4)},
        {"too wide", patched(dib + 4, 300, 4)},
        {"16 bits", patched(dib + 14, 16, 2)},
        {"compressed", patched(dib + 16, 1, 4)},
        {"palette too large", patched(dib + 32, 257, 4)},
        {"embedded PNG", patched(dib, 0x474e5089, 4)},
        {"index beyond the palette", make_cursor(bad_index)},
        {"hot spot outside", make_cursor(hot_outside)},
    };
    // The unpatched file must parse, so each refusal below comes from its single change.
    ASSERT_NO_THROW(os::parse_cursor(good));
    for (const auto& c : cases)
        EXPECT_EQ(error_of([&c] { os::parse_cursor(c.bytes); }), EINVAL) << c.what;
}

TEST(CursorFile, ReadsFilesAndReportsTheSystemError)
{
    ScopedFolder folder("VRDN_CURSOR_TEST");
    boost::filesystem::create_directories(folder.base());
    write_text(folder.base() / "arrow.cur", make_cursor(six_pixels(24)));
    EXPECT_EQ(os::read_cursor_file(folder.base() / "arrow.cur").width, 3u);
    // A missing file is reported as ENOENT through std::system_error.
    EXPECT_EQ(error_of([&folder] { os::read_cursor_file(folder.base() / "missing.cur"); }), ENOENT);
}
