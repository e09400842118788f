#include "engine/threads/thread_pool.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>

namespace Engine {

ThreadPool::ThreadPool(int threads)
{
    for (int i = 0; i < std::max(threads, 1); ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

namespace {

std::atomic<bool> s_sharedRunning{false};

} // namespace

ThreadPool& ThreadPool::Shared()
{
    static ThreadPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 2, 4));
    s_sharedRunning.store(true, std::memory_order_relaxed);
    return pool;
}

bool ThreadPool::SharedIsRunning()
{
    return s_sharedRunning.load(std::memory_order_relaxed);
}

void ThreadPool::Run(std::function<void()> work)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.push_back(std::move(work));
        ++m_busy;
    }
    m_changed.notify_all();
}

namespace {

/// What the caller of ForEachIndex and its helpers share. A helper that starts after the last index was taken does
/// nothing, so it may outlive the call.
struct SharedIndices {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* work = nullptr;
    std::atomic<std::size_t> next{0};
    /// Helpers between their first take and their end; the caller waits for none other.
    std::atomic<int> helping{0};
    std::mutex mutex;
    std::condition_variable done;

    void TakeAll()
    {
        for (std::size_t index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
            (*work)(index);
        }
    }
};

} // namespace

void ThreadPool::ForEachIndex(std::size_t count, const std::function<void(std::size_t)>& work)
{
    if (count == 0) {
        return;
    }
    auto shared = std::make_shared<SharedIndices>();
    shared->count = count;
    shared->work = &work;
    const std::size_t helpers = std::min(count - 1, m_threads.size());
    for (std::size_t i = 0; i < helpers; ++i) {
        Run([shared] {
            // Counted before the first take, so that the caller cannot miss a call still running.
            shared->helping.fetch_add(1);
            try {
                shared->TakeAll();
            } catch (const std::exception& error) {
                Log::Error(fmt::format("A shared index's work failed: {}", error.what()));
            } catch (...) {
                Log::Error("A shared index's work failed");
            }
            if (shared->helping.fetch_sub(1) == 1) {
                const std::scoped_lock lock(shared->mutex);
                shared->done.notify_all();
            }
        });
    }
    // The helpers hold `work` until they end, so the caller waits for them even when its own share fails.
    std::exception_ptr failure;
    try {
        shared->TakeAll();
    } catch (...) {
        failure = std::current_exception();
        shared->next.store(count);
    }
    {
        std::unique_lock lock(shared->mutex);
        shared->done.wait(lock, [&shared] { return shared->helping.load() == 0; });
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool ThreadPool::WaitIdle(double seconds) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_busy == 0; });
}

void ThreadPool::Work()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) {
                return;
            }
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(fmt::format("Work on a worker thread threw: {}", error.what()));
        }
        {
            const std::scoped_lock lock(m_mutex);
            --m_busy;
        }
        m_changed.notify_all();
    }
}

namespace MainThread {
namespace {

std::mutex s_mutex;
std::thread::id s_mainThread = std::this_thread::get_id();

/// Never destroyed: work still posted at exit may hold the scene's objects, which are gone by then.
std::vector<std::function<void()>>& Posted()
{
    static auto* s_posted = new std::vector<std::function<void()>>();
    return *s_posted;
}

} // namespace

void Post(std::function<void()> work)
{
    const std::scoped_lock lock(s_mutex);
    Posted().push_back(std::move(work));
}

void RunPosted()
{
    std::vector<std::function<void()>> posted;
    {
        const std::scoped_lock lock(s_mutex);
        posted.swap(Posted());
    }
    for (auto& work : posted) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(fmt::format("Work posted to the main thread threw: {}", error.what()));
        }
    }
}

void DropPosted()
{
    std::vector<std::function<void()>> posted;
    {
        const std::scoped_lock lock(s_mutex);
        posted.swap(Posted());
    }
}

bool IsMainThread()
{
    return std::this_thread::get_id() == s_mainThread;
}

void SetMainThread()
{
    s_mainThread = std::this_thread::get_id();
}

} // namespace MainThread

} // namespace Engine
