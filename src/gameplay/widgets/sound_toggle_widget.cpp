/*
 * Switches music and sound effects together and shows the state by activating one of two objects.
 * Both Configure and a press end in Refresh, which reads the state back from the audio service, so
 * the widget holds no flag of its own.
 */
#include "gameplay/widgets/sound_toggle_widget.h"

#include "core/facade/audio_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "services/audio/audio_manager.h"

namespace ZRGameplay {

void SoundToggleWidget::Describe(Engine::Schema<SoundToggleWidget>& schema)
{
    schema.Field("m_on", &SoundToggleWidget::m_on)
        .Field("m_off", &SoundToggleWidget::m_off)
        .Handler("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
}

void SoundToggleWidget::Configure(Engine::GameObject* on, Engine::GameObject* off)
{
    m_on = Engine::Ref<Engine::GameObject>(on);
    m_off = Engine::Ref<Engine::GameObject>(off);
    Refresh();
}

void SoundToggleWidget::OnMusicTooglePressed()
{
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        // The music setting decides for both, so effects that differed from it fall into line
        // after one press.
        const bool on = !audio->GetMusicEnabled();
        audio->SetMusicEnabled(on);
        audio->SetSFXEnabled(on);
    }
    Refresh();
}

void SoundToggleWidget::Refresh()
{
    ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio();
    // Without an audio service the off object is shown.
    const bool on = audio != nullptr && audio->GetMusicEnabled();
    if (Engine::GameObject* object = m_on.Get()) {
        object->SetActive(on);
    }
    if (Engine::GameObject* object = m_off.Get()) {
        object->SetActive(!on);
    }
}

} // namespace ZRGameplay
