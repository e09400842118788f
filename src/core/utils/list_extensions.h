#pragma once

#include "core/logging/debugger.h"
#include "core/utils/random.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>
#include <iterator>
#include <ranges>
#include <span>
#include <vector>

namespace ZRCore::Utils {

/// Small operations on lists: random picks, shuffles, filters, index checks and stack-like pushes and pops. Random
/// numbers come from ZRCore::Utils::Random. Operations on scene objects belong to the scene's own extensions.
class ListExtensions final {
public:
    /// Bound on the draws of GetRandomExcluding with an index, as a multiple of the count.
    static constexpr int MAX_ITERATION_MULT = 100;

    /// A uniformly random element; the default value for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list[Index(Random::Int(0, Count(list)))];
    }

    /// Shuffles in place; a list shorter than 2 draws no number.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (int i = Count(list) - 1; i >= 1; --i) {
            std::swap(list[Index(i)], list[Index(Random::Int(0, i + 1))]);
        }
    }

    template <class T>
    static T LastItem(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list.back();
    }

    template <class T, class U>
    static bool Contains(const std::vector<T>& list, const U& element)
    {
        return std::find(list.begin(), list.end(), element) != list.end();
    }

    template <class T>
    static bool IsValidIndex(const std::vector<T>& list, int index)
    {
        return index >= 0 && index < Count(list);
    }

    /// The last index when `index` is past the end, else `index`.
    template <class T>
    static int ClampIndex(const std::vector<T>& list, int index)
    {
        return index >= Count(list) ? Count(list) - 1 : index;
    }

    /// 0 when `index` is past the end, else `index`.
    template <class T>
    static int WrapIndex(const std::vector<T>& list, int index)
    {
        return index < Count(list) ? index : 0;
    }

    template <class T, std::predicate<const T&> Predicate>
    static std::vector<T> ZRWhere(const std::vector<T>& list, Predicate predicate)
    {
        std::vector<T> matching;
        std::copy_if(list.begin(), list.end(), std::back_inserter(matching), predicate);
        return matching;
    }

    template <class T, std::predicate<const T&> Predicate>
    static T ZRFindFirstOrDefault(const std::vector<T>& list, Predicate predicate)
    {
        const auto found = std::find_if(list.begin(), list.end(), predicate);
        return found == list.end() ? T{} : *found;
    }

    /// Adds the element when the list does not hold it yet; true when it was added.
    template <class T>
    static bool AddIfUnique(std::vector<T>& list, const T& element)
    {
        if (Contains(list, element)) {
            return false;
        }
        list.push_back(element);
        return true;
    }

    template <class T>
    static std::vector<T>& Concatenate(std::vector<T>& list, const std::vector<T>& listToAdd)
    {
        list.insert(list.end(), listToAdd.begin(), listToAdd.end());
        return list;
    }

    template <class T>
    static void ConcatAndClear(std::vector<T>& list, std::vector<T>& listToAdd)
    {
        if (&list == &listToAdd) {
            return;
        }
        list.insert(list.end(), std::make_move_iterator(listToAdd.begin()), std::make_move_iterator(listToAdd.end()));
        listToAdd.clear();
    }

    /// Appends and returns the new count.
    template <class T>
    static int Push(std::vector<T>& list, T item)
    {
        list.push_back(std::move(item));
        return Count(list);
    }

    /// Inserts at the front and returns the new count.
    template <class T>
    static int Unshift(std::vector<T>& list, T item)
    {
        list.insert(list.begin(), std::move(item));
        return Count(list);
    }

    /// Takes the last element off the list and returns it; the default value for an empty list.
    template <class T>
    static T Pop(std::vector<T>& list)
    {
        if (list.empty()) {
            return T{};
        }
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    /// One message line for each element.
    template <class T>
    static void DebugLog(const std::vector<T>& list, int system,
                         Debugging::Debugger::Colour colour = Debugging::Debugger::Colour::WHITE)
    {
        for (const T& element : list) {
            Debugging::Debugger::Log(fmt::format("{}", element), system, colour);
        }
    }

    template <class T>
    static void Fill(std::vector<T>& list, const T& item)
    {
        std::fill(list.begin(), list.end(), item);
    }

    /// Sets the elements from `start` to `end`, both included; none at all unless both lie in the list.
    template <class T>
    static void Fill(std::vector<T>& list, const T& item, int start, int end)
    {
        if (start < 0 || end >= Count(list) || start > end) {
            return;
        }
        std::fill(list.begin() + start, list.begin() + end + 1, item);
    }

    /// A new list of the elements from `start` up to `end`, excluded. An empty one when the range is empty, and
    /// with a complaint when it leaves the list.
    template <class T>
    static std::vector<T> Split(const std::vector<T>& list, int start, int end)
    {
        if (start < 0 || start > Count(list) || end > Count(list)) {
            LogError("Start or end out of range of list.");
            return {};
        }
        if (start >= end) {
            return {};
        }
        return std::vector<T>(list.begin() + start, list.begin() + end);
    }

    /// Keeps the first of each value, in list order.
    template <class T>
    static void RemoveDuplicates(std::vector<T>& list)
    {
        std::vector<T> kept;
        for (T& element : list) {
            if (!Contains(kept, element)) {
                kept.push_back(std::move(element));
            }
        }
        list = std::move(kept);
    }

    /// A random element at another index than `excludeIndex`.
    template <class T>
    static T GetRandomExcluding(const std::vector<T>& list, int excludeIndex)
    {
        if (list.size() < 2) {
            return T{};
        }
        if (excludeIndex >= Count(list)) {
            LogError("excludeIndex is greater than the count of the list");
            return list.front();
        }
        int draw = 0;
        for (int i = 0; i < Count(list) * MAX_ITERATION_MULT; ++i) {
            draw = Random::Int(0, Count(list));
            if (draw != excludeIndex) {
                return list[Index(draw)];
            }
        }
        LogError("Exceeded maxIterationCount. Item returned is not unique");
        return list[Index(draw)];
    }

    /// A random element equal to none of the exclusions; the default value when every element is excluded.
    template <class T, std::ranges::input_range Exclusions>
    requires(!std::predicate<Exclusions, const T&>) static T
        GetRandomExcluding(const std::vector<T>& list, const Exclusions& exclusions)
    {
        if (list.empty()) {
            return T{};
        }
        std::vector<int>& indices = RandExcludingIndexCache();
        if (indices.size() < list.size()) {
            indices.resize(list.size());
        }
        int left = Count(list);
        for (int i = 0; i < left; ++i) {
            indices[Index(i)] = i;
        }
        while (left > 0) {
            const int place = Random::Int(0, left);
            const T& candidate = list[Index(indices[Index(place)])];
            if (std::ranges::find(exclusions, candidate) == std::ranges::end(exclusions)) {
                return candidate;
            }
            --left;
            std::swap(indices[Index(place)], indices[Index(left)]);
        }
        return T{};
    }

    template <class T>
    static T GetRandomExcluding(const std::vector<T>& list, std::initializer_list<T> exclusions)
    {
        return GetRandomExcluding(list, std::span<const T>(exclusions.begin(), exclusions.size()));
    }

    /// A random element among those that match.
    template <class T, std::predicate<const T&> Predicate>
    static T GetRandomExcluding(const std::vector<T>& list, Predicate predicate)
    {
        return list.empty() ? T{} : GetRandom(ZRWhere(list, predicate));
    }

    /// An element drawn with the chance of its weight; the default value for an empty list.
    template <class T>
    static T GetRandomWithWeights(const std::vector<T>& list, std::span<const float> weights)
    {
        const std::size_t count = std::min(list.size(), weights.size());
        if (count == 0) {
            return T{};
        }
        float total = 0;
        for (const float weight : weights) {
            total += weight;
        }
        const float draw = Random::Real(0, total);
        float sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            sum += weights[i];
            if (sum >= draw) {
                return list[i];
            }
        }
        return list.front();
    }

private:
    template <class T>
    static int Count(const std::vector<T>& list)
    {
        return static_cast<int>(list.size());
    }

    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }

    /// Scratch space of the picks that draw without replacement; 50 entries at first.
    static std::vector<int>& RandExcludingIndexCache();
    static void LogError(std::string_view message);
};

} // namespace ZRCore::Utils
