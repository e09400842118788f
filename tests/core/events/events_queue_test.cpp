/*
 * Drives a queue of start-up steps that stays idle until the splash event, then runs one step at a
 * time, lowest priority number first. A step counts as running until it is unsubscribed, and the
 * following step starts on a later pass of the actions dispatcher, not inside that call. Steps
 * plays the part of the start-up code and keeps a journal, which the tests compare after each
 * pass.
 */
#include "core/events/events_queue.h"

#include "core/events/core_events.h"
#include "core/threading/actions_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZRCore {
namespace {

using Events::CoreEvents;

/// Start-up steps that note when they run and end themselves only when told.
struct Steps {
    // A reference, so the queue has to be declared before the Steps that use it and outlive them.
    EventsQueue& queue;
    std::vector<std::string> journal;
    // When set, a step unsubscribes itself from within its own call; otherwise the test ends it
    // through End.
    bool endAtOnce = false;

    void Consent() { Run("consent", &Steps::Consent); }
    void Ads() { Run("ads", &Steps::Ads); }
    void Push() { Run("push", &Steps::Push); }

    EventsQueue::Event Of(void (Steps::*method)(), const char* name)
    {
        // Builds a fresh event at each call. The queue must therefore recognise a step by what the
        // event holds, not by the identity of the event object.
        return EventsQueue::Event::Of(this, method, name);
    }
    void Run(const char* name, void (Steps::*method)())
    {
        journal.emplace_back(name);
        if (endAtOnce) {
            // The name here is lower case ("ads") while the tests queue the step as "Ads", so
            // ending it must not depend on the name matching.
            queue.Unsubscribe(Of(method, name));
        }
    }
    void End(void (Steps::*method)(), const char* name) { queue.Unsubscribe(Of(method, name)); }
};

// One dispatcher update, which is what lets the queue move on after a step has ended.
void NextPass()
{
    Utils::ActionsDispatcher::Instance()->Update();
}

TEST(EventsQueue, WaitsForTheSplashThenRunsByPriorityOneAtATime)
{
    // NextPass goes through the dispatcher's instance, so it is set up before the queue is used.
    Utils::ActionsDispatcher::Initialize();
    EventsQueue queue;
    Steps steps{queue};
    // Queued as 4, 1, 3 so that the expected order 1, 3, 4 cannot come from the order of
    // subscription.
    queue.Subscribe(steps.Of(&Steps::Push, "Push"), 4);
    queue.Subscribe(steps.Of(&Steps::Consent, "Consent"), 1);
    queue.Subscribe(steps.Of(&Steps::Ads, "Ads"), 3);
    queue.Subscribe(steps.Of(&Steps::Consent, "Consent"), 1); // once only
    EXPECT_TRUE(steps.journal.empty());

    CoreEvents::SendOnSplashScreenCompleted(true);
    EXPECT_EQ(steps.journal, std::vector<std::string>{"consent"});
    NextPass();
    EXPECT_EQ(steps.journal.size(), 1u); // the running step has not ended

    steps.End(&Steps::Consent, "Consent");
    EXPECT_EQ(steps.journal.size(), 1u); // never inside the step's own call
    NextPass();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"consent", "ads"}));
    steps.End(&Steps::Ads, "Ads");
    NextPass();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"consent", "ads", "push"}));
}

TEST(EventsQueue, AStepUnderTwoPrioritiesRunsTwiceAndAWithdrawnOneNever)
{
    Utils::ActionsDispatcher::Initialize();
    EventsQueue queue;
    Steps steps{queue, {}, true};
    queue.Subscribe(steps.Of(&Steps::Ads, "Ads"), 3);
    queue.Subscribe(steps.Of(&Steps::Ads, "Ads"), 5);
    queue.Subscribe(steps.Of(&Steps::Push, "Push"), 4);
    queue.Subscribe(steps.Of(&Steps::Consent, "Consent"), 4); // a taken priority is refused
    queue.Unsubscribe(steps.Of(&Steps::Push, "Push"));
    queue.Unsubscribe(steps.Of(&Steps::Push, "Push")); // neither running nor queued: nothing
    // Left are Ads under 3 and Ads under 5. Consent was refused because Push still held priority 4
    // when it asked, and Push's later withdrawal does not bring it back.
    EXPECT_EQ(queue.QueuedCount(), 2);

    queue.OnSplashScreenCompleted(false);
    // More passes than the two steps need, so a withdrawn or refused step would have had its
    // chance to show up in the journal.
    for (int pass = 0; pass < 4; ++pass) {
        NextPass();
    }
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"ads", "ads"}));
}

TEST(EventsQueue, OnceActiveAQueuedStepStartsAtOnceAndMayQueueItselfAgain)
{
    Utils::ActionsDispatcher::Initialize();
    EventsQueue queue;
    Steps steps{queue};
    CoreEvents::SendOnSplashScreenCompleted(false);
    // The splash event reached the queue although it carried false: the flag does not decide
    // whether the queue becomes active.
    ASSERT_TRUE(queue.IsActive());

    queue.Subscribe(steps.Of(&Steps::Consent, "Consent"), 1);
    EXPECT_EQ(steps.journal, std::vector<std::string>{"consent"});
    // While it runs it is no longer in the map, so it queues anew under its old priority.
    queue.Subscribe(steps.Of(&Steps::Consent, "Consent"), 1);
    EXPECT_EQ(queue.QueuedCount(), 1);
    steps.End(&Steps::Consent, "Consent");
    NextPass();
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"consent", "consent"}));
}

TEST(CoreEvents, TheSplashEventIsHeardOnceAndForgetsItsListeners)
{
    int heard = 0;
    const auto listen = [&heard](bool) { ++heard; };
    CoreEvents::OnSplashScreenCompleted.Subscribe(&heard, 0, listen);
    CoreEvents::SendOnSplashScreenCompleted(false);
    CoreEvents::SendOnSplashScreenCompleted(true);
    // Two raises but one call: the first raise drops its listeners.
    EXPECT_EQ(heard, 1);
    CoreEvents::OnSplashScreenCompleted.Subscribe(&heard, 0, listen); // after the raise: only a later raise reaches it
    EXPECT_EQ(heard, 1);
    CoreEvents::SendOnSplashScreenCompleted(true);
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace ZRCore
