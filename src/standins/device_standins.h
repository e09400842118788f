#pragma once

#include "platform/crash_reporter.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/notifications.h"
#include "platform/sdks.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Standins {

/// A desktop posing as a phone: its language comes from the environment, the rest is a fixed profile.
class DeviceStandIn final : public Platform::DeviceFacts {
public:
    std::string GetLanguageTag() const override;
    std::string GetNetworkCountry() const override { return m_country; }
    std::vector<std::string> GetKeyboardLanguageTags() const override { return {GetLanguageTag()}; }
    /// The languages a phone's keyboard list commonly holds.
    std::optional<std::string> GetNativeLanguageName(const std::string& tag) const override;
    int GetSystemMemoryMB() const override { return m_memoryMB; }
    int GetRefreshRate() const override { return 60; }

    std::string m_languageOverride;
    std::string m_country = "GB";
    int m_memoryMB = 4096;
};

/// A desktop asks no one before a program writes the files it may reach: every permission counts as granted, unless a
/// test says otherwise. Requests are recorded, and the test's answer shows from the next frame on.
class PermissionsStandIn final : public Platform::Permissions {
public:
    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(std::string_view permission) override;

    /// Tests: false makes it answer as a phone does, granting only what the player allows.
    bool m_desktop = true;
    bool m_playerAllows = false;
    std::vector<std::string> m_requests;

private:
    std::vector<std::string> m_granted;
};

/// The phone's application broadcasts: posted ones wait until the relay starts them, then go, in the order posted, to
/// the object named "AppDelegateLoudspeaker"; once started, each goes as it is posted.
class AppBroadcastsStandIn final : public Platform::AppBroadcasts {
public:
    void Start() override;
    /// A broadcast to the relay's receiver of that name, with its text when it carries one.
    void Post(std::string receiver, std::optional<std::string> payload = std::nullopt);
    bool IsStarted() const { return m_started; }

private:
    struct Broadcast {
        std::string receiver;
        std::optional<std::string> payload;
    };
    static void Deliver(const Broadcast& broadcast);

    bool m_started = false;
    std::vector<Broadcast> m_held;
};

/// Answers with a fixed, made-up advertising id on the next frame.
class AdvertisingIdStandIn final : public Platform::AdvertisingId {
public:
    void Request(Answer answer) override;

    std::string m_id = "00000000-0000-4000-8000-000000000000";
    bool m_trackingAllowed = false;
    /// Tests: never answer.
    bool m_silent = false;
};

/// Keeps the crash reporter's log in a file of bounded size in the data directory: when it grows past the limit the
/// older half moves to "<name>.1", replacing what was there. With `echo` every line also goes to standard error.
class CrashReporterStandIn final : public Platform::CrashReporter {
public:
    CrashReporterStandIn(std::filesystem::path file, std::uintmax_t maximumBytes, bool echo);

    void CheckDependencies(std::function<void(Status)> done) override;
    void SetCollectionEnabled(bool enabled) override { m_collecting = enabled; }
    void SetUserId(std::string_view id) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void Log(std::string_view line) override;
    void RecordException(std::string_view what) override;
    void LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) override;

    const std::filesystem::path& GetFile() const { return m_file; }
    /// Tests: the dependency check's answer.
    Status m_dependencies = Status::Available;

private:
    void Write(std::string_view line);

    std::filesystem::path m_file;
    std::uintmax_t m_maximumBytes;
    bool m_echo;
    bool m_collecting = false;
    std::mutex m_lock;
    std::ofstream m_out;
    /// The bytes in the file, as this reporter has counted them since it opened it.
    std::uintmax_t m_written = 0;
};

/// No motor on a desktop: each pulse is counted (and logged with --verbose) so that a run can be checked.
class HapticsStandIn final : public Platform::HapticMotor {
public:
    bool IsSupported() const override { return m_supported; }
    void Pulse(int strength) override;

    bool m_supported = true;
    std::vector<int> m_pulses;
};

/// Keeps scheduled notifications in "notifications.json" in the data directory, so that they outlast a restart; one
/// that has come due by the next start is what opened the game.
class NotificationsStandIn final : public Platform::Notifications {
public:
    explicit NotificationsStandIn(std::filesystem::path file);

    bool HasPermission() const override { return m_permission == Permission::Allowed; }
    void RequestPermission() override;
    Permission GetPermissionStatus() const override { return m_permission; }
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
    int Send(const Notification& notification, const std::string& channel) override;
    std::optional<Notification> GetLastIntent() const override { return m_lastIntent; }
    void CancelAll() override;

    const std::vector<Notification>& GetScheduled() const { return m_scheduled; }
    /// Tests: the answer the player gives to the permission request.
    bool m_playerAllows = true;

private:
    void Store() const;

    std::filesystem::path m_file;
    Permission m_permission = Permission::Pending;
    std::vector<Notification> m_scheduled;
    std::optional<Notification> m_lastIntent;
    int m_nextId = 1;
};

/// The social SDK: initialises on the next frame and counts activations.
class SocialStandIn final : public Platform::Social {
public:
    void Initialise(std::function<void()> initialised) override;
    bool IsInitialised() const override { return m_initialised; }
    void ActivateApp() override { ++m_activations; }

    int m_activations = 0;

private:
    bool m_initialised = false;
};

/// The location SDK: records nothing, only whether it was started.
class LocationStandIn final : public Platform::LocationRecorder {
public:
    void StartRecording(const std::string& apiKey) override { m_recording = !apiKey.empty(); }
    bool IsRecording() const override { return m_recording; }

private:
    bool m_recording = false;
};

/// The store's review flow: both steps succeed on the next frame unless a test names an error.
class ReviewFlowStandIn final : public Platform::ReviewFlow {
public:
    void RequestReviewInfo(std::function<void(const std::string& error)> done) override;
    void LaunchReview(std::function<void(const std::string& error)> done) override;

    std::string m_requestError;
    std::string m_launchError;
    int m_launches = 0;
};

} // namespace Standins
