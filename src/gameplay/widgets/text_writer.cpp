/*
 * Shows a message step by step through a coroutine. SetText stops any earlier run, clears the
 * text, stores the message and starts Type, which appends one step, waits m_letterPause and
 * repeats until the message is used up. NextStepEnd decides how much each step takes.
 * FinishMessage stops the run and shows the stored message whole, so the completion callback,
 * which sits at the end of Type, is not reached.
 */
#include "gameplay/widgets/text_writer.h"

#include "core/facade/audio_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "services/audio/audio_manager.h"

namespace ZRGameplay {
namespace {

// Reads the length of a UTF-8 sequence from its first byte: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives
// 3 and 0xF0 gives 4. A stray continuation byte (0x80 to 0xBF) counts as 1, so typing still moves
// forward.
std::size_t CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

} // namespace

std::size_t TextWriter::NextStepEnd(const std::string& message, std::size_t position, bool richText)
{
    if (position >= message.size()) {
        return message.size();
    }
    // A one-letter tag "<b>" whose closing "</b>" follows later: the span goes in whole. Every look ahead stays
    // inside the message.
    if (richText && message[position] == '<' && position + 2 < message.size() && message[position + 2] == '>') {
        // With "a<b>hi</b>" and position 1, the closing tag is searched from 4 and found at 6, so
        // the step ends at 10. Without a closing tag the '<' is typed as a plain character.
        const std::string closing = std::string("</") + message[position + 1] + ">";
        const std::size_t close = message.find(closing, position + 3);
        if (close != std::string::npos) {
            return close + closing.size();
        }
    }
    // The cap keeps a sequence cut off at the end of the message from reaching past it.
    return std::min(position + CharacterLength(static_cast<unsigned char>(message[position])), message.size());
}

void TextWriter::OnCreate()
{
    // A text already set is kept; the one on the same object is the fallback.
    if (!m_textComp) {
        m_textComp = Engine::Ref<Engine::Text>(GetGameObject().GetComponent<Engine::Text>());
    }
    ClearMessage();
}

void TextWriter::SetTextComponent(Engine::Text* text)
{
    m_textComp = Engine::Ref<Engine::Text>(text);
}

Engine::Text* TextWriter::TextComponent() const
{
    return m_textComp.Get();
}

void TextWriter::SetText(std::string text, std::function<void()> callback)
{
    // Type appends to what the text shows and reads m_message as it goes, so the old run must stop
    // before either changes, and the message must be stored before the new run starts.
    m_typing.Stop();
    ClearMessage();
    m_message = std::move(text);
    m_typing = StartTask(Type(std::move(callback)));
}

void TextWriter::FinishMessage()
{
    m_typing.Stop();
    if (Engine::Text* text = TextComponent()) {
        text->SetText(m_message);
    }
}

void TextWriter::ClearMessage()
{
    // Empties the shown text but leaves m_message alone, so FinishMessage can still show it
    // afterwards.
    if (Engine::Text* text = TextComponent()) {
        text->SetText("");
    }
}

Engine::Task TextWriter::Type(std::function<void()> callback)
{
    std::size_t position = 0;
    while (position < m_message.size()) {
        // Looked up anew in each step, since the text may go away during a wait. Without one the
        // position still advances and the callback is still reached.
        Engine::Text* text = TextComponent();
        const std::size_t end = NextStepEnd(m_message, position, m_richText);
        if (text != nullptr) {
            text->SetText(text->GetText() + m_message.substr(position, end - position));
        }
        position = end;
        if (m_sound) {
            if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
                audio->PlaySFX(audio->AudioSoundList().Get("Talk"), 0, true, false, {},
                               ZRAudio::AudioManager::CHANNEL_SFX, 1);
            }
        }
        m_sound = !m_sound; // the voice sounds on every other step
        co_await Engine::WaitSeconds(m_letterPause);
    }
    // An empty message skips the loop and comes here without any wait.
    if (callback) {
        callback();
    }
}

} // namespace ZRGameplay

namespace ZRGameplay {

void TextWriter::Describe(Engine::Schema<TextWriter>& schema)
{
    schema.Field("m_letterPause", &TextWriter::m_letterPause)
        .Field("m_textComp", &TextWriter::m_textComp)
        .Field("m_sound", &TextWriter::m_sound);
}

} // namespace ZRGameplay
