#pragma once

#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace ZRCore::Debug {

/// The memory counters, in megabytes.
struct MemInfoRecord {
    int memtotal = 0;
    int memfree = 0;
    int memavailable = 0;
    int swaptotal = 0;
    int swapfree = 0;
    int memcache = 0;
    int active = 0;
    int inactive = 0;
    int swapcached = 0;
    // Never filled; kept for readers that show every counter.
    int memLoad = 0;
    int memused = 0;
    int memwired = 0;
};

/// Reads the Linux memory counters into one shared record, in megabytes.
class meminfo final {
public:
    static inline MemInfoRecord meminf;

    /// Refreshes the record from the file; false, with every counter 0, when the file does not exist.
    static bool getMemInfo(const std::filesystem::path& file = "/proc/meminfo");
    /// Asks for unused memory to be handed back: there is no collecting runtime here, so the allocator returns its
    /// free pages to the system.
    static void gc_Collect();
};

/// An on-screen overlay of the memory counters with two buttons, one that reads them again and one that asks for
/// unused memory back; the back key ends the program while the overlay is there. Nothing places it: a scene that
/// wants it carries it.
class test final : public Engine::Component {
public:
    static void Describe(Engine::Schema<test>& schema);

    /// Larger text and buttons, for a phone's screen.
    bool isMobile = false;
    int bx = 0;
    int by = 0;

    static constexpr std::string_view CYAN = "<color=cyan>";
    static constexpr std::string_view LIME = "<color=lime>";
    static constexpr std::string_view END_COLOUR = "</color>";

private:
    void OnStart() override;
    void OnUpdate() override;
    /// Lays the overlay out for the screen and shows the counters as they are now.
    void Draw();
    Engine::Text& AddText(Engine::GameObject& parent, const std::string& name, Engine::Rect place);
    void AddButton(const std::string& label, Engine::Rect place, std::function<void()> pressed);

    Engine::Ref<Engine::GameObject> m_canvas;
    std::vector<Engine::Ref<Engine::GameObject>> m_buttons;
    std::vector<Engine::Ref<Engine::Text>> m_labels;
    std::vector<Engine::Ref<Engine::Text>> m_buttonTexts;
};

} // namespace ZRCore::Debug
