#include "engine/files/background_writer.h"

#include <algorithm>

namespace Engine::Files {

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

BackgroundWriter& BackgroundWriter::Shared()
{
    static BackgroundWriter writer;
    return writer;
}

void BackgroundWriter::Post(std::string key, std::function<void()> job)
{
    {
        const std::scoped_lock lock(m_mutex);
        // The replaced save is older than this one, and this one holds all of it.
        std::erase_if(m_queue, [&key](const Job& queued) { return queued.key == key; });
        m_queue.push_back({std::move(key), std::move(job)});
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { Run(); });
        }
    }
    m_changed.notify_all();
}

void BackgroundWriter::Wait()
{
    if (std::this_thread::get_id() == m_thread.get_id()) {
        return;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

void BackgroundWriter::Run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        try {
            job.work();
        } catch (...) {
            // A job reports its own failures; one that throws must not take the writer, and every later save, down.
        }
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace Engine::Files
