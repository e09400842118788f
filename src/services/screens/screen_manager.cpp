/*
 * Keeps a stack of screens and runs the change from one to another, with optional intro and outro
 * animations. Push, replace and pop first alter the stack and mark the leaving screens, then hand
 * over to Swap. Swap activates and loads the incoming screen before it unloads the marked ones,
 * which are destroyed when their outro is done. Each screen picks its animation from the
 * ScreenTransitions component beside it, according to the screen on the other side of the change.
 * The readers at the end fill these transitions from JSON.
 */
#include "services/screens/screen_manager.h"

#include "core/logging/debugger.h"
#include "engine/assets/assets.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/canvas.h"

#include <nlohmann/json.hpp>

#include "services/ui/pop_up_base.h"
#include "services/ui/ui_animator.h"

#include <algorithm>

namespace ZRUserInterface {

using ZRCore::Debugging::Debugger;

void ScreenTransitions::Describe(Engine::Schema<ScreenTransitions>& schema)
{
    schema.Field("m_genericTransition", &ScreenTransitions::m_genericTransition)
        .Field("m_specificTransitions", &ScreenTransitions::m_specificTransitions);
}

// The first entry whose type name matches wins; with no match, or no other screen, the generic
// transition applies. The result is never null and points into this component, so it is valid only
// while the component lives.
const ScreenTransitionData* ScreenTransitions::GetTransitionTo(const Screen* other) const
{
    if (other != nullptr) {
        const std::string type = other->GetTypeName();
        for (const SpecificTransition& specific : m_specificTransitions) {
            if (specific.screenTypeString == type) {
                return &specific.transition;
            }
        }
    }
    return &m_genericTransition;
}

// Starts the intro, at once or after its delay, and reports through onLoad when it is done.
// Without an animator, a transition or an intro, the callback runs immediately.
void Screen::Load(Screen* previous, std::function<void(Screen*)> onLoad)
{
    // A screen can be loaded again when it returns to the top of the stack, so the state of an
    // earlier unload is cleared.
    m_isUnloading = false;
    m_currentTransitionAnims = GetTransition(previous);
    m_onIntroDone = std::move(onLoad);
    const bool animated = GetComponent<ZRCore::UI::UIAnimator>() != nullptr;
    if (animated && m_currentTransitionAnims != nullptr && m_currentTransitionAnims->hasIntro) {
        if (m_currentTransitionAnims->waitBeforeIntroTime > 0) {
            StartTask(IntroLater(Engine::Ref<Screen>(this), m_currentTransitionAnims->waitBeforeIntroTime));
        } else {
            PlayIntro();
        }
    } else if (m_onIntroDone) {
        m_onIntroDone(this);
    }
}

// Static with a reference to the screen, because the screen may be destroyed during the wait.
Engine::Task Screen::IntroLater(Engine::Ref<Screen> self, float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    if (self) {
        self->PlayIntro();
    }
}

void Screen::PlayIntro()
{
    // An unload may have begun during the delay. By then m_currentTransitionAnims holds the
    // outgoing transition, so playing an intro from it would be wrong.
    if (m_isUnloading || m_currentTransitionAnims == nullptr) {
        return;
    }
    Engine::Ref<Screen> self(this);
    // Load has already made sure that the animator exists. The callback tests the reference, as
    // the screen may be gone when the animation ends.
    GetComponent<ZRCore::UI::UIAnimator>()->PlayAnimation(m_currentTransitionAnims->introAnimation, [self] {
        if (self && self->m_onIntroDone) {
            self->m_onIntroDone(self.Get());
        }
    });
}

// Plays the outro when it can and otherwise goes straight to FinishOutro, so a screen without a
// playable outro still reaches its callback.
void Screen::Unload(Screen* next, std::function<void(Screen*)> onUnload)
{
    m_isUnloading = true;
    m_currentTransitionAnims = GetTransition(next);
    m_onOutroDone = std::move(onUnload);
    auto* animator = GetComponent<ZRCore::UI::UIAnimator>();
    // The state is looked up before playing: a transition that names an animation the animator
    // lacks counts as having no outro.
    if (animator != nullptr && m_currentTransitionAnims != nullptr && m_currentTransitionAnims->hasOutro &&
        animator->HasAnimationStateWithName(m_currentTransitionAnims->outroAnimation) &&
        GetGameObject().IsActiveInHierarchy()) {
        Engine::Ref<Screen> self(this);
        animator->PlayAnimation(m_currentTransitionAnims->outroAnimation, [self] {
            if (self) {
                self->FinishOutro();
            }
        });
    } else {
        FinishOutro();
    }
}

// Calls the outro callback, after a further wait if the transition asks the screen to stay alive.
// A screen that is inactive by then skips the wait.
void Screen::FinishOutro()
{
    if (!m_onOutroDone) {
        return;
    }
    if (m_currentTransitionAnims != nullptr && m_currentTransitionAnims->stayAliveAfterOutroTime > 0) {
        if (GetGameObject().IsActiveInHierarchy()) {
            StartTask(OutroDone(Engine::Ref<Screen>(this), m_currentTransitionAnims->stayAliveAfterOutroTime));
            return;
        }
    }
    // Must remain the last step: the callback passed by Swap destroys this screen's object.
    m_onOutroDone(this);
}

Engine::Task Screen::OutroDone(Engine::Ref<Screen> self, float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    if (self && self->m_onOutroDone) {
        self->m_onOutroDone(self.Get());
    }
}

void Screen::OnBackPressed()
{
    if (ScreenManager* manager = ScreenManager::Instance()) {
        manager->PopScreen();
    }
}

// A click on the backdrop counts as the back button and pops the screen on top of the stack, which
// need not be this one.
void Screen::OnBlackClicked()
{
    OnBackPressed();
}

std::string Screen::GetTypeName() const
{
    return GetTypeInfo() != nullptr ? GetTypeInfo()->name : "";
}

// Null when the object has no ScreenTransitions; Load and Unload then work without animation.
const ScreenTransitionData* Screen::GetTransition(const Screen* other) const
{
    const auto* transitions = GetComponent<ScreenTransitions>();
    return transitions != nullptr ? transitions->GetTransitionTo(other) : nullptr;
}

// Used as the parent for screens created from now on; existing screens are not moved.
void ScreenManager::SetRootCanvas(Engine::Canvas* canvas)
{
    m_canvas = canvas;
}

Engine::Canvas* ScreenManager::GetCanvas() const
{
    return m_canvas.Get();
}

Engine::Vec2 ScreenManager::GetCanvasRefResolution() const
{
    return m_canvas ? m_canvas->GetReferenceResolution() : Engine::Vec2();
}

Engine::Vec2 ScreenManager::GetCanvasResolution() const
{
    return m_canvas ? m_canvas->GetSize() : Engine::Vec2();
}

// The top of the stack is the back of the vector. The result is null for an empty stack, and also
// when the top screen has been destroyed elsewhere.
Screen* ScreenManager::GetCurrentScreen() const
{
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

// Turns a load failure into a logged error and null, so an unknown path makes the push or replace
// return null with the stack unchanged.
std::shared_ptr<const Engine::Template> ScreenManager::Model(const std::string& path) const
{
    try {
        return Engine::Assets::Load<Engine::Template>("Templates/" + path);
    } catch (const std::exception& error) {
        Debugger::Error("ScreenManager: no screen at " + path + ": " + error.what());
        return nullptr;
    }
}

bool ScreenManager::IsStacked(const Engine::Template& model) const
{
    const std::string name = model.GetJson().value("name", "");
    for (const Engine::Ref<Screen>& screen : m_screenStack) {
        // Copies keep the template's name; a "(Clone)" suffix is tolerated for screens made elsewhere.
        std::string stacked = screen ? screen->GetGameObject().GetName() : "";
        if (const std::size_t clone = stacked.find("(Clone)"); clone != std::string::npos) {
            // 7 is the length of "(Clone)".
            stacked.erase(clone, 7);
        }
        if (screen && stacked == name) {
            return true;
        }
    }
    return false;
}

// Creates the screen's object but does not put it on the stack. Null means that the template could
// not be loaded, is already stacked when that is refused, or has no Screen component.
Screen* ScreenManager::Instantiate(const std::string& path, bool unlessStacked)
{
    const std::shared_ptr<const Engine::Template> model = Model(path);
    if (!model || (unlessStacked && IsStacked(*model))) {
        return nullptr;
    }
    Engine::GameObject* parent = m_canvas ? &m_canvas->GetGameObject() : nullptr;
    Engine::GameObject* copy = model->Instantiate(parent);
    Screen* screen = copy->GetComponent<Screen>();
    // The copy already exists at this point and has to be destroyed, or it would stay under the
    // canvas without an owner.
    if (screen == nullptr) {
        Engine::GameObject::Destroy(copy);
        return nullptr;
    }
    // Stays inactive until Swap has called PreLoad on it.
    copy->SetActive(false);
    // Pop-ups stand above every screen, also above one pushed after they opened.
    ZRCore::UI::PopUpBase::PlaceBelowOpenPopups(*copy);
    return screen;
}

// Puts a new screen on top and keeps the previous one in the stack, active or switched off as
// asked. Returns null and changes nothing if a screen of that name is already stacked.
Screen* ScreenManager::PushScreen(const std::string& path, bool pushBehind, bool disablePreviousScreen)
{
    Screen* screen = Instantiate(path, true);
    if (screen == nullptr) {
        return nullptr;
    }
    // Read before the new screen is added, since afterwards the current screen would be the new
    // one.
    Screen* previous = GetCurrentScreen();
    m_screenStack.emplace_back(screen);
    if (pushBehind && previous != nullptr) {
        // Taking over the previous screen's sibling index places the new one behind it, although
        // it is on top of the stack.
        screen->GetGameObject().SetSiblingIndex(previous->GetGameObject().GetSiblingIndex());
    }
    Swap(previous, screen, disablePreviousScreen);
    return screen;
}

// Swaps the top screen for a new one; on an empty stack it acts as a push. The duplicate check
// runs before the old screen is popped, so a screen cannot be replaced by another copy of itself.
Screen* ScreenManager::ReplaceScreen(const std::string& path, bool pushBehind)
{
    Screen* screen = Instantiate(path, true);
    if (screen == nullptr) {
        return nullptr;
    }
    Screen* popped = GetCurrentScreen();
    if (popped != nullptr) {
        m_screenStack.pop_back();
        m_screensToDestory.emplace_back(popped);
        if (pushBehind) {
            screen->GetGameObject().SetSiblingIndex(popped->GetGameObject().GetSiblingIndex());
        }
    }
    m_screenStack.emplace_back(screen);
    Swap(popped, screen, false);
    return screen;
}

// Cuts the stack down to stackLevel entries and puts the new screen on top. With A, B, C and level
// 1, C and B are marked and A, new remains. Level 0 or below clears the stack, and a level at or
// above its size removes nothing. Duplicates are allowed here.
Screen* ScreenManager::ReplaceScreenAtStackLevel(const std::string& path, int stackLevel)
{
    Screen* screen = Instantiate(path, false);
    if (screen == nullptr) {
        return nullptr;
    }
    Screen* previous = GetCurrentScreen();
    while (static_cast<int>(m_screenStack.size()) > std::max(0, stackLevel)) {
        m_screensToDestory.push_back(m_screenStack.back());
        m_screenStack.pop_back();
    }
    m_screenStack.emplace_back(screen);
    Swap(previous, screen, false);
    return screen;
}

// The last screen can be popped too; the stack is then empty and the result is null.
Screen* ScreenManager::PopScreen()
{
    if (m_screenStack.empty()) {
        return nullptr;
    }
    Screen* popped = GetCurrentScreen();
    m_screenStack.pop_back();
    m_screensToDestory.emplace_back(popped);
    Screen* top = GetCurrentScreen();
    Swap(popped, top, false);
    return top;
}

// Common last step of the stack operations. It expects the stack to be already changed and the
// leaving screens to be in m_screensToDestory; next is null when nothing is left to show.
void ScreenManager::Swap(Screen* previous, Screen* next, bool disablePrevious)
{
    if (next != nullptr) {
        next->PreLoad();
        // Activated before Load, so that the intro and its delay task start on an active object.
        next->GetGameObject().SetActive(true);
        next->Load(previous, {});
    }
    const bool previousLeaves =
        std::any_of(m_screensToDestory.begin(), m_screensToDestory.end(),
                    [previous](const Engine::Ref<Screen>& marked) { return marked.Get() == previous; });
    // A leaving screen keeps its active state, because switching it off here would cost it its
    // outro. This also means disablePrevious has no effect on a marked screen.
    if (previous != nullptr && !previousLeaves) {
        previous->GetGameObject().SetActive(!disablePrevious);
    }
    std::vector<Engine::Ref<Screen>> marked;
    // The list is emptied before the first Unload, which may call its callback at once; a stack
    // change started from there begins with a clean list and does not unload the same screens
    // twice.
    marked.swap(m_screensToDestory);
    for (const Engine::Ref<Screen>& screen : marked) {
        // A marked screen may have been destroyed elsewhere in the meantime.
        if (!screen) {
            continue;
        }
        // A covered screen that was switched off cannot play its outro: it still goes.
        screen->Unload(next, [](Screen* leaving) {
            Debugger::Log("destroy " + leaving->GetGameObject().GetName(),
                          ZRCore::Debugging::SharedSystems::Systems::GAME_CORE);
            Engine::GameObject::Destroy(&leaving->GetGameObject());
        });
    }
}

} // namespace ZRUserInterface

namespace Engine {

void FieldReader<ZRUserInterface::ScreenTransitionData>::Read(const Json& json,
                                                              ZRUserInterface::ScreenTransitionData& value,
                                                              LoadContext& context)
{
    if (!json.is_object()) {
        context.Fail("a screen transition is an object");
    }
    // Missing keys take these defaults, so an empty object describes a change with no intro, no
    // outro and no waiting.
    value.hasIntro = json.value("hasIntro", false);
    value.introAnimation = json.value("introAnimation", "");
    value.waitBeforeIntroTime = json.value("waitBeforeIntroTime", 0.0f);
    value.hasOutro = json.value("hasOutro", false);
    value.outroAnimation = json.value("outroAnimation", "");
    value.stayAliveAfterOutroTime = json.value("stayAliveAfterOutroTime", 0.0f);
}

// The transition key is required, while a missing type name reads as empty. The nested object goes
// through the reader above, so both kinds of transition share the same keys and defaults.
void FieldReader<ZRUserInterface::ScreenTransitions::SpecificTransition>::Read(
    const Json& json, ZRUserInterface::ScreenTransitions::SpecificTransition& value, LoadContext& context)
{
    if (!json.is_object() || !json.contains("transition")) {
        context.Fail("a specific transition is {\"screenTypeString\", \"transition\"}");
    }
    value.screenTypeString = json.value("screenTypeString", "");
    FieldReader<ZRUserInterface::ScreenTransitionData>::Read(json["transition"], value.transition, context);
}

} // namespace Engine
