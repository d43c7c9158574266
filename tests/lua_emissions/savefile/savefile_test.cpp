// Saved-game files below Lua: the scramble filter and key, the layers and
// the header record, reading a save from a byte stream (what the loading
// functions and fuzzing feed), the check of a loaded game, and files that
// replace their target only when whole.

#include "lua_emissions/save_bytes.h"
#include "lua_emissions/scoped_limit.h"

#include "emissions/game_fixture.h"
#include "lua_emissions/savefile/detail/layers.h"
#include "lua_emissions/savefile/game_check.h"
#include "lua_emissions/savefile/replacement_file.h"
#include "lua_emissions/savefile/save_format.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = boost::filesystem;
using lua_emissions::savefile::basic_xor_filter;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(ScrambleFilter, XorsEachByteWithTheRepeatingKey)
{
    const std::vector<char> input = {'\x00', '\x01', '\x7f', '\xff', 'a'};
    std::vector<char> output = {'#'};
    basic_xor_filter::apply("AB", input, output);
    EXPECT_EQ(output, (std::vector<char>{'#', 'A', 'C', '\x3e', '\xbd', ' '}));

    std::vector<char> empty;
    basic_xor_filter::apply("AB", {}, empty);
    EXPECT_TRUE(empty.empty());

    // Its own inverse.
    const std::string text = "a text longer than the key, so that it wraps";
    EXPECT_EQ(save_bytes::scramble(save_bytes::scramble(text, "key"), "key"), text);
    EXPECT_THROW(basic_xor_filter(""), std::invalid_argument);
}

// Unscrambling as the reader asks for bytes gives the same as unscrambling
// the whole file, however the reads fall against the key.
TEST(ScrambleFilter, UnscramblesAsTheReaderReads)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += static_cast<char>(i * 7919 % 251);
    const std::string scrambled = save_bytes::scramble(text, "key of 11 b");
    for (const std::streamsize chunk : {1, 3, 11, 4096}) {
        std::istringstream file(scrambled);
        boost::iostreams::filtering_istream in;
        in.push(lua_emissions::savefile::xor_input_filter("key of 11 b"));
        in.push(file);
        std::string read;
        std::vector<char> buffer(static_cast<std::size_t>(chunk));
        while (in.read(buffer.data(), chunk) || in.gcount() > 0)
            read.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        EXPECT_EQ(read, text) << chunk;
    }
    EXPECT_THROW(lua_emissions::savefile::xor_input_filter(""), std::invalid_argument);
}

TEST(ScrambleFilter, KeyIsFixedNotEmptyAndHasNoZeroByte)
{
    const std::string& key = lua_emissions::savefile::scramble_key();
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(key.find('\0'), std::string::npos);
    EXPECT_EQ(&key, &lua_emissions::savefile::scramble_key());
}

class SaveFormat : public ::testing::Test {
protected:
    SaveFormat()
    {
        game.series.back().start_year = 2010;
        fixture::queue_one_of_each(game.pending);
    }

    std::string save(const emissions::history& g, const std::string& name = "first.vrsav")
    {
        std::ostringstream out;
        EXPECT_TRUE(lua_emissions::savefile::write_save(out, lua_emissions::savefile::describe(g, name), g));
        return out.str();
    }

    emissions::history load(const std::string& bytes)
    {
        std::istringstream in(bytes);
        return lua_emissions::savefile::read_save(in, cards, dealers);
    }

    // The message of what loading `bytes` throws; empty when it loads.
    std::string load_error(const std::string& bytes)
    {
        try {
            load(bytes);
        } catch (const std::exception& e) {
            return e.what()[0] ? e.what() : "(empty message)";
        }
        return "";
    }

    std::shared_ptr<const emissions::card_map> cards = std::make_shared<const emissions::card_map>();
    std::shared_ptr<const emissions::dealer_map> dealers = std::make_shared<const emissions::dealer_map>();
    emissions::history game = fixture::new_game(fixture::plain_globe());
};

TEST_F(SaveFormat, UnscrambledFileStartsWithTheDefaultGzipHeader)
{
    const std::string head = save_bytes::scramble(save(game)).substr(0, 10);
    EXPECT_EQ(head, std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10));
}

TEST_F(SaveFormat, HeaderRecordThenTheGame)
{
    game.process(1);
    const std::string text = save_bytes::text_of_file(save(game));
    EXPECT_THAT(text, HasSubstr("<metadata class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
                                "\t<mission>missions/test.lua</mission>\n"
                                "\t<honorific>Dr</honorific>\n"
                                "\t<player>Ada</player>\n"
                                "\t<year>2012</year>\n"
                                "\t<filename>first.vrsav</filename>\n"
                                "</metadata>\n"
                                "<history "));
    EXPECT_LT(text.find("<metadata"), text.find("<history"));
}

TEST_F(SaveFormat, HeadersOfTwoSavesDifferOnlyInTheName)
{
    const std::string first = save_bytes::text_of_file(save(game, "one.vrsav"));
    const std::string second = save_bytes::text_of_file(save(game, "two.vrsav"));
    EXPECT_EQ(save_bytes::replaced(first, "<filename>one.vrsav<", "<filename>two.vrsav<"), second);
}

TEST_F(SaveFormat, ReadGivesBackTheGameAndLeavesTheSavedOneAlone)
{
    game.process(1);
    fixture::queue_one_of_each(game.pending);
    const std::string before = save_bytes::history_text(game);
    const std::string bytes = save(game);
    EXPECT_EQ(save_bytes::history_text(game), before);

    const emissions::history loaded = load(bytes);
    EXPECT_EQ(save_bytes::history_text(loaded), before);
    EXPECT_EQ(&loaded.cards(), cards.get());
    EXPECT_EQ(&loaded.dealers(), dealers.get());

    std::istringstream in(bytes);
    const auto header = lua_emissions::savefile::read_save_metadata(in);
    EXPECT_EQ(header.mission, "missions/test.lua");
    EXPECT_EQ(header.player, "Ada");
    EXPECT_EQ(header.honorific, "Dr");
    EXPECT_EQ(header.year, "2012");
    EXPECT_EQ(header.filename, "first.vrsav");
}

// The saves kept as fuzz seeds were written when the archive still wrote
// through the stream's own formatting: loaded and saved again, each gives
// the same file byte for byte.
TEST_F(SaveFormat, KeptSavesAreWrittenAgainByteForByte)
{
    const fs::path seeds = fs::path(VRDN_TEST_SOURCE_DIR) / "../../fuzz/save/seeds";
    for (const char* name : {"turn1.vrsav", "small.vrsav"}) {
        const std::string bytes = read_text(seeds / name);
        std::istringstream header_bytes(bytes);
        const auto header = lua_emissions::savefile::read_save_metadata(header_bytes);
        std::ostringstream out;
        EXPECT_TRUE(lua_emissions::savefile::write_save(out, header, load(bytes)));
        EXPECT_EQ(out.str(), bytes) << name;
    }
}

// Bad bytes throw with a text; the text says that the save is damaged
// wherever the gzip stream is, even when the game's text, garbled, fails to
// parse long before the trailer, and only there.
TEST_F(SaveFormat, BadBytesThrowWithAText)
{
    const std::string good = save(game);
    const std::string text = save_bytes::text_of_file(good);
    const auto byte_changed = [](std::string bytes, std::size_t at) {
        bytes[at] ^= 0x55;
        return bytes;
    };
    // The first byte of the gzip trailer's CRC-32 changed.
    const auto crc_changed = [&](const std::string& bytes) { return byte_changed(bytes, bytes.size() - 8); };
    const std::string other_xml = "<?xml version=\"1.0\"?>\n<other/>\n";
    const std::string garbled = save_bytes::replaced(text, "<history ", "<hist0ry ");
    ASSERT_NE(garbled, text);
    // Garbled in the header, with more text behind it than a header may
    // have: the header fails within its own limit, the stream is read on
    // past it.
    const std::string garbled_header =
        save_bytes::replaced(text, "<player>", "<pl4yer>") + std::string(std::size_t{1} << 20, ' ');
    ASSERT_NE(garbled_header.substr(0, text.size()), text);
    const struct {
        const char* what;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"empty file", "", true},
        {"plain text", "not a saved game at all", true},
        {"gzip without scrambling", save_bytes::gzip(text), true},
        {"another key", save_bytes::scramble(save_bytes::gzip(text), "another key"), true},
        {"cut short", good.substr(0, good.size() / 2), true},
        {"a byte in the middle changed", byte_changed(good, good.size() / 2), true},
        {"XML of something else", save_bytes::file_of_text(other_xml), false},
        {"XML of something else, its CRC-32 wrong", crc_changed(save_bytes::file_of_text(other_xml)), true},
        {"a tag garbled", save_bytes::file_of_text(garbled), false},
        {"a tag garbled, the CRC-32 wrong", crc_changed(save_bytes::file_of_text(garbled)), true},
        {"the header garbled", save_bytes::file_of_text(garbled_header), false},
        {"the header garbled, the CRC-32 wrong", crc_changed(save_bytes::file_of_text(garbled_header)), true},
        {"no history", save_bytes::file_of_text(text.substr(0, text.find("<history ")) + "</boost_serialization>\n"),
         false},
    };
    for (const auto& c : cases) {
        const std::string error = load_error(c.bytes);
        EXPECT_NE(error, "") << c.what;
        if (c.damaged)
            EXPECT_THAT(error, StartsWith("saved game is damaged: ")) << c.what;
        else
            EXPECT_THAT(error, Not(HasSubstr("damaged"))) << c.what;
    }

    // Reading on after the archive has failed stops at the limit on the
    // text: the trailer past it is not reached and the archive's own
    // failure stands.
    const std::string long_xml = other_xml + std::string(std::size_t{1} << 20, ' ');
    const save_bytes::ScopedTextLimit scoped(std::streamsize{1} << 19);
    EXPECT_EQ(load_error(crc_changed(save_bytes::file_of_text(long_xml))),
              load_error(save_bytes::file_of_text(other_xml)));
}

// A load reads the text after the game up to the gzip trailer, within the
// limit on a save's text, and takes none of the bytes after the trailer.
TEST_F(SaveFormat, ReadsToTheTrailerAndNoFurther)
{
    game.process(1);
    const std::string bytes = save(game);
    const std::string saved = save_bytes::history_text(game);
    const std::string followed = bytes + std::string(std::size_t{1} << 20, 'x');
    save_bytes::counting_buffer buffer(followed);
    std::istream in(&buffer);
    EXPECT_EQ(save_bytes::history_text(lua_emissions::savefile::read_save(in, cards, dealers)), saved);
    EXPECT_LT(buffer.served, bytes.size() + (std::size_t{16} << 10));

    const std::string padded = save_bytes::text_of_file(bytes) + std::string(std::size_t{1} << 20, ' ');
    const auto size = static_cast<std::streamsize>(padded.size());
    {
        const save_bytes::ScopedTextLimit scoped(size);
        EXPECT_EQ(save_bytes::history_text(load(save_bytes::file_of_text(padded))), saved);
    }
    const save_bytes::ScopedTextLimit scoped(size - 1);
    EXPECT_EQ(load_error(save_bytes::file_of_text(padded)),
              "saved game of more than " + std::to_string(size - 1) + " bytes of text");
}

// A few kilobytes of gzip can claim any amount of text: the layers under
// the archive give the text up to the limit, and fail past it with a text
// that the loaders report.
TEST(SaveLayers, TextIsCapped)
{
    constexpr std::streamsize limit = 1 << 20;
    for (const std::streamsize size : {limit, limit + 1}) {
        const std::string bytes = save_bytes::file_of_text(std::string(static_cast<std::size_t>(size), ' '));
        EXPECT_LT(bytes.size(), std::size_t{1} << 14);
        auto failure = std::make_shared<lua_emissions::savefile::detail::input_failure>();
        boost::iostreams::filtering_istream text;
        std::istringstream file(bytes);
        lua_emissions::savefile::detail::push_input_layers(text, file, failure, "saved game",
                                                           {"saved game", limit, 0});
        std::vector<char> chunk(1 << 16);
        std::streamsize given = 0;
        while (text.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || text.gcount() > 0)
            given += text.gcount();
        if (size == limit) {
            EXPECT_EQ(given, size);
            EXPECT_EQ(failure->text, "");
        } else {
            EXPECT_LE(given, limit);
            EXPECT_EQ(failure->text, "saved game of more than 1048576 bytes of text");
            EXPECT_FALSE(failure->damaged);
        }
    }
}

// A reading that never needs the end of its file (a header) takes no more of
// it than its limit, whatever the text would need: a gzip file name, say, or
// text that does not compress.
TEST(SaveLayers, FileIsCappedWhereItsEndIsNotNeeded)
{
    std::string random;
    std::mt19937 draw(3);
    while (random.size() < 100000)
        random += static_cast<char>(draw());
    const std::string bytes = save_bytes::file_of_text(random);
    ASSERT_GT(bytes.size(), random.size());
    auto failure = std::make_shared<lua_emissions::savefile::detail::input_failure>();
    boost::iostreams::filtering_istream text;
    save_bytes::counting_buffer buffer(bytes);
    std::istream file(&buffer);
    lua_emissions::savefile::detail::push_input_layers(text, file, failure, "header", {"header", 1 << 20, 8192});
    std::vector<char> chunk(1024);
    std::streamsize given = 0;
    while (text.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || text.gcount() > 0)
        given += text.gcount();
    EXPECT_GT(given, 0);
    EXPECT_LE(given, 8192);
    EXPECT_EQ(buffer.served, 8192u);
    EXPECT_EQ(failure->text, "header past the first 8192 bytes of the file");
}

// The writer keeps the reader's limit: a game whose text is just within it
// saves and loads back equal; one byte more is refused before any byte
// reaches the file, and the same text made by hand does not load.
TEST_F(SaveFormat, WriterAndReaderKeepTheOneLimit)
{
    game.process(1);
    const std::string bytes = save(game);
    const std::string text = save_bytes::text_of_file(bytes);
    const auto size = static_cast<std::streamsize>(text.size());
    {
        const save_bytes::ScopedTextLimit scoped(size);
        EXPECT_EQ(save(game), bytes);
        EXPECT_EQ(save_bytes::history_text(load(bytes)), save_bytes::history_text(game));
    }
    const save_bytes::ScopedTextLimit scoped(size - 1);
    std::ostringstream out;
    try {
        lua_emissions::savefile::write_save(out, lua_emissions::savefile::describe(game, "first.vrsav"), game);
        ADD_FAILURE() << "a game past the limit was saved";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), "the game is too large to save: more than " + std::to_string(size - 1) + " bytes of text");
    }
    EXPECT_EQ(out.str().size(), 0u);
    EXPECT_EQ(load_error(save_bytes::file_of_text(text)),
              "saved game of more than " + std::to_string(size - 1) + " bytes of text");
}

// The header record is read from the start of the file: the megabytes of
// game behind it are neither unscrambled nor decompressed.
TEST_F(SaveFormat, HeaderIsReadWithoutTheRestOfTheFile)
{
    const std::string text = save_bytes::text_of_file(save(game));
    std::string tail;
    std::minstd_rand draw(7);
    for (int i = 0; i < 4 << 20; ++i)
        tail += static_cast<char>('a' + draw() % 26);
    const std::string bytes = save_bytes::file_of_text(text.substr(0, text.find("<history ")) + tail);
    ASSERT_GT(bytes.size(), std::size_t{2} << 20);

    save_bytes::counting_buffer buffer(bytes);
    std::istream in(&buffer);
    EXPECT_EQ(lua_emissions::savefile::read_save_metadata(in).filename, "first.vrsav");
    EXPECT_LT(buffer.served, std::size_t{64} << 10);
}

// Every header the writer takes lists and loads: the longest ones (each
// string as long as a header holds, of the bytes that the XML writes as six,
// or of bytes that hardly compress) read back within the header's limit with
// room to spare; one byte more in any string is refused before a byte is
// written.
TEST_F(SaveFormat, EveryHeaderTheWriterTakesListsAndLoads)
{
    using lua_emissions::savefile::header_limit;
    using lua_emissions::savefile::header_string_limit;
    using lua_emissions::savefile::metadata;
    std::string scattered;
    std::mt19937 draw(13);
    while (scattered.size() < header_string_limit)
        scattered += static_cast<char>(draw() % 255 + 1);
    for (const std::string& text : {std::string(header_string_limit, '"'), scattered}) {
        const metadata header{text, text, text, "-1.79769e+308", text};
        std::ostringstream out;
        ASSERT_TRUE(lua_emissions::savefile::write_save(out, header, game));
        const std::string bytes = out.str();
        const std::string xml = save_bytes::text_of_file(bytes);
        const std::size_t header_text = xml.find("</metadata>") + std::string("</metadata>").size();
        EXPECT_LE(2 * static_cast<std::streamsize>(header_text), header_limit);

        save_bytes::counting_buffer buffer(bytes);
        std::istream in(&buffer);
        const metadata back = lua_emissions::savefile::read_save_metadata(in);
        EXPECT_EQ(back.mission, text);
        EXPECT_EQ(back.honorific, text);
        EXPECT_EQ(back.player, text);
        EXPECT_EQ(back.filename, text);
        EXPECT_LE(static_cast<std::streamsize>(buffer.served), header_limit);
        EXPECT_EQ(load_error(bytes), "");
    }

    const struct {
        std::string metadata::*member;
        const char* what;
    } strings[] = {{&metadata::mission, "mission name"},
                   {&metadata::honorific, "honorific"},
                   {&metadata::player, "player name"},
                   {&metadata::year, "year"},
                   {&metadata::filename, "save name"}};
    for (const auto& string : strings) {
        metadata header{"m", "Dr", "Ada", "2010", "e.vrsav"};
        header.*string.member = std::string(header_string_limit + 1, 'x');
        std::ostringstream out;
        try {
            lua_emissions::savefile::write_save(out, header, game);
            ADD_FAILURE() << string.what << " past the limit was written";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), "the header would be too long to list: " + std::string(string.what) +
                                    " is longer than 512 bytes: 513 bytes");
        }
        EXPECT_EQ(out.str(), "") << string.what;
    }
}

// The file limit is above anything the writer makes of text within the text
// limit: text that does not compress at all, at the limit, grows under gzip
// and still fits.
TEST(SaveLayers, FileLimitHoldsTheLargestSave)
{
    constexpr std::streamsize limit = 1 << 20;
    const save_bytes::ScopedTextLimit scoped(limit);
    std::string text;
    std::mt19937 draw(11);
    while (text.size() < static_cast<std::size_t>(limit))
        text += static_cast<char>(draw());
    std::ostringstream file;
    {
        boost::iostreams::filtering_ostream out;
        lua_emissions::savefile::detail::push_output_layers(out, std::make_shared<std::string>());
        out.push(file);
        out.write(text.data(), limit);
    }
    const auto size = static_cast<std::streamsize>(file.str().size());
    EXPECT_GT(size, limit);
    EXPECT_LE(size, lua_emissions::savefile::save_file_limit());
    EXPECT_LT(lua_emissions::savefile::save_file_limit(), limit + limit / 100);
}

// A forged file that parses but holds what no game can: each is refused as a
// whole, before anything could play it.
TEST_F(SaveFormat, UnplayableGamesAreRefused)
{
    const std::string text = save_bytes::text_of_file(save(game));
    std::string one_age_short = text;
    const std::size_t first_age = text.find("<item>1000</item>", text.find("<ages"));
    ASSERT_NE(first_age, std::string::npos);
    one_age_short.erase(first_age, std::string("<item>1000</item>").size());

    // No committed globe at all.
    const emissions::history empty(cards, dealers);
    std::ostringstream empty_save;
    ASSERT_TRUE(lua_emissions::savefile::write_save(empty_save, {"m", "Dr", "Ada", "2010", "e.vrsav"}, empty));
    EXPECT_EQ(load_error(empty_save.str()), "the saved game has no committed turn");

    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"one age too few", one_age_short, ""},
        {"generator state 0", save_bytes::replaced(text, "<seed>1</seed>", "<seed>0</seed>"), "random generator state"},
        {"generator state past the modulus", save_bytes::replaced(text, "<seed>1</seed>", "<seed>2147483647</seed>"),
         "random generator state"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.text, text) << c.what;
        const std::string error = load_error(save_bytes::file_of_text(c.text));
        EXPECT_NE(error, "") << c.what;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
    }
}

class ReplacementFile : public ::testing::Test {
protected:
    ReplacementFile() { fs::create_directories(folder); }
    ~ReplacementFile() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / fs::unique_path("vrdn-replace-%%%%%%%%");
    const fs::path target = folder / "game.vrsav";
};

TEST_F(ReplacementFile, TargetChangesOnlyOnCommit)
{
    write_text(target, "old");
    {
        lua_emissions::savefile::replacement_file file(target);
        EXPECT_EQ(file.temporary_path().parent_path(), folder);
        EXPECT_NE(file.temporary_path().extension(), ".vrsav");
        file.stream() << "new";
        EXPECT_EQ(read_text(target), "old");
        EXPECT_TRUE(file.commit());
        EXPECT_FALSE(fs::exists(file.temporary_path()));
    }
    EXPECT_EQ(read_text(target), "new");

    fs::path temporary;
    {
        lua_emissions::savefile::replacement_file file(target);
        temporary = file.temporary_path();
        file.stream() << "abandoned";
        EXPECT_TRUE(fs::exists(temporary));
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(read_text(target), "new");
}

TEST_F(ReplacementFile, ShortWriteFailsTheCommit)
{
    write_text(target, "old");
    bool committed = true;
    {
        ScopedFileSizeLimit limit(10);
        lua_emissions::savefile::replacement_file file(target);
        file.stream() << std::string(100, 'x');
        committed = file.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(read_text(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ReplacementFile, FolderThatDoesNotExistThrows)
{
    EXPECT_THROW(lua_emissions::savefile::replacement_file(folder / "missing" / "game.vrsav"), std::system_error);
}

} // namespace
