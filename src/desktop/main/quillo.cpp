// quillo: the game in a window.

#include "desktop/host.h"
#include "desktop/options.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto options = Desktop::ParseOptions(argc, argv, false, exitCode);
    // ParseOptions gives nothing after --help as well, with exitCode 0, so an empty result is not
    // always a failure.
    if (!options) {
        return exitCode;
    }
    auto host = Desktop::Host::Start(*options, false, exitCode);
    return host ? host->RunWindow() : exitCode;
}
