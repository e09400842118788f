#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ZRCore::Utils {

/// When this build was made.
struct BuildTime final {
    /// Milliseconds since the Unix epoch.
    static constexpr std::int64_t BUILD_TIME = 1720332633787;
};

} // namespace ZRCore::Utils

namespace ZRDebug::Utils {

/// The layout of a debug menu, for a menu built on them.
struct DebugMenuConstants final {
    static constexpr int STANDARD_UI_FONT_SIZE = 60;
    static constexpr int STANDARD_UI_PADDING = 100;
    static constexpr int STANDARD_BUTTON_WIDTH = 450;
    static constexpr int STANDARD_BUTTON_HEIGHT = 300;
    static constexpr int STANDARD_DROP_DOWN_IMAGE_SCALE = 100;
    static constexpr std::string_view STANDARD_UI_FONT = "Arial.ttf";
    static constexpr std::string_view SLIDE_TOGGLE_USS_PATH = "USS/SlidingToggle";
    static constexpr std::string_view DEBUG_MENU_PANEL_SETTINGS = "PanelSettings/DebugMenuPanelSettings";
    static constexpr std::string_view DEBUG_MENU_HOME_PAGE_UXML = "Uxmls/HomePage/OptionsPageUxml";
    static constexpr std::array<std::string_view, 4> SLIDE_TOGGLE_USS_CLASSES = {
        ".slide-toggle", ".slide-toggle__input", ".slide-toggle__input--checked", ".slide-toggle__input-knob"};
};

} // namespace ZRDebug::Utils
