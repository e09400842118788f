#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace ZRGameplay {

/// The steps the widgets' counters take towards their targets.
struct WidgetSteps final {
    /// A tally's next value: (target − shown) / speed truncated towards zero, at least 1 in the right direction.
    static std::int64_t Tally(std::int64_t shown, std::int64_t target, float speed);
    /// A bar's next fill: up by max(step, difference / speed) while the difference is at least `step`, else the
    /// target at once (so decreases are immediate).
    static float Bar(float shown, float target, float speed, float step);
    /// "{0:n0}": thousands separated by commas, no decimals.
    static std::string Grouped(std::int64_t value);
};

/// Shows one resource counter, tallying towards each new value.
class ResourcesWidget final : public Engine::Component {
public:
    static constexpr float VALUE_DELAY = 0.03F;

    void Configure(Engine::Text* text, std::string resource, std::string prefix = {}, std::string suffix = {});
    void SetSpeed(float speed) { m_valueInterpSpeed = speed; }
    std::int64_t GetShown() const { return m_shown; }

private:
    void OnCreate() override;
    void HandleChanged(std::string resource, std::int64_t value);
    void Refresh();
    Engine::Task Tally();

    Engine::Ref<Engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    float m_valueInterpSpeed = 4;
    std::int64_t m_shown = 0;
    std::int64_t m_target = 0;
};

} // namespace ZRGameplay
