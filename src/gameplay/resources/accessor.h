#pragma once

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "core/singletons/mono_singleton.h"
#include "core/utils/list_extensions.h"
#include "engine/storage/preferences.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZRGameplay {

/// The base of a scene singleton that walks a list of T with a stored current index: past the end the index wraps
/// over the whole list or its last X elements, or holds at the last one. The concrete class chooses where the index
/// is kept. An empty list reads a default T.
template <class Concrete, class T>
class Accessor : public ZRCore::Utils::MonoSingleton<Concrete> {
public:
    T GetRandom() const { return ZRCore::Utils::ListExtensions::GetRandom(m_list); }

    int GetIndex(int defaultValue) const
    {
        if (m_useBuckets) {
            return ZRCore::Ostrel::GetInt(ZRCore::SaveData::SaveKey(m_saveKey), defaultValue,
                                          ZRCore::SaveData::SubKey(m_saveSubKey));
        }
        return Engine::Preferences::GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    void SetIndex(int value)
    {
        if (m_useBuckets) {
            ZRCore::Ostrel::SetInt(ZRCore::SaveData::SaveKey(m_saveKey), value, ZRCore::SaveData::SubKey(m_saveSubKey));
        } else {
            Engine::Preferences::SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    void IncrementIndex(int increment) { SetIndex(GetIndex(0) + increment); }
    T GetCurrent() const { return Get(GetIndex(0)); }

    T Get(int index) const
    {
        const int count = static_cast<int>(m_list.size());
        if (count == 0) {
            ZRCore::Debugging::Debugger::Error("Accessor: the list is empty");
            return T{};
        }
        if (m_loop) {
            // A loop length outside 1..count wraps over the whole list, so the walk always ends inside it.
            const int loop = m_loopLastX >= 1 && m_loopLastX <= count ? m_loopLastX : -1;
            if (loop == -1) {
                index %= count;
            }
            while (index > count - 1) {
                index -= loop;
            }
            index = std::max(index, 0);
        } else if (m_clamp && index >= count - 1) {
            index = count - 1;
        }
        if (index < 0 || index >= count) {
            ZRCore::Debugging::Debugger::Error("Accessor: index " + std::to_string(index) + " is outside the list");
            return T{};
        }
        return m_list[static_cast<std::size_t>(index)];
    }

    void SetLooping(bool loop, int loopLastX, bool clamp)
    {
        m_loop = loop;
        m_loopLastX = loopLastX;
        m_clamp = clamp;
    }

protected:
    void Init() override
    {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return {}; }
    virtual std::string SetIndexSaveSubKey() { return {}; }
    virtual bool UseBuckets() { return false; }

    void SetList(std::vector<T> list) { m_list = std::move(list); }
    void Add(const std::vector<T>& elements) { m_list.insert(m_list.end(), elements.begin(), elements.end()); }
    void Add(const T& element) { m_list.push_back(element); }
    void Remove(const std::vector<T>& elements)
    {
        for (const T& element : elements) {
            Remove(element);
        }
    }
    void Remove(const T& element)
    {
        const auto found = std::find(m_list.begin(), m_list.end(), element);
        if (found != m_list.end()) {
            m_list.erase(found);
        }
    }
    std::vector<T>& GetList() { return m_list; }

    std::vector<T> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;
};

} // namespace ZRGameplay
