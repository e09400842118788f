/*
 * Checks the order in which an event calls its subscribers, what unsubscribing removes, and what
 * happens when a listener is destroyed while the event is being raised.
 */
#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

struct Listener {
    std::vector<int>* heard;
    int id;
    // Mixes the listener's id into the value, so that one list shows both who heard and what:
    // listener 1 hearing 5 adds 105.
    void Hear(int value) { heard->push_back(id * 100 + value); }
};

class ListeningComponent : public Component {
public:
    std::vector<int>* heard = nullptr;
    void Hear(int value) { heard->push_back(value); }
};

TEST(Event, KeepsOrderCountsRepeatsAndRemovesOneAtATime)
{
    std::vector<int> heard;
    Listener a{&heard, 1};
    Listener b{&heard, 2};
    Event<int> event;
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&b, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    event.Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{105, 205, 105}));
    heard.clear();
    // Of the two subscriptions of `a`, the later one goes: a, b, a becomes a, b.
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(6);
    EXPECT_EQ(heard, (std::vector<int>{106, 206}));
}

TEST(Event, PassesOverListenersDestroyedDuringTheRaise)
{
    std::vector<int> heard;
    GameObject* object = GameObject::Create("Listener");
    auto* listener = object->AddComponent<ListeningComponent>();
    listener->heard = &heard;
    Event<int> event;
    // Subscribed first, so it destroys the object before the component's turn comes in the same
    // raise.
    event.Subscribe(nullptr, 1, [object](int) { GameObject::DestroyImmediate(object); });
    listener->Listen(event, &ListeningComponent::Hear);
    event.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.ListenerCount(), 1); // the component's subscription ended with it
}

} // namespace
} // namespace Engine
