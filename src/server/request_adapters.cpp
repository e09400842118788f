/*
 * Gives each back-end topic a small adapter that fills an options record, sends it through a
 * request builder and passes the outcome to a delegate. Callbacks that reach a delegate go through
 * WhileAlive, which ties them to the adapter's alive marker and not to the delegate itself. The
 * delegate is held as a plain pointer, so it must live at least as long as its adapter. Calls
 * whose outcome is only logged use plain callbacks that capture nothing and may finish after the
 * adapter is gone.
 */
#include "server/request_adapters.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/time/time_utils.h"
#include "core/utils/vendor_id.h"
#include "server/request_builders.h"
#include "server/response_object_handler.h"
#include "services/sdk/firebase_manager.h"

#include <cctype>
#include <cstdlib>

namespace ZRServer::Requests {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

namespace {

/// `callback`, made to do nothing once its adapter has gone: an answer that arrives after the adapter (and so its
/// delegate) is dropped.
template <class Callback>
auto WhileAlive(std::weak_ptr<int> alive, Callback callback)
{
    // The marker is held weakly, so a waiting request does not prolong the adapter's life. Taking
    // any argument list lets one wrapper serve error, success and cache callbacks alike. The
    // marker is only tested, not locked, so the adapter must not be destroyed on another thread
    // while the callback runs.
    return [alive = std::move(alive), callback = std::move(callback)](const auto&... answer) {
        if (!alive.expired()) {
            callback(answer...);
        }
    };
}

std::string ErrorText(const Table& error)
{
    return JSON::JsonEncode(error).value_or("{}");
}

// Only a 32-bit integer counts as a code; when the entry is missing or has another type, the
// caller's fallback is used, so a report can always be written.
int ErrorCode(const Table& error, int fallback)
{
    const std::int32_t* code = error["code"].As<std::int32_t>();
    return code ? *code : fallback;
}

std::string ErrorStatus(const Table& error, const char* fallback)
{
    const std::string* status = error["status"].As<std::string>();
    return status ? *status : std::string(fallback);
}

/// A failed player creation goes to the crash reporter: a line with the code and status, then a non-fatal report.
void ReportNewPlayerError(const Table& error)
{
    // An error table with neither entry gives "NewPlayerError code: -2, status: none". The line is
    // logged before the exception so that it already stands in the log when the report is made.
    ZRCore::Firebase::FirebaseManager::LogMessage("NewPlayerError code: " + std::to_string(ErrorCode(error, -2)) +
                                                  ", status: " + ErrorStatus(error, "none"));
    ZRCore::Firebase::FirebaseManager::LogException("NewPlayerError");
}

/// Answer positions as a list of one class, none where another class stands.
template <class T>
std::vector<std::shared_ptr<T>> HitsAs(const Answer& response)
{
    std::vector<std::shared_ptr<T>> list;
    if (response) {
        for (int i = 0; i < response->GetNumHits(); ++i) {
            // A hit of another class is stored as a null entry and not skipped, so list positions
            // match answer positions. Three hits with a foreign one in the middle give three
            // entries, the second null; whoever reads the list must test each entry.
            list.push_back(response->GetHitFromIndex<T>(i));
        }
    }
    return list;
}

/// The device's language as a two-letter code, from the locale the program runs under; "en" when it names none.
std::string DeviceLanguage()
{
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable with an unusable value does not end the search; the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // Two leading letters are required, so "C" and "C.UTF-8" fail at their second character,
        // while "POSIX" would pass as "po" and is excluded by name. An empty value fails at its
        // terminator, before value[1] is read. The casts matter because isalpha is undefined for
        // negative char values.
        if (value && std::string_view(value) != "POSIX" && std::isalpha(static_cast<unsigned char>(value[0])) &&
            std::isalpha(static_cast<unsigned char>(value[1]))) {
            // Only the first two characters are used, in lower case: "de_DE.UTF-8" gives "de". The
            // rest, region and encoding, is dropped.
            return {static_cast<char>(std::tolower(value[0])), static_cast<char>(std::tolower(value[1]))};
        }
    }
    return "en";
}

// Reads one text entry from a receipt that is itself a JSON object: for
// {"Store":"S","Payload":"P"} the key "Payload" gives "P". No receipt, text that does not decode,
// another JSON type, or a missing or non-text entry all give none, and the caller chooses the
// fallback.
std::optional<std::string> ReceiptValue(const std::optional<std::string>& receipt, const char* key)
{
    if (!receipt) {
        return std::nullopt;
    }
    bool success = false;
    // The pointers below reach into this value, so it must stay in scope until the text has been
    // copied into the result.
    const Value decoded = JSON::JsonDecode(*receipt, success);
    const Table* table = success ? decoded.As<Table>() : nullptr;
    const std::string* value = table ? (*table)[key].As<std::string>() : nullptr;
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

} // namespace

// The counter makes the group id unique to the instance: if one adapter is built with the counter
// at 4, its id ends in 4 and the next adapter's in 5. The adapters that set requestGroupId use it
// to mark their requests as their own.
BaseServer::BaseServer(const std::string& className) : m_requestGroupId(className + std::to_string(s_instanceId++)) {}

// The delegate may be null here; the player callbacks test for it and then only log.
PlayerServer::PlayerServer(IDelegate* delegate) : BaseServer("ZRServer.Requests.PlayerServer"), m_delegate(delegate) {}

void PlayerServer::CreatePlayer(Server::Server& server, std::optional<Table> clientABGroups)
{
    Debugger::Log("Try Create Player", Systems::SERVER);
    // Copied to a local so that the callbacks capture the pointer itself and not `this`, which may
    // be gone when they are called.
    IDelegate* delegate = m_delegate;
    PlayersRequest::CreateUser(server, DeviceLanguage(),
                               WhileAlive(Alive(),
                                          [delegate](const Table& error) {
                                              Debugger::Error("FAILED - New Player Creation");
                                              // Reported before the delegate is told, and also
                                              // when there is no delegate. The report sits inside
                                              // the guarded callback, so it is skipped once the
                                              // adapter is gone.
                                              ReportNewPlayerError(error);
                                              if (delegate) {
                                                  delegate->Error();
                                              }
                                          }),
                               WhileAlive(Alive(),
                                          [delegate](const Answer& response) {
                                              Debugger::Log("SUCCESS - New Player Creation", Systems::SERVER);
                                              if (delegate) {
                                                  // The new player is expected as the first hit. An
                                                  // absent answer, or a first hit of another class,
                                                  // arrives as null, so success alone does not promise
                                                  // a player and the delegate must test for it.
                                                  delegate->PlayerCreated(
                                                      response ? response->GetHitFromIndex<Player>(0) : nullptr);
                                              }
                                          }),
                               nullptr, std::move(clientABGroups));
}

void PlayerServer::GetPlayer(Server::Server& server, const std::string& playerId)
{
    Debugger::Log("Try Get Player", Systems::SERVER);
    PlayersRequest::UsersOptions options;
    // The list holds just this one id, which is why the success callback looks at the first hit
    // only.
    options.m_playerIDs = {playerId};
    IDelegate* delegate = m_delegate;
    PlayersRequest::GetUsers(
        server, playerId, options,
        WhileAlive(Alive(),
                   [delegate](const Table&) {
                       Debugger::Error("FAILED - Get Player");
                       if (delegate) {
                           delegate->Error();
                       }
                   }),
        WhileAlive(Alive(),
                   [delegate](const Answer& response) {
                       Debugger::Log("SUCCESS - Get Player", Systems::SERVER);
                       if (delegate) {
                           // The whole answer goes along with the player, because the delegate
                           // also reads the extra data that comes with it. Both can be null.
                           delegate->HandlePlayer(response ? response->GetHitFromIndex<Player>(0) : nullptr, response);
                       }
                   }),
        nullptr);
}

namespace {
// Shared end of the single-field player updates. It is a free function, so it gets the delegate
// and the alive marker from its caller. Success goes to HandlePlayer just as in GetPlayer, so a
// delegate treats the player returned by an update like a fetched one and cannot tell from the
// call which field was sent.
void SendPlayerUpdate(PlayerServer::IDelegate* delegate, const std::weak_ptr<int>& alive, const std::string& playerId,
                      const PlayersRequest::UpdateOptions& options)
{
    PlayersRequest::UpdateUser(
        playerId, options,
        WhileAlive(alive,
                   [delegate](const Table&) {
                       Debugger::Error("FAILED - Update Player");
                       if (delegate) {
                           delegate->Error();
                       }
                   }),
        WhileAlive(alive,
                   [delegate](const Answer& response) {
                       Debugger::Log("SUCESS - Update Player", Systems::SERVER);
                       if (delegate) {
                           delegate->HandlePlayer(response ? response->GetHitFromIndex<Player>(0) : nullptr, response);
                       }
                   }),
        nullptr);
}
} // namespace

// This and the next three methods follow one pattern: log, set a single option, hand over to
// SendPlayerUpdate. The options they don't touch keep their defaults, so each call is about one
// field, and a new field can be added in the same way.
void PlayerServer::UpdatePlayerAdvertisingID(const std::string& playerId, const std::string& advertisingId)
{
    Debugger::Log("Try Update Player Advertising ID advertisingID: " + advertisingId, Systems::SERVER);
    PlayersRequest::UpdateOptions options;
    options.m_advertisingID = advertisingId;
    SendPlayerUpdate(m_delegate, Alive(), playerId, options);
}

void PlayerServer::UpdatePlayerNotificationToken(const std::string& playerId, const std::string& token)
{
    // The token's value is deliberately absent from this line; only the attempt is logged.
    Debugger::Log("Try Update Player Notification Token", Systems::SERVER);
    PlayersRequest::UpdateOptions options;
    options.m_notificationToken = token;
    SendPlayerUpdate(m_delegate, Alive(), playerId, options);
}

void PlayerServer::UpdatePlayer(const std::string& playerId, const std::string& countryCode)
{
    Debugger::Log("Try Update Player countryCode: " + countryCode, Systems::SERVER);
    PlayersRequest::UpdateOptions options;
    // The general name hides that the country code is the one thing this call sets.
    options.m_countryCode = countryCode;
    SendPlayerUpdate(m_delegate, Alive(), playerId, options);
}

void PlayerServer::UpdatePlayerVendorID(const std::string& playerId, const std::string& vendorId)
{
    Debugger::Log("Try Update Player Vendor ID vendorID: " + vendorId, Systems::SERVER);
    PlayersRequest::UpdateOptions options;
    options.m_vendorID = vendorId;
    SendPlayerUpdate(m_delegate, Alive(), playerId, options);
}

void PlayerServer::UpdateAcquisition(const std::string& playerId, const Player::Acquisition& acquisition)
{
    Debugger::Log("Try Update Acquisition(" + playerId + ", " + acquisition.campaign + ")", Systems::SERVER);
    PlayersRequest::UpdatePlayerAcquisitionDataOptions options;
    options.m_playerID = playerId;
    // The options own their acquisition record, so the caller's object is copied into a fresh one
    // and need not outlive this call.
    options.m_acquisition = std::make_unique<Player::Acquisition>();
    // Clone takes a non-const reference, hence the cast. It must leave its argument unchanged, as
    // the caller handed it over as const.
    options.m_acquisition->Clone(const_cast<Player::Acquisition&>(acquisition));
    // No delegate hears of this update. Both callbacks only log and capture nothing from the
    // adapter, so they need no WhileAlive; one that started to use the delegate would.
    PlayersRequest::UpdatePlayerAcquisitionData(
        options,
        [](const Table& error) {
            Debugger::Error("FAILED - Update Player Acquisition: " + std::to_string(ErrorCode(error, -2)) +
                            " :: " + ErrorStatus(error, "none"));
        },
        [](const Answer&) { Debugger::Log("SUCESS - Update Player Acquisition", Systems::SERVER); });
}

// The delegate must not be null: unlike PlayerServer, the callbacks of this adapter call it
// without a test.
GameSettingsServer::GameSettingsServer(IDelegate* delegate)
    : BaseServer("ZRServer.Requests.GameSettingsServer"), m_delegate(delegate)
{
}

void GameSettingsServer::GetGameSettings(std::int32_t cacheTime)
{
    BaseOptions options;
    options.cacheTimeOut = cacheTime;
    IDelegate* delegate = m_delegate;
    // Failure, fresh answer and cached answer each have their own delegate method, so the delegate
    // can treat cached settings differently from new ones. The failure's error table is not passed
    // on.
    GameSettingsRequest::RequestGameSettings(
        options,
        WhileAlive(Alive(),
                   [delegate](const Table&) {
                       Debugger::Log("GameSettingsFailCallback", Systems::GAME_SETTINGS);
                       delegate->GetGameSettingsFail();
                   }),
        WhileAlive(Alive(),
                   [delegate](const Answer& response) {
                       Debugger::Log("GameSettingsSuccessCallback", Systems::GAME_SETTINGS);
                       delegate->GetGameSettingsSuccess(response);
                   }),
        WhileAlive(Alive(), [delegate](const Answer& response) {
            Debugger::Log("GameSettingsCacheCallback", Systems::GAME_SETTINGS);
            delegate->GetGameSettingsCache(response);
        }));
}

CrossPromotionServer::CrossPromotionServer(IDelegate* delegate)
    : BaseServer("ZRServer.Requests.CrossPromotionServer"), m_delegate(delegate)
{
}

void CrossPromotionServer::GetCrossPromotion(std::int32_t cacheTime)
{
    Debugger::Log("Requestion Cross Promotion", Systems::CROSS_PROMOTION);
    BaseOptions options;
    options.cacheTimeOut = cacheTime;
    IDelegate* delegate = m_delegate;
    // Same three outcomes as for the game settings, and the delegate is again called without a
    // null test. Only a fresh answer leaves a log line; a failure or a cached answer is visible
    // solely through the delegate.
    CrossPromotionRequest::RequestCrossPromotion(
        options, WhileAlive(Alive(), [delegate](const Table&) { delegate->GetCrossPromotionFailed(); }),
        WhileAlive(Alive(),
                   [delegate](const Answer& response) {
                       Debugger::Log("CrossPromotionSuccessCallback", Systems::CROSS_PROMOTION);
                       delegate->GetCrossPromotionSuccess(response);
                   }),
        WhileAlive(Alive(), [delegate](const Answer& response) { delegate->GetCrossPromotionCache(response); }));
}

GDPRServer::GDPRServer() : BaseServer("ZRServer.Requests.GDPRServer") {}

void GDPRServer::UpdateGDPRAgreed(const std::string& consentId, bool agreed, std::int64_t time)
{
    // Both public consent methods end in the same call; only the consent id tells the back end
    // which consent was answered.
    SendUpdatedGDPRAgreed(consentId, agreed, time);
}

void GDPRServer::UpdatePrivacyPolicyAgreed(const std::string& consentId, bool agreed, std::int64_t time)
{
    SendUpdatedGDPRAgreed(consentId, agreed, time);
}

void GDPRServer::SendUpdatedGDPRAgreed(const std::string& consentId, bool agreed, std::int64_t time)
{
    Debugger::Log("gdpr (" + consentId + ") agreed: " + (agreed ? "True" : "False") +
                      ", at time: " + std::to_string(time),
                  Systems::GDPR);
    GDPR::GDPROptions options;
    // The update takes a list, but a call always sends one element, so two consents answered
    // together become two requests.
    auto element = std::make_unique<GDPRConsentRecord::Element>();
    element->consentID = consentId;
    // The consent travels as a word and not as a flag: true gives "consented", false gives
    // "refused". A refusal is sent too, not left out.
    element->status = agreed ? "consented" : "refused";
    // The time comes from the caller and is not taken here, so a consent sent late can still carry
    // the moment it was given.
    element->deviceTime = time;
    // Moving the element leaves the local pointer null, so its fields have to be filled before
    // this line.
    options.m_consentList.push_back(std::move(element));
    GDPR::Update(
        options, [](const Table&) { Debugger::Error("GDPRError"); },
        [](const Answer&) { Debugger::Log("GDPRSuccess", Systems::GDPR); }, nullptr);
}

ProductServer::ProductServer(IDelegate* delegate) : BaseServer("ZRServer.Requests.ProductServer"), m_delegate(delegate)
{
}

void ProductServer::GetProducts(std::int32_t cacheTime)
{
    ProductRequests::GetProductsOptions options;
    options.cacheTimeOut = cacheTime;
    options.requestGroupId = m_requestGroupId;
    IDelegate* delegate = m_delegate;
    // Products are the main class searched in the cache; categories and special offers are helper
    // classes that accompany them. For<T> also matches subclasses, so a derived product counts as
    // a product.
    ProductRequests::GetProducts(
        options, CacheSearchCriteria::For<Product>(),
        {CacheSearchCriteria::For<ProductCategory>(), CacheSearchCriteria::For<ProductSpecialOffer>()},
        WhileAlive(Alive(),
                   [delegate](const Table&) {
                       Debugger::Log("GetProductsFailCallback", Systems::MARKET);
                       delegate->GetProductsFail();
                   }),
        WhileAlive(Alive(),
                   [delegate](const Answer& response) {
                       Debugger::Log("GetProductsSuccessCallback", Systems::MARKET);
                       delegate->GetProductsSuccess(response);
                   }),
        WhileAlive(Alive(), [delegate](const Answer& response) {
            Debugger::Log("GetProductsCacheSuccessCallback", Systems::MARKET);
            delegate->GetProductsCacheSuccess(response);
        }));
}

InventoryServer::InventoryServer(IDelegate* delegate)
    : BaseServer("ZRServer.Requests.InventoryServer"), m_delegate(delegate)
{
}

void InventoryServer::GetInventory(std::int32_t cacheTime)
{
    BaseOptions options;
    options.cacheTimeOut = cacheTime;
    options.requestGroupId = m_requestGroupId;
    IDelegate* delegate = m_delegate;
    // Inventory is named both as the main class and as the only helper class. Fresh and cached
    // answers go to separate delegate methods, and each gets the whole answer rather than an
    // unpacked list.
    Economy::GetInventory(options, CacheSearchCriteria::For<Inventory>(), {CacheSearchCriteria::For<Inventory>()},
                          WhileAlive(Alive(),
                                     [delegate](const Table&) {
                                         Debugger::Log("InventoryFailCallback", Systems::MARKET);
                                         delegate->FailedInventory();
                                     }),
                          WhileAlive(Alive(),
                                     [delegate](const Answer& response) {
                                         Debugger::Log("InventorySuccessCallback", Systems::MARKET);
                                         delegate->InventorySuccess(response);
                                     }),
                          WhileAlive(Alive(), [delegate](const Answer& response) {
                              Debugger::Log("InventoryCacheSuccessCallback", Systems::MARKET);
                              delegate->InventoryCacheSuccess(response);
                          }));
}

void InventoryServer::GetInventoryItems(std::int32_t cacheTime)
{
    BaseOptions options;
    options.cacheTimeOut = cacheTime;
    options.requestGroupId = m_requestGroupId;
    IDelegate* delegate = m_delegate;
    // One callback serves both the fresh and the cached slot below, so the delegate cannot tell
    // them apart and must accept a repeated call as a full new set of items.
    const auto arrived = WhileAlive(Alive(), [delegate](const Answer& response) {
        Debugger::Log("InventoryItemsSuccessCallback", Systems::MARKET);
        // Items come from the hits and may include null entries, see HitsAs. Groups, categories
        // and rarities come from the helper objects. Without an answer all four lists are empty,
        // which still counts as a success.
        delegate->SetInventoryItems(
            HitsAs<InventoryItem>(response),
            response ? response->GetHelperObjects<InventoryGroup>() : std::vector<std::shared_ptr<InventoryGroup>>(),
            response ? response->GetHelperObjects<InventoryCategory>()
                     : std::vector<std::shared_ptr<InventoryCategory>>(),
            response ? response->GetHelperObjects<ItemRarity>() : std::vector<std::shared_ptr<ItemRarity>>());
    });
    // The three helper classes listed here are the ones the callback above unpacks; a further
    // helper class has to be added in both places.
    Economy::GetInventoryItems(options, CacheSearchCriteria::For<InventoryItem>(),
                               {CacheSearchCriteria::For<InventoryGroup>(),
                                CacheSearchCriteria::For<InventoryCategory>(), CacheSearchCriteria::For<ItemRarity>()},
                               WhileAlive(Alive(),
                                          [delegate](const Table&) {
                                              Debugger::Log("InventoryItemsFailCallback", Systems::MARKET);
                                              delegate->FailedInventoryItems();
                                          }),
                               arrived, arrived);
}

BankServer::BankServer(IDelegate* delegate) : BaseServer("ZRServer.Requests.BankServer"), m_delegate(delegate) {}

void BankServer::GetBank(std::int32_t cacheTime)
{
    BaseOptions options;
    options.cacheTimeOut = cacheTime;
    options.requestGroupId = m_requestGroupId;
    IDelegate* delegate = m_delegate;
    // Bank is both the main and the helper class, as Inventory is in GetInventory, and cached
    // answers again have their own delegate method.
    Economy::GetBank(options, CacheSearchCriteria::For<Bank>(), {CacheSearchCriteria::For<Bank>()},
                     WhileAlive(Alive(),
                                [delegate](const Table&) {
                                    Debugger::Log("BankFailCallback", Systems::ECONOMY);
                                    delegate->GetBankFail();
                                }),
                     WhileAlive(Alive(),
                                [delegate](const Answer& response) {
                                    Debugger::Log("BankSuccessCallback", Systems::ECONOMY);
                                    delegate->GetBankSuccess(response);
                                }),
                     WhileAlive(Alive(), [delegate](const Answer& response) {
                         Debugger::Log("BankCacheSuccessCallback", Systems::ECONOMY);
                         delegate->GetBankCacheSuccess(response);
                     }));
}

void BankServer::GetCurrencies()
{
    BaseOptions options;
    IDelegate* delegate = m_delegate;
    // Shared by the fresh and the cached slot, as for the inventory items. The delegate gets the
    // unpacked list, not the answer, and an entry is null where a hit is not a Currency.
    const auto arrived = WhileAlive(Alive(), [delegate](const Answer& response) {
        Debugger::Log("CurrenciesSuccessCallback", Systems::ECONOMY);
        delegate->GetCurrenciesSuccess(HitsAs<Currency>(response));
    });
    // There is no cache time parameter, so the default of BaseOptions applies, and no helper
    // classes are asked for.
    Economy::GetCurrencies(options, CacheSearchCriteria::For<Currency>(),
                           WhileAlive(Alive(),
                                      [delegate](const Table&) {
                                          Debugger::Log("CurrenciesFailCallback", Systems::ECONOMY);
                                          delegate->GetCurrenciesFail();
                                      }),
                           arrived, arrived);
}

PurchaseServer::PurchaseServer(IDelegate* delegate)
    : BaseServer("ZRServer.Requests.PurchaseServer"), m_delegate(delegate)
{
}

void PurchaseServer::PurchaseAppStoreProduct(const std::string& productCode, const std::string& receipt, bool restore,
                                             const std::string& localizedPrice, const std::string& currencyCode)
{
    Debugger::Log("PurchaseAppStoreProduct()", Systems::MARKET);
    Economy::AppStorePurchaseOptions options;
    options.m_productCode = productCode;
    // Only the inner payload is sent, not the whole receipt: {"Store":"S","Payload":"P"} sends
    // "P". A receipt without a readable payload does not stop the purchase call; it goes out with
    // an empty text.
    options.m_receipt = ReceiptValue(receipt, "Payload").value_or("");
    options.m_restore = restore;
    options.m_priceCharged = localizedPrice;
    options.m_currencyCode = currencyCode;
    options.requestGroupId = m_requestGroupId;
    // The receipt itself is a credential and stays out of the log.
    Debugger::Log("OnAppStorePurchasedComplete code " + productCode, Systems::MARKET);
    Debugger::Log(std::string("OnAppStorePurchasedComplete restore ") + (restore ? "True" : "False"), Systems::MARKET);
    Debugger::Log("OnAppStorePurchasedComplete metadata.localizedPrice.ToString() " + localizedPrice, Systems::MARKET);
    Debugger::Log("OnAppStorePurchasedComplete metadata.isoCurrencyCode " + currencyCode, Systems::MARKET);
    IDelegate* delegate = m_delegate;
    // Only failure and success are handled; there is no slot for a cached answer. The error table
    // is passed on whole, so the delegate can see why the purchase failed.
    Economy::RequestAppStorePurchase(
        options,
        WhileAlive(Alive(),
                   [delegate](const Table& error) {
                       Debugger::Log("PurchaseAppStoreProductFailCallback FAIL", Systems::MARKET);
                       delegate->PurchaseFail(error);
                   }),
        WhileAlive(Alive(), [delegate](const Answer& response) {
            Debugger::Log("PurchaseAppStoreProductSuccessCallback SUCCESS", Systems::MARKET);
            delegate->PurchaseSuccess(response);
        }));
}

void PurchaseServer::PurchaseAppStoreSubscription(const std::string& productCode, const std::string& transactionId,
                                                  const std::optional<std::string>& receipt)
{
    Debugger::Log("PurchaseAppStoreSubscription()", Systems::MARKET);
    Subscriptions::SubscriptionOptions options;
    // Store and payload stay none when the receipt lacks them, whereas a product purchase turns a
    // missing payload into an empty text. Each call decodes the receipt anew, so one entry can be
    // missing while the other is found.
    options.m_store = ReceiptValue(receipt, "Store");
    options.m_transactionID = transactionId;
    options.m_payload = ReceiptValue(receipt, "Payload");
    IDelegate* delegate = m_delegate;
    // The outcome goes to the same two delegate methods as a product purchase, so a delegate that
    // handles both must tell them apart by itself. The null at the end is the cache slot.
    Subscriptions::Purchase(options, productCode,
                            WhileAlive(Alive(),
                                       [delegate](const Table& error) {
                                           Debugger::Log("PurchaseAppStoreProductFailCallback FAIL", Systems::MARKET);
                                           delegate->PurchaseFail(error);
                                       }),
                            WhileAlive(Alive(),
                                       [delegate](const Answer& response) {
                                           Debugger::Log("PurchaseAppStoreSubscriptionSuccessCallback SUCCESS",
                                                         Systems::MARKET);
                                           delegate->PurchaseSuccess(response);
                                       }),
                            nullptr);
}

AdsServer::AdsServer() : BaseServer("ZRServer.Requests.AdsServer") {}

void AdsServer::SendMopubILRD(const std::string& impressionData, const std::string& uniqueId)
{
    // The time is read here, so it is the moment of sending and not that of the impression. The
    // impression data is handed on as text, without being parsed or checked.
    AdsRequests::MopubILDROptions options(DeviceVendorId(), impressionData,
                                          ZRCore::Utils::TimeUtils::GetEpochTimeMills(), uniqueId);
    // This adapter has no delegate, so the log is the only place where the outcome shows. On
    // failure the whole error table is written as JSON, or "{}" if it cannot be encoded.
    AdsRequests::MopubILRD(
        options, [](const Table& error) { Debugger::Error("MopubILRDError error: " + ErrorText(error)); },
        [](const Answer&) { Debugger::Log("MopubILRDSuccess()", Systems::SERVER); });
}

} // namespace ZRServer::Requests
