#pragma once

#include "standins/backend/local_backend.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace Standins::Backend {

/// Answers SNTP requests on a loopback UDP port with the back end's clock as the transmit time.
class SntpResponder final {
public:
    /// Binds the port (0: any free one); throws std::runtime_error.
    SntpResponder(LocalBackend& backend, Clock clock, uint16_t port);
    ~SntpResponder();
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    uint16_t Port() const { return m_port; }

private:
    void Run();

    LocalBackend& m_backend;
    Clock m_clock;
    int m_socket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_running = true;
    std::thread m_thread;
};

} // namespace Standins::Backend
