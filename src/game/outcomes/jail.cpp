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
    Suspect* prisoner = TakeSpare(*cell);
    if (prisoner == nullptr) {
        prisoner = m_suspectModel->Instantiate(cell)->GetComponent<Suspect>();
        if (prisoner == nullptr) {
            return nullptr;
        }
        std::erase_if(m_made, [](const Engine::Ref<Suspect>& made) { return !made; });
        m_made.emplace_back(prisoner);
    }
    if (level->m_solutionGender == ConfigEnums::Gender::FEMALE) {
        prisoner->Configure(level->solutionF, true);
    } else {
        prisoner->Configure(level->solutionM, true);
    }
    // The row's people face along -x; the cells face the jail's camera along -z.
    prisoner->GetGameObject().GetTransform().SetLocalEuler({0, -90, 0});
    prisoner->RandomIdle();
    return prisoner;
}

Suspect* Jail::TakeSpare(Engine::GameObject& parent)
{
    Suspect* person = nullptr;
    while (person == nullptr && !m_spares.empty()) {
        person = m_spares.back().Get();
        m_spares.pop_back();
    }
    if (person == nullptr) {
        return nullptr;
    }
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
    person.GetGameObject().SetActive(false);
    person.GetGameObject().SetParent(&GetGameObject(), false);
    std::erase_if(m_made, [](const Engine::Ref<Suspect>& made) { return !made; });
    if (std::none_of(m_made.begin(), m_made.end(), [&person](const auto& made) { return made.Get() == &person; })) {
        m_made.emplace_back(&person);
    }
    m_spares.emplace_back(&person);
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

bool Jail::MakeNextPrisoner()
{
    if (m_pending.empty()) {
        return false;
    }
    const Prisoner prisoner = std::move(m_pending.back());
    m_pending.pop_back();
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
        std::vector<Engine::GameObject*> children;
        for (const auto& child : cell->GetChildren()) {
            children.push_back(child.get());
        }
        for (Engine::GameObject* child : children) {
            Suspect* prisoner = child->GetComponent<Suspect>();
            const bool made =
                prisoner != nullptr && std::any_of(m_made.begin(), m_made.end(),
                                                   [prisoner](const auto& each) { return each.Get() == prisoner; });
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
    m_inmateNumber = NewInmateNumber();
    if (m_textMesh) {
        m_textMesh->SetText(m_inmateNumber);
    }
}

} // namespace Game
