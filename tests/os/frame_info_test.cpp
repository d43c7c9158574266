/*
 * Checks the text that os::frame_info writes into an os::report for one address. It gives the
 * address in os::pointer_form, then either the program's file name or a library's full path with
 * symbol and offset, an optional build hash, or a note for memory that belongs to no module.
 * describe and pointer_text render into fresh reports, so expected strings are built from the same
 * pointer form.
 */
#include "os/frame_info.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>

namespace fs = boost::filesystem;

namespace {

std::string describe(const void* address)
{
    const auto out = std::make_unique<os::report>();
    os::frame_info(*out, address);
    return std::string(out->data(), out->size());
}

std::string pointer_text(const void* address)
{
    const auto out = std::make_unique<os::report>();
    *out << os::pointer_form{reinterpret_cast<std::uintptr_t>(address)};
    return std::string(out->data(), out->size());
}

// An address inside this program's own code.
const void* own_code()
{
    // The address of describe itself lies inside this program's code.
    return reinterpret_cast<const void*>(&describe);
}

} // namespace

TEST(FrameInfo, OwnCodeIsNamedByTheFileNameAlone)
{
    const std::string text = describe(own_code());
    EXPECT_EQ(text.rfind(" " + pointer_text(own_code()) + " '" + executable_path().filename().string() + "' ", 0), 0u)
        << text;
}

TEST(FrameInfo, OtherModulesAreNamedByTheirPathAndSymbol)
{
    const void* function = ::dlsym(RTLD_DEFAULT, "getpid");
    ASSERT_NE(function, nullptr);
    const std::string text = describe(function);
    EXPECT_NE(text.find(" '/"), std::string::npos) << text;
    EXPECT_NE(text.find("libc.so"), std::string::npos) << text;
    // The address is the symbol's start.
    EXPECT_EQ(text.substr(text.size() - 2), "+0") << text;
}

TEST(FrameInfo, MemoryOfNoModuleIsOnlyNoted)
{
    // A heap block belongs to no loaded module, so only the failure note follows the address.
    const auto heap = std::make_unique<int>(0);
    EXPECT_EQ(describe(heap.get()),
              " " + pointer_text(heap.get()) + " [VirtualQuery failed for " + pointer_text(heap.get()) + "]");
    int local = 0;
    EXPECT_NE(describe(&local).find("[VirtualQuery failed for "), std::string::npos);
}

TEST(FrameInfo, BuildHashOfFortyCharactersOrMore)
{
    // The hash is read from a file beside the executable with this suffix.
    const fs::path hash_file = executable_path().string() + ".dbg.githash";
    const std::string hash = "0123456789abcdef0123456789abcdef01234567";
    const struct {
        std::string content;
        bool shown;
    } cases[] = {{hash.substr(0, 39), false}, {hash, true}, {hash + "8\n", true}};
    for (const auto& c : cases) {
        write_text(hash_file, c.content);
        const std::string text = describe(own_code());
        EXPECT_EQ(text.find("' (" + hash + ") ") != std::string::npos, c.shown) << text;
    }
    fs::remove(hash_file);
    // Once the file is removed, no parenthesised hash appears at all.
    EXPECT_EQ(describe(own_code()).find(" ("), std::string::npos);
}
