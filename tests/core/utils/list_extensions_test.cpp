/*
 * Checks the list helpers for indexing, stack use, filling, splitting, filtering, shuffling and
 * random picks. Helpers that draw numbers go through a shared random source, which the tests
 * replace with scripted draws to make each pick predictable. Helpers that complain do so through
 * the debugger, whose lines CaptureLog gathers in a shared vector. Both replacements are global
 * state, so a test installs what it needs before calling the helpers.
 */
#include "core/utils/list_extensions.h"

#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Utils::ListExtensions;
namespace Random = ZRCore::Utils::Random;

// Lives at namespace scope so that the sink, a lambda without captures, can reach it.
std::vector<std::string> s_lines;

void CaptureLog()
{
    Debugger::Init();
    s_lines.clear(); // this test's lines only
    Debugger::SetSink([](std::string_view line) { s_lines.emplace_back(line); });
}

/// Hands out the given draws in turn and counts them.
struct ScriptedRandom {
    std::vector<int> draws;
    int taken = 0;

    void Install()
    {
        // The source keeps a pointer to this object, so the object must outlive the draws made
        // through it.
        Random::SetSource({.integer =
                               [this](int min, int max) {
                                   // Starts over when the script runs out, so a script of {0}
                                   // answers 0 for ever. The checks below hold the caller to a
                                   // range with its upper end excluded.
                                   const int draw = draws[static_cast<std::size_t>(taken++) % draws.size()];
                                   EXPECT_GE(draw, min);
                                   EXPECT_LT(draw, max);
                                   return draw;
                               },
                           .real = {}});
    }
};

TEST(ListExtensions, AnswersDefaultsForEmptyLists)
{
    const std::vector<std::string> empty;
    EXPECT_EQ(ListExtensions::GetRandom(empty), "");
    EXPECT_EQ(ListExtensions::LastItem(empty), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(empty, 0), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(empty, std::vector<std::string>{"a"}), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(empty, [](const std::string&) { return true; }), "");
    const float weights[] = {1.0f};
    EXPECT_EQ(ListExtensions::GetRandomWithWeights(empty, weights), "");
    std::vector<std::string> popped;
    EXPECT_EQ(ListExtensions::Pop(popped), "");
}

TEST(ListExtensions, ChecksAndMovesIndices)
{
    const std::vector<int> five{1, 2, 3, 4, 5};
    struct Case {
        int index;
        bool valid;
        int clamped;
        int wrapped;
    };
    // Only the upper end is handled: 7 clamps to 4 and wraps to 0, not to 7 % 5 = 2, while -1
    // passes through both unchanged.
    const Case cases[] = {{7, false, 4, 0}, {5, false, 4, 0}, {4, true, 4, 4}, {2, true, 2, 2}, {-1, false, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListExtensions::IsValidIndex(five, c.index), c.valid) << c.index;
        EXPECT_EQ(ListExtensions::ClampIndex(five, c.index), c.clamped) << c.index;
        EXPECT_EQ(ListExtensions::WrapIndex(five, c.index), c.wrapped) << c.index;
    }
}

TEST(ListExtensions, PushesAndPopsLikeAStack)
{
    std::vector<int> list{7, 1, 7};
    // Push and Unshift return the new length. The list grows to {0, 7, 1, 7, 3} before the two
    // Pops take 3 and then 7 off the end.
    EXPECT_EQ(ListExtensions::Push(list, 3), 4);
    EXPECT_EQ(ListExtensions::Unshift(list, 0), 5);
    EXPECT_EQ(ListExtensions::Pop(list), 3);
    EXPECT_EQ(ListExtensions::Pop(list), 7);
    EXPECT_EQ(list, (std::vector<int>{0, 7, 1})); // the last 7 went, not the first
    EXPECT_TRUE(ListExtensions::AddIfUnique(list, 9));
    EXPECT_FALSE(ListExtensions::AddIfUnique(list, 7));
    EXPECT_EQ(list, (std::vector<int>{0, 7, 1, 9}));
}

TEST(ListExtensions, FillsAndSplitsOnlyInsideTheList)
{
    std::vector<int> list{0, 0, 0, 0};
    // The end index is included: 1 to 2 writes two items.
    ListExtensions::Fill(list, 5, 1, 2);
    EXPECT_EQ(list, (std::vector<int>{0, 5, 5, 0}));
    // A start below 0, an end past index 3 and a reversed range each write nothing at all, not
    // even the part that lies inside the list.
    for (const auto& [start, end] : {std::pair{-1, 2}, {2, 4}, {1, 9}, {3, 1}}) {
        ListExtensions::Fill(list, 8, start, end);
    }
    EXPECT_EQ(list, (std::vector<int>{0, 5, 5, 0}));
    ListExtensions::Fill(list, 1);
    EXPECT_EQ(list, (std::vector<int>(4, 1)));

    CaptureLog();
    const std::vector<int> numbers{1, 2, 3, 4};
    // Here the end is excluded, unlike in Fill, so 0 to 4 is the whole list.
    EXPECT_EQ(ListExtensions::Split(numbers, 1, 3), (std::vector<int>{2, 3}));
    EXPECT_EQ(ListExtensions::Split(numbers, 0, 4), numbers);
    // A reversed range inside the list gives an empty result silently; only an index outside the
    // list is logged.
    EXPECT_TRUE(ListExtensions::Split(numbers, 3, 1).empty());
    EXPECT_TRUE(s_lines.empty());
    EXPECT_TRUE(ListExtensions::Split(numbers, 1, 5).empty());
    EXPECT_TRUE(ListExtensions::Split(numbers, -1, 2).empty());
    EXPECT_EQ(s_lines, std::vector<std::string>(2, "ERROR DEFAULT :: Start or end out of range of list."));
}

TEST(ListExtensions, FiltersAndJoins)
{
    std::vector<int> list{3, 1, 3, 2, 1};
    const auto odd = [](const int& n) { return n % 2 == 1; };
    EXPECT_EQ(ListExtensions::ZRWhere(list, odd), (std::vector<int>{3, 1, 3, 1}));
    EXPECT_EQ(ListExtensions::ZRFindFirstOrDefault(list, [](const int& n) { return n < 3; }), 1);
    EXPECT_EQ(ListExtensions::ZRFindFirstOrDefault(list, [](const int& n) { return n > 3; }), 0);
    // Keeps the first of each value in its original order.
    ListExtensions::RemoveDuplicates(list);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
    std::vector<int> more{4, 5};
    // Concatenate leaves its source alone, so ConcatAndClear can append the same 4 and 5 a second
    // time and then empty it.
    ListExtensions::Concatenate(list, more);
    ListExtensions::ConcatAndClear(list, more);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2, 4, 5, 4, 5}));
    EXPECT_TRUE(more.empty());
    EXPECT_TRUE(ListExtensions::Contains(std::vector<std::string>{"banner", "reward"}, "reward"));
    EXPECT_FALSE(ListExtensions::Contains(std::vector<std::string>{"banner"}, "Banner"));
}

TEST(ListExtensions, ShufflesWithTheSharedGenerator)
{
    ScriptedRandom random{{0}};
    random.Install();
    std::vector<int> one{1};
    ListExtensions::Shuffle(one);
    // A single item needs no swap, so nothing is drawn.
    EXPECT_EQ(random.taken, 0);
    std::vector<int> list{1, 2, 3, 4};
    // The steps are {4, 2, 3, 1}, {3, 2, 4, 1} and {2, 3, 4, 1}.
    ListExtensions::Shuffle(list); // swaps 3 with 0, then 2 with 0, then 1 with 0
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(random.taken, 3);
}

TEST(ListExtensions, PicksRandomlyAroundExclusions)
{
    CaptureLog();
    const std::vector<std::string> list{"a", "b", "c"};
    // The first pick excludes index 1, so the draws 1 and 1 are thrown away and 2 gives "c". The
    // script holds no 0, so the "a" for the index out of range is a fixed answer and not a draw.
    ScriptedRandom random{{1, 1, 2}};
    random.Install();
    EXPECT_EQ(ListExtensions::GetRandomExcluding(list, 1), "c");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(list, 5), "a");
    EXPECT_EQ(s_lines, std::vector<std::string>{"ERROR DEFAULT :: excludeIndex is greater than the count of the list"});

    ScriptedRandom always{{0}};
    always.Install();
    EXPECT_EQ(ListExtensions::GetRandomExcluding(list, 0), "a");
    // Since each draw hits the excluded index, the helper gives up after 300 and returns the
    // excluded item along with an error.
    EXPECT_EQ(always.taken, 300);
    EXPECT_EQ(s_lines.back(), "ERROR DEFAULT :: Exceeded maxIterationCount. Item returned is not unique");

    // An empty source hands drawing back to the engine's generator, and the fixed seed makes the
    // counts below repeatable.
    Random::SetSource({});
    Engine::Random::InitState(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[ListExtensions::GetRandomExcluding(list, {std::string("b")})];
        // The predicate names the items that may be picked, not those to leave out: "a" fails it
        // and must not come up.
        EXPECT_EQ(ListExtensions::GetRandomExcluding(list, [](const std::string& s) { return s != "a"; }) == "a",
                  false);
    }
    EXPECT_EQ(seen.count("b"), 0u);
    // Two candidates share 300 picks, about 150 each, so 100 leaves a wide margin.
    EXPECT_GT(seen["a"], 100);
    EXPECT_GT(seen["c"], 100);
    EXPECT_EQ(ListExtensions::GetRandomExcluding(list, list), "");
    const std::vector<std::string> big(60, "x");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(big, std::vector<std::string>{"y"}), "x"); // past the 50 cached
}

TEST(ListExtensions, PicksByWeight)
{
    const std::vector<char> list{'a', 'b', 'c'};
    // The running totals are 1, 1 and 4. A draw of 1 still belongs to 'a', so the zero weight of
    // 'b' leaves it no share; 1.5 and 4 fall to 'c', and 5, past the total, falls back to the
    // first item.
    const float weights[] = {1, 0, 3};
    struct Case {
        float draw;
        char picked;
    };
    for (const Case& c : {Case{0, 'a'}, {1, 'a'}, {1.5f, 'c'}, {4, 'c'}, {5, 'a'}}) {
        // The helper has to ask for a number between 0 and the sum of the weights, 1 + 0 + 3 = 4.
        Random::SetSource({.integer = {}, .real = [&](float min, float max) {
                               EXPECT_EQ(min, 0);
                               EXPECT_EQ(max, 4);
                               return c.draw;
                           }});
        EXPECT_EQ(ListExtensions::GetRandomWithWeights(list, weights), c.picked) << c.draw;
    }
}

TEST(ListExtensions, LogsEachElement)
{
    CaptureLog();
    ListExtensions::DebugLog(std::vector<int>{1, 2}, 15);
    // One message per element, in list order.
    EXPECT_EQ(s_lines, (std::vector<std::string>{"MESSAGE CORE :: 1", "MESSAGE CORE :: 2"}));
}

} // namespace
