#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ZRCore::Utils {

/// A few worker threads that run queued work in the order it was queued. Work that throws is reported on the
/// engine's log and does not take its thread down.
class ThreadPool final {
public:
    explicit ThreadPool(std::size_t threads);
    /// Waits for the running work; work still queued is dropped.
    ~ThreadPool();

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Run(std::function<void()> work);

    /// Waits until nothing is queued or running, at most `timeout`; true when the pool became idle.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    std::size_t m_busy = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace ZRCore::Utils
