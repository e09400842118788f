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

bool s_installed = false;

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
    if (held) {
        Engine::World::AddSimulatedWait(
            [held = std::move(held)] { return Engine::Web::RequestsUnanswered() > held(); });
    } else {
        Engine::World::AddSimulatedWait([] { return Engine::Web::RequestsBeingAnswered() > 0; });
    }
    Engine::World::AddStep(Engine::FrameStep::Results, [] { Engine::Web::Poll(); });
}

} // namespace Platform::WebAccess
