// quillo-drive: the game without a window, on a simulated clock, steered over standard input.

#include "desktop/host.h"
#include "desktop/options.h"
#include "engine/math/random.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto options = Desktop::ParseOptions(argc, argv, true, exitCode);
    if (!options) {
        return exitCode;
    }
    Engine::Random::InitState(static_cast<int>(options->seed));
    auto host = Desktop::Host::Start(*options, true, exitCode);
    return host ? host->RunDriver() : exitCode;
}
