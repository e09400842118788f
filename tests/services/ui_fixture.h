/*
 * Gives pop-up tests a boot scene: the constructor registers the component types, SetUp builds the
 * boot object from JSON and hands its interface component to m_coreUI, and CoreServices refers to
 * that member until TearDown resets it.
 */
#pragma once

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/ui.h"
#include "services/core_services.h"
#include "services/register_types.h"
#include "services/services_fixture.h"
#include "services/ui/core_ui.h"

#include <nlohmann/json.hpp>

namespace Testing {

/// The services' fixture with the interface's types, a boot object with the core pop-up templates and a canvas.
class UiTest : public ServicesTest {
protected:
    UiTest()
    {
        // The boot JSON names its components by string, so their types have to be registered
        // before SetUp builds it.
        Engine::RegisterUiTypes();
        Engine::Audio::RegisterTypes();
        Engine::RegisterAnimationTypes();
        ZRCore::RegisterServiceTypes();
    }

    void SetUp() override
    {
        const char* text = R"({"name": "Boot", "components": [
            {"type": "CoreUIInterface", "m_prefabInfoPopUp": "Templates/PopUps/PopUp-Info",
             "m_prefabForceConnectionPopUp": "Templates/PopUps/PopUp-ForceConnection", "m_canvas": "Canvas"}],
          "children": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
        m_boot = Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(Engine::Json::parse(text), "Boot"), nullptr,
                                              &Engine::Scenes::GetActive());
        m_coreUI.Initialise(m_boot->GetComponent<ZRCore::UI::CoreUIInterface>());
        // CoreServices is given the address of a fixture member, so TearDown has to reset it
        // before the fixture is destroyed.
        ZRCore::CoreServices::Initialise({.coreUI = &m_coreUI});
    }
    void TearDown() override { ZRCore::CoreServices::Reset(); }

    Engine::GameObject* m_boot = nullptr;
    ZRCore::UI::CoreUI m_coreUI;
};

} // namespace Testing
