#pragma once

#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
class Text;
}

namespace ZRLocalisation::Localisation {

/// One parsed language file: texts by dotted key, and text arrays.
class LocalisedLanguage final {
public:
    struct Group;
    using Entry = std::variant<std::string, std::unique_ptr<Group>>;
    struct Group {
        std::map<std::string, Entry> members;
    };

    /// None when the text is not a JSON object with an integer "version".
    static std::unique_ptr<LocalisedLanguage> Parse(const std::string& text, std::string& error);

    /// Adds the other file's texts and arrays; this one's win where both have a text.
    void Merge(LocalisedLanguage&& other);
    const std::string* GetString(const std::string& key) const;
    bool ContainsTopLevel(const std::string& key) const { return m_strings.members.count(key) != 0; }
    const std::vector<std::string>* GetArray(const std::string& key) const;
    int GetVersion() const { return m_version; }
    const std::string& GetID() const { return m_id; }

private:
    Group m_strings;
    std::map<std::string, std::vector<std::string>> m_arrays;
    int m_version = 0;
    std::string m_id;
};

/// Loads the language files ("Configs/Localisation/Localisation_<id>") and picks the current language with a fallback
/// chain: the id, the part before its "_", then "en".
class LocalisationManager final {
public:
    static constexpr const char* FALLBACK_TEXT = "-KEY NOT FOUND-";
    static constexpr const char* DEFAULT_LANGUAGE_ID = "en";
    static constexpr const char* FILEFOLDER = "Configs/Localisation";
    static constexpr const char* BASEFILENAME = "Localisation_";
    static constexpr const char* FILEEXTENSION = ".txt";
    /// Files of the same language that come with the cast: their texts join the language's table.
    static constexpr const char* COMPANION_FILENAMES[] = {"Cases_"};

    std::string GetString(const std::string& key) const;
    bool ContainsKey(const std::string& key) const;
    int GetArrayCount(const std::string& key) const;
    std::vector<std::string> GetArray(const std::string& key) const;
    /// FALLBACK_TEXT for a missing array or an index outside it.
    std::string GetArrayEntry(const std::string& key, int index) const;
    std::string GetArrayRandomEntry(const std::string& key) const;
    bool ReadLanguageFile(const std::string& id);
    bool DoLanguageExist(const std::string& id) const { return m_languages.count(id) != 0; }
    void SetLanguage(const std::string& id);
    void SetCurrentLanguage(const std::string& id) { SetLanguage(id); }
    const std::string& GetLanguage() const { return m_currentLanguageID; }
    const std::string& GetCurrentLanguage() const { return m_currentLanguageID; }
    /// For the tools that make the language files: writes `text` to "Configs/Localisation/Localisation_<id>" under
    /// the working directory. False when it cannot be written.
    static bool SaveLanguageToFile(const std::string& text, const std::string& id);
    int GetCurrentVersion() const { return m_currentLanguage != nullptr ? m_currentLanguage->GetVersion() : 0; }

private:
    std::string m_currentLanguageID = DEFAULT_LANGUAGE_ID;
    std::map<std::string, std::unique_ptr<LocalisedLanguage>> m_languages;
    const LocalisedLanguage* m_currentLanguage = nullptr;
};

/// The front end of localisation: texts by key in the device's language.
class TextManager final {
public:
    /// Sets the language to the device's.
    void Initialise();
    std::string Get(const std::string& key) const { return m_localisationManager.GetString(key); }
    std::string Get(const std::string& key, int index) const { return m_localisationManager.GetArrayEntry(key, index); }
    std::string GetRandom(const std::string& arrayKey) const
    {
        return m_localisationManager.GetArrayRandomEntry(arrayKey);
    }
    int Count(const std::string& key) const { return m_localisationManager.GetArrayCount(key); }
    std::vector<std::string> GetAll(const std::string& key) const { return m_localisationManager.GetArray(key); }
    bool Contains(const std::string& key) const { return m_localisationManager.ContainsKey(key); }
    void SetCurrentLanguage(const std::string& id) { m_localisationManager.SetLanguage(id); }
    const std::string& GetCurrentLanguage() const { return m_localisationManager.GetLanguage(); }
    /// The text of the key, or the key's fallback text without a localisation section.
    static std::string Localise(const std::string& key);

private:
    LocalisationManager m_localisationManager;
};

/// Fills the object's text from a key when it is made and whenever the key changes.
class UITextLookup final : public Engine::Component {
public:
    /// Told after each text it writes.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnTextLocalised() = 0;
    };

    static void Describe(Engine::Schema<UITextLookup>& schema);
    void SetText(const std::string& key);
    void SetDelegate(IDelegate* del) { m_delegate = del; }

private:
    void OnCreate() override;
    void Lookup();

    std::string m_stringKey;
    std::optional<std::string> m_prevStringKey;
    IDelegate* m_delegate = nullptr;
};

namespace TextExtensions {

/// Keeps the text's colour and sets its alpha, at most 1.
void SetTextAlpha(Engine::Text& text, float alpha);

} // namespace TextExtensions

} // namespace ZRLocalisation::Localisation
