/*
 * Checks that actions posted to the dispatcher wait for Update and run there in order, and that
 * work on pool threads reports back or fails without harming other work. The tests share one
 * dispatcher and their actions hold references to locals, so each test calls Update until its own
 * posts have run.
 */
#include "core/threading/actions_dispatcher.h"
#include "core/threading/wait_for_threaded_task.h"

#include "engine/threads/thread_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using ZRCore::Utils::ActionsDispatcher;
using ZRCore::Utils::WaitForThreadedTask;

// Initialises on each call, so a test does not depend on another having run first.
ActionsDispatcher& Dispatcher()
{
    ActionsDispatcher::Initialize();
    return *ActionsDispatcher::Instance();
}

TEST(ActionsDispatcher, RunsPostsFromWorkersOnceEachInLockOrder)
{
    ActionsDispatcher& dispatcher = Dispatcher();
    std::vector<int> ran;
    std::mutex order;
    std::vector<int> posted;
    // The two threads post 0 to 99 and 1000 to 1099, so each number identifies one post.
    const auto post = [&](int first) {
        for (int i = first; i < first + 100; ++i) {
            const std::scoped_lock lock(order); // records the order in which posts take the dispatcher's lock
            posted.push_back(i);
            dispatcher.RunOnMainThread([&ran, i] { ran.push_back(i); });
        }
    };
    std::thread one(post, 0);
    std::thread two(post, 1000);
    one.join();
    two.join();
    EXPECT_TRUE(ran.empty());
    dispatcher.Update();
    EXPECT_EQ(ran, posted);
    dispatcher.Update();
    // The second Update must add nothing to the 2 x 100 actions already run.
    EXPECT_EQ(ran.size(), 200u);
}

TEST(ActionsDispatcher, ActionsPostedByAnActionRunAtTheNextStep)
{
    ActionsDispatcher& dispatcher = Dispatcher();
    std::vector<std::string> ran;
    dispatcher.RunOnMainThread([&] {
        ran.push_back("first");
        // Posted while Update is running a batch, so it must neither block nor join that batch.
        dispatcher.RunOnMainThread([&] { ran.push_back("second"); });
    });
    dispatcher.Update();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST(ActionsDispatcher, AFailedActionNeitherStopsItsBatchNorRunsAgain)
{
    ActionsDispatcher& dispatcher = Dispatcher();
    int failures = 0;
    bool after = false;
    dispatcher.RunOnMainThread([&] {
        ++failures;
        throw std::runtime_error("broken");
    });
    dispatcher.RunOnMainThread([&] { after = true; });
    dispatcher.Update();
    dispatcher.Update();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(after);
}

TEST(ActionsDispatcher, RunsWorkOnThePoolAndHandsResultsBack)
{
    ActionsDispatcher& dispatcher = Dispatcher();
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> offMain = 0;
    int results = 0;
    for (int i = 0; i < 8; ++i) {
        dispatcher.RunAsync(
            [&](std::any state) {
                // Pool threads may add at the same time, hence the atomic; results is a plain int
                // because only actions run by Update touch it.
                offMain += std::this_thread::get_id() != main ? 1 : 0;
                const int value = std::any_cast<int>(state);
                dispatcher.RunOnMainThread([&results, value] { results += value; });
            },
            i);
    }
    dispatcher.RunAsync([] { throw std::runtime_error("pool work fails alone"); });
    // Once the pool is idle every result has been posted, so one Update collects them all: 0 + 1 +
    // ... + 7 = 28.
    ASSERT_TRUE(Engine::ThreadPool::Shared().WaitIdle(2));
    dispatcher.Update();
    EXPECT_EQ(offMain, 8);
    EXPECT_EQ(results, 28);
}

TEST(WaitForThreadedTask, WaitsUntilItsTaskEndsInAnyWay)
{
    std::atomic<bool> release = false;
    std::thread::id first;
    std::thread::id second;
    int result = 0;
    // Held in its loop until release is set, so the first KeepWaiting check cannot find it
    // finished.
    WaitForThreadedTask slow([&] {
        first = std::this_thread::get_id();
        while (!release) {
            std::this_thread::yield();
        }
        result = 42;
    });
    WaitForThreadedTask failing([&] {
        second = std::this_thread::get_id();
        throw std::runtime_error("no result");
    });
    EXPECT_TRUE(slow.KeepWaiting());
    release = true;
    // A task that throws must count as ended too, or this loop would never finish.
    while (slow.KeepWaiting() || failing.KeepWaiting()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(result, 42);
    EXPECT_NE(first, second);
    EXPECT_NE(first, std::this_thread::get_id());
}

} // namespace
