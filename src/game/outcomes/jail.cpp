/*
 * Fills the jail's cells with dressed prisoners and recycles the people between visits.
 * GeneratePrisioners settles a list, each MakeNextPrisoner call takes one entry through
 * GenerateSuspect and MakePerson, and Clean sends the people back through KeepSpare, from where
 * MakePerson draws again. m_made holds the people this jail made and m_spares those of them now
 * hidden, so an entry leaving m_made must leave m_spares too. The arrest count and the inmate
 * number board are small components beside it.
 */
#include "game/outcomes/jail.h"

#include "game/flow/game_texts.h"
#include "game/flow/progress.h"
#include "game/parade/suspect_manager.h"

#include "engine/graphics/text_mesh.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

void Jail::Describe(Engine::Schema<Jail>& schema)
{
    schema.Field("m_suspectModel", &Jail::m_suspectModel)
        .Field("m_currentPrisionrContainer", &Jail::m_currentPrisionrContainer)
        .Field("m_otherPrisionerContainer", &Jail::m_otherPrisionerContainer);
}

Suspect* Jail::GenerateSuspect(const LevelManager::Level& level, Engine::GameObject* cell)
{
    if (!level || cell == nullptr || !m_suspectModel) {
        return nullptr;
    }
    // The same test picks the figure and the solution, so the outfit goes onto a body of its own
    // gender; a gender other than FEMALE counts as male.
    const bool female = level->m_solutionGender == ConfigEnums::Gender::FEMALE;
    Suspect* prisoner = MakePerson(*cell, !female);
    if (prisoner == nullptr) {
        return nullptr;
    }
    if (female) {
        prisoner->Configure(level->solutionF, true);
    } else {
        prisoner->Configure(level->solutionM, true);
    }
    // The row's people face along -x; the cells face the jail's camera along -z.
    prisoner->GetGameObject().GetTransform().SetLocalEuler({0, -90, 0});
    prisoner->RandomIdle();
    return prisoner;
}

Suspect* Jail::MakePerson(Engine::GameObject& parent, bool male)
{
    if (!m_suspectModel) {
        return nullptr;
    }
    // People destroyed elsewhere leave empty references. They go first, since the size of m_made
    // is held against the limit below and a spare's pointer is used unchecked.
    std::erase_if(m_made, [](const Person& made) { return !made.suspect; });
    std::erase_if(m_spares, [](const Person& spare) { return !spare.suspect; });
    const auto fits =
        std::find_if(m_spares.rbegin(), m_spares.rend(), [male](const Person& spare) { return spare.male == male; });
    if (fits == m_spares.rend()) {
        // None of this figure: once the jail keeps as many people as can be in use at once, a spare of the other
        // figure makes way for the new one.
        const std::size_t most = 1 + m_otherPrisionerContainer.size() + DESK_PEOPLE;
        // With four other cells the limit is 1 + 4 + 2 = 7. It is not a hard cap: with no spare to
        // give up, the new person is made anyway.
        if (m_made.size() >= most && !m_spares.empty()) {
            // No spare fitted, so the spares are all of the other figure, and the front is the one
            // kept longest.
            Suspect* other = m_spares.front().suspect.Get();
            m_spares.erase(m_spares.begin());
            std::erase_if(m_made, [other](const Person& made) { return made.suspect.Get() == other; });
            Engine::GameObject::Destroy(&other->GetGameObject());
        }
        std::shared_ptr<const Engine::Template>& model = m_figureModels[male ? 0 : 1];
        if (!model) {
            model = Suspect::OneFigureModel(m_suspectModel, male);
        }
        Suspect* made = model->Instantiate(&parent)->GetComponent<Suspect>();
        if (made != nullptr) {
            m_made.push_back({made, male});
        }
        return made;
    }
    // Read before the erase, which ends the entry. A reverse iterator's base lies one element
    // further on, so stepping once more before taking it names the very spare found: in {A, B, C}
    // with C found, C is erased.
    Suspect* person = fits->suspect.Get();
    m_spares.erase(std::next(fits).base());
    // Shown before it is dressed: its animator takes a state only while it is active.
    Engine::Transform& transform = person->GetGameObject().GetTransform();
    person->GetGameObject().SetParent(&parent, false);
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalEuler({0, 0, 0});
    transform.SetLocalScale(Engine::Vec3{1});
    person->GetGameObject().SetActive(true);
    return person;
}

void Jail::KeepSpare(Suspect& person)
{
    const auto made = std::find_if(m_made.begin(), m_made.end(),
                                   [&person](const Person& each) { return each.suspect.Get() == &person; });
    if (made == m_made.end()) {
        Engine::GameObject::Destroy(&person.GetGameObject());
        return;
    }
    person.GetGameObject().SetActive(false);
    person.GetGameObject().SetParent(&GetGameObject(), false);
    // Handing the same person back twice must not list them twice, or two cells could later be
    // given one body.
    if (std::none_of(m_spares.begin(), m_spares.end(),
                     [&person](const Person& spare) { return spare.suspect.Get() == &person; })) {
        m_spares.push_back(*made);
    }
}

void Jail::GeneratePrisioners()
{
    m_pending.clear();
    const LevelManager* levels = LevelManager::Instance();
    const std::vector<std::string>& completed = levels->CompletedLevels();
    if (completed.empty()) {
        return;
    }
    // A prisoner gone from the catalogue leaves the cell empty.
    m_pending.push_back({levels->SearchByName(completed.front()), m_currentPrisionrContainer, true});
    std::size_t cell = 0;
    // The cell index moves only on a known case: with two other cells and completed {e, d, gone,
    // b}, e is the current prisoner and d and b fill the others.
    for (std::size_t entry = 1; entry < completed.size() && cell < m_otherPrisionerContainer.size(); ++entry) {
        LevelManager::Level level = levels->SearchByName(completed[entry]);
        if (level) {
            m_pending.push_back({std::move(level), m_otherPrisionerContainer[cell], false});
            ++cell;
        }
    }
    // Made in the order settled: the looks draw from the shared generator in that order.
    std::reverse(m_pending.begin(), m_pending.end());
}

// The call that makes the last prisoner already returns false: three settled entries give true,
// true, false. An entry without a level or cell is used up without making anyone.
bool Jail::MakeNextPrisoner()
{
    if (m_pending.empty()) {
        return false;
    }
    const Prisoner prisoner = std::move(m_pending.back());
    m_pending.pop_back();
    // The arrest animation comes after GenerateSuspect, whose RandomIdle would otherwise replace
    // it.
    if (Suspect* made = GenerateSuspect(prisoner.level, prisoner.cell.Get()); made != nullptr && prisoner.caught) {
        made->PlayAnimation("Character_Arrested_Guilty");
    }
    return !m_pending.empty();
}

void Jail::Clean()
{
    m_pending.clear();
    auto empty = [this](Engine::GameObject* cell) {
        if (cell == nullptr) {
            return;
        }
        // Copied first, because KeepSpare reparents a child and so changes the very list being
        // walked.
        std::vector<Engine::GameObject*> children;
        for (const auto& child : cell->GetChildren()) {
            children.push_back(child.get());
        }
        for (Engine::GameObject* child : children) {
            Suspect* prisoner = child->GetComponent<Suspect>();
            const bool made = prisoner != nullptr &&
                              std::any_of(m_made.begin(), m_made.end(),
                                          [prisoner](const Person& each) { return each.suspect.Get() == prisoner; });
            if (!made) {
                Engine::GameObject::Destroy(child);
                continue;
            }
            KeepSpare(*prisoner);
        }
    };
    empty(m_currentPrisionrContainer.Get());
    for (const auto& cell : m_otherPrisionerContainer) {
        empty(cell.Get());
    }
}

void JailScreen::Describe(Engine::Schema<JailScreen>& schema)
{
    schema.Field("m_arrestedCount", &JailScreen::m_arrestedCount);
}

void JailScreen::OnCreate()
{
    if (m_arrestedCount) {
        m_arrestedCount->SetText(fmt::format("{}", Progress::GetCurrentLevel()));
    }
}

void PrisonerNameBoard::OnCreate()
{
    m_textMesh = GetGameObject().GetComponentInChildren<Engine::TextMesh>(true);
}

std::string PrisonerNameBoard::NewInmateNumber()
{
    return fmt::format("{}{}", PREFIX, Engine::Random::Range(10000, 99999));
}

void PrisonerNameBoard::SetInmateNumber()
{
    // The number is kept even without a text mesh, so GetInmateNumber still answers.
    m_inmateNumber = NewInmateNumber();
    if (m_textMesh) {
        m_textMesh->SetText(m_inmateNumber);
    }
}

} // namespace Game
