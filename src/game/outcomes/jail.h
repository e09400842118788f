#pragma once

#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class TextMesh;
}

namespace Game {

class Suspect;

/// The cells: the culprit just caught in the current cell and earlier culprits in the others, in prisoner outfit,
/// newest first. Filled at the start of the jail sequence and emptied when it ends. The people taken out of the cells
/// are kept, hidden, and dressed again for the next visit: making a person costs far more than dressing one.
class Jail final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Jail>& schema);

    /// Settles who goes to which cell; `MakeNextPrisoner` then makes them, so that filling the jail is spread over
    /// frames.
    void GeneratePrisioners();
    /// Makes the next prisoner settled by `GeneratePrisioners`; true while more are left to make.
    bool MakeNextPrisoner();
    /// Empties every cell: the prisoners it made go to the spares, anything else under a cell is destroyed.
    void Clean();
    /// A prisoner of `level` in `cell`, a spare dressed again when there is one; none without a level.
    Suspect* GenerateSuspect(const LevelManager::Level& level, Engine::GameObject* cell);

    /// A spare person of the jail's template, shown at the origin of `parent` and still to be dressed; none when
    /// every person made is in use.
    Suspect* TakeSpare(Engine::GameObject& parent);
    /// Takes a person made from the jail's template back among the spares, hidden until dressed again.
    void KeepSpare(Suspect& person);
    const std::shared_ptr<const Engine::Template>& GetSuspectModel() const { return m_suspectModel; }

private:
    std::shared_ptr<const Engine::Template> m_suspectModel;
    Engine::Ref<Engine::GameObject> m_currentPrisionrContainer;
    std::vector<Engine::Ref<Engine::GameObject>> m_otherPrisionerContainer;

    struct Prisoner {
        LevelManager::Level level;
        Engine::Ref<Engine::GameObject> cell;
        bool caught = false; // the culprit just caught, arrested in the current cell
    };
    /// Still to be made, in the order they were settled.
    std::vector<Prisoner> m_pending;
    /// The people this jail made or was given, in use or spare.
    std::vector<Engine::Ref<Suspect>> m_made;
    /// Out of the cells, hidden under the jail, until dressed again.
    std::vector<Engine::Ref<Suspect>> m_spares;
};

/// The jail screen: how many culprits the player has put away.
class JailScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<JailScreen>& schema);

private:
    void OnCreate() override;

    Engine::Ref<Engine::Text> m_arrestedCount;
};

/// The board the parole prisoner holds up: their inmate number, new for every case.
class PrisonerNameBoard final : public Engine::Component {
public:
    static constexpr const char* PREFIX = "QRT-";

    static void Describe(Engine::Schema<PrisonerNameBoard>& /*schema*/) {}

    /// A new number, "QRT-" and 10000 to 99998 drawn from the shared generator.
    static std::string NewInmateNumber();
    /// Draws a new number and writes it on the board.
    void SetInmateNumber();
    /// What the board reads; empty before the first number.
    const std::string& GetInmateNumber() const { return m_inmateNumber; }

private:
    void OnCreate() override;

    Engine::Ref<Engine::TextMesh> m_textMesh;
    std::string m_inmateNumber;
};

} // namespace Game
