/*
 * The task runs on its own thread, which lowers an atomic flag once the task has returned or
 * thrown; the destructor joins that thread.
 */
#include "core/threading/wait_for_threaded_task.h"

#include "engine/base/log.h"

#include <exception>
#include <string>

namespace ZRCore::Utils {

WaitForThreadedTask::WaitForThreadedTask(std::function<void()> task, ThreadPriority /*priority*/)
    : m_thread([this, task = std::move(task)] {
          try {
              task();
          } catch (const std::exception& exception) {
              Engine::Log::Error(std::string("A threaded task failed: ") + exception.what());
          } catch (...) {
              Engine::Log::Error("A threaded task failed");
          }
          // Stored last, after the catch blocks, and paired with the acquire load in KeepWaiting.
          m_isRunning.store(false, std::memory_order_release);
      })
{
}

WaitForThreadedTask::~WaitForThreadedTask()
{
    m_thread.join();
}

} // namespace ZRCore::Utils
