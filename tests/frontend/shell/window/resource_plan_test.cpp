/*
 * Tests the resource plan's helpers against real files, folders, links and zip archives built in a
 * scoped temporary folder. The helpers tested are material_name, list_locations choosing the
 * locations, scan_folder walking one folder location, and the two auto-image selectors for folders
 * and zips. Each test lays out its entries through make_file and make_folder, and some capture the
 * warning stream with ClogCapture. Results and warnings are then compared with gmock matchers.
 * Each skipped entry is matched by a tab, "Skipped" and its full path.
 */
#include "frontend/shell/window/resource_plan.h"

#include "coro/zip_writer.h"
#include "os/paths.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <sys/stat.h>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

class ResourcePlanTest : public ::testing::Test {
protected:
    // Makes the base folder before any test body, so a test that only creates links in it still
    // has a folder to put them in.
    ResourcePlanTest() { fs::create_directories(folder.base()); }

    // Missing parent folders are created first, so a name such as "a/ui/auto/icons/x.png" or
    // "../outside/pictures/leaf.png" works in one call; the default content makes a nonempty
    // regular file.
    fs::path make_file(const std::string& name, const std::string& content = "x")
    {
        const fs::path path = folder.base() / name;
        fs::create_directories(path.parent_path());
        write_text(path, content);
        return path;
    }

    // The name is taken relative to the base, so "../outside" lands beside the location folder
    // rather than inside it.
    fs::path make_folder(const std::string& name)
    {
        const fs::path path = folder.base() / name;
        fs::create_directories(path);
        return path;
    }

    ScopedFolder folder{"VRDN_RESOURCE_PLAN_TEST"};
};

} // namespace

// Only the text after the last dot of the final name part goes: "x.tar.gz" keeps "x.tar", a dot in
// a folder name such as "ui.v2" is not an extension, and ".hidden" leaves "".
TEST(MaterialName, DropsTheFileNamesExtension)
{
    EXPECT_EQ(material_name("ui/auto/icons/x.png"), "ui/auto/icons/x");
    EXPECT_EQ(material_name("x.tar.gz"), "x.tar");
    EXPECT_EQ(material_name("ui/auto/plain"), "ui/auto/plain");
    EXPECT_EQ(material_name("ui.v2/auto/plain"), "ui.v2/auto/plain");
    EXPECT_EQ(material_name(".hidden"), "");
}

// Only folders and regular files ending in lower-case ".zip" count, so "B.ZIP", "d.zip.txt" and
// "c.txt" are left out. "e.zip" is a folder and is listed as one, and the order a, b.zip, e.zip is
// by name.
TEST_F(ResourcePlanTest, FoldersAndZipArchivesInNameOrder)
{
    make_file("c.txt");
    const fs::path zip = make_file("b.zip");
    make_file("B.ZIP");
    make_file("d.zip.txt");
    const fs::path a = make_folder("a");
    const fs::path e = make_folder("e.zip");
    EXPECT_THAT(list_locations(folder.base()),
                ElementsAre(resource_location{a, folder_type}, resource_location{zip, "Zip"},
                            resource_location{e, folder_type}));
}

// Links are followed, but not into a loop, nowhere, or back into the
// location folder or above it; each skipped entry is named in a warning.
TEST_F(ResourcePlanTest, LocationsSkipLinksThatCannotBeFollowed)
{
    const fs::path a = make_folder("a");
    // The folder beside the location; the link "elsewhere" to it is kept and listed under the
    // link's own path.
    const fs::path outside = make_folder("../outside");
    fs::create_symlink("loop.zip", folder.base() / "loop.zip");
    fs::create_symlink("nowhere", folder.base() / "dangling");
    fs::create_symlink("..", folder.base() / "up");
    fs::create_symlink(".", folder.base() / "self");
    fs::create_symlink(a, folder.base() / "again");
    fs::create_symlink(outside, folder.base() / "elsewhere");
    // A named pipe with a zip name, which is left out without a warning.
    ASSERT_EQ(::mkfifo((folder.base() / "fifo.zip").c_str(), 0600), 0);
    ClogCapture warnings;
    EXPECT_THAT(list_locations(folder.base()),
                ElementsAre(resource_location{a, folder_type},
                            resource_location{folder.base() / "elsewhere", folder_type}));
    // For the loop and the dangling link only "name: " is checked, since their reason text is not
    // fixed here.
    for (const char* skipped :
         {"loop.zip: ", "dangling: ", "up: a link back", "self: a link back", "again: a link back"})
        EXPECT_THAT(warnings.text(), HasSubstr("\tSkipped " + (folder.base() / skipped).string()))
            << skipped;
    EXPECT_THAT(warnings.text(), Not(HasSubstr("fifo.zip")));
}

TEST_F(ResourcePlanTest, MissingLocationFolderThrows)
{
    EXPECT_THROW(list_locations(folder.base() / "missing"), os::paths::install_error);
}

TEST_F(ResourcePlanTest, FolderImagesBelowAutoAtAnyDepth)
{
    const fs::path a = make_folder("a");
    make_file("a/ui/auto/icons/x.png");
    make_file("a/ui/auto/clear.png");
    make_file("a/auto/plain");
    make_file("a/ui/other/y.png");
    make_file("a/ui/automatic/z.png");
    // A nested "auto" folder gives its images once.
    make_file("a/ui/auto/auto/w.png");
    // scan_folder gives paths relative to the folder; each file below an "auto" part becomes a
    // pair of its material name and its path, and "automatic" does not count as "auto".
    EXPECT_THAT(folder_auto_images(scan_folder(a).files),
                UnorderedElementsAre(auto_image{"ui/auto/icons/x", "ui/auto/icons/x.png"},
                                     auto_image{"ui/auto/clear", "ui/auto/clear.png"},
                                     auto_image{"auto/plain", "auto/plain"},
                                     auto_image{"ui/auto/auto/w", "ui/auto/auto/w.png"}));
}

// Only entries directly inside an "auto" folder count. Folder entries and "icons/deeper.png" are
// left out, and backslash separators are read as slashes ("ui/auto/back"). The results come in
// archive order.
TEST_F(ResourcePlanTest, ZipImagesDirectlyInsideAuto)
{
    const fs::path zip = folder.base() / "b.zip";
    write_zip(zip.string(), {
                                {"ui/auto/", ""},
                                {"ui/auto/x.png", "png"},
                                {"ui/auto/icons/", ""},
                                {"ui/auto/icons/deeper.png", "png"},
                                {"auto/top.png", "png"},
                                {"ui\\auto\\back.png", "png"},
                                {"ui/automatic/no.png", "png"},
                                {"x.png", "png"},
                            });
    const archive_images listing = zip_auto_images(zip);
    // An empty error means the archive opened.
    EXPECT_THAT(listing.error, IsEmpty());
    EXPECT_THAT(listing.images, ElementsAre(auto_image{"ui/auto/x", "ui/auto/x.png"},
                                            auto_image{"auto/top", "auto/top.png"},
                                            auto_image{"ui/auto/back", "ui/auto/back.png"}));
}

TEST_F(ResourcePlanTest, ZipThatCannotBeOpenedGivesItsReasonAndNoImages)
{
    const fs::path zip = make_file("broken.zip", "not an archive");
    const archive_images listing = zip_auto_images(zip);
    EXPECT_THAT(listing.error, Not(IsEmpty()));
    EXPECT_THAT(listing.images, IsEmpty());
    // zziplib's text of a file too short to be an archive names it.
    const fs::path empty = make_file("empty.zip", "");
    EXPECT_EQ(zip_auto_images(empty).error, "zip-file " + empty.string() + " too short");
}

// Everything below a folder location, in name order, hidden entries aside;
// what the engine could not read, or would index twice, is left out and
// named in a warning.
TEST_F(ResourcePlanTest, ScanListsFilesAndFoldersItCanFollow)
{
    // The link "same.material" to a file already listed is kept under its own name. A link to a
    // folder inside the scan or above it is refused as a link back. The folder reached through
    // "elsewhere" is walked under that name.
    const fs::path a = make_folder("a");
    make_file("a/b.material");
    make_file("a/ui/auto/clear.png");
    make_file("a/.hidden/x.png");
    make_file("a/.x.png");
    // An empty folder has no files but still appears in the folder list.
    make_folder("a/ui/auto/empty");
    make_file("../outside/pictures/leaf.png");
    fs::create_symlink(folder.base().parent_path() / "outside", a / "ui" / "elsewhere");
    fs::create_symlink("..", a / "ui" / "auto" / "up");
    fs::create_symlink("../../b.material", a / "ui" / "auto" / "same.material");
    fs::create_symlink("zzl.png", a / "ui" / "auto" / "zzl.png");
    fs::create_symlink("nowhere", a / "ui" / "dangling.png");
    fs::create_symlink("loop2", a / "ui" / "loop1");
    fs::create_symlink("loop1", a / "ui" / "loop2");
    fs::create_symlink("../..", folder.base().parent_path() / "outside" / "back");
    fs::create_symlink("../ui/auto", a / "ui" / "sibling");
    // Unlike in list_locations, a pipe here is warned about as not a regular file or folder.
    ASSERT_EQ(::mkfifo((a / "ui" / "auto" / "fifo.png").c_str(), 0600), 0);
    ClogCapture warnings;
    const folder_listing listing = scan_folder(a);
    EXPECT_THAT(listing.files, ElementsAre("b.material", "ui/auto/clear.png", "ui/auto/same.material",
                                           "ui/elsewhere/pictures/leaf.png"));
    EXPECT_THAT(listing.folders,
                ElementsAre("ui", "ui/auto", "ui/auto/empty", "ui/elsewhere", "ui/elsewhere/pictures"));
    const std::string skipped[] = {
        "ui/auto/fifo.png: not a regular file or folder",
        "ui/auto/up: a link back into the folders already scanned",
        "ui/auto/zzl.png: ",
        "ui/dangling.png: ",
        "ui/elsewhere/back: a link back into the folders already scanned",
        "ui/loop1: ",
        "ui/loop2: ",
        "ui/sibling: a link back into the folders already scanned",
    };
    for (const std::string& entry : skipped)
        EXPECT_THAT(warnings.text(), HasSubstr("\tSkipped " + (a / entry).string())) << entry;
    // One line per skipped entry and nothing else: eight entries give exactly eight newlines.
    EXPECT_EQ(count_of(warnings.text(), "\n"), std::size(skipped)) << warnings.text();
}
