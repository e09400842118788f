/*
 * Workers share one queue under one mutex, sleep on m_wake until there is work or a stop, and run
 * each item with the mutex released. m_busy counts items taken but not finished, so idle means an
 * empty queue and a zero count. Destruction empties the queue, then wakes and joins the workers.
 */
#include "core/threading/thread_pool.h"

#include "engine/base/log.h"

#include <exception>
#include <string>

namespace ZRCore::Utils {

ThreadPool::ThreadPool(std::size_t threads)
{
    for (std::size_t i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void ThreadPool::Run(std::function<void()> work)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
}

bool ThreadPool::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, timeout, [this] { return m_queue.empty() && m_busy == 0; });
}

void ThreadPool::Work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        // Counted before the mutex is released, so WaitUntilIdle cannot see an empty queue and
        // miss this item.
        ++m_busy;
        // Unlocked while running, so the work can call Run on this pool and other workers can take
        // items.
        lock.unlock();
        try {
            work();
        } catch (const std::exception& exception) {
            Engine::Log::Error(std::string("Thread-pool work failed: ") + exception.what());
        } catch (...) {
            Engine::Log::Error("Thread-pool work failed");
        }
        lock.lock();
        --m_busy;
        if (m_queue.empty() && m_busy == 0) {
            m_idle.notify_all();
        }
    }
}

} // namespace ZRCore::Utils
