#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace ZRGameplay {

/// One button for all sound: shows `m_on` while music plays and `m_off` otherwise, and a press turns music and sound
/// effects together to the opposite of the music setting.
class SoundToggleWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SoundToggleWidget>& schema);

    void Configure(Engine::GameObject* on, Engine::GameObject* off);
    void OnMusicTooglePressed();

private:
    void OnStart() override { Refresh(); }
    void Refresh();

    Engine::Ref<Engine::GameObject> m_on;
    Engine::Ref<Engine::GameObject> m_off;
};

} // namespace ZRGameplay
