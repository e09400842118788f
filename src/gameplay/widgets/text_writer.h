#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
}

namespace ZRGameplay {

/// Types a message into a text one character at a time, showing a one-letter tagged span (bold, italic) whole.
class TextWriter final : public Engine::Component {
public:
    static void Describe(Engine::Schema<TextWriter>& schema);
    static constexpr float DEFAULT_LETTER_PAUSE = 0.015F;

    /// Where the next step of typing ends, from `position` in `message`: one character (a whole UTF-8 sequence), or a
    /// whole "<b>word</b>" span when rich text is on. Never past the end.
    static std::size_t NextStepEnd(const std::string& message, std::size_t position, bool richText);

    void SetTextComponent(Engine::Text* text);
    void SetLetterPause(float seconds) { m_letterPause = seconds; }
    void SetSound(bool sound) { m_sound = sound; }
    /// Whether the text shows tags as styling; on by default, as texts are.
    void SetRichText(bool rich) { m_richText = rich; }
    void SetText(std::string text, std::function<void()> callback = {});
    void FinishMessage();
    void ClearMessage();
    bool IsTyping() const { return static_cast<bool>(m_typing); }

private:
    void OnCreate() override;
    Engine::Task Type(std::function<void()> callback);
    Engine::Text* TextComponent() const;

    float m_letterPause = DEFAULT_LETTER_PAUSE;
    std::string m_message;
    Engine::Ref<Engine::Text> m_textComp;
    bool m_sound = false;
    bool m_richText = true;
    Engine::TaskHandle m_typing;
};

} // namespace ZRGameplay
