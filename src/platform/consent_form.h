#pragma once

#include "platform/installed.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

/// The consent-form SDK: it learns whether consent must be asked, loads a form and shows it. Every answer comes on
/// a later frame; the dismissal may come on another thread.
class ConsentForm {
public:
    struct Error {
        int code = 0;
        std::string message;
    };
    using Done = std::function<void(const std::optional<Error>& error)>;
    enum class Status { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

    virtual ~ConsentForm() = default;
    /// Asks whether consent is needed; the player is not under the age of consent.
    virtual void RequestConsentInfoUpdate(Done done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadForm(Done done) = 0;
    virtual Status GetConsentStatus() const = 0;
    /// Shows the loaded form; `dismissed` runs once the player has answered.
    virtual void ShowForm(Done dismissed) = 0;
    /// The purpose-consent string the form stored ("IABTCF_PurposeConsents"), "" when none.
    virtual std::string GetPurposeConsents() const = 0;
};

/// The consent-form SDK of this run, or none.
inline ConsentForm* GetConsentForm()
{
    return Installed<ConsentForm>::current;
}

inline void SetConsentForm(ConsentForm* form)
{
    Installed<ConsentForm>::current = form;
}

} // namespace Platform
