#pragma once

#include <functional>
#include <string_view>

/// Opens links outside the game: web pages (http, https), mail (mailto) and store pages (market, or a store's https
/// address). Anything else is refused and logged. No shell is involved.
namespace Engine::UrlOpener {

/// Whether a link is one of the kinds above, well formed and free of spaces and control characters.
bool IsAllowed(std::string_view url);

/// Hands an allowed link to the system's opener; false when it is refused or the system cannot open it.
bool Open(std::string_view url);

/// Replaces the system's opener, for a run with no desktop to open things on. Empty restores it.
void SetHandler(std::function<bool(std::string_view)> handler);

} // namespace Engine::UrlOpener
