/*
 * Checks how a player is put into weighted test groups and how segment ids are joined from a back
 * end answer. The group tests hand a ClientABTestSystem lists of tests, built in place or read
 * from a component's JSON, and compare the group drawn and its letter, which follows the group's
 * position in the list. The segment test leads one handler through several answers, so each step
 * starts from the state the last one left.
 */
#include "app/component_types.h"
#include "core/json/value.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "server/client_ab.h"
#include "server/morva_server_manager.h"
#include "server/player_handler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using ZRServer::ClientAB::ClientABTest;
using ZRServer::ClientAB::ClientABTestSystem;

TEST(ClientAB, GroupsAreDrawnByWeight)
{
    // The fixed seed makes the 4000 draws repeat on each run.
    Engine::Random::InitState(7);
    ClientABTestSystem system;
    ClientABTest test{true, "t1", {{"first", 1.0f}, {"second", 3.0f}}};
    int firsts = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string letter;
        const std::string id = system.SelectGroupForTest(test, letter);
        EXPECT_EQ(letter, id == "first" ? "A" : "B");
        firsts += id == "first" ? 1 : 0;
    }
    // Weights 1 and 3 give the first group 1 / (1 + 3) = 0.25 of the draws; the tolerance admits
    // 880 to 1120 of 4000.
    EXPECT_NEAR(firsts / 4000.0, 0.25, 0.03);

    std::string letter;
    EXPECT_EQ(system.SelectGroupForTest({true, "t2", {{"x", 0.0f}, {"y", 0.0f}}}, letter), "x");
    EXPECT_EQ(letter, "A");
}

TEST(ClientAB, NothingToAssignGivesNone)
{
    ClientABTestSystem system;
    EXPECT_FALSE(system.AssignGroups()) << "no tests at all";
    // One entry each with a cleared flag, an empty id and an empty group list.
    const ZRServer::ClientAB::ClientABTestScriptable tests{
        {{false, "off", {{"a", 1.0f}}}, {true, "", {{"a", 1.0f}}}, {true, "empty", {}}}};
    system.Initialise(&tests);
    EXPECT_FALSE(system.AssignGroups());
    EXPECT_FALSE(system.GetGroupIDFromTestID(""));
}

TEST(ClientAB, TheTestsComeFromTheBootObject)
{
    ZRCore::RegisterComponentTypes();
    const auto boot = nlohmann::json::parse(R"({"name": "Boot", "components": [{"type": "MorvaServerManager",
        "m_clientAB": [{"quentarID": "hair", "groups": [{"clientID": "short", "weight": 1}]},
                       {"quentarID": "off", "assignPlayers": false, "groups": [{"clientID": "x", "weight": 1}]}]}]})");
    Engine::Template made("Boot", std::make_shared<const nlohmann::json>(boot));
    auto* plugin = made.Instantiate()->GetComponent<ZRMorva::MorvaServerManager>();
    ASSERT_EQ(plugin->GetClientAB().clientABTests.size(), 2u);
    ClientABTestSystem system;
    system.Initialise(&plugin->GetClientAB());
    // "hair" leaves out assignPlayers and still takes part, so only an explicit false keeps a test
    // out.
    EXPECT_EQ(system.AssignGroups(), (ZRCore::Json::Table{{"hair", "A"}}));
}

TEST(PlayerSegments, JoinTheTextIdsOnly)
{
    ZRServer::Player::PlayerHandler handler;
    using ZRCore::Json::List;
    using ZRCore::Json::Table;
    handler.UpdatePlayerSegments(Table{{"segment_ids", List{"a", 3, "b"}}});
    EXPECT_EQ(handler.GetSegmentId(), "a,b");
    handler.UpdatePlayerSegments(Table{{"other", 1}});
    EXPECT_EQ(handler.GetSegmentId(), "a,b") << "an answer without segments keeps them";
    // An empty list clears the ids, while a missing key left them alone.
    handler.UpdatePlayerSegments(Table{{"segment_ids", List{}}});
    EXPECT_EQ(handler.GetSegmentId(), "");
    handler.UpdatePlayerSegments(Table{{"segment_ids", "not a list"}});
    EXPECT_EQ(handler.GetSegmentId(), "");
}

} // namespace
