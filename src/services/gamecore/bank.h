#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameCore {

enum class BankType { NONE = 0, LOCAL_BANK = 1, SERVER_BANK = 2 };

namespace Survey {
class SurveyManager;
}

namespace Bank {

/// The player's money: one signed 64-bit balance per currency ("" is the game's money). It also keeps each
/// currency's balance at the start of the current game and the latest one.
class BaseBank {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::string GetGameRewardCurrencyID() = 0;
        virtual std::vector<std::string> GetGameCurrenciesMorva() = 0;
    };

    static constexpr const char* EARNED_CONTEXT = "currency_earned";
    static constexpr const char* PURCHASE_CONTEXT = "purchase";
    static constexpr const char* OVERRIDE_CONTEXT = "override";

    virtual ~BaseBank();
    virtual void AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                          const std::string& currencyID) = 0;
    virtual void OverrideMoney(std::int64_t money, const std::string& currencyID) = 0;
    virtual bool Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID) = 0;
    virtual std::int64_t FetchCurrentMoney(const std::string& currencyID) = 0;
    virtual void InitialiseBank(IDelegate* del);
    virtual void Dispose();
    virtual bool CanAfford(std::int64_t cost, const std::string& currencyID)
    {
        return FetchCurrentMoney(currencyID) >= cost;
    }

    std::optional<std::string> GetGameRewardCurrencyID() const;
    std::int64_t GetMoneyEarnedOnCurrentStage(const std::string& currencyID) const;

protected:
    std::optional<std::vector<std::string>> GetGameCurrenciesMorva() const;
    /// Sent only when the settings ask for bank analytics; there is no analytics section yet, so it logs.
    void SendBankAnalyticsEvent(const std::string& eventType, int money, std::int64_t total, const std::string& context,
                                const std::string& rewardType);

private:
    void HandleGameStarted();
    void HandleMoneyChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff);

    IDelegate* m_bankDelegate = nullptr;
    std::map<std::string, std::int64_t> m_moneyAtStartOfStage;
    std::map<std::string, std::int64_t> m_newBankValue;
    bool m_subscribed = false;
};

/// A bank kept in save data.
class LocalBank final : public BaseBank {
public:
    static constexpr const char* OLD_SIMPLE_BANK_KEY = "simple_bank_money";

    void AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                  const std::string& currencyID) override;
    void OverrideMoney(std::int64_t money, const std::string& currencyID) override;
    bool Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID) override;
    std::int64_t FetchCurrentMoney(const std::string& currencyID) override;
    void InitialiseBank(IDelegate* del) override;

private:
    void Store(std::int64_t total, const std::string& currencyID);
};

} // namespace Bank

namespace Interface {

/// The boot object's game-core configuration: the loading screen, the bank type and the currencies.
class GameCoreInterface final : public Engine::Component, public Bank::BaseBank::IDelegate {
public:
    static void Describe(Engine::Schema<GameCoreInterface>& schema);
    const std::shared_ptr<const Engine::Template>& GetLoadingScreenPrefab() const { return m_loadingScreenPrefab; }
    std::string GetGameRewardCurrencyID() override { return m_gameRewardCurrencyID; }
    BankType GetBankType() const { return m_bankType; }
    std::vector<std::string> GetGameCurrenciesMorva() override { return m_currencies; }

private:
    std::shared_ptr<const Engine::Template> m_loadingScreenPrefab;
    std::string m_gameRewardCurrencyID;
    BankType m_bankType = BankType::LOCAL_BANK;
    std::vector<std::string> m_currencies;
};

} // namespace Interface

namespace LoadGame {
class ZRLoadManager;
}
namespace Progress {
class ProgressManager;
}

/// The facade's game-core section: the bank, the loading gate, the survey and level progress.
class GameCoreAccess final {
public:
    /// Level progress; without the progress manager every answer is 0 or false and every command does nothing.
    class ProgressManagerAccess final {
    public:
        explicit ProgressManagerAccess(Progress::ProgressManager* progressManager) : m_progressManager(progressManager)
        {
        }
        int GetCurrentLevel() const;
        int GetCurrentStage() const;
        int GetLastActiveLevel() const;
        int GetLastActiveStage() const;
        bool IsStageActive() const;
        void StartStage(int stageNumber, int levelNumber, const std::string& levelId);
        /// True when the stage completed its level.
        bool CompleteStage(int levelSize, int score, int stageNumber, const std::string& levelId);
        void FailStage(int score, int stageNumber, const std::string& levelId);
        void QuitStage(int score, int stageNumber, const std::string& levelId);
        void OverrideLevel(int level);
        void OverrideStage(int stage);

    private:
        Progress::ProgressManager* m_progressManager;
    };
    /// The bank start-up made, or none when it found none.
    class BankAccess final {
    public:
        explicit BankAccess(Bank::BaseBank* bank) : m_baseBank(bank) {}
        Bank::BaseBank* BaseBank() const { return m_baseBank; }

    private:
        Bank::BaseBank* m_baseBank;
    };

    /// Makes the survey manager too.
    GameCoreAccess(Bank::BaseBank* bank, LoadGame::ZRLoadManager* loadManager,
                   Progress::ProgressManager* progress = nullptr);
    ~GameCoreAccess();
    GameCoreAccess(const GameCoreAccess&) = delete;
    GameCoreAccess& operator=(const GameCoreAccess&) = delete;
    ProgressManagerAccess& ProgressManager() { return m_progressManagerAccess; }
    BankAccess& Bank() { return m_bankAccess; }
    void RegisterObject(const void* object, const std::string& typeName);
    void UnregisterObject(const void* object, const std::string& typeName);
    bool CanShowSurvey();
    /// Opens the survey; the rules are not asked, whatever `noCheck` says.
    void ShowSurvey(bool noCheck = false);
    /// The bank of the facade's section, or none before the section exists.
    static Bank::BaseBank* CurrentBank();

private:
    LoadGame::ZRLoadManager* m_loadManager;
    std::unique_ptr<Survey::SurveyManager> m_surveyManager;
    ProgressManagerAccess m_progressManagerAccess;
    BankAccess m_bankAccess;
};

} // namespace ZRGameCore
