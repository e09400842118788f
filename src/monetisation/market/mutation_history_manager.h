#pragma once

#include "server/request_adapters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRMorva {

/// The currencies this game uses.
struct Currencies final {
    static constexpr const char* CURRENCY_COINS = "coin";
};

/// The offline journal of the economy: every change of a currency or an inventory quantity is an entry kept in the
/// preference store until the back end acknowledges it; entries go up in batches. A balance is what the back end
/// last reported plus the entries it has not yet acknowledged.
class MutationHistoryManager final {
public:
    enum class ObjectType { BANK = 0, INVENTORY = 1 };

    /// One journal entry.
    struct Mutation {
        std::int32_t mutationIndex = 0;
        std::int32_t amount = 0;
        std::string type;
        std::string description;
        ObjectType objectType = ObjectType::BANK;
        std::string objectKey;
    };

    static constexpr std::int32_t DEFAULT_TIMEOUT = 10000; ///< ms
    static constexpr std::int32_t DEFAULT_POSITIVE_MUTATIONS_COUNT = 10;
    static constexpr const char* TYPE_TRANSACTION = "transaction";
    static constexpr const char* MUTATION_INDEX = "transhist_transaction_id";
    static constexpr const char* LAST_MUTATION_INDEX = "last_transhist_transaction_id";
    static constexpr const char* TRANSACTION = "transhist_transaction_";

    MutationHistoryManager();
    ~MutationHistoryManager();
    MutationHistoryManager(const MutationHistoryManager&) = delete;
    MutationHistoryManager& operator=(const MutationHistoryManager&) = delete;

    /// Reads the limits from the settings, loads the journal and forces an upload.
    void Initialise();

    bool DoBankTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    bool DoInventoryTransaction(const std::string& itemCode, std::int32_t amount);
    /// The sum of the unacknowledged bank entries of a currency.
    std::int32_t GetBankMutation(const std::string& currencyCode);
    std::int32_t GetInventoryMutation(const std::string& itemCode);
    std::int32_t GetInventoryItemBalance(const std::string& itemCode) const;
    /// The balance the back end last reported for a currency (0 before any report).
    std::int64_t GetServerBankBalance(const std::string& currencyCode) const;

    std::int32_t GetMutationCap(const std::string& key, ObjectType type) const;
    void SetMutationCap(const std::string& key, ObjectType type, std::int32_t cap);
    bool TimeOut() const;
    std::int32_t CalculateBankMutation(const std::string& key);
    std::int32_t CalculateInventoryMutation(const std::string& key);
    void SetLastMutation(const Mutation& entry);
    void RequestSendToServer(bool force);

    std::int32_t GetTimeOutMax() const { return m_timeOutMax; }
    std::int32_t GetMutationCountMax() const { return m_mutationCountMax; }
    std::int32_t GetCurrentMutationIndex() const { return m_currentMutationIndex; }
    std::int32_t GetLastMutationIndexSent() const { return m_lastMutationIndexSent; }
    /// Hears each upload answer before its entries are acknowledged: it carries the back end's new inventory.
    void SetUploadListener(std::function<void(const ZRServer::Requests::Answer&)> listener)
    {
        m_uploadListener = std::move(listener);
    }
    /// Every entry held, in index order.
    std::vector<Mutation> GetEntries() const;

private:
    using Tree = std::map<std::string, std::vector<Mutation>>;
    struct BankListener;

    bool AddMutation(ObjectType type, const std::string& mutationType, const std::string& key, std::int32_t amount);
    void AddEntry(ObjectType type, const std::string& mutationType, const std::string& key, std::int32_t amount);
    void Store(const Mutation& entry) const;
    void Load();
    void Acknowledge(std::int32_t index);
    void TakeServerBank(const ZRServer::Requests::Answer& response);
    void TakeServerBank(const std::shared_ptr<ZRServer::Requests::Bank>& report);
    Tree& TreeOf(ObjectType type) { return type == ObjectType::BANK ? m_bankTree : m_inventoryTree; }
    const Tree& TreeOf(ObjectType type) const { return type == ObjectType::BANK ? m_bankTree : m_inventoryTree; }
    static std::int32_t Sum(const Tree& tree, const std::string& key);

    Tree m_bankTree;
    Tree m_inventoryTree;
    std::map<std::string, std::int32_t> m_bankSums;
    std::map<std::string, std::int32_t> m_inventorySums;
    std::map<std::string, std::int32_t> m_bankCaps;
    std::map<std::string, std::int32_t> m_inventoryCaps;
    std::optional<Mutation> m_lastMutation;
    bool m_lastMutationMergeable = false;
    std::int32_t m_lastMutationIndexSent = 0;
    std::int32_t m_currentMutationIndex = 1;
    std::int64_t m_timeStamp = 0;
    bool m_canSendToServer = false;
    std::int32_t m_positiveMutationCount = 0;
    std::int32_t m_timeOutMax = DEFAULT_TIMEOUT;
    std::int32_t m_mutationCountMax = DEFAULT_POSITIVE_MUTATIONS_COUNT;
    std::map<std::string, std::int64_t> m_serverBank;
    /// Uploads sent so far: a bank answer asked for before the latest upload may predate entries it applied.
    std::int32_t m_uploadsSent = 0;
    std::function<void(const ZRServer::Requests::Answer&)> m_uploadListener;
    std::unique_ptr<BankListener> m_bankListener;
    std::unique_ptr<ZRServer::Requests::BankServer> m_bankServer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRMorva
