/*
 * Keeps the player's balances in save data, announces changes as game-core events, and gives the
 * rest of the game one access point to the bank, load manager, survey and progress. A LocalBank
 * change reads the saved balance, stores the new one and then raises MoneyValueChanged. BaseBank
 * listens to that event and to GameStarted to work out what a stage earned, so InitialiseBank has
 * to run before those figures mean anything. GameCoreAccess forwards calls to managers that may be
 * absent, checking each pointer first.
 */
#include "services/gamecore/bank.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/scene/field_readers.h"
#include "services/gamecore/game_core_events.h"
#include "services/gamecore/load_manager.h"
#include "services/gamecore/progress_manager.h"
#include "services/survey/survey_manager.h"
#include "settings/game_settings.h"

namespace ZRGameCore {

using Events::GameCoreEvents;
using Key = ZRCore::SaveData::BucketGameCore;

namespace Bank {

// The event subscriptions hold this object's address, so they must be gone before it is. Inside
// this destructor the virtual call reaches BaseBank's own Dispose, not an override in a derived
// class.
BaseBank::~BaseBank()
{
    Dispose();
}

// Can be called again: the delegate is replaced, but the flag prevents a second subscription that
// would run each handler twice. The delegate is not owned and must outlive its use here.
void BaseBank::InitialiseBank(IDelegate* del)
{
    m_bankDelegate = del;
    if (!m_subscribed) {
        m_subscribed = true;
        GameCoreEvents::GameStarted.Subscribe(this, &BaseBank::HandleGameStarted);
        GameCoreEvents::MoneyValueChanged.Subscribe(this, &BaseBank::HandleMoneyChanged);
    }
}

// A repeated call does nothing, so an explicit Dispose followed by the destructor is fine. The
// delegate and the recorded balances stay, and InitialiseBank can subscribe again.
void BaseBank::Dispose()
{
    if (m_subscribed) {
        m_subscribed = false;
        GameCoreEvents::GameStarted.Unsubscribe(this, &BaseBank::HandleGameStarted);
        GameCoreEvents::MoneyValueChanged.Unsubscribe(this, &BaseBank::HandleMoneyChanged);
    }
}

// No value means no delegate has been set, which differs from a delegate that returns an empty id.
std::optional<std::string> BaseBank::GetGameRewardCurrencyID() const
{
    return m_bankDelegate != nullptr ? std::optional(m_bankDelegate->GetGameRewardCurrencyID()) : std::nullopt;
}

std::optional<std::vector<std::string>> BaseBank::GetGameCurrenciesMorva() const
{
    return m_bankDelegate != nullptr ? std::optional(m_bankDelegate->GetGameCurrenciesMorva()) : std::nullopt;
}

// The difference between two recorded balances: a start of 100 and a latest of 150 give 50, and a
// latest of 80 gives -20, since spending counts too. A currency missing from either map gives 0.
std::int64_t BaseBank::GetMoneyEarnedOnCurrentStage(const std::string& currencyID) const
{
    const auto start = m_moneyAtStartOfStage.find(currencyID);
    const auto latest = m_newBankValue.find(currencyID);
    if (start == m_moneyAtStartOfStage.end() || latest == m_newBankValue.end()) {
        return 0;
    }
    return latest->second - start->second;
}

void BaseBank::SendBankAnalyticsEvent(const std::string& eventType, int money, std::int64_t total,
                                      const std::string& context, const std::string& rewardType)
{
    // The settings, their game-core part and the switch are checked in that order, as each is
    // reached through the one before. Without them, or without an analytics section, the event is
    // dropped and the money change carries on.
    const auto settings = ZRCore::GameSettingsAccess::Current();
    if (settings == nullptr || !settings->GameCore || !settings->GameCore->EnableBankAnalytics) {
        return;
    }
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (analytics == nullptr) {
        return;
    }
    ZRAnalytics::Analytics::BankTransactionSchema event(eventType, money, total, &context, rewardType);
    analytics->AddEvent(&event);
}

// Both maps get the same balance, so the game money earned starts at 0 for the new game.
void BaseBank::HandleGameStarted()
{
    const std::int64_t balance = FetchCurrentMoney("");
    m_moneyAtStartOfStage[""] = balance;
    m_newBankValue[""] = balance;
}

// Reads the balance back from the bank instead of using the event's total, so a bank must store
// its new balance before raising the event, or the old one is recorded here.
void BaseBank::HandleMoneyChanged(std::int64_t, const std::string& currencyID, std::int64_t)
{
    m_newBankValue[currencyID] = FetchCurrentMoney(currencyID);
}

// A currency never saved reads as 0, and so does any currency while there is no core. The bank
// keeps no copy of its own, so each call sees the latest saved value.
std::int64_t LocalBank::FetchCurrentMoney(const std::string& currencyID)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetLong(Key::SIMPLE_BANK_MONEY_CORE, 0, ZRCore::SaveData::SubKey(currencyID)) : 0;
}

// Without a core the write is silently dropped.
void LocalBank::Store(std::int64_t total, const std::string& currencyID)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetLong(Key::SIMPLE_BANK_MONEY_CORE, total, ZRCore::SaveData::SubKey(currencyID));
    }
}

// With a balance of 100, adding 50 stores 150, reports 50 and 150 to analytics, and raises the
// event with total 150 and difference 50.
void LocalBank::AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                         const std::string& currencyID)
{
    const std::int64_t total = FetchCurrentMoney(currencyID) + money;
    Store(total, currencyID);
    SendBankAnalyticsEvent(EARNED_CONTEXT, static_cast<int>(money), total, context, rewardType);
    GameCoreEvents::SendMoneyValueChanged(total, currencyID, money);
}

void LocalBank::OverrideMoney(std::int64_t money, const std::string& currencyID)
{
    // Read before the store, because the event carries the difference: replacing 100 with 30
    // announces -70. Analytics gets the new balance as both amount and total.
    const std::int64_t previous = FetchCurrentMoney(currencyID);
    SendBankAnalyticsEvent(OVERRIDE_CONTEXT, static_cast<int>(money), money, OVERRIDE_CONTEXT, "");
    Store(money, currencyID);
    GameCoreEvents::SendMoneyValueChanged(money, currencyID, money - previous);
}

bool LocalBank::Purchase(std::int64_t cost, const std::string&, const std::string& currencyID)
{
    const std::int64_t current = FetchCurrentMoney(currencyID);
    // A cost equal to the balance is accepted and leaves 0. A refusal changes nothing and sends
    // neither analytics nor an event.
    if (current < cost) {
        return false;
    }
    const std::int64_t total = current - cost;
    // The cost is reported as a negative amount, matching the sign of the difference in the event
    // below.
    SendBankAnalyticsEvent(PURCHASE_CONTEXT, static_cast<int>(-cost), total, "", "");
    Store(total, currencyID);
    GameCoreEvents::SendMoneyValueChanged(total, currencyID, -cost);
    return true;
}

// The order matters: the base subscribes first so that it hears the event raised at the end, and
// the old save key is transferred before the balance is read, so that event carries the migrated
// money.
void LocalBank::InitialiseBank(IDelegate* del)
{
    BaseBank::InitialiseBank(del);
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const ZRCore::SaveData::SaveKey old(OLD_SIMPLE_BANK_KEY);
    if (core != nullptr && core->BucketKeyExists(old)) {
        core->TransferBucketKeyAndSubkeys(old, Key::SIMPLE_BANK_MONEY_CORE);
    }
    // A difference of 0 announces the opening balance without presenting it as earned. It fills
    // only the latest value, so the stage's earnings stay 0 until a game starts.
    GameCoreEvents::SendMoneyValueChanged(FetchCurrentMoney(""), "", 0);
}

} // namespace Bank

namespace Interface {

void GameCoreInterface::Describe(Engine::Schema<GameCoreInterface>& schema)
{
    schema.Field("m_loadingScreenPrefab", &GameCoreInterface::m_loadingScreenPrefab)
        .Field("m_gameRewardCurrencyID", &GameCoreInterface::m_gameRewardCurrencyID)
        .Field("m_bankType", &GameCoreInterface::m_bankType)
        .Field("m_currencies", &GameCoreInterface::m_currencies);
}

} // namespace Interface

// Only the survey manager is owned. The bank, load manager and progress manager are borrowed
// pointers, may be null, and must outlive this section.
GameCoreAccess::GameCoreAccess(Bank::BaseBank* bank, LoadGame::ZRLoadManager* loadManager,
                               Progress::ProgressManager* progress)
    : m_loadManager(loadManager),
      m_surveyManager(std::make_unique<Survey::SurveyManager>()),
      m_progressManagerAccess(progress),
      m_bankAccess(bank)
{
}

// Defined here because the header only forward-declares SurveyManager, and unique_ptr needs the
// complete type to delete it.
GameCoreAccess::~GameCoreAccess() = default;

bool GameCoreAccess::CanShowSurvey()
{
    return m_surveyManager->CanShowSurvey();
}

void GameCoreAccess::ShowSurvey(bool /*noCheck*/)
{
    m_surveyManager->ShowSurvey();
}

// Without a load manager the registration is dropped, not kept for later.
void GameCoreAccess::RegisterObject(const void* object, const std::string& typeName)
{
    if (m_loadManager != nullptr) {
        m_loadManager->AddObject(object, typeName);
    }
}

void GameCoreAccess::UnregisterObject(const void* object, const std::string& typeName)
{
    if (m_loadManager != nullptr) {
        m_loadManager->UnregisterObject(object, typeName);
    }
}

// Null has two causes, no section yet or a section built without a bank, so callers have to check
// the result.
Bank::BaseBank* GameCoreAccess::CurrentBank()
{
    GameCoreAccess* section = ZRCore::Umbrella::GameCore();
    return section != nullptr ? section->Bank().BaseBank() : nullptr;
}

// A 0 from this getter or the next three may only mean that there is no progress manager.
int GameCoreAccess::ProgressManagerAccess::GetCurrentLevel() const
{
    return m_progressManager != nullptr ? m_progressManager->GetCurrentLevel() : 0;
}

int GameCoreAccess::ProgressManagerAccess::GetCurrentStage() const
{
    return m_progressManager != nullptr ? m_progressManager->GetCurrentStage() : 0;
}

int GameCoreAccess::ProgressManagerAccess::GetLastActiveLevel() const
{
    return m_progressManager != nullptr ? m_progressManager->GetLastActiveLevel() : 0;
}

int GameCoreAccess::ProgressManagerAccess::GetLastActiveStage() const
{
    return m_progressManager != nullptr ? m_progressManager->GetLastActiveStage() : 0;
}

bool GameCoreAccess::ProgressManagerAccess::IsStageActive() const
{
    return m_progressManager != nullptr && m_progressManager->IsStageActive();
}

void GameCoreAccess::ProgressManagerAccess::StartStage(int stageNumber, int levelNumber, const std::string& levelId)
{
    if (m_progressManager != nullptr) {
        m_progressManager->StartStage(stageNumber, levelNumber, levelId);
    }
}

// False covers both a missing manager and a stage that did not complete its level; the
// short-circuit keeps a null manager from being called.
bool GameCoreAccess::ProgressManagerAccess::CompleteStage(int levelSize, int score, int stageNumber,
                                                          const std::string& levelId)
{
    return m_progressManager != nullptr && m_progressManager->CompleteStage(levelSize, score, stageNumber, levelId);
}

void GameCoreAccess::ProgressManagerAccess::FailStage(int score, int stageNumber, const std::string& levelId)
{
    if (m_progressManager != nullptr) {
        m_progressManager->FailStage(score, stageNumber, levelId);
    }
}

void GameCoreAccess::ProgressManagerAccess::QuitStage(int score, int stageNumber, const std::string& levelId)
{
    if (m_progressManager != nullptr) {
        m_progressManager->QuitStage(score, stageNumber, levelId);
    }
}

void GameCoreAccess::ProgressManagerAccess::OverrideLevel(int level)
{
    if (m_progressManager != nullptr) {
        m_progressManager->OverrideLevel(level);
    }
}

void GameCoreAccess::ProgressManagerAccess::OverrideStage(int stage)
{
    if (m_progressManager != nullptr) {
        m_progressManager->OverrideStage(stage);
    }
}

} // namespace ZRGameCore
