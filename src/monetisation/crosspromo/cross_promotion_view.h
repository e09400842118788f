#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture;
class VideoPlayer;
} // namespace Engine

namespace ZRCore::UI {
class LoadingSpinnerWidget;
}

namespace ZRCrossPromotion::CrossPromotion {
class CrossPromotionLocation;
}

namespace ZRCrossPromotion::UI {

using Location = ::ZRCrossPromotion::CrossPromotion::CrossPromotionLocation;

/// Plays one location's promotions in turn: the cached video when there is one, otherwise the ad's backup picture,
/// with its loops, waits and fades. A press opens the promoted title's link. The hosts below put it on screen.
class CrossPromotion final : public Engine::Component {
public:
    /// An object shown exactly while the view shows (or exactly while it is hidden, when `show` is false).
    struct VisualDependency {
        bool show = true;
        Engine::Ref<Engine::GameObject> sceneObject;
    };
    using Action = std::function<void()>;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr const char* AUDIO_SFX_CONFIRM = "AUDIO_SFX_CONFIRM";

    static void Describe(Engine::Schema<CrossPromotion>& schema);

    /// Binds the view to a location of the cross-promotion section; it is looked up again by name at each use.
    void Initialize(const Location* location, std::vector<VisualDependency> dependencies);
    bool HasVideosToShow() const;
    void PlayAd(Action played, Action error, bool continuedPlay);
    void Mute(bool mute);
    void PressedAdd();
    std::string GetCurrentAdAnalyticName() const;
    void TryCacheNextVideo();
    /// Shows or hides the visual container (or, without one, the picture) and the dependencies.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    Engine::RawImage* GetImage() const { return m_image.Get(); }
    Engine::VideoPlayer* GetVideoPlayer() const { return m_videoPlayer.Get(); }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& location);
    Location* BoundLocation() const;

    void PlayAdInternal(bool replay);
    void LoadImage();
    void PlayNext();
    Engine::Task ShowImage();
    Engine::Task WaitAndPlayNext(std::int64_t milliseconds);
    Engine::Task PlayVideo(std::string path);
    void DestroyVideoPlayer();
    void SpinnerRequest(bool add);

    Engine::Ref<Engine::RawImage> m_image;
    Engine::Ref<Engine::GameObject> m_visualContainer;
    Engine::Ref<ZRCore::UI::LoadingSpinnerWidget> m_loadingSpinner;
    Engine::Ref<Engine::VideoPlayer> m_videoPlayer;
    std::int32_t m_currentLoopCounter = 0;
    std::string m_adLocation; ///< the bound location's name
    int m_instanceId = 0;
    bool m_continuedPlay = false;
    Action m_videoPlayedCallback;
    Action m_videoErrorCallback;
    std::shared_ptr<Engine::Texture> m_texture;
    bool m_imageLoading = false;
    bool m_spinnerRequested = false;
    bool m_visible = true;
    bool m_muted = false;
    std::vector<VisualDependency> m_visualDependencies;
    /// Bumped whenever a picture request is made, so an answer for an older one is dropped.
    std::shared_ptr<int> m_imageRequest = std::make_shared<int>(0);
    static inline int s_instances = 0;
};

} // namespace ZRCrossPromotion::UI
