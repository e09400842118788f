#pragma once

#include <string>

namespace ZRLocalisation::Localisation {
class TextManager;
}

namespace ZRCore {

/// The facade's localisation section: the player's texts by dotted key, in the current language. Made at the end of
/// the first start-up phase, always with its text manager.
class LocalisationAccess final {
public:
    explicit LocalisationAccess(ZRLocalisation::Localisation::TextManager& textManager) : m_textManager(textManager) {}

    /// The text of the key; a missing key gives the text manager's not-found marker.
    std::string GetLocalisedString(const std::string& key);
    void SetCurrentLanguage(const std::string& language);
    std::string GetCurrentLanguage();

private:
    ZRLocalisation::Localisation::TextManager& m_textManager;
};

} // namespace ZRCore
