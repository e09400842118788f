/*
 * Checks that a background writer runs its jobs in order, replaces a queued job when a newer one
 * has the same key, and finishes its queue on `Wait` and on destruction. Jobs add names to a
 * shared record, and futures hold a job in place where the test needs others to stay queued.
 */
#include "engine/files/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Files::BackgroundWriter;

// Collects names from the writer's thread while the test's thread reads them, so both sides take
// the mutex. A job holds a pointer to its record, which must therefore outlive it.
class Record {
public:
    std::function<void()> Job(std::string name)
    {
        return [this, name = std::move(name)] {
            const std::scoped_lock lock(m_mutex);
            m_names.push_back(name);
        };
    }
    std::vector<std::string> Names()
    {
        const std::scoped_lock lock(m_mutex);
        return m_names;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_names;
};

TEST(BackgroundWriterTest, JobsRunInOrderAndANewerSaveReplacesOneThatHasNotStarted)
{
    BackgroundWriter writer;
    Record record;
    std::promise<void> open;
    // A shared future can be copied, which the job's lambda needs if it is to be stored in a
    // `std::function`.
    std::shared_future<void> gate = open.get_future().share();
    // Keeps the writer busy until `open` is set, so the four posts below are still queued when
    // they meet.
    writer.Post("gate", [gate, &record] {
        gate.wait();
        record.Job("gate")();
    });
    writer.Post("prefs", record.Job("prefs 1"));
    writer.Post("cache", record.Job("cache 1"));
    writer.Post("prefs", record.Job("prefs 2"));
    writer.Post("prefs", record.Job("prefs 3"));
    open.set_value();
    writer.Wait();
    // The newest "prefs" job runs after "cache 1": replacing gives up the old place in the queue.
    EXPECT_EQ(record.Names(), (std::vector<std::string>{"gate", "cache 1", "prefs 3"}));

    // Once a job has started, a newer one of its key waits its turn instead.
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> hold = release.get_future().share();
    writer.Post("prefs", [&started, hold, &record] {
        started.set_value();
        hold.wait();
        record.Job("prefs 4")();
    });
    // Without this wait "prefs 4" might still be queued and be replaced by "prefs 5".
    started.get_future().wait();
    writer.Post("prefs", record.Job("prefs 5"));
    release.set_value();
    writer.Wait();
    EXPECT_EQ(record.Names(), (std::vector<std::string>{"gate", "cache 1", "prefs 3", "prefs 4", "prefs 5"}));
}

TEST(BackgroundWriterTest, WaitReturnsOnlyOnceTheRunningJobIsDoneAndAThrowingJobStopsNothing)
{
    BackgroundWriter writer;
    writer.Wait(); // nothing handed over yet
    std::atomic<bool> done = false;
    writer.Post("slow", [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        done = true;
    });
    writer.Wait();
    EXPECT_TRUE(done);

    Record record;
    writer.Post("bad", [] { throw std::runtime_error("disk on fire"); });
    writer.Post("good", record.Job("after"));
    writer.Wait();
    EXPECT_EQ(record.Names(), std::vector<std::string>{"after"});
}

TEST(BackgroundWriterTest, StoppingRunsWhatIsStillQueued)
{
    // Declared outside the block, so it is still there while the writer's destructor runs the
    // remaining jobs.
    Record record;
    {
        BackgroundWriter writer;
        writer.Post("slow", [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
        writer.Post("a", record.Job("a"));
        writer.Post("b", record.Job("b"));
    }
    EXPECT_EQ(record.Names(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
