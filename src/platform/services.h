#pragma once

namespace Platform {

class AdvertisingId;
class AppBroadcasts;
class CrashReporter;
class DeviceFacts;
class HapticMotor;
class LocationRecorder;
class Notifications;
class Permissions;
class ReviewFlow;
class Social;
class WebViews;

/// The device and vendor services of this run, handed over by the program before start-up; each may be absent,
/// and the services then give their neutral answers.
struct Services {
    DeviceFacts* device = nullptr;
    AdvertisingId* advertisingId = nullptr;
    AppBroadcasts* broadcasts = nullptr;
    CrashReporter* crashReporter = nullptr;
    HapticMotor* haptics = nullptr;
    Notifications* notifications = nullptr;
    Permissions* permissions = nullptr;
    Social* social = nullptr;
    LocationRecorder* location = nullptr;
    ReviewFlow* reviewFlow = nullptr;
    WebViews* webViews = nullptr;
};

/// The services of this run; all absent until set.
Services& GetServices();

} // namespace Platform
