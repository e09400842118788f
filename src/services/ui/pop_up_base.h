#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

#include <functional>
#include <memory>
#include <string>

namespace ZRAnalytics::Analytics {
class PlayerPopupSchema;
}

namespace ZRCore::UI {

class UIAnimator;

/// The base of every pop-up: made as a copy of a template under the shared canvas, counted while open, closed with
/// an optional sound and its "Outro" state, then its close callback and its destruction. The Back key closes it when
/// it is the only pop-up open and it allows that.
class PopUpBase : public Engine::Component {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";
    /// Where `ShowPopup` finds a template given by path.
    static constexpr const char* TEMPLATE_FOLDER = "Templates/";

    template <class T>
    static T* ShowPopup(const std::shared_ptr<const Engine::Template>& popUpTemplate, std::function<void()> closed)
    {
        Engine::GameObject* copy = Instantiate(popUpTemplate);
        return copy != nullptr ? InitialisePopup<T>(*copy, std::move(closed)) : nullptr;
    }
    /// `path` lies under the packaged templates, for example "PopUps/PopUp-Settings".
    template <class T>
    static T* ShowPopup(const std::string& path, std::function<void()> closed)
    {
        return ShowPopup<T>(LoadTemplate(path), std::move(closed));
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }
    /// Moves `object`, just made under a canvas, beneath the pop-ups open there and not closing: a screen pushed after
    /// a pop-up opened must not be drawn over it, nor take its presses.
    static void PlaceBelowOpenPopups(Engine::GameObject& object);

    /// Closes once: later calls do nothing. The callback always runs, also when the outro cannot play.
    void Close(bool playAudio);
    /// The close button's handler.
    void OnClosedPopUpPressed();
    virtual bool AllowHardBackButtonPress() { return true; }
    bool IsClosing() const { return m_closing; }

protected:
    static void DescribeBase(Engine::Schema<PopUpBase>&) {}
    void OnDestroy() override;
    /// Opens the pop-up's analytics event once; nothing without an analytics section.
    void CreateSchema();
    /// The pop-up's open analytics event, its type set to this pop-up's class; none without one.
    ZRAnalytics::Analytics::PlayerPopupSchema* GetSchema();
    /// The button sound of the pop-up family, through the audio section.
    static void PlayButtonSound(const std::string& clip);

private:
    std::string PopupTypeName() const;
    static Engine::GameObject* Instantiate(const std::shared_ptr<const Engine::Template>& popUpTemplate);
    static std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path);
    /// Parents the copy under the shared canvas; false (the copy destroyed) without one.
    static bool PlaceUnderCanvas(Engine::GameObject& copy);

    template <class T>
    static T* InitialisePopup(Engine::GameObject& copy, std::function<void()> closed)
    {
        if (!PlaceUnderCanvas(copy)) {
            return nullptr;
        }
        T* popUp = copy.GetComponent<T>();
        if (popUp == nullptr) {
            return nullptr;
        }
        popUp->Announce();
        popUp->InitialiseBase(std::move(closed));
        return popUp;
    }
    void Announce();
    void InitialiseBase(std::function<void()> closed);
    void HandleBackPressed();
    void Finish();

    static inline int s_popupsActive = 0;
    // The pop-ups of this world.
    static inline const Engine::WorldReset s_reset{[] { s_popupsActive = 0; }};
    std::function<void()> m_closedcallback;
    Engine::Ref<UIAnimator> m_uiAnimator;
    int m_analyticSchemaKey = -1;
    bool m_counted = false;
    bool m_closing = false;
    bool m_finished = false;
};

} // namespace ZRCore::UI
