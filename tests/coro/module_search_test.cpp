// `require` as the script host sets it up: the preload table, source files in
// the package data folder's "modules", then chunks in its "modules.zip". The
// package data folder follows the executable, so each test lays out an
// install root of its own with a copy of vrdn-script in it.

#include "zip_writer.h"
#include "os/zip_entry.h"
#include "support/dumped_chunk.h"
#include "support/stress_seed.h"
#include "support/test_support.h"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <sys/wait.h>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

namespace {

// A Lua chunk precompiled.
std::string precompiled(const char* source)
{
    std::unique_ptr<lua_State, decltype(&lua_close)> L(luaL_newstate(), lua_close);
    if (luaL_loadstring(L.get(), source) != 0)
        throw std::runtime_error(lua_tostring(L.get(), -1));
    return dumped_chunk(L.get());
}

// A value as a chunk of this build stores it.
template <typename T>
std::string native(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// `chunk` with its one run of the bytes `from` replaced by `to`.
std::string replaced(std::string chunk, const std::string& from, const std::string& to)
{
    const size_t at = chunk.find(from);
    if (at == std::string::npos || chunk.find(from, at + 1) != std::string::npos)
        throw std::runtime_error("not one run of the bytes to replace");
    return chunk.replace(at, from.size(), to);
}

// Instructions of Lua 5.1's machine, as a chunk of this build stores them.
enum Opcode : std::uint32_t { NEWTABLE = 10, TAILCALL = 29, FORLOOP = 31, SETLIST = 34, VARARG = 37 };

std::string abc(Opcode op, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return native<std::uint32_t>(op | a << 6 | c << 14 | b << 23);
}

std::string asbx(Opcode op, std::uint32_t a, int sbx)
{
    return native<std::uint32_t>(op | a << 6 | static_cast<std::uint32_t>(sbx + 131071) << 14);
}

// The reason of Lua's "module not found" error that the last searcher gave.
std::string last_reason(const std::string& message)
{
    const size_t start = message.rfind("\n\t");
    return start == std::string::npos ? message : message.substr(start);
}

class ModuleSearchTest : public ::testing::Test {
protected:
    ModuleSearchTest()
        : root(fs::temp_directory_path() / fs::unique_path("vrdn-modules-%%%%-%%%%-%%%%")),
          pkgdata(root / "share" / "vrdn"), modules(pkgdata / "modules"), archive(pkgdata / "modules.zip")
    {
        fs::create_directories(root / "bin");
        fs::create_directories(modules);
        // The audio module walks both sound folders when it opens.
        fs::create_directories(pkgdata / "audio" / "music");
        fs::create_directories(pkgdata / "audio" / "sfx");
        fs::copy_file(executable_path().parent_path() / "vrdn-script", root / "bin" / "vrdn-script");
    }

    ~ModuleSearchTest() override { fs::remove_all(root); }

    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        write_text(path, text);
    }

    // Runs `script` with the install root's vrdn-script from the folder
    // `cwd`, in an address space of `address_space_kib` where given; returns
    // what the script passed to `say`, one element per call.
    std::vector<std::string> run(const std::string& script, const fs::path& cwd,
                                 std::optional<unsigned long> address_space_kib = std::nullopt)
    {
        const fs::path file = root / "test.lua";
        write(file, "local function say(x) io.write(tostring(x), '\\n--\\n') end\n" + script);
        std::string command =
            "cd '" + cwd.string() + "' && '" + (root / "bin" / "vrdn-script").string() + "' '" + file.string() + "' 2>&1";
        if (address_space_kib)
            command = "ulimit -v " + std::to_string(*address_space_kib) + " && " + command;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        std::array<char, 256> chunk;
        size_t got;
        while (pipe && (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            output.append(chunk.data(), got);
        const int status = pipe ? ::pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        output = after_store_report(output);

        std::vector<std::string> said;
        size_t start = 0;
        for (size_t end; (end = output.find("\n--\n", start)) != std::string::npos; start = end + 4)
            said.push_back(output.substr(start, end - start));
        EXPECT_EQ(start, output.size()) << "unexpected output: " << output.substr(start);
        return said;
    }

    // A Lua long string holding the path.
    static std::string lua_text(const fs::path& path) { return "[==[" + path.string() + "]==]"; }

    fs::path root;
    fs::path pkgdata;
    fs::path modules;
    fs::path archive;
};

} // namespace

// Without an archive the search ends with the library's reason; the archive
// and the folder of the working directory are never looked at, and the
// archive is opened afresh on every search.
TEST_F(ModuleSearchTest, ArchiveComesOnlyFromThePackageDataFolder)
{
    const fs::path elsewhere = root / "work";
    write(elsewhere / "modules" / "nosuch.lua", "return 'from the working directory'");
    write_zip((elsewhere / "modules.zip").string(), {{"nosuch.luac", "return 'from the working directory'"}});
    write_zip((pkgdata / "later.zip").string(), {{"late.luac", "return 'late'"}});

    const std::vector<std::string> said =
        run("say(package.path)\n"
            "say(select(2, pcall(require, 'nosuch')))\n"
            "assert(os.rename(" + lua_text(pkgdata / "later.zip") + ", " + lua_text(archive) + "))\n"
            "say(require 'late')\n",
            elsewhere);

    const std::string missing = "could not open " + archive.string() + ": " + std::generic_category().message(ENOENT);
    EXPECT_THAT(said, ElementsAre((modules / "?.lua").string(),
                                  "module 'nosuch' not found:\n\tno field package.preload['nosuch']\n\tno file '" +
                                      (modules / "nosuch.lua").string() + "'\n\t" + missing,
                                  "late"));
}

TEST_F(ModuleSearchTest, ArchiveEntriesLoadAfterTheFolderAndGiveTheirReasons)
{
    write(modules / "shadow.lua", "return 'folder'");
    write_zip(archive.string(), {
                                    {"ui/menu.luac", precompiled("return {name = ..., from = 'archive'}")},
                                    {"util.luac", "return 'util from source text'"},
                                    {"shadow.luac", "return 'archive'"},
                                    {"ui/bad.luac", "return +"},
                                    {"ui/packed.luac", "return 'bzip2'", ZipForm::bzip2},
                                });

    const std::vector<std::string> said = run("local menu = require 'ui.menu'\n"
                                              "say(menu.name .. ' from ' .. menu.from)\n"
                                              "say(require 'util')\n"
                                              "say(require 'shadow')\n"
                                              "say(select(2, pcall(require, 'ui.bad')))\n"
                                              "say(select(2, pcall(require, 'ui.packed')))\n"
                                              "say(select(2, pcall(require, 'nosuch')))\n",
                                              root);
    const std::string in = " (in " + archive.string() + ")";
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], "ui.menu from archive");
    EXPECT_EQ(said[1], "util from source text");
    EXPECT_EQ(said[2], "folder");
    EXPECT_THAT(last_reason(said[3]), StartsWith("\n\tcould not compile [string \"ui/bad.luac\"]:1: "));
    EXPECT_THAT(last_reason(said[3]), EndsWith(in));
    EXPECT_EQ(last_reason(said[4]), "\n\tcould not open ui/packed.luac" + in + ": Unsupported compression format");
    EXPECT_EQ(last_reason(said[5]), "\n\tcould not open nosuch.luac" + in + ": No such file found in zip-file " +
                                        archive.string());
}

// A module's name is read with all its bytes, by `require` and by every
// searcher: a name with a NUL names no module, where its part before the
// NUL names one in each of the three places (or a folder), and is named
// whole in the reasons; a module found under such a name (in the preload
// table) is given it, and recorded under it, whole.
TEST_F(ModuleSearchTest, AModuleNameIsReadWithAllItsBytes)
{
    write(modules / "mod.lua", "return 'mod'");
    // A folder named as the part before the NUL: the file a template makes
    // of "sub\0x", read up to the NUL, would be that folder.
    write(modules / "sub" / "inner.lua", "return 'inner'");
    write_zip(archive.string(), {{"zmod.luac", "return 'zmod'"}});
    const std::vector<std::string> said = run(
        "package.preload.pre = function() return 'pre' end\n"
        "package.preload['n\\0m'] = function(name) return name end\n"
        "package.preload['a\\0b'] = function() end\n"
        "package.preload['l\\0p'] = function() return require 'l\\0p' end\n"
        "for _, name in ipairs{'pre', 'mod', 'zmod'} do\n"
        "  say(require(name))\n"
        "  say(select(2, pcall(require, name .. '\\0x')))\n"
        "end\n"
        "say(select(2, pcall(require, 'sub\\0x')))\n"
        "say(require 'n\\0m')\n"
        "say(require 'a\\0b' == true and package.loaded['a\\0b'] == true and package.loaded.a == nil)\n"
        "say(select(2, pcall(require, 'l\\0p')))\n",
        root);
    using namespace std::string_literals;
    const std::string in = " (in " + archive.string() + ")";
    // The reasons of a name the three places lack.
    const auto not_found = [&](const std::string& name) {
        return "module '" + name + "' not found:\n\tno field package.preload['" + name + "']\n\tno file '" +
               modules.string() + "/" + name + ".lua'\n\tcould not open " + name + ".luac" + in +
               ": No such file found in zip-file " + archive.string();
    };
    EXPECT_THAT(said, ElementsAre("pre", not_found("pre\0x"s), "mod", not_found("mod\0x"s), "zmod",
                                  not_found("zmod\0x"s), not_found("sub\0x"s), "n\0m"s, "true",
                                  EndsWith("loop or previous error loading module 'l\0p'"s)));
}

// Entries load as the tools that make archives write them: local headers
// with longer extra fields than the central directory's (Info-ZIP), with
// their sizes in a data descriptor after the data, in zip64 extra fields, or
// both (Python's zipfile), stored and deflated, in an archive with a comment
// after its end record.
TEST_F(ModuleSearchTest, EntriesLoadAsTheToolsWriteThem)
{
    const struct {
        const char* name;
        ZipLocal local;
    } kinds[] = {
        {"info_zip", ZipLocal::info_zip},
        {"descriptor", ZipLocal::descriptor},
        {"zip64", ZipLocal::zip64},
        {"zip64_descriptor", ZipLocal::zip64_descriptor},
    };
    std::vector<ZipEntry> entries;
    std::string script;
    std::vector<std::string> modules;
    for (const auto& kind : kinds) {
        for (const ZipForm form : {ZipForm::stored, ZipForm::deflated}) {
            const std::string module = kind.name + std::string(form == ZipForm::stored ? "_stored" : "_deflated");
            ZipEntry entry{module + ".luac", "return '" + module + "', '" + module + "'", form};
            entry.local = kind.local;
            entries.push_back(entry);
            script += "say(select(2, pcall(require, '" + module + "')))\n";
            modules.push_back(module);
        }
    }
    write_zip(archive.string(), entries, "modules of a test");

    EXPECT_EQ(run(script, root), modules);
}

// An entry that its record flags as encrypted (general purpose bit 0, or
// bit 6 for strong encryption) is refused unread, whatever its method and
// its bytes: neither loaded where they happen to be plain, nor called
// damaged where they are enciphered as ZipCrypto leaves them (a 12-byte
// header, then bytes of no form).
TEST_F(ModuleSearchTest, EncryptedEntriesAreRefusedUnread)
{
    const std::string content = "return 'plain'";
    std::string enciphered;
    for (std::size_t i = 0; i < 12 + content.size(); ++i)
        enciphered += static_cast<char>(0x9e ^ (i * 37));
    const struct {
        const char* name;
        ZipForm plain;
        ZipForm enciphered; // the same method, the bytes taken as they are
    } methods[] = {
        {"stored", ZipForm::stored, ZipForm::stored},
        {"deflated", ZipForm::deflated, ZipForm::undeflatable},
        {"bzip2", ZipForm::bzip2, ZipForm::bzip2},
    };
    std::vector<ZipEntry> entries;
    std::string script;
    for (const auto& method : methods) {
        for (const unsigned flag : {1u << 0, 1u << 6}) {
            for (const bool plain : {true, false}) {
                ZipEntry entry{std::string(method.name) + "_flag_" + std::to_string(flag) +
                                   (plain ? "_plain" : "_enciphered"),
                               content, plain ? method.plain : method.enciphered};
                if (!plain)
                    entry.held = enciphered;
                entry.flags = flag;
                script += "say(select(2, pcall(require, '" + entry.name + "')))\n";
                entry.name += ".luac";
                entries.push_back(entry);
            }
        }
    }
    write_zip(archive.string(), entries);

    const std::vector<std::string> said = run(script, root);
    const std::string in = " (in " + archive.string() + ")";
    ASSERT_EQ(said.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(last_reason(said[i]),
                  "\n\tcould not open " + entries[i].name + in + ": encrypted entries are not supported");
}

// An entry whose bytes are not those whose size and CRC-32 the archive
// records is refused before the loader sees it, whichever of the two the
// damage leaves right; so is one that the inflater refuses, with its reason.
// A record whose size its compressed bytes cannot hold, or whose compressed
// bytes run on past its data into the central directory or the end of the
// file, is refused before anything is asked for: the script reads the peak
// of its process's address space before and after. A directory whose
// records end before it does cannot be searched past them.
TEST_F(ModuleSearchTest, DamagedEntriesAreRefused)
{
    const std::string content = "return {value = 1}";
    const auto size = static_cast<std::uint32_t>(content.size());
    const auto overrunning = [](ZipEntry entry, std::uint32_t by) {
        entry.compressed_overrun = by;
        return entry;
    };
    const struct {
        ZipEntry entry;
        std::string reason; // after "damaged entry NAME (in ARCHIVE)"
    } cases[] = {
        {{"changed.luac", content, ZipForm::stored, "return {value = 7}"}, ""},
        {{"block_type_3.luac", "\xff\xff\xff\xff\xff\xff\xff\xff", ZipForm::undeflatable}, ": invalid deflate data"},
        // sizes recorded other than the content's, with its CRC-32 recorded right
        {{"ends_early.luac", content, ZipForm::deflated, std::nullopt, size + 1}, ""},
        {{"goes_on.luac", content, ZipForm::deflated, std::nullopt, size - 1}, ""},
        {{"stored_4_gb.luac", content, ZipForm::stored, std::nullopt, 0xffffff00}, ""},
        {{"deflated_4_gb.luac", content, ZipForm::deflated, std::nullopt, 0xffffff00}, ""},
        // compressed sizes recorded past the data: 4 GB ...
        {overrunning({"stored_4_gb_compressed.luac", content, ZipForm::stored, std::nullopt, size + 0xfff00000},
                     0xfff00000),
         ""},
        {overrunning({"deflated_4_gb_compressed.luac", content}, 0xfff00000), ""},
        // ... or a few bytes into the directory: the last entry, whose data
        // comes right before it (the inflater would stop where the data ends)
        {overrunning({"into_directory.luac", content}, 4), ""},
    };
    std::vector<ZipEntry> entries;
    std::string script = "local function peak()\n"
                         "  for line in io.lines('/proc/self/status') do\n"
                         "    local kib = line:match('^VmPeak:%s*(%d+) kB')\n"
                         "    if kib then return tonumber(kib) end\n"
                         "  end\n"
                         "end\n"
                         "local before = peak()\n";
    for (const auto& c : cases) {
        entries.push_back(c.entry);
        const std::string module = c.entry.name.substr(0, c.entry.name.size() - 5);
        script += "do local ok, module = pcall(require, '" + module + "') say(ok and module.value or module) end\n";
    }
    script += "say(peak() - before)\n"
              "say(select(2, pcall(require, 'nosuch')))\n";
    write_zip(archive.string(), entries);
    // A record's signature and no record after the directory's last one,
    // which the end record (the archive's last 22 bytes) counts in the
    // directory.
    std::string bytes = read_text(archive);
    const std::size_t end = bytes.size() - 22;
    bytes.insert(end, "PK\x01\x02");
    std::uint32_t directory_size;
    std::memcpy(&directory_size, &bytes[end + 4 + 12], 4);
    bytes.replace(end + 4 + 12, 4, native(directory_size + 4));
    write_text(archive, bytes);

    const std::vector<std::string> said = run(script, root);
    const std::string in = " (in " + archive.string() + ")";
    ASSERT_EQ(said.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(last_reason(said[i]), "\n\tdamaged entry " + cases[i].entry.name + in + cases[i].reason);
    // The peak of the address space also takes what the program's other
    // threads reserve meanwhile (glibc gives a thread that allocates a heap
    // of 64 MiB), far below the 4 GB that one record asks for.
    EXPECT_LT(std::stoul(said[std::size(cases)]), 1024u * 1024) << "KiB more address space at the peak";
    // zziplib opens such an archive, but the records of its directory cannot
    // be read to their end.
    EXPECT_EQ(last_reason(said.back()), "\n\tstat failure for nosuch.luac" + in);
}

// A central record that runs on past the directory's end (here its comment,
// into the end record) cannot be read: the directory cannot be searched past
// the records before it, for that entry's name nor for any other.
TEST_F(ModuleSearchTest, ARecordPastTheDirectoryEndsTheSearch)
{
    ZipEntry last{"last.luac", "return 'last'"};
    last.recorded_comment_size = 8;
    write_zip(archive.string(), {{"first.luac", "return 'first'"}, last});

    const std::vector<std::string> said = run("say(require 'first')\n"
                                              "say(select(2, pcall(require, 'last')))\n"
                                              "say(select(2, pcall(require, 'nosuch')))\n",
                                              root);
    const std::string in = " (in " + archive.string() + ")";
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "first");
    EXPECT_EQ(last_reason(said[1]), "\n\tstat failure for last.luac" + in);
    EXPECT_EQ(last_reason(said[2]), "\n\tstat failure for nosuch.luac" + in);
}

// An entry whose size memory cannot hold is refused with the size it
// records, and the script goes on. The entry records 4 GiB - 1 bytes, which
// its 4.2 MB of compressed bytes could inflate to (deflate's greatest ratio
// is 1032), and the script runs in an address space of 2.5 GB; its bytes
// are never inflated.
TEST_F(ModuleSearchTest, AnEntryMemoryCannotHoldIsRefusedWithItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer takes more address space at its start than the limit leaves, and ends the "
                    "program where memory runs short";
#endif
    const ZipEntry huge{"huge.luac", "return 'huge'", ZipForm::undeflatable, std::string(4200000, '\xff'),
                        0xffffffff};
    write_zip(archive.string(), {huge, {"small.luac", "return 'small'"}});

    const std::vector<std::string> said = run("say(select(2, pcall(require, 'huge')))\n"
                                              "say(require 'small')\n",
                                              root, 2500000);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_THAT(said[0], StartsWith("module 'huge' not found:"));
    EXPECT_EQ(last_reason(said[0]), "\n\tcould not read huge.luac (in " + archive.string() +
                                        "): not enough memory for the 4294967295 bytes it records");
    EXPECT_EQ(said[1], "small");
}

// Archives damaged at random, thousands of them (seeded): bytes changed
// anywhere, numbers of the records set to large values, the file cut short.
// Reading an entry never ends the program nor reads outside what it asked
// for (the sanitizer tree), and what it reads whole is the entry as written.
TEST_F(ModuleSearchTest, RandomlyDamagedArchivesGiveTheirEntriesOrNothing)
{
    const std::vector<ZipEntry> entries = {
        {"ui/chunk.luac", precompiled("local t = {} for i = 1, 10 do t[i] = 'item ' .. i end return t")},
        {"stored.luac", "return 'stored as it is'", ZipForm::stored},
        {"text.luac", "return 'deflated text, deflated text, deflated text'"},
    };
    write_zip(archive.string(), entries);
    const std::string good = read_text(archive);

    // The central directory and the end record after it, where half the
    // damage goes (the end record's last field before its comment's length
    // is the directory's offset).
    std::uint32_t directory;
    std::memcpy(&directory, &good[good.size() - 6], 4);

    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto place = [&](std::size_t width) {
        const std::size_t from = below(2) ? directory : 0;
        return from + below(good.size() - width + 1 - from);
    };
    int whole = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string damaged = good;
        switch (below(4)) {
        case 0:
            damaged.resize(below(damaged.size()));
            break;
        case 1: {
            const std::uint32_t large[] = {0xffffffff, 0x7fffffff, 0xffff, static_cast<std::uint32_t>(random())};
            damaged.replace(place(4), 4, native(large[below(4)]));
            break;
        }
        default:
            for (std::size_t changes = 1 + below(3); changes > 0; --changes)
                damaged[place(1)] = static_cast<char>(random());
        }
        write_text(archive, damaged);

        std::string problem;
        const os::zip_archive dir = os::open_zip(archive, problem);
        if (!dir)
            continue;
        for (const ZipEntry& entry : entries) {
            os::zip_content content;
            if (os::read_entry(dir, entry.name, content).status == os::zip_read::whole) {
                ++whole;
                ASSERT_EQ(std::string(content.bytes.get(), content.size), entry.content) << "round " << round;
            } else {
                ASSERT_EQ(content.size, 0u);
            }
        }
    }
    EXPECT_GT(whole, 0) << "no round left an entry whole";
}

// Chunks damaged before their record was written: the loader refuses what
// would read through NULL, ask for gigabytes or break the machine's frames,
// and what runs answers without asking for gigabytes (the script reads the
// peak of its process's resident memory at its end) or fails with a Lua
// error. A table's size hint is refused past what its function's code can
// fill ("{'a', 'b', 'c'}" has one SETLIST: 50 items, 52 once rounded up
// as hints are, and no field); a loop that its FORPREP did not prepare
// computes with what its registers hold, as the release does.
TEST_F(ModuleSearchTest, DamagedChunksAreRefusedOrRunSmall)
{
    const std::string marker = "\x04" + native<size_t>(7) + "marker" + std::string(1, '\0'); // a string constant
    const std::string constant = precompiled("return 'marker'");
    const std::string three = precompiled("return {'a', 'b', 'c'}");
    std::string items;
    for (int i = 0; i < 25600; ++i)
        items += "1, ";
    const std::string batches = precompiled(("return {" + items + "'last'}").c_str()); // the last batch is 513
    const std::string open_call = precompiled("local a, b, c = 1, 2, 3 return select('#', ...)");
    const std::string tail_call = precompiled("local function f() return 'x' end return f()");
    const std::string loop = precompiled("local a, b, c = 'x', 0, 1 for i = 1, 2 do end return 'done'");
    const std::string upvalues = precompiled("local a, b = 1 return function() return a, b.x end");
    const std::string name_a = native<size_t>(2) + "a" + std::string(1, '\0');
    const std::string name_b = native<size_t>(2) + "b" + std::string(1, '\0');
    const std::string newtable = abc(NEWTABLE, 0, 3, 0);
    write_zip(archive.string(),
              {
                  {"empty_string.luac", replaced(constant, marker, "\x04" + native<size_t>(0))},
                  {"many_constants.luac", replaced(constant, native<int>(1) + marker, native<int>(100000000) + marker)},
                  {"open_call.luac", replaced(open_call, abc(VARARG, 5, 0, 0), abc(VARARG, 1, 0, 0))},
                  {"tail_call.luac", replaced(tail_call, abc(TAILCALL, 1, 1, 0), abc(TAILCALL, 1, 1, 2))},
                  {"big_hint.luac", replaced(three, newtable, abc(NEWTABLE, 0, 200, 0))},      // 2^27
                  {"hint_past_int.luac", replaced(three, newtable, abc(NEWTABLE, 0, 255, 0))}, // 15 * 2^30
                  {"hint_past_code.luac", replaced(three, newtable, abc(NEWTABLE, 0, 30, 0))}, // 56
                  {"field_hint.luac", replaced(three, newtable, abc(NEWTABLE, 0, 3, 1))},
                  {"fillable_hint.luac", replaced(three, newtable, abc(NEWTABLE, 0, 29, 0))}, // 52
                  {"far_batch.luac", replaced(batches, abc(SETLIST, 0, 1, 0) + native<std::uint32_t>(513),
                                              abc(SETLIST, 0, 1, 0) + native<std::uint32_t>(1300000))},
                  {"batch_past_int.luac", replaced(batches, abc(SETLIST, 0, 1, 0) + native<std::uint32_t>(513),
                                                   abc(SETLIST, 0, 1, 0) + native<std::uint32_t>(50000000))},
                  {"upvalue_names.luac",
                   replaced(upvalues, native<int>(2) + name_a + name_b, native<int>(1) + name_a)}, // of two
                  {"loop.luac", replaced(loop, asbx(FORLOOP, 3, -1), asbx(FORLOOP, 0, -1))},
              });

    const std::vector<std::string> said =
        run("for _, name in ipairs {'empty_string', 'many_constants', 'upvalue_names', 'open_call', 'tail_call',\n"
            "                        'batch_past_int', 'big_hint', 'hint_past_int', 'hint_past_code',\n"
            "                        'field_hint', 'loop'} do\n"
            "  local ok, result = pcall(require, name)\n"
            "  if ok and type(result) == 'function' then ok, result = pcall(result) end\n"
            "  say(ok and 'ran' or result)\n"
            "end\n"
            "say(table.concat(require 'fillable_hint', ' '))\n"
            "local far = require 'far_batch'\n"
            "say(#far .. ' ' .. far[(1300000 - 1) * 50 + 1])\n"
            "for line in io.lines('/proc/self/status') do\n"
            "  local kib = line:match('^VmHWM:%s*(%d+) kB')\n"
            "  if kib then say(kib) end\n"
            "end\n",
            root);
    const std::string in = " (in " + archive.string() + ")";
    ASSERT_EQ(said.size(), 14u);
    const auto refused = [&](const std::string& entry, const std::string& why) {
        return "\n\tcould not compile " + entry + ": " + why + " in precompiled chunk" + in;
    };
    EXPECT_EQ(last_reason(said[0]), refused("empty_string.luac", "bad string"));
    EXPECT_EQ(last_reason(said[1]), refused("many_constants.luac", "unexpected end"));
    EXPECT_EQ(last_reason(said[2]), refused("upvalue_names.luac", "bad upvalues"));
    EXPECT_EQ(last_reason(said[3]), refused("open_call.luac", "bad code"));
    EXPECT_EQ(last_reason(said[4]), refused("tail_call.luac", "bad code"));
    EXPECT_EQ(last_reason(said[5]), refused("batch_past_int.luac", "bad code"));
    EXPECT_EQ(last_reason(said[6]), refused("big_hint.luac", "bad code"));
    EXPECT_EQ(last_reason(said[7]), refused("hint_past_int.luac", "bad code"));
    EXPECT_EQ(last_reason(said[8]), refused("hint_past_code.luac", "bad code"));
    EXPECT_EQ(last_reason(said[9]), refused("field_hint.luac", "bad code"));
    EXPECT_EQ(said[10], "ran");
    EXPECT_EQ(said[11], "a b c");
    EXPECT_EQ(said[12], "25600 last");
    EXPECT_LT(std::stoul(said[13]), 400u * 1024) << "KiB resident at the peak";
}
