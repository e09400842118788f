#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

/// A few worker threads for work that must not hold up a frame: decoding, parsing, file writes.
class ThreadPool final {
public:
    explicit ThreadPool(int threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    /// Finishes the queued work, then joins.
    ~ThreadPool();

    static ThreadPool& Shared();
    /// Whether Shared has made its threads yet; asking does not make them.
    static bool SharedIsRunning();

    std::size_t ThreadCount() const { return m_threads.size(); }
    void Run(std::function<void()> work);

    template <class Work>
    auto Submit(Work work) -> std::future<std::invoke_result_t<Work>>
    {
        using Result = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        Run([task] { (*task)(); });
        return result;
    }

    /// Runs `work` once for each index below `count`, on the calling thread and on as many of the workers as are
    /// free to help, and returns when every call has returned. A worker still busy elsewhere is not waited for: the
    /// caller takes its share. The calls must not wait for this pool.
    void ForEachIndex(std::size_t count, const std::function<void(std::size_t)>& work);

    /// Blocks until nothing is queued or running, or until `seconds` have passed. Gives whether it went idle.
    bool WaitIdle(double seconds) const;

private:
    void Work();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    int m_busy = 0;
    bool m_stopping = false;
};

/// Work that other threads hand back to the main thread; run at the start of each frame.
namespace MainThread {

void Post(std::function<void()> work);
/// Runs what was posted before this call; work it posts waits for the next frame.
void RunPosted();
/// Forgets what was posted and has not run: the world it was meant for has ended.
void DropPosted();
bool IsMainThread();
/// Marks the calling thread as the main one; the program does it first.
void SetMainThread();

} // namespace MainThread

} // namespace Engine
