#include "platform/web_access.h"

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "platform/configuration.h"

#include <optional>
#include <string>
#include <utility>

namespace Platform::WebAccess {
namespace {

// The configuration is this world's, so each world sets the web up again; the poll and the simulated wait are hung on
// the frame once a process and ask for the held answers of the world that runs.
bool s_installed = false;
bool s_hooked = false;
HeldAnswers s_held;
const Engine::WorldReset s_reset([] {
    s_installed = false;
    s_held = nullptr;
});

Engine::WebSettings SettingsFromConfiguration()
{
    Engine::WebSettings settings;
    const std::string certificate = Configuration::GetString("trustedCertificate");
    if (!certificate.empty()) {
        if (std::optional<std::string> pem = Engine::Files::ReadText(certificate)) {
            settings.extraCertificate = std::move(*pem);
        } else {
            Engine::Log::Error("The trusted certificate cannot be read: " + certificate);
        }
    }
    // "host:port" to "127.0.0.1:port", or to a bare port.
    for (const auto& [hostAndPort, target] : Configuration::Section("routes")) {
        const std::size_t colon = target.rfind(':');
        try {
            settings.routes[hostAndPort] = std::stoi(colon == std::string::npos ? target : target.substr(colon + 1));
        } catch (const std::exception&) {
            Engine::Log::Error("A route names no port: " + hostAndPort);
        }
    }
    return settings;
}

} // namespace

void Install(HeldAnswers held)
{
    if (s_installed) {
        return;
    }
    s_installed = true;
    Engine::Web::Configure(SettingsFromConfiguration());
    // Time-outs run on the game's clock, the simulated one included.
    Engine::Web::SetClock([] { return Engine::Time::GetRealtimeSinceStartup(); });
    s_held = std::move(held);
    if (!s_hooked) {
        s_hooked = true;
        Engine::World::AddSimulatedWait([] {
            return s_held ? Engine::Web::RequestsUnanswered() > s_held() : Engine::Web::RequestsBeingAnswered() > 0;
        });
        Engine::World::AddStep(Engine::FrameStep::Results, [] { Engine::Web::Poll(); });
    }
}

} // namespace Platform::WebAccess
