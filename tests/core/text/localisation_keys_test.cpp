/*
 * Compares sample localisation constants with their key strings and counts the distinct keys in
 * the full list.
 */
#include "core/text/localisation_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace ZRCore {
namespace {

TEST(LocalisationKeys, EachNameIsItsKeyWithTheFirstDotMadeAnUnderscore)
{
    EXPECT_EQ(LocalisationKeys::PopUpSettings_PrivacyPolicy, "PopUpSettings.PrivacyPolicy");
    // Only the first underscore stands for a dot; the second belongs to the key.
    EXPECT_EQ(LocalisationKeys::SubscriptionPopup_SmallButtonText_Temp, "SubscriptionPopup.SmallButtonText_Temp");
    EXPECT_EQ(LocalisationKeys::J20_Clue4, "J20.Clue4");
    EXPECT_EQ(LocalisationKeys::GenericUnlocked, "GenericUnlocked");
    const std::set<std::string_view> keys(std::begin(LocalisationKeys::ALL), std::end(LocalisationKeys::ALL));
    EXPECT_EQ(keys.size(), 405u);
}

} // namespace
} // namespace ZRCore
