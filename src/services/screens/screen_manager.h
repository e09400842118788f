#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
}

namespace ZRCore::UI {
class UIAnimator;
}

namespace ZRUserInterface {

/// A screen's intro and outro: animator state names and their timing in seconds of game time.
struct ScreenTransitionData {
    bool hasIntro = false;
    std::string introAnimation;
    float waitBeforeIntroTime = 0;
    bool hasOutro = false;
    std::string outroAnimation;
    float stayAliveAfterOutroTime = 0;
};

class Screen;

/// The transitions of a screen: a generic one, and specific ones towards screens of a named type.
class ScreenTransitions final : public Engine::Component {
public:
    struct SpecificTransition {
        std::string screenTypeString;
        ScreenTransitionData transition;
    };
    static void Describe(Engine::Schema<ScreenTransitions>& schema);
    const ScreenTransitionData* GetTransitionTo(const Screen* other) const;
    void SetGeneric(ScreenTransitionData transition) { m_genericTransition = std::move(transition); }
    void AddSpecific(SpecificTransition transition) { m_specificTransitions.push_back(std::move(transition)); }

private:
    ScreenTransitionData m_genericTransition;
    std::vector<SpecificTransition> m_specificTransitions;
};

/// The base of full-screen interface screens, made by the screen stack from a template.
class Screen : public Engine::Component {
public:
    static void Describe(Engine::Schema<Screen>&) {}
    virtual void PreLoad() {}
    virtual void Load(Screen* previous, std::function<void(Screen*)> onLoad);
    void Unload(Screen* next, std::function<void(Screen*)> onUnload);
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
    /// The registered type's name, by which specific transitions find it.
    std::string GetTypeName() const;

private:
    const ScreenTransitionData* GetTransition(const Screen* other) const;
    static Engine::Task IntroLater(Engine::Ref<Screen> self, float seconds);
    static Engine::Task OutroDone(Engine::Ref<Screen> self, float seconds);
    void PlayIntro();
    void FinishOutro();

    std::function<void(Screen*)> m_onIntroDone;
    std::function<void(Screen*)> m_onOutroDone;
    const ScreenTransitionData* m_currentTransitionAnims = nullptr;
    bool m_isUnloading = false;
};

/// The stack of full-screen screens under one root canvas.
class ScreenManager final : public ZRCore::Utils::MonoSingleton<ScreenManager> {
public:
    void SetRootCanvas(Engine::Canvas* canvas);
    Engine::Canvas* GetCanvas() const;
    /// The root canvas's reference resolution, and the size of its rectangle; zero without a canvas.
    Engine::Vec2 GetCanvasRefResolution() const;
    Engine::Vec2 GetCanvasResolution() const;
    /// The packaged screen template at `path` (under the packaged templates); none when there is no such template.
    std::shared_ptr<const Engine::Template> GetScreenModel(const std::string& path) const { return Model(path); }
    const std::vector<Engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    Screen* GetCurrentScreen() const;
    /// `path` lies under the packaged templates.
    Screen* PushScreen(const std::string& path, bool pushBehind, bool disablePreviousScreen);
    Screen* ReplaceScreen(const std::string& path, bool pushBehind);
    Screen* ReplaceAllScreens(const std::string& path) { return ReplaceScreenAtStackLevel(path, 0); }
    Screen* ReplaceScreenAtStackLevel(const std::string& path, int stackLevel);
    Screen* PopScreen();

private:
    void Init() override {}
    std::shared_ptr<const Engine::Template> Model(const std::string& path) const;
    bool IsStacked(const Engine::Template& model) const;
    /// A new, inactive copy of the screen at `path`; none when it cannot be made or, with `unlessStacked`, when one
    /// of it is already on the stack.
    Screen* Instantiate(const std::string& path, bool unlessStacked);
    void Swap(Screen* previous, Screen* next, bool disablePrevious);

    Engine::Ref<Engine::Canvas> m_canvas;
    std::vector<Engine::Ref<Screen>> m_screenStack;
    std::vector<Engine::Ref<Screen>> m_screensToDestory;
};

} // namespace ZRUserInterface

namespace Engine {

/// {"hasIntro", "introAnimation", "waitBeforeIntroTime", "hasOutro", "outroAnimation", "stayAliveAfterOutroTime"}.
template <>
struct FieldReader<ZRUserInterface::ScreenTransitionData> {
    static void Read(const Json& json, ZRUserInterface::ScreenTransitionData& value, LoadContext& context);
};

/// {"screenTypeString", "transition"}.
template <>
struct FieldReader<ZRUserInterface::ScreenTransitions::SpecificTransition> {
    static void Read(const Json& json, ZRUserInterface::ScreenTransitions::SpecificTransition& value,
                     LoadContext& context);
};

} // namespace Engine
