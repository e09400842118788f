#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace ZRGameplay {

/// Puts a promotion of another title under its parent (its own object when none is set) when the scene starts.
class TryShowAmbientAd final : public Engine::Component {
public:
    static void Describe(Engine::Schema<TryShowAmbientAd>& schema);

private:
    void OnStart() override;

    Engine::Ref<Engine::GameObject> m_parent;
};

} // namespace ZRGameplay
