#include "game/flow/game_texts.h"

#include "game/game_fixture.h"

namespace Game {
namespace {

using Testing::GameTest;

TEST_F(GameTest, GameTextsFindTheGamesTheCasesAndTheSharedTexts)
{
    EXPECT_EQ(GameTexts::Get("StartScreen.Case"), "Case");
    EXPECT_EQ(GameTexts::Get("J01.Description"), "The great doughnut heist");
    // Cosmetics and the VIP offer keep their texts in the table the kit and the store read.
    EXPECT_EQ(GameTexts::Get("Cosmetic.OutfitPirate"), "Pirate");
    EXPECT_EQ(GameTexts::Get("VIP.Tryforfree"), "Try {0} days for free");
    EXPECT_EQ(GameTexts::Get("No.SuchKey"), "-KEY NOT FOUND-");
}

} // namespace
} // namespace Game
