/*
 * Passes the platform's application broadcasts on to listeners as events. Describe() registers
 * each handler under its name, SetReadyForMessages() announces readiness and starts the platform's
 * delivery, and each broadcast then runs one handler, which logs it and raises the matching event.
 * The handlers keep no state and do not look at m_ready, so a listener that subscribes after an
 * event was raised gets no replay from here.
 */
#include "services/device/app_delegate_loudspeaker.h"

#include "core/logging/debugger.h"
#include "engine/scene/field_readers.h"
#include "platform/device.h"
#include "platform/services.h"

namespace ZRCore::Utils {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;

namespace {

/// The push token is a credential of sorts: the log shows only its end.
std::string Masked(const std::string& token)
{
    // Keeps the length and the last four characters: "abcdef12" gives "****ef12". A token of four
    // characters or fewer is masked whole, since its end would be all of it.
    return token.size() <= 4 ? std::string(token.size(), '*')
                             : std::string(token.size() - 4, '*') + token.substr(token.size() - 4);
}

} // namespace

void AppDelegateLoudspeaker::Describe(Engine::Schema<AppDelegateLoudspeaker>& schema)
{
    using Self = AppDelegateLoudspeaker;
    // The names are plain strings, separate from the methods they point to: renaming a method does
    // not rename its handler, and a misspelt name is not noticed by the compiler. A new broadcast
    // needs an entry here as well as its method.
    schema
        .Handler("_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification",
                 &Self::_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification)
        .Handler("_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification",
                 &Self::_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification)
        .Handler("_BroadcastUIApplicationDidReceiveRemoteNotificationNotification",
                 &Self::_BroadcastUIApplicationDidReceiveRemoteNotificationNotification)
        .Handler("_BroadcastUIApplicationDidReceiveLocalNotificationNotification",
                 &Self::_BroadcastUIApplicationDidReceiveLocalNotificationNotification)
        .Handler("_BroadcastUIApplicationDidOpenURL", &Self::_BroadcastUIApplicationDidOpenURL)
        .Handler("_BroadcastUIApplicationDidReceiveMemoryWarningNotification",
                 &Self::_BroadcastUIApplicationDidReceiveMemoryWarningNotification)
        .Handler("_BroadcastUIApplicationSignificantTimeChangeNotification",
                 &Self::_BroadcastUIApplicationSignificantTimeChangeNotification)
        .Handler("_BroadcastUIApplicationWillChangeStatusBarFrameNotification",
                 &Self::_BroadcastUIApplicationWillChangeStatusBarFrameNotification)
        .Handler("_BroadcastUIApplicationWillChangeStatusBarOrientationNotification",
                 &Self::_BroadcastUIApplicationWillChangeStatusBarOrientationNotification)
        .Handler("_BroadcastUIApplicationDidFinishLaunchingNotification",
                 &Self::_BroadcastUIApplicationDidFinishLaunchingNotification)
        .Handler("_BroadcastUIApplicationDidBecomeActiveNotification",
                 &Self::_BroadcastUIApplicationDidBecomeActiveNotification)
        .Handler("_BroadcastUIApplicationWillResignActiveNotification",
                 &Self::_BroadcastUIApplicationWillResignActiveNotification)
        .Handler("_BroadcastUIApplicationWillTerminateNotification",
                 &Self::_BroadcastUIApplicationWillTerminateNotification);
}

// Call this once the listeners can take events. Nothing here guards against a second call, which
// would raise the ready event and call Start() again.
void AppDelegateLoudspeaker::SetReadyForMessages()
{
    Debugger::Log("AppDelegateLoudspeaker is ready for messages", Systems::CORE);
    m_ready = true;
    // Raised before delivery starts, so that a listener can use this event to subscribe and still
    // get the broadcasts that were held back.
    ApplicationReadyToRecieveMessages.Raise();
    // The platform delivers what it held back, then each broadcast as it comes.
    if (Platform::AppBroadcasts* broadcasts = Platform::GetServices().broadcasts) {
        // Without a broadcast service the ready event is still raised, but nothing is started.
        broadcasts->Start();
    }
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification(
    const std::string& token)
{
    Debugger::Log("Registered for remote notifications, token: " + Masked(token), Systems::CORE);
    // Listeners get the full token; only the log entry is masked.
    RegisteredForRemoteNotifications.Raise(token);
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification()
{
    Debugger::Log("Failed to register for remote notifications", Systems::CORE);
    // The event carries no reason, so a listener learns only that there will be no token from this
    // attempt.
    FailedToRegisterForRemoteNotifications.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidReceiveRemoteNotificationNotification(const std::string& payload)
{
    // The log tells only that a notification came; the payload itself goes to the listeners
    // unparsed, and they have to cope with its format.
    Debugger::Log("Received a remote notification", Systems::CORE);
    ReceivedRemoteNotification.Raise(payload);
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidReceiveLocalNotificationNotification()
{
    Debugger::Log("Received a local notification", Systems::CORE);
    // Unlike the remote case there is no payload, so listeners cannot tell from the event which
    // notification it was.
    ReceivedLocalNotification.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidOpenURL(const std::string& url)
{
    Debugger::Log("Opened with a link: " + url, Systems::CORE);
    // The link is passed on as it came, with no parsing or check of its form; that is left to the
    // listeners.
    OpenURL.Raise(url);
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidReceiveMemoryWarningNotification()
{
    // Logged as a warning, unlike the other broadcasts, so it stands out in the log. Freeing
    // memory is up to the listeners; nothing is released here.
    Debugger::Warning("Received a memory warning", Systems::CORE);
    ReceivedMemoryWarning.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationSignificantTimeChangeNotification()
{
    Debugger::Log("The clock changed significantly", Systems::CORE);
    // Carries no old or new time; a listener that depends on the date has to read the clock again.
    SignificantTimeChange.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationWillChangeStatusBarFrameNotification()
{
    Debugger::Log("The status bar's frame will change", Systems::CORE);
    // Announces a change still to come and carries no frame, so sizes read during this event may
    // still be the old ones.
    WillChangeStatusBarFrame.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationWillChangeStatusBarOrientationNotification()
{
    Debugger::Log("The status bar's orientation will change", Systems::CORE);
    // As with the frame, the new orientation is not part of the event.
    WillChangeStatusBarOrientation.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidFinishLaunchingNotification()
{
    Debugger::Log("The application finished launching", Systems::CORE);
    // A launch broadcast that the platform held back arrives during or after Start(), so it does
    // not mark the real moment of launch for a listener.
    ApplicationDidFinishLaunching.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationDidBecomeActiveNotification()
{
    Debugger::Log("The application became active", Systems::CORE);
    // On iOS this follows each return from an interruption as well as the launch, so listeners
    // must expect it more than once per run.
    ApplicationDidBecomeActive.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationWillResignActiveNotification()
{
    Debugger::Log("The application will resign active", Systems::CORE);
    // Also sent for short interruptions such as an incoming call, so it does not mean that the
    // application is going to the background.
    ApplicationWillResignActive.Raise();
}

void AppDelegateLoudspeaker::_BroadcastUIApplicationWillTerminateNotification()
{
    Debugger::Log("The application will terminate", Systems::CORE);
    // iOS can end a suspended application without this notice, so listeners should not leave
    // essential saving until here.
    ApplicationWillTerminate.Raise();
}

} // namespace ZRCore::Utils
