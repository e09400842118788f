#pragma once

#include <span>
#include <string_view>

namespace ZRCore::Debugging::SharedSystems {

/// The shared logger systems; the value is the system number handed to the logger. MAX_SYSTEMS counts them.
enum class Systems : int {
    SERVER = 0,
    OS_MESSAGES = 1,
    HTTP_REQUEST = 2,
    HTTP_RESPONSE = 3,
    SERVER_OBJECT = 4,
    SERVER_CACHE = 5,
    ANALYTICS = 6,
    UA_ANALYTICS = 7,
    AUDIO = 8,
    SCREEN_MANAGER = 9,
    POPUP_MANAGER = 10,
    DRAG_AND_DROP = 11,
    QUEST = 12,
    UIIMAGE_PICKER = 13,
    CAMERA_FEED = 14,
    CORE = 15,
    WEB_IMAGE = 16,
    FACEBOOK_HELPER = 17,
    MARKET = 18,
    ADS = 19,
    GDPR = 20,
    TEXT_MANAGER = 21,
    UPGRADES_SERVER = 22,
    APPS_FLYER = 23,
    DEBUG_UTILS = 24,
    MENU_MEDIATOR = 25,
    NOTIFICATIONS = 26,
    SAVE_DATA = 27,
    EVERYPLAY = 28,
    CROSS_PROMOTION = 29,
    GAME_SETTINGS = 30,
    MUTATION_HISTORY = 31,
    SPECIAL_OFFER = 32,
    XPSYSTEM = 33,
    ECONOMY = 34,
    THEME_MANAGER = 35,
    NETWORK_MANAGER = 36,
    SUBSCRIPTIONS = 37,
    PLAYER = 38,
    HAPTICS = 39,
    FORCE_AB_TEST = 40,
    CLIENT_AB = 41,
    ATTRIBUTION = 42,
    RATING = 43,
    ANALYTICS_V2 = 44,
    GAME_CORE = 45,
    XPROMO = 46,
    WEB_RESOURCES = 47,
    LOADING = 48,
    MAX_SYSTEMS = 49,
};

/// The member names in value order, MAX_SYSTEMS last.
std::span<const std::string_view> Names();

} // namespace ZRCore::Debugging::SharedSystems
