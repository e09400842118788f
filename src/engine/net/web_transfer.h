#pragma once

#include "engine/net/web_request.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

/// What the main thread and the web thread share of one request. The fields above the mutex are fixed before the
/// transfer starts; those below are written by the web thread under the mutex.
struct WebTransfer {
    enum class Phase { Sending, Waiting, Receiving, Ended };

    std::string method;
    std::string url;
    std::vector<WebRequest::Header> headers;
    std::vector<std::uint8_t> body;
    std::shared_ptr<const WebSettings> settings;

    /// Read without the lock by the frame that waits for answers.
    std::atomic<Phase> phase{Phase::Sending};

    std::mutex mutex;
    int status = 0;
    std::string error;
    std::vector<WebRequest::Header> responseHeaders;
    std::vector<std::uint8_t> bytes;
    std::int64_t expected = -1;
    std::uint64_t endOrder = 0;
};

/// The web thread: runs transfers and tells it ended by setting the phase to Ended.
namespace WebThread {

void Start(std::shared_ptr<WebTransfer> transfer);
/// Reads, ahead of the first request, what connections under `settings` will verify against.
void Prepare(std::shared_ptr<const WebSettings> settings);
/// Lets go of a transfer that the main thread no longer reads; the web thread drops it at its next turn.
void Cancel(std::shared_ptr<WebTransfer> transfer);

/// Numbers the ends of transfers, on either thread, so that callbacks run in the order the exchanges ended.
std::uint64_t NextEndOrder();

} // namespace WebThread

} // namespace Engine
