/*
 * Parses one product from a hand-built JSON table and checks that its keys, nested ones included,
 * reach the right fields, and what the cost helpers return when there is no cost.
 */
#include "core/json/value.h"
#include "server/object_types.h"

#include <gtest/gtest.h>

namespace {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRServer::Requests::Product;
using ZRServer::Requests::ProductExtensions;

TEST(ObjectTypes, ProductsReadTheirCamelCaseKeys)
{
    Product product;
    // The table mixes key styles on purpose: cost_url sits beside camelCase keys in the same
    // nested table.
    product.ParseResponse(
        Table{{"object_id", "p"},
              {"object_type", "product"},
              {"currencyCode", "GBP"},
              {"priceCountry", "GB"},
              {"costs", List{}},
              {"extra_data", Table{{"cost_url", "u"}, {"rewardVideoRequirement", 2}, {"levelUnlockRequirement", 5}}}},
        true);
    EXPECT_EQ(product.currencyCode, "GBP");
    EXPECT_EQ(product.priceCountry, "GB");
    EXPECT_EQ(product.extraData->costUrl, "u");
    EXPECT_EQ(product.extraData->rewardVideoRequirement, 2);
    EXPECT_EQ(product.extraData->levelUnlockRequirement, 5);
    // The list is present but empty, and neither helper may fail on it.
    EXPECT_EQ(ProductExtensions::GetCost(product), -1) << "an empty cost list keeps no costs";
    EXPECT_EQ(ProductExtensions::GetCostCurrency(product), "");
}

} // namespace
