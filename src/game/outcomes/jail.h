#pragma once

#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

#include <memory>
#include <vector>

namespace Game {

class Suspect;

/// The cells: the culprit just caught in the current cell and earlier culprits in the others, in prisoner outfit,
/// newest first. Filled at the start of the jail sequence and emptied when it ends.
class Jail final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Jail>& schema);

    void GeneratePrisioners();
    void Clean();
    /// A prisoner of `level` in `cell`; none without a level.
    Suspect* GenerateSuspect(const LevelManager::Level& level, Engine::GameObject* cell);

private:
    std::shared_ptr<const Engine::Template> m_suspectModel;
    Engine::Ref<Engine::GameObject> m_currentPrisionrContainer;
    std::vector<Engine::Ref<Engine::GameObject>> m_otherPrisionerContainer;
};

/// The jail screen: how many culprits the player has put away.
class JailScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<JailScreen>& schema);

private:
    void OnCreate() override;

    Engine::Ref<Engine::Text> m_arrestedCount;
};

} // namespace Game
