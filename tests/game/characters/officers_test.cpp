/*
 * Dresses both officer models in one outfit after another and reads back which pieces are switched
 * on in the rig. The fixture builds the officer and turns the active children of three outfit
 * groups into a list of names. Outfits arrive in two ways, by a direct call and by the equip
 * event, and both are judged by that list.
 */
#include "game/characters/officers.h"
#include "game/game_fixture.h"

#include "gameplay/cosmetics/unlock_manager.h"

#include "engine/assets/assets.h"
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// An officer model from its template, with the desk officer's component on it.
class Officer : public Testing::GameTest {
protected:
    Game::PoliceOfficer& Make(const char* path)
    {
        Engine::GameObject* rig = Keep(Engine::Assets::Load<Engine::Template>(path)->Instantiate());
        return *rig->AddComponent<Game::PoliceOfficer>();
    }
    /// The outfit pieces shown, group by group: tops, bottoms, hats.
    static std::vector<std::string> Pieces(const Game::PoliceOfficer& officer)
    {
        // Names are appended in the order of the groups, so two tops and no hat would also give
        // three entries; the comparison catches that only where the names differ.
        std::vector<std::string> shown;
        for (const char* group :
             {"Spine/Chest/OutfitTops", "Spine/Hips/OutfitBottoms", "Spine/Chest/Head/OutfitHats"}) {
            for (const auto& piece : officer.GetGameObject().Find(group)->GetChildren()) {
                if (piece->IsActiveSelf()) {
                    shown.push_back(piece->GetName());
                }
            }
        }
        return shown;
    }
};

TEST_F(Officer, WearsEveryPieceOfTheOutfitAndNothingOfAnother)
{
    for (const char* path : {"Templates/Characters/OfficerMale", "Templates/Characters/OfficerFemale"}) {
        Game::PoliceOfficer& officer = Make(path);
        const struct {
            const char* id;
            std::vector<std::string> shown;
        } cases[] = {
            {"chef", {"chef", "chef", "chef"}},
            {"pirate", {"pirate", "pirate", "pirate"}},
            {"default", {"default", "default", "default"}},
            {"no-such-outfit", {}},
        };
        // The same officer goes through the cases in order, so each outfit must also clear the one
        // before. The unknown id comes last, when the default pieces are on, and its empty list
        // shows that they are switched off.
        for (const auto& wear : cases) {
            officer.WearCosmetic(wear.id);
            EXPECT_EQ(Pieces(officer), wear.shown) << path << " in " << wear.id;
        }
    }
}

TEST_F(Officer, ChangesOutfitWhenAnotherIsEquipped)
{
    Game::PoliceOfficer& officer = Make("Templates/Characters/OfficerFemale");
    // Nothing is called on the officer here: the event alone must reach it, so it has to be
    // listening by the time Make returns.
    ZRGameplay::UnlockManager::SendCosmeticEquipped("astronaut");
    EXPECT_EQ(Pieces(officer), (std::vector<std::string>{"astronaut", "astronaut", "astronaut"}));
}

} // namespace
