#pragma once

#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

#include <cstddef>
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
/// are kept, hidden, and dressed again for the next visit: making a person costs far more than dressing one. Each is
/// made with only the figure of the gender it is dressed as, and only ever dressed as that gender again.
class Jail final : public Engine::Component {
public:
    /// The people the parole desk takes from the jail at once: its prisoner and the photo's sitter.
    static constexpr std::size_t DESK_PEOPLE = 2;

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

    /// A person of the jail's template with only the figure of the gender given, still to be dressed, at the origin
    /// of `parent`: a spare of that figure shown again, or one made new. None without a template.
    Suspect* MakePerson(Engine::GameObject& parent, bool male);
    /// Takes a person that `MakePerson` gave back among the spares, hidden until dressed again; any other person is
    /// destroyed.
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
    struct Person {
        Engine::Ref<Suspect> suspect;
        bool male = true; // the one figure it was made with
    };
    /// The people this jail made, in use or spare.
    std::vector<Person> m_made;
    /// Out of the cells, hidden under the jail, until dressed again.
    std::vector<Person> m_spares;
    /// The jail's template with only a man's, or only a woman's, figure; made when first needed.
    std::shared_ptr<const Engine::Template> m_figureModels[2];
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
