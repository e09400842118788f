#pragma once

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_key.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRAudio {
struct AudioClipReference;
}
namespace ZRMorva {
class MorvaGameSettings;
}
namespace ZRHaptics::Haptics {
enum class HapticType;
}

namespace ZRCore {

/// The game's and the gameplay kit's way to the services: static operations with plain arguments, each forwarding
/// to one operation of the facade. Before its section exists an operation logs the error and gives its default.
class Ostrel final {
public:
    using SaveKey = SaveData::SaveKey;
    using SubKey = SaveData::SubKey;

    static int GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey = {});
    static void SetInt(const SaveKey& key, int value, const SubKey& subKey = {});
    /// Reads the value (0 when absent), adds the increment, stores the sum and gives it.
    static int IncrementAndSetInt(const SaveKey& key, const SubKey& subKey, int increment);
    static float GetFloat(const SaveKey& key, float defaultValue, const SubKey& subKey = {});
    static void SetFloat(const SaveKey& key, float value, const SubKey& subKey = {});
    static bool GetBool(const SaveKey& key, bool defaultValue, const SubKey& subKey = {});
    static void SetBool(const SaveKey& key, bool value, const SubKey& subKey = {});
    static std::int64_t GetLong(const SaveKey& key, std::int64_t defaultValue, const SubKey& subKey = {});
    static void SetLong(const SaveKey& key, std::int64_t value, const SubKey& subKey = {});
    static std::string GetString(const SaveKey& key, const std::string& defaultValue, const SubKey& subKey = {});
    static void SetString(const SaveKey& key, const std::string& value, const SubKey& subKey = {});
    template <class T>
    static std::vector<T> GetList(const SaveKey& key, const SubKey& subKey = {})
    {
        CoreAccess* core = CoreSection();
        return core != nullptr ? core->GetList<T>(key, subKey) : std::vector<T>{};
    }
    template <class T>
    static void SetList(const SaveKey& key, const std::vector<T>& list, const SubKey& subKey = {})
    {
        if (CoreAccess* core = CoreSection()) {
            core->SetList(key, list, subKey);
        }
    }
    template <class K, class V>
    static std::map<K, V> GetDictionary(const SaveKey& key, const SubKey& subKey = {})
    {
        CoreAccess* core = CoreSection();
        return core != nullptr ? core->GetDictionary<K, V>(key, subKey) : std::map<K, V>{};
    }
    template <class K, class V>
    static void SetDictionary(const SaveKey& key, const std::map<K, V>& dictionary, const SubKey& subKey = {})
    {
        if (CoreAccess* core = CoreSection()) {
            core->SetDictionary(key, dictionary, subKey);
        }
    }
    /// Writes every changed bucket and flushes the preference store.
    static void Save();

    /// Asks for a rewarded ad. `fail` runs once, right after the request (callers re-enable their buttons in it);
    /// `success` runs later, only for an ad watched to its end. Offline no ad is asked for; then, and when no ad can be
    /// shown, the information pop-up tells the player.
    static void ShowRewardAd(const std::string& location, std::function<void()> success,
                             std::function<void()> fail = {});
    static void ShowInterstitialAd(const std::string& location, std::function<void()> finished);
    static void EnableBannerAds(bool enabled);

    /// The localised text of a dotted key.
    static std::string GetLocalisedText(const std::string& key);
    /// The localised text used as a pattern ("{0}", "{1}", ...) filled with the values in order; a pattern that
    /// does not fit the values is given as it is.
    static std::string GetLocalisedText(const std::string& key, const std::vector<std::string>& values);

    // Sound: clips of the sound list on numbered channels; nothing before the audio section exists.
    static void PlaySFX(const ZRAudio::AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> finished, int channel, float pitch);
    static void PlayMusic(const ZRAudio::AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                          std::function<void()> finished, int channel, float pitch);
    static void PlayOneShotSFX(const ZRAudio::AudioClipReference& clip, float volume, int channel, float pitch);
    static void StopSFX(int channel);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    static void TriggerHaptics(ZRHaptics::Haptics::HapticType hapticType);
    /// A flat burst of `count` pulses with no completion callback.
    static void TriggerHapticsBurst(int count, float timeBetween, ZRHaptics::Haptics::HapticType hapticType,
                                    bool realTime);

    /// One more rewarded ad offered, in the open offer event.
    static void IncreaseRewardAdOfferedCount();
    static bool IsInAirplaneMode();
    /// Over other pop-ups too.
    static bool TryToShowSpecialOfferAtLocation(const std::string& location);
    static void ShowRateUs();
    static void ShowPopUpInfo(std::function<void()> closed, const std::string& overrideBodyText = {});
    /// The remote settings document; none before the provider has one.
    static std::shared_ptr<const ZRMorva::MorvaGameSettings> GetGameSettings();

    /// A store subscription is active; false without a market plug-in.
    static bool GetSubscribed();
    static bool HasPurchasedNoAds();
    static bool ShowIAPS() { return true; }

    /// Counts a play in the use statistics; nothing before they exist.
    static void RecordNewPlay();
    /// The network gate before play: false when the settings' rule stops play offline, with the forced-connection
    /// pop-up shown (`closed` runs when it closes); true without a core section.
    static bool CheckCanPlay(std::function<void()> closed);

private:
    /// The core section, or none with the error logged.
    static CoreAccess* CoreSection();
};

/// The game's touch input through the input gate, which holds it back while a full-screen ad or a blocking pop-up
/// shows; false without an input gate.
class ZRInput final {
public:
    static bool GetMouseButtonDown(int fingerIndex);
    static bool GetMouseButton(int fingerIndex);
    static bool GetMouseButtonUp(int fingerIndex);
};

/// A scene named in data, for loaders that check it before loading.
class SceneReference final {
public:
    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    bool Exists() const { return !m_name.empty(); }

private:
    std::string m_name;
};

} // namespace ZRCore
