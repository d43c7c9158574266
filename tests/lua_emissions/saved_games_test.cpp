// The emissions module's saved-game functions on a save folder of their own:
// a game saved and loaded back plays on as the original does; names stay in
// the save folder; lists read the header records; every failure has its
// message and leaves the earlier file of the name as it was.

#include "emissions_state.h"
#include "save_bytes.h"
#include "scoped_limit.h"

#include "emissions/game_fixture.h"
#include "lua_emissions/history_type.h"
#include "lua_emissions/savefile/metadata.h"
#include "lua_emissions/savefile/save_format.h"
#include "lua_emissions/savefile/text_limit.h"
#include "support/odd_files.h"
#include "support/test_support.h"
#include "support/time_limit.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = boost::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class SavedGames : public ::testing::Test {
protected:
    SavedGames()
    {
        fs::create_directories(root);
        EXPECT_EQ(run("emissions = require 'emissions'\n"
                      "game = emissions.new_history('demo', 'Player', 'Dr')\n"
                      "game:process(5)\n"),
                  "");
    }
    ~SavedGames() override
    {
        boost::system::error_code ignored;
        fs::permissions(folder, fs::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    // Runs the chunk; its error message without the position that Lua puts
    // before it ("test:1: "), or "" when it ran through.
    std::string run(const std::string& code)
    {
        const std::string message = state.run(code);
        const std::string chunk = "test:";
        const std::size_t end = message.find(": ");
        if (message.compare(0, chunk.size(), chunk) == 0 && end != std::string::npos)
            return message.substr(end + 2);
        return message;
    }

    emissions::history& global_game(const char* name)
    {
        lua_getglobal(state.L, name);
        emissions::history& game = lua_emissions::check_history(state.L, -1);
        lua_pop(state.L, 1);
        return game;
    }

    // The names of the files in the save folder.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (fs::directory_iterator entry(folder), end; entry != end; ++entry)
            names.push_back(entry->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const fs::path root = fs::temp_directory_path() / fs::unique_path("vrdn-saves-%%%%%%%%");
    const fs::path folder = root / "games" / "save";
    EmissionsState state{demo_scripts_folder(), folder};
};

TEST_F(SavedGames, LoadedGamePlaysOnAsTheSavedOne)
{
    ASSERT_EQ(run("region = game:g_regions()[1]\n"
                  "game:recruit_agent(region, 1, 'Agent')\n"
                  "game:reseed(12345)\n"
                  "emissions.save_history(game, 'first.vrsav')\n"
                  "loaded = emissions.load_history('first.vrsav')\n"
                  "assert(loaded ~= game and getmetatable(loaded) == getmetatable(game))\n"
                  "assert(loaded:turn() == game:turn() and loaded:turn() == 2)\n"
                  "assert(loaded:player_name() == 'Player' and loaded:honorific() == 'Dr')\n"
                  "assert(loaded:mission_filename() == game:mission_filename())\n"
                  "for turn = 1, game:turn() do\n"
                  "  assert(loaded:g_year(turn) == game:g_year(turn))\n"
                  "  assert(loaded:g_co2_ppmv(turn) == game:g_co2_ppmv(turn))\n"
                  "  for _, name in ipairs(game:g_regions(turn)) do\n"
                  "    assert(loaded:r_population(turn, name) == game:r_population(turn, name))\n"
                  "    assert(loaded:r_support(turn, name) == game:r_support(turn, name))\n"
                  "  end\n"
                  "end\n"),
              "");
    emissions::history& saved = global_game("game");
    emissions::history& loaded = global_game("loaded");
    fixture::expect_same_orders(loaded.pending, saved.pending);
    EXPECT_EQ(loaded.pending.added_agents.size(), 1u);
    EXPECT_EQ(save_bytes::history_text(loaded), save_bytes::history_text(saved));

    // A turn on each gives the same globe, the queued orders and the reseeded
    // generator included.
    ASSERT_EQ(run("game:process(5)\nloaded:process(5)\n"), "");
    fixture::expect_same_globe(loaded.get_last_globe(), saved.get_last_globe());
    EXPECT_EQ(save_bytes::history_text(loaded), save_bytes::history_text(saved));
}

TEST_F(SavedGames, SavedFileIsAScrambledGzipStream)
{
    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')"), "");
    const std::string head = save_bytes::scramble(read_text(folder / "first.vrsav").substr(0, 10));
    EXPECT_EQ(head, std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10));
    EXPECT_EQ(files(), std::vector<std::string>{"first.vrsav"});
}

TEST_F(SavedGames, OnlyTheExactExtensionIsASave)
{
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {{"game.VRSAV", ".VRSAV"}, {"game.vrsav.txt", ".txt"}, {"game", ""}, {"game.", "."}};
    for (const auto& c : cases) {
        const std::string expected = std::string("Unknown save type: ") + c.extension;
        EXPECT_EQ(run(std::string("emissions.save_history(game, '") + c.name + "')"), expected) << c.name;
        EXPECT_EQ(run(std::string("emissions.load_history('") + c.name + "')"), expected) << c.name;
    }
    // The folder is made first, then the name is refused: nothing in it.
    EXPECT_TRUE(files().empty());
}

TEST_F(SavedGames, SaveMakesTheFolderListNeedsIt)
{
    ClogCapture warnings;
    EXPECT_THAT(run("emissions.list_saves()"), StartsWith("exception while listing: '"));
    EXPECT_THAT(warnings.text(), HasSubstr("(list_saves)\t"));
    ASSERT_FALSE(fs::exists(folder));
    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')"), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(run("assert(#emissions.list_saves() == 1)"), "");
}

TEST_F(SavedGames, FolderThatCannotBeMadeIsReported)
{
    write_text(root / "games", "a file where the folder should be");
    ClogCapture warnings;
    EXPECT_THAT(run("emissions.save_history(game, 'first.vrsav')"),
                StartsWith("exception while making save directory: '"));
    EXPECT_THAT(warnings.text(), HasSubstr("(save_history)\t"));
}

TEST_F(SavedGames, MissingOrDamagedFiles)
{
    EXPECT_EQ(run("emissions.load_history('missing.vrsav')"), "bad file: " + (folder / "missing.vrsav").string());

    ASSERT_EQ(run("emissions.save_history(game, 'good.vrsav')"), "");
    write_text(folder / "damaged.vrsav", "not a saved game");
    write_text(folder / "notes.txt", "not a save either, and not looked at");
    fs::create_symlink(root / "nowhere", folder / "unreadable.vrsav");
    ClogCapture warnings;
    EXPECT_EQ(run("local saves = emissions.list_saves()\n"
                  "assert(#saves == 1 and saves[1].filename == 'good.vrsav', #saves)"),
              "");
    EXPECT_THAT(warnings.text(),
                HasSubstr("(list_saves)\terror while loading metadata for " + (folder / "damaged.vrsav").string() + ": "));
    EXPECT_THAT(warnings.text(), HasSubstr("(list_saves)\tbad file: " + (folder / "unreadable.vrsav").string() + "\n"));
    EXPECT_THAT(warnings.text(), Not(HasSubstr("notes.txt")));
    EXPECT_THAT(run("emissions.load_history('damaged.vrsav')"), StartsWith("exception while loading: "));
}

class OddSaveFile : public SavedGames, public ::testing::WithParamInterface<OddFile> {};

// What is not a regular file is a file that cannot be opened, at once: left
// out of the list with a warning, and a bad file to load.
TEST_P(OddSaveFile, IsABadFile)
{
    ASSERT_EQ(run("emissions.save_history(game, 'good.vrsav')"), "");
    const fs::path odd = folder / "zz.vrsav";
    GetParam().make(odd);
    const auto result = result_within(30, [this] {
        ClogCapture warnings;
        const std::string listed = run("local saves = emissions.list_saves()\n"
                                       "assert(#saves == 1 and saves[1].filename == 'good.vrsav', #saves)");
        const std::string warned = warnings.text();
        return listed + "|" + warned + "|" + run("emissions.load_history('zz.vrsav')");
    });
    ASSERT_TRUE(result);
    EXPECT_THAT(*result, StartsWith("|logging::warning "));
    EXPECT_THAT(*result, EndsWith("(list_saves)\tbad file: " + odd.string() + "\n|bad file: " + odd.string()));
    EXPECT_EQ(count_of(*result, "\n"), 1u) << *result;
}

INSTANTIATE_TEST_SUITE_P(Outside, OddSaveFile, ::testing::ValuesIn(odd_files),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

TEST_F(SavedGames, ListShowsAMovedFileUnderItsNewName)
{
    ASSERT_EQ(run("emissions.save_history(game, 'old name.vrsav')"), "");
    fs::rename(folder / "old name.vrsav", folder / "new name.vrsav");
    // Five past nine in the morning of 1 March 2011, local time.
    std::tm local{};
    local.tm_year = 2011 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    fs::last_write_time(folder / "new name.vrsav", when);

    EXPECT_EQ(run("local saves = emissions.list_saves()\n"
                  "assert(#saves == 1)\n"
                  "local row = saves[1]\n"
                  "assert(row.filename == 'new name.vrsav', row.filename)\n"
                  "assert(row.meta_filename == 'old name.vrsav', row.meta_filename)\n"
                  "assert(row.time == " + std::to_string(when) + ", row.time)\n"
                  "assert(row.time_s == '09:05 2011-03-01', row.time_s)\n"
                  "assert(row.mission == 'demo' and row.player == 'Player' and row.honorific == 'Dr')\n"
                  "assert(row.year == tostring(game:g_year()), row.year)\n"
                  "local keys = 0\n"
                  "for _ in pairs(row) do keys = keys + 1 end\n"
                  "assert(keys == 8, keys)\n"
                  "local loaded = emissions.load_history('new name.vrsav')\n"
                  "assert(loaded:turn() == game:turn())\n"),
              "");
}

TEST_F(SavedGames, ListStillShowsAFileWhoseGameIsDamaged)
{
    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')"), "");
    const std::string text = save_bytes::text_of_file(read_text(folder / "first.vrsav"));
    write_text(folder / "first.vrsav", save_bytes::file_of_text(text.substr(0, text.find("<series") + 200)));
    EXPECT_EQ(run("assert(emissions.list_saves()[1].meta_filename == 'first.vrsav')"), "");
    EXPECT_THAT(run("emissions.load_history('first.vrsav')"), StartsWith("exception while loading: "));
}

// Files that are not whole saves beside a good one: each fails to load with
// its error and, unless its header record is whole, is left out of the list
// with its warning; a file larger than any save is refused so before a byte
// of it is read. The good save still lists and loads.
TEST_F(SavedGames, DamagedFilesAreWarnedAboutAndFailToLoad)
{
    ASSERT_EQ(run("emissions.save_history(game, 'good.vrsav')"), "");
    const std::string good = read_text(folder / "good.vrsav");
    std::string random;
    std::mt19937 draw(5);
    while (random.size() < 100000)
        random += static_cast<char>(draw());
    const std::string past_limit =
        "saved game file of more than " + std::to_string(lua_emissions::savefile::save_file_limit()) + " bytes";
    const auto sparse = [](std::streamsize size) {
        return [size](const fs::path& file) {
            write_text(file, "");
            fs::resize_file(file, static_cast<std::uintmax_t>(size));
        };
    };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool listed;
        std::string error; // what both report after their own words
    } cases[] = {
        {"random bytes", [&](const fs::path& file) { write_text(file, random); }, false, ""},
        {"a gzip header followed by junk", [&](const fs::path& file) { write_text(file, good.substr(0, 12) + random); },
         false, ""},
        {"a save cut within its header", [&](const fs::path& file) { write_text(file, good.substr(0, 40)); }, false,
         ""},
        {"a save cut after its header", [&](const fs::path& file) { write_text(file, good.substr(0, good.size() / 3)); },
         true, ""},
        {"an empty file", [&](const fs::path& file) { write_text(file, ""); }, false, ""},
        {"zeros up to the limit", sparse(lua_emissions::savefile::save_file_limit()), false, ""},
        {"a sparse file past the limit", sparse(lua_emissions::savefile::save_file_limit() + 1), false, past_limit},
        {"an 8 GiB sparse file", sparse(std::streamsize{8} << 30), false, past_limit},
    };
    for (const auto& c : cases) {
        const fs::path odd = folder / "odd.vrsav";
        c.make(odd);
        ClogCapture warnings;
        EXPECT_EQ(run("assert(#emissions.list_saves() == " + std::string(c.listed ? "2" : "1") + ")"), "") << c.what;
        const std::string listed = "(list_saves)\terror while loading metadata for " + odd.string() + ": ";
        if (!c.listed) {
            EXPECT_THAT(warnings.text(), HasSubstr(listed + c.error)) << c.what;
            EXPECT_EQ(count_of(warnings.text(), "\n"), 1u) << c.what << ": " << warnings.text();
        } else {
            EXPECT_EQ(warnings.text(), "") << c.what;
        }
        const std::string loaded = run("emissions.load_history('odd.vrsav')");
        EXPECT_THAT(loaded, StartsWith("exception while loading: " + c.error)) << c.what;
        EXPECT_GT(loaded.size(), std::string("exception while loading: ").size()) << c.what;
        fs::remove(odd);
    }
    EXPECT_EQ(run("local saves = emissions.list_saves()\n"
                  "assert(#saves == 1 and saves[1].filename == 'good.vrsav', #saves)\n"
                  "assert(emissions.load_history('good.vrsav'):turn() == game:turn())"),
              "");
}

// A real save of the demo game beside copies of it with bytes changed, cut
// or added. Loading a copy gives the saved game or a Lua error, never another
// game: the gzip trailer (the CRC-32 and the length of the text) is checked
// once the game is read, or has failed to read.
class DamagedSave : public SavedGames {
protected:
    DamagedSave()
    {
        EXPECT_EQ(run("emissions.save_history(game, 'good.vrsav')"), "");
        good = read_text(folder / "good.vrsav");
        text = save_bytes::text_of_file(good);
        saved = save_bytes::history_text(global_game("game"));
    }

    // Loads `bytes` as the save "copy.vrsav": "" when it gives the saved
    // game back, "another game" when it gives another, else the error.
    std::string load(const std::string& bytes)
    {
        write_text(folder / "copy.vrsav", bytes);
        std::string outcome = run("copy = emissions.load_history('copy.vrsav')");
        if (outcome.empty() && save_bytes::history_text(global_game("copy")) != saved)
            outcome = "another game";
        EXPECT_EQ(run("copy = nil"), "");
        return outcome;
    }

    // A seeded place in the deflate data and a change of its byte.
    struct byte_change {
        std::size_t at;
        unsigned xor_with;
    };
    byte_change draw_change(std::mt19937& draw) const
    {
        const std::size_t at = gzip_header + draw() % (good.size() - gzip_header - gzip_trailer);
        return {at, 1 + static_cast<unsigned>(draw() % 255)};
    }

    std::string changed(byte_change change) const
    {
        std::string bytes = good;
        bytes[change.at] = static_cast<char>(bytes[change.at] ^ change.xor_with);
        return bytes;
    }

    // A copy with one byte of the deflate data changed that still inflates
    // to its end, to a text as long as the save's with at most 8 bytes
    // changed in one place, and that loads as another game once its trailer
    // is made to match: the first of a seeded series, or empty when the
    // series has none.
    std::string copy_of_another_game()
    {
        std::mt19937 draw(2);
        for (int tries = 0; tries < 5000; ++tries) {
            const std::string copy = changed(draw_change(draw));
            const auto inflated = save_bytes::text_ignoring_trailer(copy, text.size());
            if (!inflated || inflated->size() != text.size() || *inflated == text)
                continue;
            const auto first = std::mismatch(text.begin(), text.end(), inflated->begin());
            const auto last = std::mismatch(text.rbegin(), text.rend(), inflated->rbegin());
            if (last.first.base() - first.first <= 8 && load(save_bytes::file_of_text(*inflated)) == "another game")
                return copy;
        }
        return "";
    }

    static constexpr std::size_t gzip_header = 10;
    static constexpr std::size_t gzip_trailer = 8;
    std::string good;
    std::string text;
    std::string saved;
};

// Each damaged copy is refused with its error and lists as the save does
// (a list reads the header alone); bytes after the trailer, the start of a
// second gzip stream among them, are not read and the copy loads as the
// save.
TEST_F(DamagedSave, TrailerIsChecked)
{
    const std::size_t size = good.size();
    const std::string another_game = copy_of_another_game();
    ASSERT_NE(another_game, "");
    const std::string damaged = "exception while loading: saved game is damaged: ";
    const std::string cut = damaged + "the file ends within its compressed stream";
    const std::string wrong_crc = damaged + "incorrect data check";
    const std::string wrong_length = damaged + "incorrect length check";
    const struct {
        const char* what;
        std::string bytes;
        std::string outcome;
    } cases[] = {
        {"the save", good, ""},
        {"the trailer cut off", good.substr(0, size - gzip_trailer), cut},
        {"half the trailer cut off", good.substr(0, size - gzip_trailer / 2), cut},
        {"the last byte cut off", good.substr(0, size - 1), cut},
        {"the first byte of the CRC-32 changed", changed({size - 8, 0x01}), wrong_crc},
        {"the last byte of the CRC-32 changed", changed({size - 5, 0x80}), wrong_crc},
        {"the first byte of the length changed", changed({size - 4, 0x01}), wrong_length},
        {"the last byte of the length changed", changed({size - 1, 0x10}), wrong_length},
        {"a byte of the deflate data changed, still inflating", another_game, wrong_crc},
        {"bytes after the trailer", good + "more bytes", ""},
        {"the start of a second gzip stream after the trailer",
         save_bytes::scramble(save_bytes::scramble(good) + save_bytes::gzip("more text").substr(0, 12)), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.bytes), c.outcome) << c.what;
        EXPECT_EQ(run("local listed = {}\n"
                      "for _, row in ipairs(emissions.list_saves()) do listed[row.filename] = row.meta_filename end\n"
                      "assert(listed['copy.vrsav'] == 'good.vrsav')"),
                  "")
            << c.what;
    }
}

// One byte changed at seeded places of the deflate data: every copy loads
// as the saved game or is refused as damaged, though the game's text,
// garbled, mostly fails to parse long before the gzip trailer.
TEST_F(DamagedSave, ChangedByteLoadsTheSaveOrSaysDamaged)
{
    std::mt19937 draw(1);
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        const byte_change change = draw_change(draw);
        const std::string outcome = load(changed(change));
        if (outcome.empty())
            continue;
        ++refused;
        EXPECT_THAT(outcome, StartsWith("exception while loading: saved game is damaged: "))
            << "byte " << change.at << " xor " << change.xor_with;
    }
    EXPECT_GT(refused, 0);
}

// Files beside a good save whose header a list cannot read within its limit
// (a few bytes of gzip that claim megabytes of blanks, strings longer than
// any game holds, a header one byte past the limit, a gzip file name past
// it) are left out with a warning, and a load refuses them with the same
// text, each read no further than the limit; a file that ends with its
// header right at the limit lists.
TEST_F(SavedGames, ListAndLoadReadEachHeaderWithinItsLimit)
{
    using lua_emissions::savefile::header_limit;
    ASSERT_EQ(run("emissions.save_history(game, 'good.vrsav')"), "");
    const std::string text = save_bytes::text_of_file(read_text(folder / "good.vrsav"));
    const std::string end_tag = "</metadata>";
    const auto header_size = static_cast<std::streamsize>(text.find(end_tag) + end_tag.size());
    // The good save's text with the value of `element` made `size` bytes long.
    const auto with = [&](const std::string& element, const std::string& value, std::streamsize size) {
        const std::string tag = "<" + element + ">";
        const std::string longer = tag + std::string(static_cast<std::size_t>(size), 'B') + "<";
        const std::string made = save_bytes::replaced(text, tag + value + "<", longer);
        EXPECT_NE(made, text) << element;
        return made;
    };
    // A player name that makes the header end at the limit, and the save cut
    // there.
    const std::streamsize player_at_limit = 6 + header_limit - header_size;
    const auto cut = [&](std::streamsize player) {
        return save_bytes::file_of_text(
            with("player", "Player", player).substr(0, static_cast<std::size_t>(header_size - 6 + player)));
    };
    // The good save with a file name of 1 MiB in its gzip header.
    std::string named = save_bytes::gzip(text);
    named[3] = '\x08';
    named.insert(10, std::string(std::size_t{1} << 20, 'n') + '\0');
    const std::string text_past = "saved game header of more than 32768 bytes of text";
    const struct {
        const char* what;
        std::string bytes;
        std::string error; // empty for a file that lists
    } cases[] = {
        {"a header of blanks", save_bytes::file_of_text("<?xml" + std::string(std::size_t{4} << 20, ' ')), text_past},
        {"a long player name", save_bytes::file_of_text(with("player", "Player", 1 << 20)), text_past},
        {"a long honorific", save_bytes::file_of_text(with("honorific", "Dr", 1 << 20)), text_past},
        {"a long mission name", save_bytes::file_of_text(with("mission", "demo", 1 << 20)), text_past},
        {"a header cut at the limit", cut(player_at_limit), ""},
        {"a header cut one byte past the limit", cut(player_at_limit + 1), text_past},
        {"a gzip file name past the limit", save_bytes::scramble(named),
         "saved game header past the first 32768 bytes of the file"},
    };
    for (const auto& c : cases) {
        const fs::path odd = folder / "odd.vrsav";
        write_text(odd, c.bytes);
        ClogCapture warnings;
        const bool listed = c.error.empty();
        EXPECT_EQ(run("local players = {}\n"
                      "for _, row in ipairs(emissions.list_saves()) do players[row.filename] = #row.player end\n"
                      "assert(players['good.vrsav'] == 6)\n"
                      "assert(players['odd.vrsav'] == " +
                      (listed ? std::to_string(player_at_limit) : std::string("nil")) + ", players['odd.vrsav'])"),
                  "")
            << c.what;
        if (listed)
            EXPECT_EQ(warnings.text(), "") << c.what;
        else
            EXPECT_THAT(warnings.text(), EndsWith("(list_saves)\terror while loading metadata for " + odd.string() +
                                                  ": " + c.error + "\n"))
                << c.what;
        EXPECT_EQ(count_of(warnings.text(), "\n"), listed ? 0u : 1u) << c.what << ": " << warnings.text();
        if (!listed) {
            EXPECT_EQ(run("emissions.load_history('odd.vrsav')"), "exception while loading: " + c.error) << c.what;
        }

        // The same bytes as a list reads them, and as a load does where the
        // list refuses them, counted.
        const auto read_counted = [&](const std::function<void(std::istream&)>& read) {
            save_bytes::counting_buffer buffer(c.bytes);
            std::istream in(&buffer);
            std::string error;
            try {
                read(in);
            } catch (const std::exception& e) {
                error = e.what();
            }
            EXPECT_EQ(error, c.error) << c.what;
            EXPECT_LE(static_cast<std::streamsize>(buffer.served), header_limit) << c.what;
        };
        read_counted([](std::istream& in) { lua_emissions::savefile::read_save_metadata(in); });
        if (!listed)
            read_counted([](std::istream& in) {
                lua_emissions::savefile::read_save(in, std::make_shared<const emissions::card_map>(),
                                                   std::make_shared<const emissions::dealer_map>());
            });
        fs::remove(odd);
    }
}

// The strings of a new game end in the header of its saves: each is refused,
// by its length, past what a header holds; the longest make a game whose
// save lists them as they were.
TEST_F(SavedGames, NewGameStringsFitTheHeader)
{
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"emissions.new_history('demo.' .. string.rep('x', 508), 'Player', 'Dr')",
         "emissions.new_history: mission name is longer than 512 bytes: 513 bytes"},
        {"emissions.new_history('demo', string.rep('B', 513), 'Dr')",
         "emissions.new_history: player name is longer than 512 bytes: 513 bytes"},
        {"emissions.new_history('demo', 'Player', string.rep('H', 513))",
         "emissions.new_history: honorific is longer than 512 bytes: 513 bytes"},
        {"emissions.new_history('demo', string.rep('B', 2^20), 'Dr')",
         "emissions.new_history: player name is longer than 512 bytes: 1048576 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.call), c.error) << c.call;
    EXPECT_EQ(run("local mission = 'demo.' .. string.rep('x', 507)\n"
                  "local longest = emissions.new_history(mission, string.rep('B', 512), string.rep('H', 512))\n"
                  "emissions.save_history(longest, 'longest.vrsav')\n"
                  "local saves = emissions.list_saves()\n"
                  "assert(#saves == 1 and saves[1].mission == mission)\n"
                  "assert(saves[1].player == string.rep('B', 512) and saves[1].honorific == string.rep('H', 512))\n"),
              "");
}

TEST_F(SavedGames, DeleteRemovesFilesAndEmptyFolders)
{
    EXPECT_EQ(run("emissions.delete_history('missing.vrsav')"), "");
    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')"), "");
    write_text(folder / "notes.txt", "any name may be deleted");
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "full");
    write_text(folder / "full" / "inside", "");
    EXPECT_EQ(run("emissions.delete_history('first.vrsav')\n"
                  "emissions.delete_history('notes.txt')\n"
                  "emissions.delete_history('empty')\n"),
              "");
    EXPECT_THAT(run("emissions.delete_history('full')"), StartsWith("exception while deleting: "));
    EXPECT_EQ(files(), std::vector<std::string>{"full"});
}

// Every name that is not one plain file name is refused before the file
// system is touched: no folder made, nothing outside read, written or removed.
TEST_F(SavedGames, NamesStayInTheSaveFolder)
{
    fs::create_directories(root / "games");
    write_text(root / "games" / "outside.vrsav", "kept");
    const std::string names[] = {"../outside.vrsav", "..", ".", "", "sub/game.vrsav", "/tmp/game.vrsav",
                                 "game.vrsav\\0.txt"};
    const char* calls[] = {"emissions.save_history(game, '%s')", "emissions.load_history('%s')",
                           "emissions.delete_history('%s')"};
    for (const std::string& name : names)
        for (const std::string call : calls) {
            const std::string code = save_bytes::replaced(call, "%s", name);
            EXPECT_THAT(run(code), StartsWith("save name is not a plain file name: ")) << code;
        }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(read_text(root / "games" / "outside.vrsav"), "kept");
}

TEST_F(SavedGames, ArgumentsAreChecked)
{
    EXPECT_THAT(run("emissions.save_history({}, 'first.vrsav')"), HasSubstr("emissions.history expected"));
    EXPECT_THAT(run("emissions.save_history(game)"), HasSubstr("bad argument #2"));
    EXPECT_THAT(run("emissions.load_history()"), HasSubstr("bad argument #1"));
    EXPECT_THAT(run("emissions.delete_history({})"), HasSubstr("bad argument #1"));
}

// Card and dealer ids that the running policies do not define load as they
// are; the turn pass warns about them and goes on.
TEST_F(SavedGames, UnknownCardAndDealerIdsLoadUnchanged)
{
    emissions::history& game = global_game("game");
    auto& [name, r] = *game.series.back().regions.begin();
    r.slots[0].agent = emissions::agent_info{"Agent", std::nullopt};
    r.slots[0].card = emissions::slot::card_info{99999, 1, false, false};
    emissions::card_scan_result_record record;
    record.card = 99998;
    record.dealer = 77777;
    r.card_scan.push_back(record);
    game.pending.added_policies[{name, 1}] = 88888;

    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')\n"
                  "loaded = emissions.load_history('first.vrsav')\n"),
              "");
    emissions::history& loaded = global_game("loaded");
    EXPECT_EQ(save_bytes::history_text(loaded), save_bytes::history_text(game));
    const emissions::region& back = loaded.get_last_globe().regions.at(name);
    EXPECT_EQ(back.slots[0].card->id, 99999u);
    EXPECT_EQ(back.card_scan.back().dealer, 77777u);
    EXPECT_EQ(loaded.pending.added_policies.at({name, 1}), 88888u);

    ClogCapture warnings;
    EXPECT_EQ(run("loaded:process(5)\nassert(loaded:turn() == 3)"), "");
    EXPECT_THAT(warnings.text(), HasSubstr("99999"));
}

// A save whose queued orders were edited to name a region of 131 KB, with a
// line break: loaded and played, every warning about them is one line of
// bounded size, and none starts with the line the name would forge.
TEST_F(SavedGames, EditedOrdersAreWarnedAboutInBoundedLines)
{
    emissions::history& game = global_game("game");
    const std::string hostile = std::string(131072, 'R') + "\nFORGED";
    const std::string name = game.series.back().regions.begin()->first;
    game.pending.abandoned_regions.insert(hostile);
    game.pending.added_agents[{hostile, 1}] = hostile;
    game.pending.added_agents[{name, 1}] = hostile;
    game.pending.cancelled_policies.insert({hostile, 2});
    game.pending.added_policies[{hostile, 3}] = 1;

    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')\n"
                  "loaded = emissions.load_history('first.vrsav')\n"),
              "");
    ClogCapture warnings;
    EXPECT_EQ(run("loaded:finances() ; loaded:process(1)"), "");
    EXPECT_THAT(warnings.text(), HasSubstr("(131079 bytes)"));
    std::istringstream lines(warnings.text());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 4096u);
        EXPECT_THAT(line, Not(StartsWith("FORGED")));
    }
}

class FailedSaves : public SavedGames {
protected:
    FailedSaves()
    {
        EXPECT_EQ(run("emissions.save_history(game, 'first.vrsav')\n"
                      "game:process(5)\n"),
                  "");
        earlier = read_text(folder / "first.vrsav");
    }

    // The earlier file is whole, alone, and still loads as the game it was.
    void expect_earlier_file_kept()
    {
        EXPECT_EQ(read_text(folder / "first.vrsav"), earlier);
        EXPECT_EQ(files(), std::vector<std::string>{"first.vrsav"});
        EXPECT_EQ(run("assert(emissions.load_history('first.vrsav'):turn() == 2)"), "");
    }

    std::string earlier;
};

TEST_F(FailedSaves, FullDiskIsReportedAndKeepsTheEarlierFile)
{
    std::string error;
    {
        ScopedFileSizeLimit limit(1000);
        error = run("emissions.save_history(game, 'first.vrsav')");
    }
    EXPECT_EQ(error, "writing failed");
    expect_earlier_file_kept();
}

// The writer keeps the loader's limit on a save's text: a game just within it
// saves and loads back equal, one byte more is refused before anything is
// written and leaves the earlier file of the name alone, and a file of that
// text made by hand does not load.
TEST_F(FailedSaves, GamePastTheLimitIsRefusedAndKeepsTheEarlierFile)
{
    const emissions::history& game = global_game("game");
    std::ostringstream bytes;
    ASSERT_TRUE(lua_emissions::savefile::write_save(bytes, lua_emissions::savefile::describe(game, "first.vrsav"), game));
    const std::string text = save_bytes::text_of_file(bytes.str());
    const auto size = static_cast<std::streamsize>(text.size());
    write_text(folder / "forged.vrsav", save_bytes::file_of_text(text));
    {
        const save_bytes::ScopedTextLimit limit(size - 1);
        const std::string over = "more than " + std::to_string(size - 1) + " bytes of text";
        EXPECT_EQ(run("emissions.save_history(game, 'first.vrsav')"),
                  "exception while saving: the game is too large to save: " + over);
        EXPECT_EQ(run("emissions.load_history('forged.vrsav')"), "exception while loading: saved game of " + over);
    }
    fs::remove(folder / "forged.vrsav");
    expect_earlier_file_kept();

    const save_bytes::ScopedTextLimit limit(size);
    ASSERT_EQ(run("emissions.save_history(game, 'first.vrsav')\n"
                  "loaded = emissions.load_history('first.vrsav')\n"),
              "");
    EXPECT_EQ(save_bytes::text_of_file(read_text(folder / "first.vrsav")), text);
    EXPECT_EQ(save_bytes::history_text(global_game("loaded")), save_bytes::history_text(game));
}

// A game whose strings a header cannot hold (one loaded from a file made by
// hand, say) is not saved, so every save lists.
TEST_F(FailedSaves, HeaderThatWouldNotListIsRefusedAndKeepsTheEarlierFile)
{
    global_game("game").player_name = std::string(513, 'B');
    EXPECT_EQ(run("emissions.save_history(game, 'first.vrsav')"),
              "exception while saving: the header would be too long to list: player name is longer than 512 bytes: "
              "513 bytes");
    expect_earlier_file_kept();
}

TEST_F(FailedSaves, TemporaryThatCannotBeMadeIsABadFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks need free descriptors";
#endif
    // No descriptor left for the temporary file.
    const int lowest_free = ::dup(0);
    ::close(lowest_free);
    std::string error;
    {
        ScopedLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(lowest_free));
        error = run("emissions.save_history(game, 'first.vrsav')");
    }
    EXPECT_EQ(error, "bad file: " + (folder / "first.vrsav").string());
    expect_earlier_file_kept();
}

// A folder that exists but takes no new file, whoever asks.
TEST(SaveFolder, FolderThatTakesNoFileGivesBadFile)
{
    EmissionsState state(demo_scripts_folder(), "/proc");
    EXPECT_THAT(state.run("local emissions = require 'emissions'\n"
                          "emissions.save_history(emissions.new_history('demo', 'Player', 'Dr'), 'game.vrsav')"),
                HasSubstr("bad file: /proc/game.vrsav"));
    EXPECT_FALSE(fs::exists("/proc/game.vrsav"));
}

TEST_F(FailedSaves, ReadOnlyFolderKeepsTheEarlierFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    fs::permissions(folder, fs::owner_read | fs::owner_exe);
    EXPECT_EQ(run("emissions.save_history(game, 'first.vrsav')"), "bad file: " + (folder / "first.vrsav").string());
    fs::permissions(folder, fs::owner_all);
    expect_earlier_file_kept();
}

TEST_F(FailedSaves, TargetThatCannotBeReplacedIsReported)
{
    fs::create_directories(folder / "taken.vrsav");
    write_text(folder / "taken.vrsav" / "inside", "kept");
    EXPECT_EQ(run("emissions.save_history(game, 'taken.vrsav')"), "writing failed");
    EXPECT_EQ(read_text(folder / "taken.vrsav" / "inside"), "kept");
    fs::remove_all(folder / "taken.vrsav");
    expect_earlier_file_kept();
}

} // namespace
