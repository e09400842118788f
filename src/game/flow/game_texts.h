#pragma once

#include <string>
#include <string_view>

namespace Game {

/// The game's shown texts in the current language: the interface's own and the cases', by dotted key
/// ("DrawingWidget.NextButton", "J01.Clue1"). A key with no text gives "-KEY NOT FOUND-", as the table does.
namespace GameTexts {

std::string Get(std::string_view key);

} // namespace GameTexts
} // namespace Game
