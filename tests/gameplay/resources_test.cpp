/*
 * Checks the counters, the stored numbers, the list accessor and the touch area against small
 * tables of inputs and answers. Changes are observed through static events, which outlive a single
 * test, so a test that subscribes a lambda over its own locals also unsubscribes it before it
 * returns. Stored state is read back through the preferences, to prove that a change was written
 * as well as announced.
 */
#include "gameplay/resources/accessor.h"
#include "gameplay/resources/player_prefs_extension.h"
#include "gameplay/resources/resources_manager.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"
#include "gameplay/kit_fixture.h"
#include "gameplay/resources/touch_area.h"

#include <utility>
#include <vector>

namespace ZRGameplay {
namespace {

using Counters = Testing::KitTest;

TEST_F(Counters, RegisterAddPurchaseAndAnnounce)
{
    ResourcesManager& counters = *ResourcesManager::Instance();
    // Collects each announcement in order; the lambda holds it by reference, hence the Unsubscribe
    // at the end of the test.
    std::vector<std::pair<std::string, std::int64_t>> heard;
    ResourcesManager::ResourceValueChanged.Subscribe(
        this, 0, [&](std::string id, std::int64_t value) { heard.emplace_back(id, value); });

    // Registering already announces the starting value, so a listener needs no separate first
    // read.
    counters.RegisterResource("tempMonay");
    EXPECT_EQ(heard.back(), std::make_pair(std::string("tempMonay"), std::int64_t{0}));
    counters.OverrideValue("tempMonay", 10);
    // Add takes negative amounts and has no floor: 10 - 30 leaves -20, which is also what gets
    // stored, as text.
    counters.Add("tempMonay", -30);
    EXPECT_EQ(counters.GetResource("tempMonay"), -20);
    EXPECT_EQ(Engine::Preferences::GetString("Resource_tempMonay"), "-20");

    counters.OverrideValue("tempMonay", 50);
    // Having exactly the price is enough, and the purchase then leaves 0.
    EXPECT_TRUE(counters.CanAfford("tempMonay", 50));
    EXPECT_TRUE(counters.Purchase("tempMonay", 50));
    EXPECT_EQ(counters.GetResource("tempMonay"), 0);
    counters.OverrideValue("tempMonay", 49);
    // A refused purchase must not announce anything, so the number of events has to stay the same.
    const std::size_t before = heard.size();
    EXPECT_FALSE(counters.Purchase("tempMonay", 50));
    EXPECT_EQ(heard.size(), before);

    // Unknown and repeated counters are logged and answer defaults instead of failing.
    counters.RegisterResource("tempMonay");
    EXPECT_TRUE(data.Logged("\"tempMonay\" is registered already"));
    EXPECT_EQ(counters.GetResource("gems"), 0);
    // Even a price of 0 is refused for an unknown counter, and the Add after it doesn't create
    // one.
    EXPECT_FALSE(counters.Purchase("gems", 0));
    counters.Add("gems", 5);
    EXPECT_FALSE(counters.IsRegistered("gems"));
    ResourcesManager::ResourceValueChanged.Unsubscribe(this, 0);
}

TEST_F(Counters, StoredTextReadsAsTheParts)
{
    // Spaces around the number and a leading sign are accepted. Text that is no number, or has a
    // space inside it, reads as 0 and not as the default of 5.
    const struct {
        const char* stored;
        std::int64_t expected;
    } rows[] = {{" 42 ", 42}, {"-7", -7}, {"+8", 8}, {"letters", 0}, {"4 2", 0}, {"", 5}};
    for (const auto& row : rows) {
        Engine::Preferences::SetString("long", row.stored);
        EXPECT_EQ(PlayerPrefsExtension::GetLong("long", 5), row.expected) << '"' << row.stored << '"';
    }
    EXPECT_EQ(PlayerPrefsExtension::GetLong("absent", 5), 5);
    // Only the stored form of true counts as true: a 2 reads as false, although the default passed
    // in is true.
    Engine::Preferences::SetInt("flag", 2);
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("flag", true));
    PlayerPrefsExtension::SetBool("flag", true);
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("flag", false));
}

// Each element equals its own index, so what Get returns tells directly which place in the list
// was picked.
class Letters final : public Accessor<Letters, int> {
public:
    void Fill(int count)
    {
        std::vector<int> list;
        list.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            list.push_back(i);
        }
        SetList(std::move(list));
    }

private:
    std::string SetIndexSaveKey() override { return "letter_index"; }
    bool UseBuckets() override { return false; }
};

TEST_F(Counters, AccessorWrapsClampsAndNeverHangs)
{
    Letters& letters = *Letters::Instance();
    letters.Fill(4);
    // Looping over the whole list is the starting mode: 9 % 4 = 1. A negative index answers the
    // first element.
    EXPECT_EQ(letters.Get(9), 1);
    EXPECT_EQ(letters.Get(-1), 0);
    // Without looping, an index past the end stays on the last element, here 3.
    letters.SetLooping(false, -1, true);
    EXPECT_EQ(letters.Get(7), 3);
    letters.Fill(10);
    // Past the end only the last three elements repeat: 7 + (index - 10) % 3, so 11 gives 8 and 13
    // is back at 7.
    letters.SetLooping(true, 3, false);
    const int expected[][2] = {{9, 9}, {10, 7}, {11, 8}, {12, 9}, {13, 7}};
    for (const auto& [index, element] : expected) {
        EXPECT_EQ(letters.Get(index), element) << index;
    }
    letters.SetLooping(true, 0, false); // would never come back inside: wraps the whole list
    EXPECT_EQ(letters.Get(23), 3);
    letters.IncrementIndex(12);
    // The index is stored as it is, not wrapped to the ten elements; wrapping is left to the read.
    EXPECT_EQ(Engine::Preferences::GetInt("letter_index"), 12);
    letters.Fill(0);
    // An empty list has nothing to wrap into, so the read answers a default 0 and logs it.
    EXPECT_EQ(letters.Get(2), 0);
    EXPECT_TRUE(data.Logged("Accessor: the list is empty"));
}

TEST_F(Counters, ATouchAreaRescuesAReleaseTheInterfaceMissedOnlyWhenAsked)
{
    Engine::Input::Install();
    std::vector<TouchArea::PressType> heard;
    TouchArea::Input.Subscribe(this, 0, [&](TouchArea::PressType press) { heard.push_back(press); });
    Engine::GameObject* object = Engine::GameObject::Create("Touch");
    TouchArea* area = object->AddComponent<TouchArea>();
    // The same press and release run in both modes; only the rescuing one may report the release.
    for (const bool rescue : {false, true}) {
        heard.clear();
        area->SetWorkInScreenTransition(rescue);
        Engine::Input::FeedPointer(Engine::PointerAction::Down, {10, 10});
        Frame();
        area->OnPointerDown({}); // the interface saw the press, then a transition covers the area
        EXPECT_TRUE(TouchArea::IsPressed());
        // The release reaches the raw input only. OnPointerUp is not called, which stands for the
        // interface missing it.
        Engine::Input::FeedPointer(Engine::PointerAction::Up, {10, 10});
        Frame();
        const std::vector<TouchArea::PressType> expected =
            rescue ? std::vector{TouchArea::PressType::DOWN, TouchArea::PressType::UP}
                   : std::vector{TouchArea::PressType::DOWN};
        EXPECT_EQ(heard, expected) << rescue;
        // Ends the press in the mode that didn't rescue it, so the next round starts released.
        // Anything this announces is dropped by the clear above.
        area->OnPointerUp({});
    }
    TouchArea::Input.Unsubscribe(this, 0);
    Engine::GameObject::DestroyImmediate(object);
}

} // namespace
} // namespace ZRGameplay
