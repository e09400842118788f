/*
 * Runs the game's save data and server plugins as components on a real object, with preferences
 * kept in a temporary folder. The save data test writes through one manager and reads through a
 * second one; the server test checks that level types can be created by name.
 */
#include "core/savedata/save_data_manager.h"
#include "core/server_object/server_object_registry.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"
#include "game/levels/game_buckets.h"
#include "game/levels/project_plugins.h"
#include "server/level_requests.h"
#include "server/morva_server_manager.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Game::BucketGameplay;
using ZRCore::SaveData::SaveDataManager;
using ZRCore::SaveData::SubKey;

// Every test gets its own folder and components. Preferences are opened on that folder before the
// components are added, so the tests do not touch a player's saved data.
class ProjectPluginsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-game-test");
        Engine::Preferences::Open((m_folder / "preferences.json").string());
        m_object = Engine::GameObject::Create("Boot");
        m_saveData = m_object->AddComponent<Game::ProjectSaveDataInterface>();
        m_backend = m_object->AddComponent<ZRMorva::MorvaServerManager>();
    }
    void TearDown() override
    {
        // Pending saves must finish first, or a late write could meet a folder that is being
        // deleted.
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_folder);
    }

    // Each call builds a new manager over the same plugin and back end, which is how a test plays
    // a restart. The caller owns it and decides when it goes.
    std::unique_ptr<SaveDataManager> OpenSaveData()
    {
        auto manager = std::make_unique<SaveDataManager>();
        manager->Initialise(m_saveData, {m_backend});
        return manager;
    }

    std::filesystem::path m_folder;
    // Plain pointers set in SetUp; the fixture never deletes what they point to.
    Engine::GameObject* m_object = nullptr;
    Game::ProjectSaveDataInterface* m_saveData = nullptr;
    ZRMorva::MorvaServerManager* m_backend = nullptr;
};

TEST_F(ProjectPluginsTest, GameKeysLiveInTheirBucketsAndSurviveARestart)
{
    {
        std::unique_ptr<SaveDataManager> saveData = OpenSaveData();
        ASSERT_TRUE(saveData->GetBucket(BucketGameplay::BUCKET_KEY));
        ASSERT_TRUE(saveData->GetBucket(Game::BucketGameplaySubmodule::BUCKET_KEY));
        ASSERT_TRUE(saveData->GetBucket("BUCKET_SERVER"));
        saveData->SetBool(BucketGameplay::LEVEL_COMPLETED, SubKey("A"), true);
        saveData->SetBool(BucketGameplay::OFFICER_GENDER, {}, true);
        // B was never set, so the default comes back. The flag set for A must not leak to another
        // sub key.
        EXPECT_FALSE(saveData->GetBool(BucketGameplay::LEVEL_COMPLETED, SubKey("B"), false));
        saveData->Save();
    }
    std::unique_ptr<SaveDataManager> saveData = OpenSaveData();
    // Every default here is false, so a true answer can only come from what the first manager
    // saved before it was destroyed at the end of the block.
    EXPECT_TRUE(saveData->GetBool(BucketGameplay::OFFICER_GENDER, {}, false));
    EXPECT_TRUE(saveData->GetBool(BucketGameplay::LEVEL_COMPLETED, SubKey("A"), false));
    EXPECT_FALSE(saveData->GetBool(BucketGameplay::LEVEL_COMPLETED, SubKey("B"), false));
}

// Initialises the plugin twice, as a second registration must do no harm, then checks the names in
// both directions: from name to object and from type to name.
TEST_F(ProjectPluginsTest, TheServerPluginRegistersTheLevelTypesOnce)
{
    auto* plugin = m_object->AddComponent<Game::ProjectServerInterface>();
    plugin->Initialise(*plugin, nullptr);
    plugin->Initialise(*plugin, nullptr);
    // The cast yields null both for a missing object and for one of the wrong type, so this one
    // check covers an unregistered name too.
    EXPECT_TRUE(dynamic_cast<GameRequests::Level*>(
        ZRServer::Server::ServerObjectFactory::CreateInstance("quillo_level").get()));
    EXPECT_TRUE(dynamic_cast<GameRequests::LevelOrder*>(
        ZRServer::Server::ServerObjectFactory::CreateInstance("level_order").get()));
    EXPECT_EQ(ZRServer::Server::ServerObjectFactory::GetObjectType<GameRequests::Level>(), "quillo_level");
}

} // namespace
