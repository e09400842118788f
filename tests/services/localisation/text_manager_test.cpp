/*
 * Checks how language files are chosen, read, merged and looked up. Most tests write small JSON
 * files into a private folder, point the engine's asset path at it and ask a new manager for texts
 * by dotted key. A lookup that does not end at a text gives the fallback text instead of failing,
 * so many checks compare with that constant. One test follows a text onto a label through the
 * umbrella, and the last one reads the packaged assets instead of written files.
 */
#include "core/facade/umbrella.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "services/localisation/text_manager.h"
#include "services/register_types.h"
#include "services/services_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace ZRLocalisation::Localisation {
namespace {

/// Language files written into a private assets folder.
class LocalisationTest : public Testing::ServicesTest {
protected:
    void SetUp() override
    {
        m_assets = m_data / "assets";
        std::filesystem::create_directories(m_assets / "Configs/Localisation");
        Engine::Paths::SetAssetsDirectory(m_assets);
    }
    // Writes, for example, Localisation_en.json. The stream is a temporary, so the file is closed
    // when the statement ends and can be read at once. Writing the same id again replaces the old
    // content, which the version test relies on.
    void File(const std::string& id, const std::string& text, const std::string& name = "Localisation_")
    {
        std::ofstream(m_assets / "Configs/Localisation" / (name + id + ".json")) << text;
    }
    // The texts are spliced in as raw JSON, so callers pass a whole object, not a plain string.
    // The locale inside is given separately from the file name, so the two can be made to
    // disagree.
    static std::string Language(const std::string& locale, int version, const std::string& texts)
    {
        return R"({"locale": ")" + locale + R"(", "version": )" + std::to_string(version) + R"(, "text": )" + texts +
               "}";
    }

    std::filesystem::path m_assets;
};

TEST_F(LocalisationTest, TheLanguageFallsBackToItsBaseThenToEnglish)
{
    File("pt", Language("pt", 1, R"({"Generic": {"Go": "Vai!"}})"));
    File("en", Language("en", 1, R"({"Generic": {"Go": "Go!"}})"));
    // The file is named for de but says de_DE inside. A request for de finds it, sees the mismatch
    // and goes on to English.
    File("de", Language("de_DE", 1, R"({"Generic": {"Go": "Los!"}})"));
    struct Case {
        const char* device;
        const char* chosen;
        const char* text;
    } cases[] = {{"pt_BR", "pt", "Vai!"}, {"fr_FR", "en", "Go!"}, {"de", "en", "Go!"}, {"", "en", "Go!"}};
    for (const Case& c : cases) {
        LocalisationManager manager;
        manager.SetLanguage(c.device);
        EXPECT_EQ(manager.GetLanguage(), c.chosen) << c.device;
        EXPECT_EQ(manager.GetString("Generic.Go"), c.text) << "a file named for one language but holding another "
                                                              "must not blank the texts: "
                                                           << c.device;
    }
}

TEST_F(LocalisationTest, KeysWalkGroupsAndArraysKeepTheirPath)
{
    File("en", Language("en", 1, R"({"Generic": {"GameName": "Quillo", "Empty": {}},
        "Main": {"Left": {"Items": ["a", "b", "c"]}, "Right": {"Items": ["d"]}}, "Names": ["Bo"], "Count": 3})"));
    LocalisationManager manager;
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetString("Generic.GameName"), "Quillo");
    // None of these ends at a text: a group, a step below a text, an empty group, an unknown name
    // and a number.
    for (const char* missing : {"Generic", "Generic.GameName.X", "Generic.Empty", "Nope", "Count"}) {
        EXPECT_EQ(manager.GetString(missing), LocalisationManager::FALLBACK_TEXT) << missing;
    }
    EXPECT_EQ(manager.GetArrayCount("Main.Left.Items"), 3);
    EXPECT_EQ(manager.GetArrayCount("Main.Right.Items"), 1);
    // A leading dot is accepted and reaches an array at the top level.
    EXPECT_EQ(manager.GetArrayEntry(".Names", 0), "Bo");
    EXPECT_EQ(manager.GetArrayEntry("Main.Left.Items", 3), LocalisationManager::FALLBACK_TEXT)
        << "an index past the end reads the fallback";
    EXPECT_EQ(manager.GetArrayEntry("Main.Left.Items", -1), LocalisationManager::FALLBACK_TEXT);
    // An array with a single entry makes the random choice predictable.
    EXPECT_EQ(manager.GetArrayRandomEntry("Main.Right.Items"), "d");
    EXPECT_EQ(manager.GetArrayRandomEntry("None"), LocalisationManager::FALLBACK_TEXT);
    EXPECT_TRUE(manager.ContainsKey("Generic"));
    // ContainsKey answers for groups, not for single texts: Generic is found although GetString
    // cannot read it, and Generic.GameName is the reverse.
    EXPECT_FALSE(manager.ContainsKey("Generic.GameName"));
}

TEST_F(LocalisationTest, AHigherVersionReplacesAndABrokenFileIsIgnored)
{
    File("en", Language("en", 2, R"({"A": "two"})"));
    LocalisationManager manager;
    manager.SetLanguage("en");
    // Version 2 is already loaded, so an equal version is not taken, even with different texts;
    // only 3 replaces it.
    File("en", Language("en", 2, R"({"A": "same version"})"));
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetString("A"), "two");
    File("en", Language("en", 3, R"({"A": "three"})"));
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetString("A"), "three");
    File("en", R"({"locale": "en", "version": "four", "text": {}})");
    // A version written as a string makes the whole file unreadable. A failed read leaves the
    // loaded texts alone, as the last check shows.
    EXPECT_FALSE(manager.ReadLanguageFile("en"));
    File("xx", "not json");
    EXPECT_FALSE(manager.ReadLanguageFile("xx"));
    EXPECT_EQ(manager.GetString("A"), "three");
}

TEST_F(LocalisationTest, TheCastsTextsJoinTheLanguage)
{
    File("en", Language("en", 1, R"({"Generic": {"Go": "Go!"}})"));
    File("en", Language("en", 1, R"({"J01": {"Clue1": "A green shirt."}, "Generic": {"Go": "ignored"}})"), "Cases_");
    LocalisationManager manager;
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetString("J01.Clue1"), "A green shirt.");
    // The second file may add groups such as J01, but where both files hold the same key the main
    // language file's wording stays.
    EXPECT_EQ(manager.GetString("Generic.Go"), "Go!");
}

TEST_F(LocalisationTest, ATextLookupWritesEachNewKeyOnceAndTellsItsDelegate)
{
    File("en", Language("en", 1, R"({"Generic": {"Go": "Go!", "Stop": "Stop!"}})"));
    TextManager texts;
    texts.SetCurrentLanguage("en");
    // The texts and the component types have to be in place before the object is attached, because
    // the label is already expected to read "Go!" straight after it.
    ZRCore::Umbrella::InitialiseLocalisationUmbrella(texts);
    Engine::RegisterUiTypes();
    ZRCore::RegisterServiceTypes();
    Engine::GameObject* object = Engine::SceneBuilder::Attach(
        Engine::SceneBuilder::Build(Engine::Json::parse(R"({"name": "Label", "components": [{"type": "Text"},
            {"type": "UITextLookup", "m_stringKey": "Generic.Go"}]})"),
                                    "Label"),
        nullptr, &Engine::Scenes::GetActive());
    auto* text = object->GetComponent<Engine::Text>();
    EXPECT_EQ(text->GetText(), "Go!");

    struct Counter final : UITextLookup::IDelegate {
        void OnTextLocalised() override { ++told; }
        int told = 0;
    } counter;
    auto* lookup = object->GetComponent<UITextLookup>();
    lookup->SetDelegate(&counter);
    // Overwriting the label by hand makes a repeated lookup visible: if the same key were looked
    // up again, "Go!" would come back.
    text->SetText("left alone");
    lookup->SetText("Generic.Go");
    EXPECT_EQ(text->GetText(), "left alone") << "the same key is not looked up again";
    EXPECT_EQ(counter.told, 0);
    lookup->SetText("Generic.Stop");
    EXPECT_EQ(text->GetText(), "Stop!");
    EXPECT_EQ(counter.told, 1);
    // The text manager given to the umbrella is local to this test, so the sections are reset
    // before it goes out of scope.
    ZRCore::Umbrella::ResetServiceSections();
}

TEST(PackagedTexts, EveryKeyOfTheGameHasEnglishWording)
{
    Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
    LocalisationManager manager;
    manager.SetLanguage("en_GB");
    EXPECT_EQ(manager.GetLanguage(), "en");
    for (const char* key : {"LoadingScreen.Loading", "Generic.MoneyFormat", "UpgradeButtons.Max", "PopUpSettings.Title",
                            "RatingWidget.Title", "PopupNoConnection.NoConnection", "PopUpForceConnection.Title"}) {
        const std::string text = manager.GetString(key);
        EXPECT_NE(text, LocalisationManager::FALLBACK_TEXT) << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    // The shipped back end's notifications name their texts by key: each must have wording, or a player's phone
    // would show the fallback.
    std::ifstream file(Testing::BuildDirectory() / "assets/backend/settings.json");
    const nlohmann::json settings = nlohmann::json::parse(file);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(settings.at("pushNotificationInfos").empty());
    for (const nlohmann::json& message : settings.at("pushNotificationInfos")) {
        for (const char* field : {"title", "message"}) {
            const std::string key = message.at(field).get<std::string>();
            EXPECT_NE(manager.GetString(key), LocalisationManager::FALLBACK_TEXT) << key;
        }
    }
}

} // namespace
} // namespace ZRLocalisation::Localisation
