/*
 * Decides whether a value set on an analytics event matches the definition of its key, and reports
 * a misfit as an event of its own. Definitions come first from a packaged JSON file and are
 * replaced by the server's answer once that answer parses; both go through the same parser.
 * Initialize starts both steps, and until one of them succeeds IsValidEvent lets values through
 * unchecked. A check finds the definition and the value by the key's name, then compares them by
 * type name and length.
 */
#include "analytics/events/event_validator.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/base_schema.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/logging/shared_systems.h"
#include "core/utils/text_encoding.h"
#include "engine/files/resources.h"
#include "platform/configuration.h"
#include "services/corerequests/core_request.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace ZRAnalytics::Analytics {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::Utils::JsonSerializer;

namespace {

/// The value as text, as reports quote it.
std::string ValueText(const Value& value)
{
    if (value.IsNull()) {
        return "null";
    }
    // Strings leave before the encoder is reached, since JSON text would put quotes round them.
    if (const std::string* text = value.As<std::string>()) {
        return *text;
    }
    if (const bool* flag = value.As<bool>()) {
        return *flag ? "True" : "False";
    }
    // A value that cannot be encoded gives an empty text, so a report can still be built from it.
    return JsonSerializer::JsonEncode(value).value_or("");
}

/// UTF-16 units of a UTF-8 text, and whether every character is below 128.
std::pair<std::size_t, bool> Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    bool ascii = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            ascii = false;
        }
        // Continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead byte.
        // A lead byte from 0xF0 up starts a four-byte character, which is a surrogate pair in
        // UTF-16: the bytes C3 A9 add 1 unit, F0 9F 98 80 add 2.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return {units, ascii};
}

// Turns the value into text, parses that text as a number and counts the digits left after
// trimming, so that strings and numbers share one path: the text 12.5 and the double 12.5 both
// count 3 digits. Length 0 sets no limit, while a negative length fits nothing.
bool FitsNumeric(const Value& value, int length)
{
    std::string text;
    if (const std::string* s = value.As<std::string>()) {
        text = *s;
    } else if (value.IsNumber()) {
        char buffer[64];
        // Nine significant digits identify a float and seventeen a double. This affects the count
        // below: the float 0.1 becomes 0.100000001 and uses 10 digits, while the double 0.1 uses
        // 2, its leading zero included.
        if (value.As<float>() != nullptr) {
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*value.As<float>()));
        } else if (value.As<double>() != nullptr) {
            std::snprintf(buffer, sizeof buffer, "%.17g", *value.As<double>());
        } else {
            std::snprintf(buffer, sizeof buffer, "%.0f", *value.ToDouble());
        }
        text = buffer;
    } else {
        return false;
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The whole text has to be one finite number. The end pointer catches text without a number
    // and trailing characters as in 12px; isfinite catches nan, inf and overflow such as 1e999,
    // all of which strtod accepts.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(number)) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    // The number with up to 28 decimals and no trailing fractional zeros; sign and point go, then trailing zeros.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.12f", number);
    std::string digits = buffer;
    if (digits.find('.') != std::string::npos) {
        // Strips the padding of the fixed format: 12.500000000000 becomes 12.5, and
        // 1200.000000000000 becomes 1200 once its point is dropped too.
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        if (!digits.empty() && digits.back() == '.') {
            digits.pop_back();
        }
    }
    std::erase(digits, '-');
    std::erase(digits, '.');
    // This also shortens whole numbers: 1200 ends as 12 and fits length 2. Leading zeros stay, so
    // 0.05 counts as 005 and needs 3. Zero ends as an empty text, hence the empty test before
    // back().
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return static_cast<int>(digits.size()) <= length;
}

} // namespace

// Reads the list leniently: an entry that is not a table is skipped, and a member that is absent
// or of another type leaves its default, so the entry is still kept. Only a missing list makes the
// whole document fail; an empty list is a valid result.
std::optional<ParameterDefinitions> ParameterDefinitions::Parse(const Value& document)
{
    const Table* table = document.As<Table>();
    const ZRCore::Json::List* list = table != nullptr ? (*table)["parameters"].As<ZRCore::Json::List>() : nullptr;
    if (list == nullptr) {
        return std::nullopt;
    }
    ParameterDefinitions definitions;
    for (const Value& entry : *list) {
        const Table* item = entry.As<Table>();
        if (item == nullptr) {
            continue;
        }
        ParameterDefinition definition;
        if (const std::string* field = (*item)["field"].As<std::string>()) {
            definition.field = *field;
        }
        if (const std::string* type = (*item)["dataType"].As<std::string>()) {
            definition.dataType = *type;
        }
        if (const std::optional<double> length = (*item)["length"].ToDouble()) {
            // The cast cuts any fraction: 12.9 becomes 12.
            definition.length = static_cast<std::int32_t>(*length);
        }
        definitions.parameters.push_back(std::move(definition));
    }
    return definitions;
}

// Copies the definitions into the map, so a change made to the public list afterwards is not seen
// by Find.
void ParameterDefinitions::BuildMap()
{
    m_parameterDictionary.emplace();
    for (const ParameterDefinition& definition : parameters) {
        // emplace leaves an existing key alone, which is what keeps the first of two equal fields.
        if (!m_parameterDictionary->emplace(definition.field, definition).second) {
            Debugger::Error("Duplicate field '" + definition.field + "' detected.");
        }
    }
}

// The pointer leads into this object's own map. It is valid until the definitions are replaced or
// reset, so it must not be kept across HandleServerAnswer or Cleanup.
const ParameterDefinition* ParameterDefinitions::Find(const std::string& field)
{
    if (!m_parameterDictionary) {
        BuildMap();
    }
    const auto found = m_parameterDictionary->find(field);
    return found != m_parameterDictionary->end() ? &found->second : nullptr;
}

// Three failures give an empty result, each with its own error line: no file, text that is not
// JSON, and JSON without the list. The caller needs to test only the result.
std::optional<ParameterDefinitions> EventValidatorCache::LoadCache()
{
    Debugger::Log("Attempting to load cache from path: Configs/EventValidatorCache", Systems::ANALYTICS_V2);
    const std::optional<std::string> text = Engine::Resources::ReadText(RESOURCE_PATH, {".json"});
    if (!text) {
        Debugger::Error("Cache file not found at path: Configs/EventValidatorCache");
        return std::nullopt;
    }
    Debugger::Log("Cache file loaded successfully.", Systems::ANALYTICS_V2);
    bool success = false;
    const Value document = JsonSerializer::JsonDecode(*text, success);
    if (!success) {
        Debugger::Error("JSON deserialization error: the packaged definitions are not JSON");
        return std::nullopt;
    }
    std::optional<ParameterDefinitions> definitions = ParameterDefinitions::Parse(document);
    if (!definitions) {
        Debugger::Error("Error deserializing cache file: no \"parameters\" list");
    }
    return definitions;
}

std::string AnalyticsEventValidatorRequestHandler::GetServerUrl() const
{
    return Platform::Configuration::GetString(SERVER_URL_SETTING);
}

void AnalyticsEventValidatorRequestHandler::RequestParameterDefinitions(
    std::function<void(const std::string&)> onSuccess, std::function<void(const std::string&)> onFailure)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::string url = GetServerUrl();
    // Without a core or an address nothing is queued, and neither callback is run.
    if (core == nullptr || url.empty()) {
        return;
    }
    // The credential is filled in from configuration when the request is sent; it is never stored or logged.
    ZRCore::CoreRequests::CoreRequestHeader password(ZRCore::CoreRequests::RequestHeader::CUSTOM_HEADER, "",
                                                     "password");
    password.configurationKey = PASSWORD_SETTING;
    core->AddNewCoreServerRequest(ZRCore::CoreRequests::CoreRequest(ZRCore::CoreRequests::RequestMethod::GET, ENDPOINT,
                                                                    url, "", std::nullopt, {password},
                                                                    std::move(onSuccess), std::move(onFailure), true));
}

// Loads the packaged definitions so that checks can begin at once, then asks the server for newer
// ones whether or not that worked. The flag is set only on success, so a call after a failed load
// tries both sources again.
void EventValidator::Initialize()
{
    if (m_isInitialized) {
        return;
    }
    m_parameterDefinitions = m_eventValidatorCache.LoadCache();
    if (m_parameterDefinitions) {
        Debugger::Log("Using cached parameter definitions", Systems::ANALYTICS_V2);
        m_isInitialized = true;
    } else {
        Debugger::Log("No cached parameter definitions found. Loading from server.", Systems::ANALYTICS_V2);
    }
    // The callbacks hold a plain pointer to the validator and may run after it is gone. m_alive
    // dies with the validator, so a failed lock tells them not to touch it.
    std::weak_ptr<bool> alive = m_alive;
    m_requestHandler.RequestParameterDefinitions(
        [this, alive](const std::string& response) {
            if (alive.lock()) {
                HandleServerAnswer(response);
            }
        },
        [this, alive](const std::string& error) {
            if (alive.lock()) {
                HandleServerError(error);
            }
        });
}

// Accepts the definitions under "data" either as a table or as a string that itself holds JSON.
// They are parsed into a local first, so every early return leaves the current definitions and the
// flag as they were.
void EventValidator::HandleServerAnswer(const std::string& response)
{
    bool success = false;
    const Value answer = JsonSerializer::JsonDecode(response, success);
    const Table* table = success ? answer.As<Table>() : nullptr;
    const Value* data = table != nullptr ? table->Find("data") : nullptr;
    Value document;
    if (data != nullptr && data->IsTable()) {
        document = *data;
    } else if (data != nullptr && data->IsString() && !data->As<std::string>()->empty()) {
        document = JsonSerializer::JsonDecode(*data->As<std::string>(), success);
        if (!success) {
            // A null document makes Parse fail below, so bad inner JSON takes the same error path
            // as a missing list.
            document = Value();
        }
    } else {
        Debugger::Error("Failed to deserialize parameter definitions or data is null.");
        return;
    }
    std::optional<ParameterDefinitions> definitions = ParameterDefinitions::Parse(document);
    if (!definitions) {
        // Only a document with a list replaces what is in force.
        Debugger::Error("Failed to deserialize parameter definitions or parameters list is null.");
        return;
    }
    m_parameterDefinitions = std::move(definitions);
    // Looks up a key just to build the map now, so that duplicate fields are reported on loading
    // and not in the middle of the first check.
    m_parameterDefinitions->Find("");
    m_isInitialized = true;
}

void EventValidator::HandleServerError(const std::string& error)
{
    Debugger::Error("Failed to load parameter definitions from server: " + error);
}

// Reads the packaged file afresh and leaves the definitions in force untouched.
std::optional<ParameterDefinitions> EventValidator::GetBakedParameterDefinitions()
{
    return m_eventValidatorCache.LoadCache();
}

// Afterwards IsValidEvent passes values unchecked, and Initialize can load again because the flag
// is cleared.
void EventValidator::Cleanup()
{
    m_parameterDefinitions.reset();
    m_isInitialized = false;
}

// Compares the type the value holds with the lower-cased type name, so BIGINT and bigint are the
// same. Nothing is converted, except that "numeric" also takes text that reads as a number.
bool EventValidator::Fits(const Value& value, const ParameterDefinition& definition)
{
    const std::string type = ZRCore::Utils::TextEncoding::ToLower(definition.dataType);
    if (type == "boolean") {
        return value.As<bool>() != nullptr;
    }
    if (type == "integer" || type == "bigint") {
        return value.As<std::int32_t>() != nullptr || value.As<std::int64_t>() != nullptr;
    }
    if (type == "timestamp") {
        // Stricter than the integer types: a 32-bit value is refused here.
        return value.As<std::int64_t>() != nullptr;
    }
    if (type == "float" || type == "double") {
        if (const float* single = value.As<float>()) {
            return std::isfinite(*single);
        }
        if (const double* dbl = value.As<double>()) {
            return std::isfinite(*dbl);
        }
        return false;
    }
    if (type == "varchar") {
        const std::string* text = value.As<std::string>();
        if (text == nullptr) {
            return false;
        }
        const auto [units, ascii] = Utf16Length(*text);
        // Non-ASCII text is refused whatever its length. A length of 0 or less is clamped to 0,
        // where only the empty string fits; with length 3, "abc" passes and "abcd" does not.
        return ascii && units <= static_cast<std::size_t>(std::max(definition.length, 0));
    }
    if (type == "numeric") {
        return FitsNumeric(value, definition.length);
    }
    // A type name not listed above fits no value, so a value for such a key is reported.
    return false;
}

// True means the value may stay on the event. The value is read from the event's raw data, so it
// has to be stored there before the call.
bool EventValidator::IsValidEvent(const AnalyticParameterTypes::BaseParameterType& key, BaseSchema& event,
                                  const std::string& eventJoinId)
{
    if (!m_isInitialized || !m_parameterDefinitions) {
        Debugger::Warning("Parameter definitions not yet loaded. Skipping validation.", Systems::ANALYTICS_V2);
        return true;
    }
    const std::string field = key.Name();
    const ParameterDefinition* definition = m_parameterDefinitions->Find(field);
    const Value* value = event.GetRawDataDict().Find(field);
    // A key without a definition and a key without a value both pass; only a value that
    // contradicts a known definition goes on to the report.
    if (definition == nullptr || value == nullptr || Fits(*value, *definition)) {
        return true;
    }
    // The report carries the event's name, so for an unnamed event the misfit is just logged. The
    // value is refused either way.
    if (event.GetEventName().empty()) {
        Debugger::Error("Analytics event validator detected invalid parameter in BaseSchema: " + field + " -> '" +
                        ValueText(*value) + "'. The event event_info_error can not be sent.");
        return false;
    }
    // The whole event as text only for the report: every value set passes through here.
    const std::string rawJson = JsonSerializer::JsonEncode(Value(event.GetRawDataDict())).value_or("{}");
    EventInfoErrorSchema report(rawJson, *definition, ValueText(*value), eventJoinId, event.GetEventName());
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        // The report lives on this stack frame, so its pointer is good only for the duration of
        // the call.
        analytics->AddEvent(&report);
    }
    return false;
}

} // namespace ZRAnalytics::Analytics
