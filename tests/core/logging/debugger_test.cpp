/*
 * Drives the static Debugger through a sink that collects its lines in one shared vector, and
 * compares them whole, in the form KIND SYSTEM :: text. A test that looks at lines calls Capture
 * before it logs. The sink, the system names and the settings belong to the process, so what one
 * test sets is still there for the next and their order counts. The Sync tests add worker threads,
 * whose lines wait for the main thread to run its queue.
 */
#include "core/logging/debugger.h"
#include "core/logging/debugger_settings_scriptable.h"
#include "core/threading/actions_dispatcher.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/threads/thread_pool.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

// Static, so the sink needs no capture and never points at the locals of a finished test.
std::vector<std::string> s_lines;

void Capture()
{
    s_lines.clear(); // this test's lines only
    Debugger::SetSink([](std::string_view line) { s_lines.emplace_back(line); });
}

// Number 3 has no name until Init has run, so its line is dropped, while -1 is written as DEFAULT
// even then. This has to run before any Init in the process; after one, "early" would be written
// too.
TEST(Debugger, DropsNumberedLinesBeforeInit)
{
    Capture();
    Debugger::Log("early", 3);
    Debugger::Log("anyone", -1, Debugger::Colour::RED);
    EXPECT_EQ(s_lines, std::vector<std::string>{"MESSAGE DEFAULT :: anyone"});
}

// After Init, 5 gives SERVER_CACHE, and both -1 and 400 give DEFAULT. With no list from the game,
// the 49 shared names follow a second time: 49 gives SERVER again, and 97 - 49 = 48 gives LOADING.
TEST(Debugger, WritesOneLinePerMessage)
{
    Capture();
    Debugger::Init();
    Debugger::Warning("m", 5);
    Debugger::Warning("m", -1);
    Debugger::Error("m");
    Debugger::Assert(true, "quiet");
    Debugger::Assert(false, "loud");
    Debugger::Log("blue", Systems::LOADING, Debugger::Colour::BLUE);
    Debugger::Log("green", Systems::LOADING, Debugger::Colour::GREEN);
    Debugger::Log("again", 49);
    Debugger::Log("beyond", 400);
    EXPECT_EQ(s_lines, (std::vector<std::string>{
                           "WARNING SERVER_CACHE :: m",
                           "WARNING DEFAULT :: m",
                           "ERROR DEFAULT :: m",
                           "ERROR DEFAULT :: loud",
                           "MESSAGE LOADING :: blue",
                           "MESSAGE LOADING :: green",
                           "MESSAGE SERVER :: again",
                           "MESSAGE DEFAULT :: beyond",
                       }));
    EXPECT_EQ(*Debugger::SystemName(0), "SERVER");
    EXPECT_EQ(*Debugger::SystemName(48), "LOADING");
    EXPECT_EQ(*Debugger::SystemName(97), "LOADING");
}

TEST(Debugger, PlacesTheGamesSystemsAfterTheShared)
{
    Capture();
    // The closing MAX gets no number of its own: the names before it take 49 and 50, and 51
    // answers DEFAULT.
    const std::string_view game[] = {"LEVEL_FLOW", "PARADE", "MAX"};
    Debugger::Init(game);
    EXPECT_EQ(*Debugger::SystemName(49), "LEVEL_FLOW");
    EXPECT_EQ(*Debugger::SystemName(50), "PARADE");
    EXPECT_EQ(*Debugger::SystemName(51), "DEFAULT");
}

TEST(Debugger, ReadsItsPackagedSettingsWhichSilenceNothing)
{
    using ZRCore::Debugging::DebuggerSettingsScriptable;
    DebuggerSettingsScriptable fresh;
    ASSERT_EQ(fresh.m_debuggerSettings.size(), 49u);
    EXPECT_EQ(fresh.m_debuggerSettings.front().SystemName(), "ADS") << "sorted by name";
    EXPECT_EQ(fresh.m_debuggerSettings.back().SystemName(), "XPSYSTEM");
    EXPECT_TRUE(fresh.m_debuggerSettings[3].m_isEnabled);
    fresh.SetAllEnabled(false);
    EXPECT_FALSE(fresh.m_debuggerSettings[3].Clone().m_isEnabled);

    const std::filesystem::path assets = Testing::MakeTemporaryFolder("quillo-debugger");
    // Has to precede Init, which looks for the settings file below this folder. The folder is
    // still empty, so no settings are found.
    Engine::Paths::SetAssetsDirectory(assets);
    Debugger::Init();
    EXPECT_EQ(Debugger::GetSettings(), nullptr) << "the build carries none";

    std::filesystem::create_directories(assets / "DebuggerSettings");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Init reads it. The entry 19 is taken as the number of ADS and stays enabled by
    // default; NO_SUCH is dropped, which leaves two.
    std::ofstream(assets / "DebuggerSettings" / "DebuggerSettings.json")
        << R"({"m_debuggerSettings": [{"m_debugSystem": "SERVER_CACHE", "m_isEnabled": false},
                                      {"m_debugSystem": 19}, {"m_debugSystem": "NO_SUCH"}],
              "m_debugConsoleEnabled": false})";
    Capture();
    Debugger::Init();
    const auto settings = Debugger::GetSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->m_debuggerSettings.size(), 2u);
    EXPECT_EQ(settings->m_debuggerSettings[0].SystemName(), "SERVER_CACHE");
    EXPECT_FALSE(settings->m_debuggerSettings[0].m_isEnabled);
    EXPECT_EQ(settings->m_debuggerSettings[1].SystemName(), "ADS");
    EXPECT_TRUE(settings->m_debuggerSettings[1].m_isEnabled);
    EXPECT_FALSE(settings->m_debugConsoleEnabled);
    // Both this system and the console are switched off above, yet the line reaches the sink.
    Debugger::Warning("still written", Systems::SERVER_CACHE);
    EXPECT_EQ(s_lines, std::vector<std::string>{"WARNING SERVER_CACHE :: still written"});
    std::filesystem::remove_all(assets);
}

TEST(Debugger, SyncVariantsWriteOnTheMainThreadInPostingOrder)
{
    Capture();
    Debugger::Init();
    ZRCore::Utils::ActionsDispatcher::Initialize();
    std::thread worker([] {
        Debugger::LogSync("one", Systems::CORE);
        Debugger::WarningSync("two", Systems::ADS);
        Debugger::ErrorSync("three");
    });
    // After the join all three lines have been posted, so an empty vector proves that they wait
    // for the frame.
    worker.join();
    EXPECT_TRUE(s_lines.empty());
    Engine::World::RunFrame(false);
    EXPECT_EQ(s_lines,
              (std::vector<std::string>{"MESSAGE CORE :: one", "WARNING ADS :: two", "ERROR DEFAULT :: three"}));
}

TEST(Debugger, SyncVariantsBeforeTheDispatcherStillReachTheMainThread)
{
    Capture();
    Debugger::Init();
    // On the main thread the Sync form writes at once; from the worker it waits for RunPosted.
    Debugger::LogSync("here", Systems::CORE);
    std::thread worker([] { Debugger::ErrorSync("there"); });
    worker.join();
    EXPECT_EQ(s_lines, std::vector<std::string>{"MESSAGE CORE :: here"});
    Engine::MainThread::RunPosted();
    EXPECT_EQ(s_lines, (std::vector<std::string>{"MESSAGE CORE :: here", "ERROR DEFAULT :: there"}));
}

TEST(Debugger, PrintsServerObjects)
{
    const Table one{{"k", 1}};
    EXPECT_EQ(Debugger::ServerObjectAsString(&one, 0), "\n{\n\t\"k\" : 1\n}");
    const Table empty;
    EXPECT_EQ(Debugger::ServerObjectAsString(&empty, 2), "\n\t\t{\n\t\t}");
    const Table object{{"n", nullptr}, {"s", "text"}, {"t", Table{{"x", 2.5f}}}, {"l", List{1, nullptr}}};
    EXPECT_EQ(Debugger::ServerObjectAsString(&object, 0), "\n{"
                                                          "\n\t\"n\" : null,"
                                                          "\n\t\"s\" : \"text\","
                                                          "\n\t\"t\" : \n\t{\n\t\t\"x\" : 2.5\n\t},"
                                                          "\n\t\"l\": [\n\t\t1,\n\t\t null,\n\t]"
                                                          "\n}");
    Capture();
    EXPECT_EQ(Debugger::ServerObjectAsString(nullptr), "");
    EXPECT_EQ(s_lines, std::vector<std::string>{"ERROR DEFAULT :: error"});
}

} // namespace
