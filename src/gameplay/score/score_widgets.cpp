#include "gameplay/score/score_widgets.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "gameplay/resources/resources_manager.h"

#include <cmath>

namespace ZRGameplay {

std::int64_t WidgetSteps::Tally(std::int64_t shown, std::int64_t target, float speed)
{
    if (shown == target) {
        return shown;
    }
    auto step = static_cast<std::int64_t>(static_cast<double>(target - shown) / (speed > 0 ? speed : 1));
    if (step == 0) {
        step = target > shown ? 1 : -1;
    }
    return shown + step;
}

float WidgetSteps::Bar(float shown, float target, float speed, float step)
{
    const float difference = target - shown;
    if (difference >= step) {
        return shown + std::max(step, difference / (speed > 0 ? speed : 1));
    }
    return target;
}

std::string WidgetSteps::Grouped(std::int64_t value)
{
    const bool negative = value < 0;
    std::string digits =
        std::to_string(negative ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return negative ? "-" + digits : digits;
}

void ResourcesWidget::OnCreate()
{
    Listen(ResourcesManager::ResourceValueChanged, &ResourcesWidget::HandleChanged); // until destroyed
    StartTask(Tally());
}

void ResourcesWidget::Configure(Engine::Text* text, std::string resource, std::string prefix, std::string suffix)
{
    m_currentValue = Engine::Ref<Engine::Text>(text);
    m_resource = std::move(resource);
    m_resourcePrefix = std::move(prefix);
    m_resourceSuffix = std::move(suffix);
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        m_shown = m_target = resources->GetResource(m_resource);
    }
    Refresh();
}

void ResourcesWidget::HandleChanged(std::string resource, std::int64_t value)
{
    if (resource == m_resource) {
        m_target = value; // the tally goes on from what is shown
    }
}

void ResourcesWidget::Refresh()
{
    if (Engine::Text* text = m_currentValue.Get()) {
        text->SetText(m_resourcePrefix + WidgetSteps::Grouped(m_shown) + m_resourceSuffix);
    }
}

Engine::Task ResourcesWidget::Tally()
{
    for (;;) {
        co_await Engine::WaitSeconds(VALUE_DELAY);
        if (m_shown != m_target) {
            m_shown = WidgetSteps::Tally(m_shown, m_target, m_valueInterpSpeed);
            Refresh();
        }
    }
}

} // namespace ZRGameplay
