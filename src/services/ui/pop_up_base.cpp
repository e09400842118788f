/*
 * Carries a pop-up from template to destruction. A copy goes under the shared canvas,
 * InitialiseBase() counts it and starts listening for back presses, Close() ends the analytics
 * event and plays an outro when it can, Finish() runs the callback and destroys the object, and
 * OnDestroy() takes it out of the count. The flags m_closing, m_finished and m_counted keep
 * closing, the callback and the uncounting from running twice, whichever route leads there. The
 * count is shared between pop-ups.
 */
#include "services/ui/pop_up_base.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/audio_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/singletons/type_name.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "services/audio/audio_manager.h"
#include "services/core_services.h"
#include "services/ui/core_ui.h"
#include "services/ui/ui_animator.h"

namespace ZRCore::UI {

using Events::CoreEvents;
using Events::UIEvents;

Engine::GameObject* PopUpBase::Instantiate(const std::shared_ptr<const Engine::Template>& popUpTemplate)
{
    if (!popUpTemplate) {
        return nullptr;
    }
    Engine::Canvas* canvas = CoreServices::GetCanvas();
    return popUpTemplate->Instantiate(canvas != nullptr ? &canvas->GetGameObject() : nullptr);
}

std::shared_ptr<const Engine::Template> PopUpBase::LoadTemplate(const std::string& path)
{
    // A failed load arrives as an exception and leaves as a log line and null, which Instantiate()
    // accepts.
    try {
        return Engine::Assets::Load<Engine::Template>(TEMPLATE_FOLDER + path);
    } catch (const std::exception& error) {
        Debugging::Debugger::Error("ShowPopup() no template at " + path + ": " + error.what());
        return nullptr;
    }
}

bool PopUpBase::PlaceUnderCanvas(Engine::GameObject& copy)
{
    Engine::Canvas* canvas = CoreServices::GetCanvas();
    if (canvas == nullptr) {
        // On false the copy has been given up for destruction, so the caller must not go on using
        // it.
        Engine::GameObject::Destroy(&copy);
        return false;
    }
    copy.SetParent(&canvas->GetGameObject(), false);
    copy.SetAsLastSibling();
    return true;
}

void PopUpBase::PlaceBelowOpenPopups(Engine::GameObject& object)
{
    const Engine::GameObject* parent = object.GetParent();
    if (parent == nullptr) {
        return;
    }
    const int at = object.GetSiblingIndex();
    // The scan runs from the lowest sibling up to the object's own place. With children menu, A,
    // B, new, where A and B are open pop-ups, the new one moves from index 3 to 1, giving menu,
    // new, A, B.
    for (int index = 0; index < at; ++index) {
        const PopUpBase* popUp = parent->GetChild(index)->GetComponent<PopUpBase>();
        // One already closing is on its way out: the new screen may cover its outro, as it takes its presses.
        if (popUp != nullptr && popUp->m_counted && !popUp->m_closing) {
            object.SetSiblingIndex(index);
            return;
        }
    }
}

void PopUpBase::Announce()
{
    CoreEvents::SendPopupShownEvent(this);
}

void PopUpBase::InitialiseBase(std::function<void()> closed)
{
    m_closedcallback = std::move(closed);
    // Raised before the event goes out, so that the event carries the new total.
    ++s_popupsActive;
    m_counted = true;
    m_uiAnimator = GetComponent<UIAnimator>();
    UIEvents::SendPopUpShownEvent(s_popupsActive);
    Listen(CoreEvents::SystemBackPressed, &PopUpBase::HandleBackPressed);
}

void PopUpBase::PlayButtonSound(const std::string& clip)
{
    if (AudioAccess* audio = Umbrella::Audio()) {
        audio->PlaySFX(audio->AudioSoundList().Get(clip), 0, true, false, {}, ZRAudio::AudioManager::CHANNEL_SFX, 1);
    }
}

void PopUpBase::Close(bool playAudio)
{
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (playAudio) {
        PlayButtonSound("ButtonNegative");
    }
    // The event is logged now, without waiting for the outro.
    if (GetSchema() != nullptr) {
        // A schema from GetSchema() also proves that the analytics facade is present, so it is
        // used without a check.
        Umbrella::Analytics()->CloseEventWithKey<ZRAnalytics::Analytics::PlayerPopupSchema>(m_analyticSchemaKey);
    }
    UIAnimator* animator = m_uiAnimator.Get();
    const bool canAnimate = animator != nullptr && animator->HasAnimationStateWithName(ANIM_OUTRO) &&
                            animator->GetAnimator() != nullptr && animator->GetAnimator()->IsActiveAndEnabled();
    if (canAnimate) {
        // The object may be destroyed before the outro ends; the reference is then empty, and
        // OnDestroy() runs the owed callback instead.
        Engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self] {
            if (self) {
                self->Finish();
            }
        });
    } else {
        Finish();
    }
}

void PopUpBase::Finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (m_closedcallback) {
        // The flag is set and the member emptied before the call, so a callback that leads back
        // here cannot run twice. Destruction is asked for afterwards, so the callback can still
        // use the pop-up.
        std::function<void()> callback = std::move(m_closedcallback);
        m_closedcallback = nullptr;
        callback();
    }
    Engine::GameObject::Destroy(&GetGameObject());
}

void PopUpBase::OnClosedPopUpPressed()
{
    ZRAnalytics::Analytics::PlayerPopupSchema* schema = GetSchema();
    // The close type must be set before Close(), which ends the event; one set earlier is kept.
    if (schema != nullptr && !schema->HasSetCloseType()) {
        schema->SetCloseType("Close");
    }
    Close(true);
}

std::string PopUpBase::PopupTypeName() const
{
    // The pop-up type is the concrete class's name with its namespace, joined by dots.
    std::string name = Utils::FullTypeName(typeid(*this));
    // ZRCore::UI::PopUpInfo becomes ZRCore.UI.PopUpInfo.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

void PopUpBase::CreateSchema()
{
    ZRCore::AnalyticsAccess* analytics = Umbrella::Analytics();
    // A negative key means no event yet; once there is one, further calls add nothing.
    if (m_analyticSchemaKey >= 0 || analytics == nullptr) {
        return;
    }
    m_analyticSchemaKey =
        analytics->AddEventWithKey(std::make_unique<ZRAnalytics::Analytics::PlayerPopupSchema>(PopupTypeName()));
}

ZRAnalytics::Analytics::PlayerPopupSchema* PopUpBase::GetSchema()
{
    ZRCore::AnalyticsAccess* analytics = Umbrella::Analytics();
    if (m_analyticSchemaKey < 0 || analytics == nullptr) {
        return nullptr;
    }
    auto& schema = analytics->GetOrJoinEventWithKey<ZRAnalytics::Analytics::PlayerPopupSchema>(m_analyticSchemaKey);
    schema.SetPopupType(PopupTypeName());
    return &schema;
}

void PopUpBase::OnDestroy()
{
    if (m_closing && !m_finished) {
        // Destroyed while its outro played: the callback is still owed.
        m_finished = true;
        if (m_closedcallback) {
            m_closedcallback();
        }
    }
    if (!m_counted) {
        return; // never initialised: it was never counted
    }
    m_counted = false;
    // This event goes out while the pop-up is still in the count; the one after it carries the
    // lowered total.
    CoreEvents::SendPopupClosedEvent(this);
    --s_popupsActive;
    UIEvents::SendPopUpClosedEvent(s_popupsActive);
}

void PopUpBase::HandleBackPressed()
{
    // A closing pop-up stays counted until it is destroyed, so with one in its outro and another
    // open, neither answers the press.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) {
        Close(true);
    }
}

} // namespace ZRCore::UI
