/*
 * Sets the camera's viewport once, when the component starts, from the screen size at that moment.
 */
#include "gameplay/widgets/camera_auto_fit.h"

#include "engine/graphics/camera_component.h"
#include "engine/input/screen.h"
#include "gameplay/widgets/simple_palette_manager.h"

namespace ZRGameplay {

void CameraAutoFit::OnStart()
{
    Engine::CameraComponent* camera = GetComponent<Engine::CameraComponent>();
    const int width = Engine::Screen::GetWidth();
    const int height = Engine::Screen::GetHeight();
    // AutoFitViewport divides by the height, so a screen without a size leaves the viewport as it
    // was.
    if (camera == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::vector<float> fit = CameraUtils::AutoFitViewport(static_cast<float>(width), static_cast<float>(height));
    camera->SetViewport({fit[0], fit[1], fit[2], fit[3]});
}

} // namespace ZRGameplay
