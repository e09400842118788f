#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Files {

/// One thread that does the slow part of saving (writing, syncing, renaming) away from the frame. Jobs run one at a
/// time in the order they were handed over, so writes of one file land in order; a job handed over under the key of
/// one that has not started yet replaces it, so a run of saves writes only the newest.
class BackgroundWriter final {
public:
    BackgroundWriter() = default;
    /// Runs whatever is still queued, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// The writer that every saver of the process shares.
    static BackgroundWriter& Shared();

    void Post(std::string key, std::function<void()> job);
    /// Returns once every job handed over before the call has run. Called on the writer's own thread, it returns at
    /// once.
    void Wait();

private:
    struct Job {
        std::string key;
        std::function<void()> work;
    };

    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Engine::Files
