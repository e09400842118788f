#pragma once

#include "engine/scene/object.h"

#include <algorithm>
#include <vector>

namespace Engine {

/// The enabled components of one kind, in the order they were enabled, for the frame steps that drive them.
template <class T>
class LiveList final {
public:
    void Add(T* item) { m_items.emplace_back(item); }
    void Remove(const T* item)
    {
        std::erase_if(m_items, [item](const Ref<T>& entry) { return !entry || entry.Get() == item; });
    }
    /// Over a copy: a visit may enable or disable others.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        const std::vector<Ref<T>> items = m_items;
        for (const Ref<T>& entry : items) {
            if (T* item = entry.Get(); item != nullptr && item->IsActiveAndEnabled()) {
                visit(*item);
            }
        }
    }

private:
    std::vector<Ref<T>> m_items;
};

} // namespace Engine
