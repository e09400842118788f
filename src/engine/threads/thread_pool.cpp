#include "engine/threads/thread_pool.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>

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
