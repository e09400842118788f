#include "engine/net/url_opener.h"

#include <SDL2/SDL_misc.h>

#include <string>

namespace Engine::UrlOpener {

bool OpenWithSystem(const std::string& url)
{
    // SDL starts the desktop's opener directly, with the link as one argument.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace Engine::UrlOpener
