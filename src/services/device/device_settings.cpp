/*
 * Answers questions about language, keyboards, country, permissions and advertising id from the
 * platform's service objects; a missing service is checked for and gives a fallback or no action.
 * Two answers arrive later and are kept here: the country, which SendLocationRequest asks for and
 * HandleCountryAnswer stores for GetMobileNetworkRegion, and the advertising id, which
 * SetAdvertisingInfo stores and hands to the callbacks waiting in RunAdvertisingIdPlugin. The
 * store locale's country is not kept but goes straight out through a static event.
 */
#include "services/device/device_settings.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "platform/configuration.h"
#include "platform/device.h"
#include "platform/services.h"
#include "services/corerequests/core_request.h"

#include <nlohmann/json.hpp>

namespace ZRCore::Utils {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;

// Keeps the first two parts of a tag and drops the rest: for "ca-ES-valencia" the dashes are at 2
// and 5, so two characters are taken from position 3, giving "ca_ES". A tag without a dash comes
// back unchanged.
std::string DeviceSettings::LanguageCodeFromTag(const std::string& tag)
{
    // Tested before the dash is split, because Chinese is told apart by script rather than region:
    // "zh-CN" has to give "zh_Hans", not "zh_CN".
    if (tag.find("zh") != std::string::npos) {
        return tag.find("Hant") != std::string::npos ? "zh_Hant" : "zh_Hans";
    }
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos) {
        return tag;
    }
    const std::size_t second = tag.find('-', dash + 1);
    return tag.substr(0, dash) + "_" +
           tag.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
}

std::string DeviceSettings::GetLanguageCode() const
{
    Platform::DeviceFacts* device = Platform::GetServices().device;
    return device != nullptr ? LanguageCodeFromTag(device->GetLanguageTag()) : "en_GB";
}

std::vector<DeviceSettings::InstalledKeyboard> DeviceSettings::GetKeyboards()
{
    // The list is rebuilt on each call, so repeated calls don't pile up duplicates.
    m_keyboards.clear();
    Platform::DeviceFacts* device = Platform::GetServices().device;
    if (device == nullptr) {
        m_keyboards.push_back({"en_GB", "English"});
        return m_keyboards;
    }
    // Taken by value because the dashes are rewritten in place.
    for (std::string tag : device->GetKeyboardLanguageTags()) {
        for (char& c : tag) {
            if (c == '-') {
                c = '_';
            }
        }
        if (tag.empty()) {
            continue;
        }
        // The name is looked up with the underscore form, such as "en_GB". A tag without a name is
        // logged and left out, so the result can be empty even when the platform listed keyboards.
        if (const std::optional<std::string> name = device->GetNativeLanguageName(tag)) {
            m_keyboards.push_back({tag, *name});
        } else {
            Debugger::Log("no culture info found for " + tag, Systems::CORE);
        }
    }
    return m_keyboards;
}

bool DeviceSettings::HasStoragePermission() const
{
    const Platform::Permissions* permissions = Platform::GetServices().permissions;
    return permissions != nullptr &&
           permissions->HasUserAuthorizedPermission(Platform::Permissions::WRITE_EXTERNAL_STORAGE);
}

void DeviceSettings::RequestStoragePermision(const std::string& /*title*/, const std::string& /*body*/,
                                             const std::string& /*okay*/)
{
    if (Platform::Permissions* permissions = Platform::GetServices().permissions) {
        permissions->RequestUserPermission(Platform::Permissions::WRITE_EXTERNAL_STORAGE);
    }
}

// Raises the same event as OnProductLocaleFetched, so listeners handle both alike; m_countryCode
// stays untouched.
void DeviceSettings::RequestProductLocale(const std::string& /*productID*/)
{
    Platform::DeviceFacts* device = Platform::GetServices().device;
    SendRecievedCountryCodeEvent(device != nullptr ? device->GetNetworkCountry() : "GB");
}

void DeviceSettingsManager::OnProductLocaleFetched(const std::string& countryCode)
{
    Debugger::Log("_OnProductLocaleFetched() countryCode: " + countryCode, Systems::CORE);
    DeviceSettings::SendRecievedCountryCodeEvent(countryCode);
}

std::string DeviceSettings::GetMobileNetworkRegion() const
{
    // An empty country in the answer counts as no answer and falls through to the network's
    // country.
    if (m_countryCode && !m_countryCode->empty()) {
        return *m_countryCode;
    }
    Platform::DeviceFacts* device = Platform::GetServices().device;
    return device != nullptr ? device->GetNetworkCountry() : "";
}

// Returns true when the callback has already run with the stored id, false when it was queued.
bool DeviceSettings::RunAdvertisingIdPlugin(AdvertisingIdCallback callback)
{
    if (!m_advertisingId.empty()) {
        callback(m_advertisingId, m_isTrackingAllowed);
        return true;
    }
    // Queued before the platform is asked, so an answer that comes back inside Request still finds
    // the callback. Only the first waiting caller starts a request; later ones share its answer.
    m_advertisingIdCallbacks.push_back(std::move(callback));
    if (m_advertisingIdCallbacks.size() == 1) {
        if (Platform::AdvertisingId* platform = Platform::GetServices().advertisingId) {
            platform->Request([this](const std::string& id, bool allowed) { SetAdvertisingInfo(id, allowed); });
        }
    }
    return false;
}

void DeviceSettings::SetAdvertisingInfo(const std::string& id, bool isTrackingAllowed)
{
    // Stored before the callbacks run, so one that asks again for a non-empty id is answered at
    // once.
    m_advertisingId = id;
    m_isTrackingAllowed = isTrackingAllowed;
    std::vector<AdvertisingIdCallback> waiting;
    // Emptying the member first lets a callback queue another without disturbing this loop, and
    // keeps any from being called twice.
    waiting.swap(m_advertisingIdCallbacks);
    for (const AdvertisingIdCallback& callback : waiting) {
        callback(id, isTrackingAllowed);
    }
}

void DeviceSettings::OnAdvertisingIDReceived(const std::string& message)
{
    const std::size_t tilde = message.find('~');
    if (tilde == std::string::npos) {
        return;
    }
    // "abc~True" gives id "abc" and true; any flag other than "True" or "true", including an empty
    // one, means tracking is not allowed.
    const std::string flag = message.substr(tilde + 1);
    SetAdvertisingInfo(message.substr(0, tilde), flag == "True" || flag == "true");
}

void DeviceSettings::SendLocationRequest()
{
    CoreAccess* core = Umbrella::Core();
    const std::optional<std::string> address = Platform::Configuration::Find("hosts.country");
    if (core == nullptr || !address) {
        Debugger::Log("LocationRequestError() - no country service is configured", Systems::CORE);
        return;
    }
    // The password comes from configuration when the request leaves, and is never stored with it.
    CoreRequests::CoreRequestHeader password(CoreRequests::RequestHeader::CUSTOM_HEADER, "", "password");
    password.configurationKey = "credentials.countryPassword";
    password.configurationBase64 = true;
    // The success handler keeps `this`, so these settings must outlive the queued request. A
    // failure is only logged and leaves an earlier country in place.
    CoreRequests::CoreRequest request(
        CoreRequests::RequestMethod::GET, "", *address, "", std::nullopt, {password},
        [this](const std::string& body) { HandleCountryAnswer(body); },
        [](const std::string& error) { Debugger::Log("LocationRequestError() - " + error, Systems::CORE); }, true);
    core->AddNewCoreServerRequest(std::move(request));
}

void DeviceSettings::HandleCountryAnswer(const std::string& body)
{
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    // Cleared before the body is examined, so an unusable answer also removes the country from an
    // earlier one.
    m_countryCode.reset();
    if (answer.is_object()) {
        const auto data = answer.find("data");
        if (data != answer.end() && data->is_object()) {
            const auto country = data->find("country");
            if (country != data->end() && country->is_string()) {
                m_countryCode = country->get<std::string>();
            }
        }
    }
    Debugger::Log("LocationRequestSuccess() countryCode: " + m_countryCode.value_or("null"), Systems::CORE);
}

} // namespace ZRCore::Utils
