/*
 * Holds the text names of the shared logger systems in one constant table whose positions equal
 * the enumeration's values, so a number becomes a name by indexing.
 */
#include "core/logging/shared_systems.h"

namespace ZRCore::Debugging::SharedSystems {
namespace {

// A new system needs its name here at the position of its value: CORE is 15, so it is the
// sixteenth entry.
constexpr std::string_view NAMES[] = {
    "SERVER",        "OS_MESSAGES",      "HTTP_REQUEST",    "HTTP_RESPONSE",  "SERVER_OBJECT",
    "SERVER_CACHE",  "ANALYTICS",        "UA_ANALYTICS",    "AUDIO",          "SCREEN_MANAGER",
    "POPUP_MANAGER", "DRAG_AND_DROP",    "QUEST",           "UIIMAGE_PICKER", "CAMERA_FEED",
    "CORE",          "WEB_IMAGE",        "FACEBOOK_HELPER", "MARKET",         "ADS",
    "GDPR",          "TEXT_MANAGER",     "UPGRADES_SERVER", "APPS_FLYER",     "DEBUG_UTILS",
    "MENU_MEDIATOR", "NOTIFICATIONS",    "SAVE_DATA",       "EVERYPLAY",      "CROSS_PROMOTION",
    "GAME_SETTINGS", "MUTATION_HISTORY", "SPECIAL_OFFER",   "XPSYSTEM",       "ECONOMY",
    "THEME_MANAGER", "NETWORK_MANAGER",  "SUBSCRIPTIONS",   "PLAYER",         "HAPTICS",
    "FORCE_AB_TEST", "CLIENT_AB",        "ATTRIBUTION",     "RATING",         "ANALYTICS_V2",
    "GAME_CORE",     "XPROMO",           "WEB_RESOURCES",   "LOADING",        "MAX_SYSTEMS",
};
// This compares sizes, 49 + 1 for the marker's own entry, so two swapped names would still
// compile.
static_assert(std::size(NAMES) == static_cast<std::size_t>(Systems::MAX_SYSTEMS) + 1);

} // namespace

std::span<const std::string_view> Names()
{
    // The array has static storage, so the span stays valid for the whole run.
    return NAMES;
}

} // namespace ZRCore::Debugging::SharedSystems
