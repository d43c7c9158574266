#include "frontend/shell/window/resource_plan.h"

#include "coro/zip_writer.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

class ResourcePlanTest : public ::testing::Test {
protected:
    ResourcePlanTest() { fs::create_directories(folder.base()); }

    fs::path make_file(const std::string& name, const std::string& content = "x")
    {
        const fs::path path = folder.base() / name;
        fs::create_directories(path.parent_path());
        write_text(path, content);
        return path;
    }

    fs::path make_folder(const std::string& name)
    {
        const fs::path path = folder.base() / name;
        fs::create_directories(path);
        return path;
    }

    ScopedFolder folder{"VRDN_RESOURCE_PLAN_TEST"};
};

} // namespace

TEST(MaterialName, DropsTheFileNamesExtension)
{
    EXPECT_EQ(material_name("ui/auto/icons/x.png"), "ui/auto/icons/x");
    EXPECT_EQ(material_name("x.tar.gz"), "x.tar");
    EXPECT_EQ(material_name("ui/auto/plain"), "ui/auto/plain");
    EXPECT_EQ(material_name("ui.v2/auto/plain"), "ui.v2/auto/plain");
    EXPECT_EQ(material_name(".hidden"), "");
}

TEST_F(ResourcePlanTest, FoldersAndZipArchivesInNameOrder)
{
    make_file("c.txt");
    const fs::path zip = make_file("b.zip");
    make_file("B.ZIP");
    make_file("d.zip.txt");
    const fs::path a = make_folder("a");
    const fs::path e = make_folder("e.zip");
    EXPECT_THAT(list_locations(folder.base()),
                ElementsAre(resource_location{a, "FileSystem"}, resource_location{zip, "Zip"},
                            resource_location{e, "FileSystem"}));
}

TEST_F(ResourcePlanTest, MissingLocationFolderThrows)
{
    EXPECT_THROW(list_locations(folder.base() / "missing"), fs::filesystem_error);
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
    EXPECT_THAT(folder_auto_images(a),
                UnorderedElementsAre(auto_image{"ui/auto/icons/x", "ui/auto/icons/x.png"},
                                     auto_image{"ui/auto/clear", "ui/auto/clear.png"},
                                     auto_image{"auto/plain", "auto/plain"},
                                     auto_image{"ui/auto/auto/w", "ui/auto/auto/w.png"}));
}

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
}
