#pragma once

#include "services/corerequests/core_request.h"
#include "services/corerequests/core_requests_cache.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class WebRequest;
}

namespace ZRCore::CoreRequests {

/// Sends the core requests: a ticker every 0.5 s of real time sends everything queued while the network is
/// reachable. A failed request is put aside; cacheable ones, failed, queued or in flight, are written to the offline
/// file at every pause and at quit and sent again after the next start. Main thread only.
class CoreRequestsHandler final {
public:
    static constexpr double QUEUE_REFRESH_TIME = 0.5;

    /// Reads the offline file into the pending list.
    CoreRequestsHandler();
    explicit CoreRequestsHandler(std::filesystem::path cacheFile);
    ~CoreRequestsHandler();
    CoreRequestsHandler(const CoreRequestsHandler&) = delete;
    CoreRequestsHandler& operator=(const CoreRequestsHandler&) = delete;

    /// Queues what the file held (its last request first) and starts the ticker.
    void Initialise();
    void AddNewCoreRequest(CoreRequest request);
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();
    static std::string BeautifyJsonSubstring(std::string jsonData);

    /// Sends every queued request now when the network is reachable.
    void SendQueue();
    int QueuedCount() const { return static_cast<int>(m_coreRequestsQueue.size()); }
    int PendingCount() const { return static_cast<int>(m_requestsPending.size()); }
    int InFlightCount() const { return static_cast<int>(m_inFlight.size()); }
    CoreRequestsCache& GetCache() { return m_coreRequestsCache; }

private:
    struct Flight;
    void Send(CoreRequest request);
    void Finished(Flight* flight);
    void WriteCache();

    bool m_isProcessActive = false;
    CoreRequestsCache m_coreRequestsCache;
    std::deque<CoreRequest> m_coreRequestsQueue;
    std::vector<CoreRequest> m_requestsPending;
    std::vector<std::unique_ptr<Flight>> m_inFlight;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRCore::CoreRequests
