/*
 * Picks the special offer that may appear at a given location, downloads the offers' pictures and
 * fills the pop-up that sells one. SetSpecialOffers stores the offers and starts the downloads;
 * TryShowSpecialOfferAtLocation later takes the first stored offer that passes the ownership,
 * location, picture, repeat and trigger checks. Those checks read saved counters that
 * SpecialOfferPopup::Initialise writes, so a showing counts only once a pop-up has received its
 * offer. Pictures arrive asynchronously, from download to worker to main thread, and an offer that
 * names one stays hidden until it is stored. Pressing the offer's button starts the purchase, and
 * success closes the pop-up.
 */
#include "monetisation/market/special_offer_manager.h"

#include "analytics/events/schemas.h"
#include "core/facade/core_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/scene/field_readers.h"
#include "engine/threads/thread_pool.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "monetisation/market/morva_market_manager.h"
#include "monetisation/market/product_manager.h"
#include "platform/configuration.h"
#include "server/object_types.h"
#include "services/core_services.h"
#include "services/stats/use_stats_manager.h"

#include <algorithm>

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketSpecialOffer;
using ZRCore::Utils::TimeUtils;
using ZRServer::Requests::ProductSpecialOffer;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::SPECIAL_OFFER);
}

std::string IdOf(const ProductSpecialOffer& offer)
{
    // An offer without an object id yields an empty string, which then serves as its key for both
    // the saved counters and the picture.
    return offer.GetObjectID().value_or("");
}

ZRCore::SaveData::SubKey Sub(const std::string& id)
{
    return ZRCore::SaveData::SubKey(id);
}

/// The measure a trigger compares with its value; none for a condition this system does not know.
std::optional<std::int64_t> Measure(const std::string& condition)
{
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    if (condition == SpecialOfferManager::TRIGGER_TYPE_BOOT_COUNT) {
        // Without the stats manager the measure is 0, not "unknown": the trigger is still compared
        // and passes only if its value is 0 or less.
        return stats != nullptr ? stats->GetNumberOfBoots() : 0;
    }
    if (condition == SpecialOfferManager::TRIGGER_TYPE_SESSION_COUNT) {
        return stats != nullptr ? stats->GetNumberOfSessions() : 0;
    }
    if (condition == SpecialOfferManager::TRIGGER_TYPE_TIME_SINCE_INSTALL) {
        return stats != nullptr ? now - stats->GetInstallTime() : 0;
    }
    if (condition == SpecialOfferManager::TRIGGER_TYPE_TIME_SINCE_LAST_OFFER) {
        // One time shared by all offers, unlike the per-offer cooldowns in MayShowAgain. If no
        // offer has been shown yet, the default 0 makes the measure the whole epoch time, so any
        // ordinary waiting time counts as passed.
        return now - (core != nullptr ? core->GetLong(BucketSpecialOffer::LAST_OFFER_TIME, 0) : 0);
    }
    if (condition == SpecialOfferManager::TRIGGER_TYPE_TIME_SINCE_SESSION_START) {
        return stats != nullptr ? stats->GetTimeSinceSessionStartTime() : 0;
    }
    if (condition == SpecialOfferManager::TRIGGER_INTERSTITIALS_WATCHED) {
        return stats != nullptr ? stats->GetInterstitialsWatched() : 0;
    }
    // Kept distinct from a measure of 0, because TriggersPass skips or refuses an unknown
    // condition instead of comparing it.
    return std::nullopt;
}

/// Whether an offer shown before may show again: within its repeat count and past each of its cooldowns.
bool MayShowAgain(const ProductSpecialOffer& offer, const std::string& id, ZRCore::CoreAccess& core)
{
    const int shown = core.GetInt(BucketSpecialOffer::REPEAT_SHOWN_COUNT, 0, Sub(id));
    Log("repeatCount: " + std::to_string(offer.repeatCount) + " shown: " + std::to_string(shown));
    // -1 means no limit. The count covers repeats after the first showing: with repeatCount 2, the
    // offer passes at 0, 1 and 2 showings and is refused at 3, so it appears three times in all.
    if (offer.repeatCount != -1 && offer.repeatCount < shown) {
        return false;
    }
    // The cooldowns run from the last showing, so they have no meaning for an offer never shown.
    if (shown != 0) {
        ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
        const std::int64_t now = TimeUtils::GetEpochTimeMills();
        const int boots = stats != nullptr ? stats->GetNumberOfBoots() : 0;
        const int sessions = stats != nullptr ? stats->GetNumberOfSessions() : 0;
        // Time, boots and sessions must all have moved on far enough. With cooldownBoots 3 and a
        // last showing at boot 10, boots 11 and 12 are refused and boot 13 passes. A cooldown of 0
        // asks for no wait, since the comparison is strict.
        if (now - core.GetLong(BucketSpecialOffer::REPEAT_COOLDOWN_LAST_SHOWN_TIME, 0, Sub(id)) < offer.cooldownTimer ||
            boots - core.GetInt(BucketSpecialOffer::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, 0, Sub(id)) <
                offer.cooldownBoots ||
            sessions - core.GetInt(BucketSpecialOffer::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, 0, Sub(id)) <
                offer.cooldownSessions) {
            return false;
        }
    }
    return true;
}

/// Every trigger's measure reaches its value; an offer without triggers never shows.
bool TriggersPass(const ProductSpecialOffer& offer)
{
    if (!offer.triggers || offer.triggers->empty()) {
        return false;
    }
    bool earlierPassed = false;
    // Order matters when a condition is unknown. A boot count trigger of 3 followed by an unknown
    // condition passes at 5 boots, but with the unknown one first the offer is refused at once.
    for (const auto& trigger : *offer.triggers) {
        // A null trigger gives no measure and is treated like an unknown condition, so the code
        // below dereferences only triggers that exist.
        const std::optional<std::int64_t> measure = trigger ? Measure(trigger->conditionType) : std::nullopt;
        if (!measure) {
            // An unknown condition rides on an earlier trigger that passed.
            if (!earlierPassed) {
                return false;
            }
            continue;
        }
        Log("trigger " + trigger->conditionType + " measure: " + std::to_string(*measure) +
            " value: " + std::to_string(trigger->value));
        if (*measure < trigger->value) {
            return false;
        }
        earlierPassed = true;
    }
    return true;
}

} // namespace

SpecialOfferManager::SpecialOfferManager() = default;

// The flag turns false before any member is destroyed, so a download or decode callback that still
// finds the flag object sees that the manager is going away and leaves it alone.
SpecialOfferManager::~SpecialOfferManager()
{
    *m_alive = false;
}

void SpecialOfferManager::SetSpecialOffers(std::vector<std::shared_ptr<Offer>> offers)
{
    // Replaces the whole list but keeps the pictures already loaded: an offer that returns with
    // the same id can show its earlier picture until the new download replaces it.
    m_specialOffers.clear();
    for (auto& offer : offers) {
        // Null entries are dropped here because LoadImages and FindValidSpecialOfferAtLocation
        // dereference each stored offer without a check.
        if (offer) {
            m_specialOffers.push_back(std::move(offer));
        }
    }
    LoadImages();
}

void SpecialOfferManager::LoadImages()
{
    Log("LoadImages()");
    const std::string host = Platform::Configuration::GetString(CONTENT_HOST_SETTING);
    for (const auto& offer : m_specialOffers) {
        const std::string id = IdOf(*offer);
        if (offer->imageURL.empty()) {
            Log("LoadImages() Empty image url for special offer: " + id);
            continue;
        }
        // Without a host nothing is downloaded, and Passes then refuses every offer that names a
        // picture, unless one is already stored under its id.
        if (host.empty()) {
            Log("LoadImages() failed for: " + id + ", reason: no content host");
            continue;
        }
        // The two parts are joined as they are, so any slash between them must come from the
        // setting or from the image URL.
        const std::string address = host + offer->imageURL;
        Log("LoadImage() imageUrl: " + address);
        auto request = std::make_unique<Engine::WebRequest>("GET", address);
        std::weak_ptr<bool> alive = m_alive;
        request->Send([this, alive, id](Engine::WebRequest& answer) {
            if (auto life = alive.lock(); !life || !*life) {
                return;
            }
            // Prepared before the success test because the decode step reports it too. With an
            // empty error text it becomes the status, for example "status 404".
            const std::string failure =
                answer.Error().empty() ? "status " + std::to_string(answer.Status()) : answer.Error();
            if (!answer.Succeeded()) {
                Log("LoadImages() failed for: " + id + ", reason: " + failure);
                return;
            }
            // A picture takes milliseconds to decode: a worker does it, and the main thread takes it on its next
            // frame, if this manager is still there.
            Engine::ThreadPool::Shared().Run([this, alive, id, failure, bytes = answer.Bytes()] {
                // Runs on a worker thread, so it uses only its captured values. The manager's flag
                // is tested and its picture map changed on the main thread.
                std::shared_ptr<const Engine::Bitmap> picture = Engine::DecodePicture(bytes);
                Engine::MainThread::Post([this, alive, id, failure, picture = std::move(picture)]() mutable {
                    if (auto life = alive.lock(); !life || !*life) {
                        return;
                    }
                    if (!picture) {
                        Log("LoadImages() failed for: " + id + ", reason: " + failure);
                        return;
                    }
                    Log("AddImageForID() id: " + id);
                    m_specialOfferTextures[id] = std::move(picture);
                });
            });
        });
        // The manager takes ownership of the request; otherwise the local pointer would destroy it
        // at the end of this loop pass, with the download still running.
        m_downloads.push_back(std::move(request));
    }
    // Finished downloads are let go on the next catalogue answer.
    std::erase_if(m_downloads, [](const auto& request) { return request->IsDone(); });
}

std::shared_ptr<const Engine::Bitmap> SpecialOfferManager::GetPicture(const std::string& offerId) const
{
    const auto found = m_specialOfferTextures.find(offerId);
    return found != m_specialOfferTextures.end() ? found->second : nullptr;
}

bool SpecialOfferManager::TryShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup)
{
    // The delegate is tested first because the later conditions call it. An active pop-up blocks
    // the offer unless the caller allows showing over it.
    if (m_delegate == nullptr || !m_delegate->ShowIAPS() ||
        (ZRCore::UI::PopUpBase::IsTherePopupActive() && !allowOverOtherPopup) ||
        !m_delegate->GetSpecialOfferPopupPrefab()) {
        return false;
    }
    const std::shared_ptr<Offer> offer = FindValidSpecialOfferAtLocation(location);
    if (!offer) {
        return false;
    }
    // Null only for an offer that names no picture, since Passes has already refused one whose
    // picture is not loaded.
    const auto picture = offer->imageURL.empty() ? nullptr : GetPicture(IdOf(*offer));
    auto* popup = ZRCore::UI::PopUpBase::ShowPopup<SpecialOfferPopup>(m_delegate->GetSpecialOfferPopupPrefab(), [] {});
    // Leaving before Initialise means a pop-up that could not be created uses up no repeat and
    // starts no cooldown.
    if (popup == nullptr) {
        return false;
    }
    popup->Initialise(offer, picture);
    return true;
}

bool SpecialOfferManager::CanShowSpecialOfferAtLocation(const std::string& location)
{
    // Does not ask for the delegate, its ShowIAPS answer or the prefab, so
    // TryShowSpecialOfferAtLocation can still return false after this returned true.
    return !ZRCore::UI::PopUpBase::IsTherePopupActive() && FindValidSpecialOfferAtLocation(location) != nullptr;
}

std::shared_ptr<SpecialOfferManager::Offer>
SpecialOfferManager::FindValidSpecialOfferAtLocation(const std::string& location)
{
    Log("FindValidSpecialOfferAtLocation() location: " + location);
    const bool online = Engine::Network::IsReachable();
    Log(std::string("FindValidSpecialOfferAtLocation() hasInternetAccess: ") + (online ? "True" : "False"));
    // An offer could not be bought offline: OnCTAPressed turns back before the purchase when the
    // network is unreachable.
    if (!online) {
        return nullptr;
    }
    // The first match wins, so the order given to SetSpecialOffers is the order of priority.
    for (const auto& offer : m_specialOffers) {
        Log("FindValidSpecialOfferAtLocation() starting to check specialOffer: " + IdOf(*offer));
        if (Passes(*offer, location)) {
            Log("FindValidSpecialOfferAtLocation() found specialOffer");
            return offer;
        }
    }
    return nullptr;
}

// Saves nothing itself, so CanShowSpecialOfferAtLocation can ask repeatedly without using up a
// showing.
bool SpecialOfferManager::Passes(const Offer& offer, const std::string& location)
{
    const std::string id = IdOf(offer);
    if (IsOwnedForGood(offer)) {
        return false;
    }
    // A missing or empty list means the offer fits every location.
    const bool hasLocation =
        !offer.locations || offer.locations->empty() ||
        std::find(offer.locations->begin(), offer.locations->end(), location) != offer.locations->end();
    Log(std::string("hasLocation: ") + (hasLocation ? "True" : "False"));
    if (!hasLocation) {
        return false;
    }
    if (!offer.imageURL.empty() && !GetPicture(id)) {
        Log("do not have image: " + id);
        return false;
    }
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return false;
    }
    if (!MayShowAgain(offer, id, *core)) {
        return false;
    }
    Log("FindValidSpecialOfferAtLocation() - repeat checks pass for: " + id);
    return TriggersPass(offer);
}

// True only for a bought product that is not consumable, so a consumable can be offered again
// after purchase. The old product is looked up first, and the offer's own product only if the old
// one does not count as bought.
bool SpecialOfferManager::IsOwnedForGood(const Offer& offer) const
{
    bool bought = false;
    bool consumable = false;
    auto look = [&](const std::string& code) {
        // An empty code, an unknown product or a missing product manager leaves both flags
        // unchanged, which counts as not bought if nothing was found before.
        const ZRServer::Requests::Product* product =
            m_productManager != nullptr && !code.empty() ? m_productManager->GetProductWithCode(code) : nullptr;
        if (product != nullptr && m_delegate != nullptr) {
            bought = m_delegate->HasPurchasedProduct(product);
            consumable = product->consumable;
            Log(std::string("purchasedProduct: ") + (bought ? "True" : "False") + " productCode: " + code +
                ". Is Consumable: " + (consumable ? "True" : "False"));
        }
    };
    look(offer.oldProductCode);
    if (!bought) {
        look(offer.productCode);
    }
    return bought && !consumable;
}

// The pop-up.

void SpecialOfferPopup::Describe(Engine::Schema<SpecialOfferPopup>& schema)
{
    // The strings, not the C++ names, identify these fields and handlers to the schema.
    schema.Field("m_titleText", &SpecialOfferPopup::m_titleText)
        .Field("m_subtitleText", &SpecialOfferPopup::m_subtitleText)
        .Field("m_bodyText", &SpecialOfferPopup::m_bodyText)
        .Field("m_offerText", &SpecialOfferPopup::m_offerText)
        .Field("m_offerDescriptorText", &SpecialOfferPopup::m_offerDescriptorText)
        .Field("m_cbaButtonText", &SpecialOfferPopup::m_cbaButtonText)
        .Field("m_mainImage", &SpecialOfferPopup::m_mainImage)
        .Handler("OnCTAPressed", &SpecialOfferPopup::OnCTAPressed)
        .Handler("OnClosedPopUpPressed", &SpecialOfferPopup::OnClosedPopUpPressed);
}

void SpecialOfferPopup::Initialise(std::shared_ptr<const ProductSpecialOffer> offer,
                                   std::shared_ptr<const Engine::Bitmap> picture)
{
    // Shared ownership keeps the offer alive for OnCTAPressed even if SetSpecialOffers replaces
    // the list while the pop-up is open.
    m_specialOffer = std::move(offer);
    if (!m_specialOffer) {
        return;
    }
    const std::string id = IdOf(*m_specialOffer);
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
        core->SetLong(BucketSpecialOffer::LAST_OFFER_TIME, now);
        // Written together with the time, boot and session marks below, all under the offer's id:
        // MayShowAgain compares the current values with these on the next check.
        core->SetInt(BucketSpecialOffer::REPEAT_SHOWN_COUNT,
                     core->GetInt(BucketSpecialOffer::REPEAT_SHOWN_COUNT, 0, Sub(id)) + 1, Sub(id));
        core->SetLong(BucketSpecialOffer::REPEAT_COOLDOWN_LAST_SHOWN_TIME, now, Sub(id));
        core->SetInt(BucketSpecialOffer::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN,
                     stats != nullptr ? stats->GetNumberOfBoots() : 0, Sub(id));
        core->SetInt(BucketSpecialOffer::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN,
                     stats != nullptr ? stats->GetNumberOfSessions() : 0, Sub(id));
    }
    CreateSchema();
    auto set = [](Engine::Ref<Engine::Text>& field, const std::string& text) {
        if (Engine::Text* label = field.Get()) {
            label->SetText(text);
        }
    };
    set(m_titleText, m_specialOffer->title);
    set(m_subtitleText, m_specialOffer->subtitle);
    set(m_bodyText, m_specialOffer->body);
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    // With no old product there is no earlier price to compare with, so both labels for it are
    // hidden.
    if (m_specialOffer->oldProductCode.empty()) {
        for (Engine::Ref<Engine::Text>* field : {&m_offerText, &m_offerDescriptorText}) {
            if (Engine::Text* label = field->Get()) {
                label->GetGameObject().SetActive(false);
            }
        }
    } else if (const auto* old =
                   market != nullptr ? market->GetProductWithCode(m_specialOffer->oldProductCode) : nullptr) {
        set(m_offerText, old->localizedPrice);
        set(m_offerDescriptorText, m_specialOffer->previousPricingDescriptor);
    }
    // A descriptor "Only" and a price "$1.99" give "Only $1.99". If the product is not found, the
    // button keeps the text it already has.
    if (const auto* product = market != nullptr ? market->GetProductWithCode(m_specialOffer->productCode) : nullptr) {
        set(m_cbaButtonText, m_specialOffer->currentPricingDescriptor + " " + product->localizedPrice);
    }
    // Without a picture the image component is left as it is.
    if (Engine::RawImage* image = m_mainImage.Get(); image != nullptr && picture) {
        image->SetBitmap(std::move(picture));
    }
}

void SpecialOfferPopup::OnCTAPressed()
{
    PlayButtonSound("ButtonNegative");
    if (ZRAnalytics::Analytics::PlayerPopupSchema* schema = GetSchema()) {
        schema->SetCloseType("Purchase");
    }
    // Offline, the player gets the information pop-up and no purchase starts; this pop-up is not
    // closed here.
    if (!Engine::Network::IsReachable()) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->ShowPopUpInfo(nullptr);
        }
        return;
    }
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    if (market == nullptr || !m_specialOffer) {
        return;
    }
    // The purchase may end after this pop-up is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    Engine::Ref<SpecialOfferPopup> self(this);
    market->BuyProduct(market->GetProductWithCode(m_specialOffer->productCode),
                       [self](const ZRServer::Requests::Product*, ZRMarket::PurchaseResult result) {
                           // Any result other than SUCCESS, such as ERROR or CANNOT_AFFORD, leaves
                           // the pop-up open, so the player can press again.
                           if (SpecialOfferPopup* popup = self.Get();
                               popup != nullptr && result == ZRMarket::PurchaseResult::SUCCESS) {
                               popup->Close(true);
                           }
                       });
}

} // namespace ZRMorva
