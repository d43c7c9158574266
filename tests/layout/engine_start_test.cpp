#include "layout/detail/freetype_memory.h"
#include "layout/detail/tables.h"
#include "layout_support.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace {

// Lifts the allocation limit however the test ends.
struct AllocationLimit {
    explicit AllocationLimit(std::size_t count) { Layout::detail::limit_freetype_allocations(count); }
    ~AllocationLimit() { Layout::detail::limit_freetype_allocations(Layout::detail::no_allocation_limit); }
};

std::string failure_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// The error FreeType gives for a face made from these bytes.
FT_Error face_error(const std::vector<unsigned char>& bytes)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face);
    FT_Done_FreeType(library);
    return error;
}

class FontFolder : public ::testing::Test {
protected:
    FontFolder() : folder(fs::temp_directory_path() / fs::unique_path("vrdn-fonts-%%%%%%%%"))
    {
        fs::create_directories(folder);
    }
    ~FontFolder() override { fs::remove_all(folder); }

    std::string path_of(const std::string& file) const { return (folder / file).string(); }

    const fs::path folder;
};

} // namespace

// Every start-up step that FreeType can fail names itself, its error code and
// the font folder; with enough memory the engine starts.
TEST(EngineStart, EachFailingStepHasItsMessage)
{
    const std::string folder = "/no/such/fonts";
    const std::string tail = "FT_Error:64, fp: " + folder;
    const std::vector<std::string> expected = {
        "Layout::Engine::Engine() Unable to initialise FreeType library, " + tail,
        "Layout::Engine::Engine() Unable to initialise FTC Manager, " + tail,
        "Layout::Engine::Engine() Unable to initialise FTC Map Cache, " + tail,
        "Layout::Engine::Engine() Unable to initialise FTC ImageCache, " + tail,
    };
    std::vector<std::string> seen;
    bool started = false;
    for (std::size_t count = 0; count < 100000 && !started; ++count) {
        const AllocationLimit limit(count);
        const std::string message = failure_of([&] { Layout::Engine engine(folder); });
        started = message.empty();
        if (!started && (seen.empty() || seen.back() != message))
            seen.push_back(message);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(seen, expected);
}

// A missing font file is looked for once: the first request logs the loading
// line and fails, a later one fails the same way in silence.
TEST_F(FontFolder, MissingFileFailsWithItsPathAndIsLoggedOnce)
{
    Layout::Engine engine(folder);
    const std::string message = "Layout::Engine::load_font Couldn't load memory font face from face requester: " +
                                path_of("Vollkorn/Vollkorn.otf") + ", FT_Error: " + std::to_string(face_error({}));
    {
        ClogCapture log;
        EXPECT_EQ(failure_of([&] { measure(engine, "x"); }), message);
        EXPECT_EQ(count_of(log.text(), "(ftc_face_requester)\tnot in cache, loading: " +
                                           path_of("Vollkorn/Vollkorn.otf") + "\n"),
                  1u)
            << log.text();
    }
    ClogCapture log;
    EXPECT_EQ(failure_of([&] { measure(engine, "x"); }), message);
    EXPECT_EQ(log.text(), "");
}

// A file that is there but holds no font fails on every request; only the
// first reads it.
TEST_F(FontFolder, FileThatIsNoFontFailsEveryTime)
{
    fs::create_directories(folder / "Vollkorn");
    const std::string junk = "this is no font";
    write_text(folder / "Vollkorn" / "Vollkorn.otf", junk);
    Layout::Engine engine(folder);
    const std::string message = "Layout::Engine::load_font Couldn't load memory font face from face requester: " +
                                path_of("Vollkorn/Vollkorn.otf") + ", FT_Error: " +
                                std::to_string(face_error({junk.begin(), junk.end()}));
    ClogCapture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(failure_of([&] { engine.draw_text("x", 26, {0, 0, 10, 10}, nullptr, true, false); }), message);
        EXPECT_EQ(count_of(log.text(), "not in cache, loading: "), 1u);
    }
}

// The default family is there, the "gothic" one is not: texts in the default
// style still work, the style "gothic" fails with the missing file's path.
TEST_F(FontFolder, MissingFamilyFailsOnlyTextsThatUseIt)
{
    fs::create_directory_symlink(font_folder() / "Vollkorn", folder / "Vollkorn");
    Layout::Engine engine(folder);
    EXPECT_GT(measure(engine, "x").width, 0u);
    const std::string message = "Layout::Engine::load_font Couldn't load memory font face from face requester: " +
                                path_of("League_Gothic.otf") + ", FT_Error: " + std::to_string(face_error({}));
    {
        ClogCapture log;
        EXPECT_EQ(failure_of([&] { measure(engine, "{gothic}Go"); }), message);
        EXPECT_EQ(count_of(log.text(), "not in cache, loading: " + path_of("League_Gothic.otf")), 1u);
    }
    ClogCapture log;
    EXPECT_EQ(failure_of([&] { measure(engine, "{gothic}Go"); }), message);
    EXPECT_EQ(log.text(), "");
    // The engine goes on after the failure.
    EXPECT_EQ(measure(engine, "x"), measure(engine, "x"));
}

// A text that runs past the bottom edge makes the engine read how far the
// glyphs of every face the styles reach may rise: a family that is missing
// is left out, and texts that do not use it still work, cut where they were.
TEST_F(FontFolder, ATextCutBelowNeedsNoFamilyItDoesNotUse)
{
    fs::create_directory_symlink(font_folder() / "Vollkorn", folder / "Vollkorn");
    Layout::Engine engine(folder);
    Layout::Engine whole(font_folder());
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += "Cut {strong}below{} {em}the{} edge\n";
    ClogCapture log;
    EXPECT_EQ(measure(engine, text, size26, {0, 0, 400, 100}), measure(whole, text, size26, {0, 0, 400, 100}));
    Canvas canvas(400, 100), expected(400, 100);
    engine.draw_text(text, size26, {0, 0, 400, 100}, canvas.box(), false);
    whole.draw_text(text, size26, {0, 0, 400, 100}, expected.box(), false);
    EXPECT_TRUE(canvas.same_pixels(expected));
    EXPECT_EQ(count_of(log.text(), "not in cache, loading: " + path_of("League_Gothic.otf")), 1u) << log.text();
}

// The four slots of "DejaVuSansMono" name one file: it is read once.
TEST(EngineFonts, OneFileOfFourSlotsIsReadOnce)
{
    Layout::Engine engine(font_folder());
    ClogCapture log;
    // regular a, bold b, bold italic c, then italic e
    measure(engine, "{dejamono}a{strong}b{em}c{}{}{em}e");
    EXPECT_EQ(count_of(log.text(), "not in cache, loading: " + (font_folder() / "DejaVuSansMono.ttf").string()), 1u)
        << log.text();
    EXPECT_EQ(count_of(log.text(), "not in cache, loading: "), 2u) << "the default face and the mono file";
}

// Bold and italic together pick the family's bold italic file, and only it.
TEST(EngineFonts, StrongAndEmUseTheBoldItalicFile)
{
    Layout::Engine engine(font_folder());
    ClogCapture log;
    const Layout::area_data size = measure(engine, "{strong}{em}x");
    const std::string loading = "not in cache, loading: " + (font_folder() / "Vollkorn").string() + "/";
    EXPECT_EQ(count_of(log.text(), loading + "Vollkorn-BoldItalic.otf\n"), 1u) << log.text();
    EXPECT_EQ(count_of(log.text(), loading + "Vollkorn-Bold.otf\n"), 0u);
    EXPECT_EQ(count_of(log.text(), loading + "Vollkorn-Italic.otf\n"), 0u);
    EXPECT_EQ(size.width, ReferenceFace("Vollkorn/Vollkorn-BoldItalic.otf", 26).advance("x"));
}

// Every file of the font table is in the build's font folder, and its first
// character map, the one the engine looks characters up in, is Unicode.
// "Droid"'s upright files are a CJK fallback face with no Latin letters.
TEST(EngineFonts, EveryFileOfTheTableIsAUnicodeFont)
{
    for (const auto& family : Layout::detail::font_table())
        for (const std::string* file :
             {&family.second.regular, &family.second.bold, &family.second.italic, &family.second.bold_italic}) {
            const ReferenceFace face(*file, 26);
            EXPECT_TRUE(face.first_charmap_is_unicode()) << *file;
            const bool cjk_only = file->find("Fallback") != std::string::npos;
            EXPECT_TRUE(face.has(cjk_only ? 0x4E2D : 'A')) << *file;
        }
}

// Every family the styles name draws its kind of text without a missing glyph.
TEST(EngineFonts, EveryStyleFamilyDrawsText)
{
    Layout::Engine engine(font_folder());
    const std::pair<const char*, const char*> samples[] = {
        {"vollkorn", "Ab1 \xC3\xA9"}, {"droid", "\xE4\xB8\xAD\xE6\x96\x87"}, {"card_fg", "Ab1"}, {"dejamono", "Ab1"},
        {"card_title", "Ab1"}, {"gothic", "Ab1"}, {"title", "Ab1"},
    };
    for (const auto& sample : samples) {
        ClogCapture log;
        const Layout::area_data size = measure(engine, std::string("{") + sample.first + "}" + sample.second);
        EXPECT_GT(size.width, 0u) << sample.first;
        EXPECT_EQ(log.text().find("Missing glyph_index"), std::string::npos) << sample.first << "\n" << log.text();
    }
}
