/*
 * Builds and takes down the surroundings that the cross-promotion tests share. SetUp makes the
 * window and renderer, then starts the client and hands its plugin to the save data. The manager
 * and display come only with StartPromotion, so a test may instead bring its own component and
 * leave both null. TearDown goes the other way: umbrella, scene objects, display and manager,
 * client, and the renderer's installation last.
 */
#pragma once

// Cross-promotion against the real stand-in back end, with save data, the core's task runner and an offscreen
// window, so that the views can play the baked trailers into textures.

#include "core/events/events_queue.h"
#include "core/facade/cross_promotion_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_data_manager.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "monetisation/crosspromo/cross_promotion_display.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"
#include "server/client_fixture.h"

#include <cstdlib>
#include <memory>

namespace Testing {

class PromotionFixture : public ClientFixture {
protected:
    using Manager = ZRCrossPromotion::CrossPromotion::CrossPromotionManager;
    using Display = ZRCrossPromotion::CrossPromotion::CrossPromotionDisplay;
    using Location = ZRCrossPromotion::CrossPromotion::CrossPromotionLocation;

    // StartPromotion waits for exactly these two addresses, so they must match the ones in the
    // served catalogue, or the wait runs out.
    static constexpr const char* PAPER_HARBOUR = "https://cdn.quillo.example/promo/paper_harbour.mp4";
    static constexpr const char* TINY_LIGHTHOUSE = "https://cdn.quillo.example/promo/tiny_lighthouse.mp4";

    void SetUp() override
    {
        // SDL reads this variable when its video part starts, so it is set before the window is
        // made; the 1 replaces a value already present.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_window = std::make_unique<Engine::Window>(
            Engine::WindowOptions{.size = {200, 200}, .offscreen = true, .samples = 0});
        m_renderer = std::make_unique<Engine::Renderer>(m_window->DrawableSize());
        Engine::Graphics::Install(*m_renderer);
        Engine::RegisterUiTypes();
        ClientFixture::SetUp();
        m_start = StartClient();
        // The save data is given the plugin only once the login has brought a player.
        ASSERT_TRUE(RunUntil([this] { return m_start.plugin->HasPlayer(); }));
        m_saveData.Initialise(nullptr, {m_start.plugin});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
    }

    void TearDown() override
    {
        // The umbrella was given references to the manager and display, so it is closed while both
        // still exist. Tests that never started the promotion have nothing to close.
        if (m_manager) {
            ZRCore::Umbrella::CloseCrossPromotionUmbrella(*m_manager);
        }
        for (Engine::Scene* scene : {&Engine::Scenes::GetActive(), &Engine::Scenes::GetPersistent()}) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                // The client's object is left for ClientFixture::TearDown, which runs further
                // down.
                if (root != m_start.object.Get()) {
                    Engine::GameObject::DestroyImmediate(root);
                }
            }
        }
        // The display was initialised with a plain pointer to the manager, so it goes first.
        m_display.reset();
        m_manager.reset();
        ClientFixture::TearDown();
        Engine::Graphics::Uninstall();
    }

    /// Starts the rules as the scene's component does, without templates, and waits for both videos on disk.
    void StartPromotion(bool waitForVideos = true)
    {
        m_manager = std::make_unique<Manager>();
        m_manager->Initialise();
        m_display = std::make_unique<Display>();
        m_display->Initialise(nullptr, m_manager.get());
        ZRCore::Umbrella::InitialiseCrossPromotionUmbrella(*m_manager, *m_display);
        // The catalogue arrives over several frames, and until then Ambient returns null.
        ASSERT_TRUE(RunUntil([this] { return Ambient() != nullptr; }));
        if (waitForVideos) {
            Ambient()->CacheNext(); // as a view does when it starts the first ad
            ASSERT_TRUE(RunUntil([this] {
                return m_manager->GetCache().IsVideoCached(PAPER_HARBOUR, false) &&
                       m_manager->GetCache().IsVideoCached(TINY_LIGHTHOUSE, false);
            }));
        }
    }

    Location* Ambient() const { return m_manager ? m_manager->GetLocationSettings("Ambient") : nullptr; }

    // Declared before the renderer so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<Engine::Window> m_window;
    std::unique_ptr<Engine::Renderer> m_renderer;
    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
    std::unique_ptr<Manager> m_manager;
    std::unique_ptr<Display> m_display;
};

} // namespace Testing
