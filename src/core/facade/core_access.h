#pragma once

#include "core/plugins/market_interface.h"
#include "core/savedata/save_key.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
}

namespace ZRCore {

namespace CoreRequests {
struct CoreRequest;
}

class EventsQueue;
class MarketManager;
class ServerInterface;

namespace SaveData {
class SaveDataManager;
}
namespace Stats {
class UseStatsManager;
}

/// The facade's core section: typed save values, the start-up queue, the player's ids and the market's answers.
/// Values take (key, value, sub-key); the sub-key is optional. Each operation gives its default when its service
/// is missing.
class CoreAccess final {
public:
    using SaveKey = SaveData::SaveKey;
    using SubKey = SaveData::SubKey;

    CoreAccess(SaveData::SaveDataManager* saveDataManager, EventsQueue* eventsQueue, ServerInterface* playerServer);

    int GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey = {});
    void SetInt(const SaveKey& key, int value, const SubKey& subKey = {});
    std::int64_t GetLong(const SaveKey& key, std::int64_t defaultValue, const SubKey& subKey = {});
    void SetLong(const SaveKey& key, std::int64_t value, const SubKey& subKey = {});
    std::string GetString(const SaveKey& key, const std::string& defaultValue, const SubKey& subKey = {});
    void SetString(const SaveKey& key, const std::string& value, const SubKey& subKey = {});
    bool GetBool(const SaveKey& key, bool defaultValue, const SubKey& subKey = {});
    void SetBool(const SaveKey& key, bool value, const SubKey& subKey = {});
    float GetFloat(const SaveKey& key, float defaultValue, const SubKey& subKey = {});
    void SetFloat(const SaveKey& key, float value, const SubKey& subKey = {});
    /// Elements: int, 64-bit int, float, double, bool or std::string.
    template <class T>
    std::vector<T> GetList(const SaveKey& key, const SubKey& subKey = {});
    template <class T>
    void SetList(const SaveKey& key, const std::vector<T>& list, const SubKey& subKey = {});
    /// Keys and values: int or std::string.
    template <class K, class V>
    std::map<K, V> GetDictionary(const SaveKey& key, const SubKey& subKey = {});
    template <class K, class V>
    void SetDictionary(const SaveKey& key, const std::map<K, V>& dictionary, const SubKey& subKey = {});
    void DeleteKey(const SaveKey& key, const SubKey& subKey);
    void DeleteKey(const SaveKey& key);
    void DeleteKeyAndSubkeys(const SaveKey& key);
    void TransferBucketKeyAndSubkeys(const SaveKey& oldKey, const SaveKey& newKey);
    /// Writes every dirty bucket into the preference store and hands that to the background writer; pause and quit
    /// wait until it is on disk.
    void SaveBucketData();
    bool BucketKeyExists(const SaveKey& key);

    void BuyNoAds(MarketInterface::NoAdsType type, MarketInterface::Callback success,
                  MarketInterface::Callback failure);
    void RestorePurchases(MarketInterface::Callback success);
    bool HasPurchasedNoAds();
    float GetPriceWithProductClientID(const std::string& productClientId);
    bool GetSubscriptionsEnabled();
    bool GetSubscribed();
    float GetNoAdsPrice();
    bool CanShowBannerCloseButton();

    EventsQueue& GetEventsQueue() { return *m_eventsQueue; }
    /// The player server's ids; empty without one.
    std::string GetPlayerID();
    std::string GetInstallID();
    std::string GetGameSegmentId();
    std::string GetPlatformID();
    bool HasPlayer();

    // The core services' operations (defined beside them, in services/).
    void AddNewCoreServerRequest(CoreRequests::CoreRequest request);
    std::string BeautifyJSONSubstring(const std::string& json);
    /// The shared canvas; none before a canvas has registered.
    Engine::Canvas* GetCanvas();
    void ShowPopUpInfo(std::function<void()> closed, const std::string& overrideBodyText = {});
    bool IsAirplaneMode();
    /// False when play must wait for a connection (the forced-connection pop-up then shows).
    bool CheckForConnectionToPlay(std::function<void()> closed);
    std::string DeviceGetLanguageCode();
    std::string DeviceGetRegion();
    Stats::UseStatsManager* GetUseStats();
    void SetCanvas(Engine::Canvas* canvas);
    void SetCanvasDontDestroy();
    /// The input gate's pressed, held and released state of a finger; false without an input gate.
    bool GetMouseButtonDown(int fingerIndex);
    bool GetMouseButton(int fingerIndex);
    bool GetMouseButtonUp(int fingerIndex);
    // The advertising-tracking prompts: none on this platform, so their steps end at once.
    bool IsIDFAHardPopUpAvailable();
    bool IsIDFASoftPopUpAvailable();
    bool IsIDFAAnswered();
    bool IsIDFARejected();
    void TryShowIDFASoftPopUp(const std::function<void()>& finished);
    void TryShowIDFAHardPopUp(const std::function<void()>& finished);

    /// Sets the market manager when it is unset.
    void InitialiseCoreMarket(MarketManager* marketManager);

private:
    SaveData::SaveDataManager* m_saveDataManager;
    EventsQueue* m_eventsQueue;
    Engine::Ref<ServerInterface> m_playerServer;
    MarketManager* m_marketManager = nullptr;
};

/// Opens a link the player asked for. Where it cannot be opened, the information pop-up names where to find it
/// (`shownAs`, or the link itself), so that the press is never lost. True when the link was opened.
bool OpenLink(const std::string& url, const std::string& shownAs = {});

} // namespace ZRCore
