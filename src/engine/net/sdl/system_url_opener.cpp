#include "engine/net/url_opener.h"

#include <SDL2/SDL_misc.h>

#include <cstdlib>
#include <string>
#include <string_view>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace Engine::UrlOpener {
namespace {

#if defined(__linux__)
/// Whether the desktop's link opener can be found. SDL starts it from a process of its own and reports success
/// before it knows, so a desktop without one would swallow every link without a word.
bool HasDesktopOpener()
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!folder.empty() && access((std::string(folder) + "/xdg-open").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}
#else
bool HasDesktopOpener()
{
    return true;
}
#endif

} // namespace

bool OpenWithSystem(const std::string& url)
{
    // SDL starts the desktop's opener directly, with the link as one argument.
    return HasDesktopOpener() && SDL_OpenURL(url.c_str()) == 0;
}

} // namespace Engine::UrlOpener
