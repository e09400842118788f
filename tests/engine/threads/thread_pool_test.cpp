/*
 * Checks how ForEachIndex shares indices between the calling thread and the pool's workers. One
 * test counts runs per index with the workers idle and then blocked; the other makes the caller's
 * share throw and looks for helpers still inside the work.
 */
#include "engine/threads/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine {

TEST(ThreadPool, ForEachIndexRunsEveryIndexOnceWhateverTheWorkersAreDoing)
{
    ThreadPool pool(2);
    for (const bool workersBusy : {false, true}) {
        // With both workers held elsewhere the caller takes every index itself and does not wait for them.
        std::promise<void> release;
        // Both blocking tasks copy this shared future, so a single set_value lets the two of them
        // go.
        std::shared_future<void> released = release.get_future().share();
        if (workersBusy) {
            for (int i = 0; i < 2; ++i) {
                pool.Run([released] { released.wait(); });
            }
        }
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{257}}) {
            std::vector<std::atomic<int>> runs(count);
            pool.ForEachIndex(count, [&runs](std::size_t index) {
                runs[index].fetch_add(1);
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            });
            for (std::size_t index = 0; index < count; ++index) {
                EXPECT_EQ(runs[index].load(), 1) << "index " << index << " of " << count << ", busy " << workersBusy;
            }
        }
        // Has to come before WaitIdle: until the promise is set, the blocked tasks cannot return
        // and the pool cannot become idle.
        release.set_value();
        EXPECT_TRUE(pool.WaitIdle(2.0));
    }
}

TEST(ThreadPool, ForEachIndexWaitsForItsHelpersBeforeRethrowingTheCallersFailure)
{
    ThreadPool pool(3);
    const std::thread::id caller = std::this_thread::get_id();
    // Lives on this stack frame, as `work` does, so a helper outlasting the call would touch dead
    // variables.
    std::atomic<int> running{0};
    const auto work = [&](std::size_t) {
        if (std::this_thread::get_id() == caller) {
            throw std::runtime_error("the caller's share failed");
        }
        running.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        running.fetch_sub(1);
    };
    EXPECT_THROW(pool.ForEachIndex(64, work), std::runtime_error);
    EXPECT_EQ(running.load(), 0) << "a helper still held the work after the call returned";
}

} // namespace Engine
