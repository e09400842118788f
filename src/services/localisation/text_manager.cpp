/*
 * Loads JSON language tables, chooses the current one and hands out its texts and arrays. A file
 * is parsed into nested groups for texts and a flat map for arrays, joined by its companion files,
 * and stored under the locale it names. SetLanguage has to run before lookups can find anything;
 * until then they give the fallback text or an empty result. TextManager starts this with the
 * device's language, while UITextLookup and Localise go through the localisation section of the
 * umbrella instead.
 */
#include "services/localisation/text_manager.h"

#include "core/facade/core_access.h"
#include "core/facade/localisation_access.h"
#include "core/facade/umbrella.h"
#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/math/random.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ZRLocalisation::Localisation {

namespace {

// Texts keep the nesting of the file, while arrays are filed under their full dotted path. With
// {"menu": {"play": "Go", "tips": ["a", "b"]}}, "play" lands in the group "menu" and the array
// under "menu.tips". Numbers, booleans and nulls are dropped.
void ParseRecursive(const nlohmann::ordered_json& object, const std::string& path, LocalisedLanguage::Group& into,
                    std::map<std::string, std::vector<std::string>>& arrays)
{
    for (const auto& [name, value] : object.items()) {
        if (value.is_string()) {
            into.members[name] = value.get<std::string>();
        } else if (value.is_array()) {
            // Looking the entry up creates it, so an empty array still exists with count 0. Items
            // that are not strings are skipped and later ones move up: ["a", 3, "b"] has "b" at
            // index 1.
            std::vector<std::string>& items = arrays[path + "." + name];
            for (const auto& item : value) {
                if (item.is_string()) {
                    items.push_back(item.get<std::string>());
                }
            }
        } else if (value.is_object()) {
            auto group = std::make_unique<LocalisedLanguage::Group>();
            ParseRecursive(value, path.empty() ? name : path + "." + name, *group, arrays);
            into.members[name] = std::move(group);
        }
    }
}

} // namespace

std::unique_ptr<LocalisedLanguage> LocalisedLanguage::Parse(const std::string& text, std::string& error)
{
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the top level is not an object";
        return nullptr;
    }
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer()) {
        error = "\"version\" is not an integer";
        return nullptr;
    }
    auto language = std::make_unique<LocalisedLanguage>();
    language->m_version = version->get<int>();
    language->m_id = json.value("locale", "");
    // A missing "text" object is no error: the language is then valid but holds no texts or
    // arrays.
    if (const auto texts = json.find("text"); texts != json.end() && texts->is_object()) {
        ParseRecursive(*texts, "", language->m_strings, language->m_arrays);
    }
    return language;
}

namespace {

// Merges name by name and goes down only where both sides have a group. If one side has {"a":
// {"x"}} and the other {"a": {"x", "y"}}, only "y" is added. Where one side has a text and the
// other a group, the entry in `into` stays.
void MergeGroups(LocalisedLanguage::Group& into, LocalisedLanguage::Group&& from)
{
    for (auto& [name, entry] : from.members) {
        auto found = into.members.find(name);
        if (found == into.members.end()) {
            into.members[name] = std::move(entry);
            continue;
        }
        auto* intoGroup = std::get_if<std::unique_ptr<LocalisedLanguage::Group>>(&found->second);
        auto* fromGroup = std::get_if<std::unique_ptr<LocalisedLanguage::Group>>(&entry);
        if (intoGroup != nullptr && fromGroup != nullptr) {
            MergeGroups(**intoGroup, std::move(**fromGroup));
        }
    }
}

} // namespace

void LocalisedLanguage::Merge(LocalisedLanguage&& other)
{
    MergeGroups(m_strings, std::move(other.m_strings));
    for (auto& [key, items] : other.m_arrays) {
        // emplace leaves an existing key alone, so arrays are taken whole or not at all and are
        // never joined item by item.
        m_arrays.emplace(key, std::move(items));
    }
}

// Walks one group per dotted piece: for "menu.play" it finds the group "menu", moves start to 5
// and then looks up "play" in it. The result points into this table, so it lasts no longer than
// the table does.
const std::string* LocalisedLanguage::GetString(const std::string& key) const
{
    const Group* group = &m_strings;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        const std::string piece = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const auto found = group->members.find(piece);
        if (found == group->members.end()) {
            return nullptr;
        }
        if (dot == std::string::npos) {
            // Null when the key stops at a group instead of a text.
            return std::get_if<std::string>(&found->second);
        }
        const auto* next = std::get_if<std::unique_ptr<Group>>(&found->second);
        if (next == nullptr) {
            return nullptr; // the key goes on past a text
        }
        group = next->get();
        start = dot + 1;
    }
}

const std::vector<std::string>* LocalisedLanguage::GetArray(const std::string& key) const
{
    // Arrays need no walk, since their keys are already full dotted paths.
    const auto found = m_arrays.find(key);
    return found != m_arrays.end() ? &found->second : nullptr;
}

std::string LocalisationManager::GetString(const std::string& key) const
{
    const std::string* text = m_currentLanguage != nullptr ? m_currentLanguage->GetString(key) : nullptr;
    return text != nullptr ? *text : FALLBACK_TEXT;
}

bool LocalisationManager::ContainsKey(const std::string& key) const
{
    // Only names at the top level of the texts count: "menu" is found, but "menu.play" is not
    // split at its dot, and arrays are not searched.
    return m_currentLanguage != nullptr && m_currentLanguage->ContainsTopLevel(key);
}

int LocalisationManager::GetArrayCount(const std::string& key) const
{
    const auto* array = m_currentLanguage != nullptr ? m_currentLanguage->GetArray(key) : nullptr;
    return array != nullptr ? static_cast<int>(array->size()) : 0;
}

std::vector<std::string> LocalisationManager::GetArray(const std::string& key) const
{
    const auto* array = m_currentLanguage != nullptr ? m_currentLanguage->GetArray(key) : nullptr;
    return array != nullptr ? *array : std::vector<std::string>{};
}

std::string LocalisationManager::GetArrayEntry(const std::string& key, int index) const
{
    const auto* array = m_currentLanguage != nullptr ? m_currentLanguage->GetArray(key) : nullptr;
    if (array == nullptr || index < 0 || index >= static_cast<int>(array->size())) {
        return FALLBACK_TEXT;
    }
    return (*array)[static_cast<std::size_t>(index)];
}

std::string LocalisationManager::GetArrayRandomEntry(const std::string& key) const
{
    const int count = GetArrayCount(key);
    // An empty or missing array is answered first, because there is no index to draw from it.
    return count == 0 ? FALLBACK_TEXT : GetArrayEntry(key, Engine::Random::Range(0, count));
}

// Returns true only when a new table was stored. False also covers a file no newer than the loaded
// one, so callers who want to know whether a language is usable have to ask DoLanguageExist.
bool LocalisationManager::ReadLanguageFile(const std::string& id)
{
    const std::optional<std::string> text =
        Engine::Resources::ReadText(std::string(FILEFOLDER) + "/" + BASEFILENAME + id, {".json", ".txt"});
    if (!text) {
        return false;
    }
    std::string error;
    std::unique_ptr<LocalisedLanguage> language = LocalisedLanguage::Parse(*text, error);
    if (!language) {
        Engine::Log::Warning("The text file is not in JSON format, " + error);
        return false;
    }
    const auto loaded = m_languages.find(language->GetID());
    if (loaded != m_languages.end()) {
        // Only a higher version replaces a loaded table: with version 3 loaded, a file of version
        // 3 is ignored and one of version 4 is taken.
        if (loaded->second->GetVersion() >= language->GetVersion()) {
            return false;
        }
        // m_currentLanguage is a raw pointer into the map, so it has to be cleared before the
        // erase destroys its table. SetLanguage sets it again afterwards.
        if (m_currentLanguage == loaded->second.get()) {
            m_currentLanguage = nullptr;
        }
        m_languages.erase(loaded);
    }
    for (const char* companion : COMPANION_FILENAMES) {
        const std::optional<std::string> extra =
            Engine::Resources::ReadText(std::string(FILEFOLDER) + "/" + companion + id, {".json", ".txt"});
        std::string extraError;
        std::unique_ptr<LocalisedLanguage> parsed = extra ? LocalisedLanguage::Parse(*extra, extraError) : nullptr;
        // A companion joins only if it names the same locale. Its version has to be present for
        // parsing but is not compared.
        if (parsed && parsed->GetID() == language->GetID()) {
            language->Merge(std::move(*parsed));
        } else if (extra) {
            Engine::Log::Warning("The text file is not in JSON format, " + extraError);
        }
    }
    const std::string locale = language->GetID();
    // The key is the locale written inside the file, not the id that was asked for; SetLanguage's
    // check depends on this.
    m_languages[locale] = std::move(language);
    return true;
}

void LocalisationManager::SetLanguage(const std::string& id)
{
    // A language counts only when a table under its own id loaded: a file whose "locale" differs from its name does
    // not blank every text.
    const auto available = [this](const std::string& candidate) {
        ReadLanguageFile(candidate);
        return DoLanguageExist(candidate);
    };
    std::string chosen;
    // For "pt_BR" the order is "pt_BR", "pt", then "en". An empty id, or one that starts with "_",
    // has no usable first part and goes straight to the default.
    if (!id.empty() && available(id)) {
        chosen = id;
    } else if (const std::size_t underscore = id.find('_');
               underscore != std::string::npos && underscore > 0 && available(id.substr(0, underscore))) {
        chosen = id.substr(0, underscore);
    } else {
        chosen = DEFAULT_LANGUAGE_ID;
        if (!DoLanguageExist(chosen)) {
            ReadLanguageFile(chosen);
        }
    }
    m_currentLanguageID = chosen;
    if (const auto found = m_languages.find(chosen); found != m_languages.end()) {
        m_currentLanguage = found->second.get();
    }
}

void TextManager::Initialise()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Without a core section the device's language is unknown, so English is used.
    m_localisationManager.SetLanguage(core != nullptr ? core->DeviceGetLanguageCode() : "en");
}

std::string TextManager::Localise(const std::string& key)
{
    ZRCore::LocalisationAccess* text = ZRCore::Umbrella::Localisation();
    return text != nullptr ? text->GetLocalisedString(key) : LocalisationManager::FALLBACK_TEXT;
}

void UITextLookup::Describe(Engine::Schema<UITextLookup>& schema)
{
    schema.Field("m_stringKey", &UITextLookup::m_stringKey);
}

void UITextLookup::OnCreate()
{
    Lookup();
}

void UITextLookup::SetText(const std::string& key)
{
    m_stringKey = key;
    Lookup();
}

void UITextLookup::Lookup()
{
    // The optional tells "never looked up" apart from "looked up with an empty key". Only keys are
    // compared, so a change of language alone does not rewrite the text.
    if (m_prevStringKey && *m_prevStringKey == m_stringKey) {
        return;
    }
    if (ZRCore::LocalisationAccess* manager = ZRCore::Umbrella::Localisation()) {
        if (Engine::Text* text = GetComponent<Engine::Text>()) {
            text->SetText(manager->GetLocalisedString(m_stringKey));
        }
        // The delegate is told even if the object has no text component.
        if (m_delegate != nullptr) {
            m_delegate->OnTextLocalised();
        }
    }
    m_prevStringKey = m_stringKey;
}

void TextExtensions::SetTextAlpha(Engine::Text& text, float alpha)
{
    // Only the upper end is limited: 1.5 becomes 1, while lower values pass unchanged.
    text.SetColor(text.GetColor().WithAlpha(std::min(alpha, 1.0f)));
}

bool LocalisationManager::SaveLanguageToFile(const std::string& text, const std::string& id)
{
    // Binary mode keeps the line ends as given. The folder has to exist already; if opening fails,
    // the stream stays failed and the return value reports it.
    std::ofstream file(std::filesystem::path(FILEFOLDER) / (std::string(BASEFILENAME) + id), std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

} // namespace ZRLocalisation::Localisation
