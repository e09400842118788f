/*
 * Builds a small tree of assets and baked files in a temporary folder and looks resources up in
 * it. The tests cover which file wins when several fit, which paths and links are refused, how the
 * two places are merged in a listing, and whether remembered lookups notice later changes. The
 * fixture points the engine's paths at the tree before each test and removes it afterwards.
 */
#include "engine/files/files.h"
#include "engine/files/resources.h"
#include "engine/storage/paths.h"
#include "support/folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

namespace Resources = Engine::Resources;

// Gives each test a fresh tree, with assets and baked files side by side and forbidden files next
// to them, where a path that climbs or a link could reach them.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("resources");
        Engine::Paths::SetAssetsDirectory(m_folder / "assets");
        Engine::Paths::SetBakedDirectory(m_folder / "baked");
        Put("assets/Configs/Localisation/Localisation_en.json", "{\"locale\":\"en\"}");
        Put("assets/Configs/Localisation/Localisation_fr.json", "{\"locale\":\"fr\"}");
        Put("assets/Art/Badge.svg", "svg");
        Put("assets/Art/Badge.png", "png");
        Put("assets/Art/.hidden.json", "hidden");
        // Shares its path with a file in assets but has other contents, so a test can tell which
        // of the two was read.
        Put("baked/Art/Badge.png", "baked png");
        Put("baked/Sounds/Click.wav", "RIFF");
        Put("secret.json", "secret");
        Put("outside/Plans.json", "plans");
        // This link and the next lead out of assets, to a file and to a folder; the third stays
        // inside.
        std::filesystem::create_symlink(m_folder / "secret.json", m_folder / "assets/Art/Escape.json");
        std::filesystem::create_directory_symlink(m_folder / "outside", m_folder / "assets/Tunnel");
        std::filesystem::create_symlink(m_folder / "assets/Art/Badge.svg", m_folder / "assets/Art/Alias.svg");
    }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void Put(const std::string& relative, const std::string& text) const
    {
        ASSERT_TRUE(Engine::Files::WriteAtomically(m_folder / relative, text));
    }

    std::filesystem::path m_folder;
};

TEST_F(ResourcesTest, FindsAResourceByItsPathWithoutExtension)
{
    EXPECT_EQ(Resources::ReadText("Configs/Localisation/Localisation_en").value_or(""), "{\"locale\":\"en\"}");
    EXPECT_EQ(Resources::ReadText("Sounds/Click").value_or(""), "RIFF") << "baked/ is searched too";
    EXPECT_EQ(Resources::ReadText("Art/Badge", {".png"}).value_or(""), "png") << "assets/ comes before baked/";
    // The caller's order of extensions decides: there is no .jpg, so .svg is taken before .png.
    EXPECT_EQ(Resources::ReadText("Art/Badge", {".jpg", ".svg", ".png"}).value_or(""), "svg");
    EXPECT_EQ(Resources::ReadText("Art/Badge").value_or(""), "png") << "without extensions, the first by name";
    EXPECT_EQ(Resources::ReadText("Art/Alias").value_or(""), "svg") << "a link that stays inside is fine";
    const auto bytes = Resources::ReadBytes("Sounds/Click");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 4u);
    EXPECT_FALSE(Resources::Find("Art/Badge", {".jpg"}));
    EXPECT_FALSE(Resources::Find("Configs/Localisation/Localisation_de"));
    EXPECT_FALSE(Resources::Find("Configs/Localisation")) << "a folder is not a resource";
    EXPECT_FALSE(Resources::Find("Art/.hidden"));
}

TEST_F(ResourcesTest, NeverReachesOutside)
{
    // Covers climbing, absolute paths, empty and dot parts, a trailing slash, backslashes, links
    // that lead out, and the empty path. "Art/Badge" itself does exist, so its variants are
    // refused for their form.
    for (const char* path : {"../secret", "Art/../../secret", "/etc/passwd", "./Art/Badge", "Art//Badge", "Art/",
                             "Art\\Badge", "Art/Escape", "Tunnel/Plans", "", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Find(path));
        EXPECT_FALSE(Resources::ReadText(path));
    }
    // The length is given because a plain C string would end at the zero byte: 9 characters, the
    // zero and ".png" make 14.
    EXPECT_FALSE(Resources::IsValidPath(std::string_view("Art/Badge\0.png", 14)));
    EXPECT_TRUE(Resources::List("Tunnel").empty());
    EXPECT_TRUE(Resources::List("..").empty());
}

TEST_F(ResourcesTest, ListsAFolderFromBothPlaces)
{
    const auto art = Resources::List("Art");
    ASSERT_EQ(art.size(), 2u) << "the links that lead out and hidden files are left out";
    EXPECT_EQ(art[0].name, "Alias");
    // One entry stands for three files: the .svg and .png in assets and the .png in baked.
    EXPECT_EQ(art[1].name, "Badge");

    const auto top = Resources::List("");
    std::vector<std::string> names;
    for (const Resources::Entry& entry : top) {
        EXPECT_TRUE(entry.isFolder);
        names.push_back(entry.name);
    }
    // "Art" is in both places but listed once, "Configs" comes from assets and "Sounds" from
    // baked; the linked folder "Tunnel" is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Art", "Configs", "Sounds"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

TEST_F(ResourcesTest, ALookupOfASettledFolderSeesFilesAddedAndRemovedLater)
{
    // Folders last changed long ago, as packaged ones are, so that their lookups are remembered.
    const auto age = [this](const std::string& folder) {
        // Sets access and modification time to a minute ago. It has to come after the files are
        // put there, since adding a file renews its folder's modification time.
        const timespec times[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (m_folder / folder).c_str(), times, 0), 0);
    };
    age("assets/Art");
    age("baked/Art");
    // A lookup that finds nothing comes first, so that a remembered miss is tested as well as a
    // remembered hit.
    EXPECT_FALSE(Resources::Find("Art/Crest", {".png"}));
    EXPECT_EQ(Resources::ReadText("Art/Badge", {".png"}).value_or(""), "png");
    EXPECT_EQ(Resources::ReadText("Art/Badge", {".png"}).value_or(""), "png") << "remembered";

    Put("baked/Art/Crest.png", "crest");
    EXPECT_EQ(Resources::ReadText("Art/Crest", {".png"}).value_or(""), "crest") << "added after a lookup missed it";
    // Removing the file changes its folder; the next lookup must drop the remembered path and fall
    // through to baked.
    std::filesystem::remove(m_folder / "assets/Art/Badge.png");
    EXPECT_EQ(Resources::ReadText("Art/Badge", {".png"}).value_or(""), "baked png") << "removed after it was found";
}

} // namespace
