#include "platform/services.h"
#include "services/sdk/firebase_manager.h"
#include "services/services_fixture.h"
#include "standins/device_standins.h"

#include <fstream>

namespace ZRCore::Firebase {
namespace {

class CrashReportTest : public Testing::ServicesTest {
protected:
    void TearDown() override
    {
        Debugging::Debugger::SetSink({});
        Platform::GetServices() = {};
    }
};

TEST_F(CrashReportTest, LinesBeforeTheReporterIsReadyAreDroppedAndLaterOnesKept)
{
    Standins::CrashReporterStandIn reporter(m_data / "crash.log", 100000, false);
    Platform::GetServices().crashReporter = &reporter;
    FirebaseManager manager;
    FirebaseManager::LogMessage("too early");
    // The dependency check answers from a worker; the reporter starts on the main thread.
    ASSERT_TRUE(FramesUntil([] { return FirebaseManager::IsInitialised(); }));
    Debugging::Debugger::Log("a line for the report");
    std::ifstream in(m_data / "crash.log");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("too early"), std::string::npos);
    EXPECT_NE(text.find("MESSAGE DEFAULT :: a line for the report"), std::string::npos) << text;
}

} // namespace
} // namespace ZRCore::Firebase
