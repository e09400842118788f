/*
 * Checks which special offer the manager picks from its list, and that a served offer gets its
 * picture. Offers are built by hand and given to the manager, and showings are recorded by opening
 * a real pop-up, so a later lookup sees the same history as in play.
 */
#include "core/events/events_queue.h"
#include "core/savedata/save_data_manager.h"
#include "engine/ui/bitmap.h"
#include "monetisation/market/market_fixture.h"
#include "monetisation/market/special_offer_manager.h"
#include "server/object_types.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Offer = ZRServer::Requests::ProductSpecialOffer;

class OffersTest : public MarketFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it starts the client whose plug-in the save data
        // takes on the next line.
        MarketFixture::SetUp();
        m_saveData.Initialise(nullptr, {m_start.plugin}); // the back-end plug-in brings the market's buckets
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
    }

    static std::shared_ptr<Offer> MakeOffer(const std::string& id, std::int32_t repeatCount,
                                            std::vector<std::pair<std::string, std::int64_t>> triggers)
    {
        auto offer = std::make_shared<Offer>();
        offer->Initialise(id);
        offer->productCode = "vip_monthly";
        offer->repeatCount = repeatCount;
        // The trigger list is absent until it is emplaced, so pushing into it needs this step even
        // for an empty set.
        offer->triggers.emplace();
        for (auto& [condition, value] : triggers) {
            auto trigger = std::make_unique<Offer::Trigger>();
            trigger->conditionType = condition;
            trigger->value = value;
            offer->triggers->push_back(std::move(trigger));
        }
        return offer;
    }

    /// Records one showing, as the pop-up does when it opens.
    void Show(const std::shared_ptr<Offer>& offer)
    {
        // Initialise is what counts the showing, so the object can be destroyed straight away.
        Engine::GameObject* object = Engine::GameObject::Create("Offer");
        object->AddComponent<ZRMorva::SpecialOfferPopup>()->Initialise(offer, nullptr);
        Engine::GameObject::DestroyImmediate(object);
    }

    // The umbrella receives raw pointers to both objects, so they are members and last until after
    // TearDown.
    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
};

TEST_F(OffersTest, TriggersRepeatsAndOwnershipDecideTheOffer)
{
    StartMarket();
    ZRMorva::SpecialOfferManager& offers = m_market->GetSpecialOfferManager();
    const auto unknownFirst = MakeOffer("unknown_first", -1, {{"mystery", 0}, {"interstitials_watched", 0}});
    const auto unknownLater = MakeOffer("unknown_later", 1, {{"interstitials_watched", 0}, {"mystery", 5}});
    const auto tooEarly = MakeOffer("too_early", -1, {{"time_since_last_offer", INT64_MAX}});
    // The wanted offer stands last, so finding it proves that the two before it were turned down:
    // one for its unknown first trigger, the other for a time no wait can reach.
    offers.SetSpecialOffers({unknownFirst, tooEarly, unknownLater});

    // An unknown condition fails as the first trigger and rides along after a passing one.
    EXPECT_EQ(offers.FindValidSpecialOfferAtLocation("home"), unknownLater);
    // An offer shows repeatCount + 1 times.
    Show(unknownLater);
    // With a repeatCount of 1 the offer is still valid after one showing and gone after the
    // second.
    EXPECT_EQ(offers.FindValidSpecialOfferAtLocation("home"), unknownLater);
    Show(unknownLater);
    EXPECT_EQ(offers.FindValidSpecialOfferAtLocation("home"), nullptr);

    // A non-consumable product already bought takes its offer away.
    offers.SetSpecialOffers({MakeOffer("fresh", -1, {{"interstitials_watched", 0}})});
    EXPECT_NE(offers.FindValidSpecialOfferAtLocation("level_complete"), nullptr) << "no locations: everywhere";
    // This is the product code MakeOffer gives to each offer, so the purchase hits the one on the
    // list.
    EXPECT_EQ(Buy("vip_monthly"), Result::SUCCESS);
    EXPECT_EQ(offers.FindValidSpecialOfferAtLocation("home"), nullptr);
}

TEST_F(OffersTest, TheHomeOfferComesWithItsPicture)
{
    StartMarket();
    // The served offer waits for its picture from the content host.
    ZRMorva::SpecialOfferManager& offers = m_market->GetSpecialOfferManager();
    // The picture is null until the download has finished, so the size can be read only after this
    // wait.
    ASSERT_TRUE(RunUntil([&offers] { return offers.GetPicture("offer_home") != nullptr; }));
    EXPECT_GT(offers.GetPicture("offer_home")->size.x, 0);
}

} // namespace
} // namespace Testing
