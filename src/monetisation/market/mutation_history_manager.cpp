/*
 * Keeps a journal of currency and inventory changes that the back end has not confirmed yet, and
 * works out from it how far local amounts differ from the last bank report. A change passes from
 * DoBankTransaction or DoInventoryTransaction through AddMutation to AddEntry, which stores it as
 * a preference and decides whether the batch is due. RequestSendToServer uploads all entries held,
 * and its answer replaces the reported bank, then Acknowledge deletes the covered entries. The two
 * index counters tie this together: entries above the last acknowledged index and below the
 * current one are outstanding. Initialise must run first, because Load restores those counters and
 * the entries between them.
 */
#include "monetisation/market/mutation_history_manager.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/time/time_utils.h"
#include "engine/net/network.h"
#include "engine/storage/preferences.h"
#include "monetisation/market/market_events.h"
#include "server/request_builders.h"
#include "server/response_object_handler.h"
#include "settings/morva_game_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Utils::TimeUtils;

namespace {

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::MUTATION_HISTORY);
}

// Index 7 gives "transhist_transaction_7". The counter key MUTATION_INDEX shares this prefix but
// ends in "id", so no entry number can collide with it.
std::string EntryKey(std::int32_t index)
{
    return MutationHistoryManager::TRANSACTION + std::to_string(index);
}

/// The first hit (or helper object) of type T as this answer itself carried it, whatever the cache now holds.
template <class T>
std::shared_ptr<T> OwnObject(const ZRServer::Requests::Answer& response, bool hit)
{
    if (!response) {
        return nullptr;
    }
    // For a hit, only the first id of the answer's order is tried, and an object of another type
    // gives null. For a helper, the ids are searched until one has type T.
    if (hit) {
        const auto& order = response->GetOrder();
        return !order.empty() && order.front()
                   ? std::dynamic_pointer_cast<T>(response->GetCacheFallbackObject(*order.front()))
                   : nullptr;
    }
    for (const std::string& id : response->GetHelperIds()) {
        if (auto object = std::dynamic_pointer_cast<T>(response->GetCacheFallbackObject(id))) {
            return object;
        }
    }
    return nullptr;
}

} // namespace

/// Hears the back end's bank report asked for at start.
struct MutationHistoryManager::BankListener final : ZRServer::Requests::BankServer::IDelegate {
    MutationHistoryManager* owner = nullptr;
    // Copied from m_uploadsSent just before the bank is asked for. That counter rises when an
    // upload is sent, not when it is answered, so if Initialise goes on to upload waiting entries,
    // a report arriving after that is ignored and the upload's own answer supplies the bank.
    std::int32_t uploadsWhenAsked = 0;

    void GetBankSuccess(const ZRServer::Requests::Answer& response) override { Take(response); }
    void GetBankCacheSuccess(const ZRServer::Requests::Answer& response) override { Take(response); }
    void GetBankFail() override {}
    void GetCurrenciesSuccess(std::vector<std::shared_ptr<ZRServer::Requests::Currency>>) override {}
    void GetCurrenciesFail() override {}

    void Take(const ZRServer::Requests::Answer& response)
    {
        // An upload answered since the question may have moved entries into the back end's bank: the answer to
        // that upload is the newer report.
        if (owner->m_uploadsSent == uploadsWhenAsked) {
            owner->TakeServerBank(response);
        }
    }
};

MutationHistoryManager::MutationHistoryManager() = default;

MutationHistoryManager::~MutationHistoryManager()
{
    *m_alive = false;
}

void MutationHistoryManager::Initialise()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto document = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (document && document->mutationHistorySettings) {
        const MutationHistorySettings& settings = *document->mutationHistorySettings;
        // The settings can only raise the limits. A configured 5000 ms leaves the timeout at
        // 10000, while 30000 is taken as it is; the entry count below follows the same rule with
        // 10.
        m_timeOutMax = settings.defaultTimeOut > DEFAULT_TIMEOUT ? settings.defaultTimeOut : DEFAULT_TIMEOUT;
        m_mutationCountMax = settings.defaultPositiveMutationsCount > DEFAULT_POSITIVE_MUTATIONS_COUNT
                                 ? settings.defaultPositiveMutationsCount
                                 : DEFAULT_POSITIVE_MUTATIONS_COUNT;
    }
    // The journal has to be in memory before the forced upload at the end, which would otherwise
    // find nothing to send.
    Load();
    if (ZRCore::Umbrella::MorvaServer() != nullptr) {
        m_bankListener = std::make_unique<BankListener>();
        m_bankListener->owner = this;
        m_bankListener->uploadsWhenAsked = m_uploadsSent;
        // The server object gets a raw pointer to the listener. The listener member is declared
        // before the server member, so on destruction the server goes first and does not outlive
        // what it points to.
        m_bankServer = std::make_unique<ZRServer::Requests::BankServer>(m_bankListener.get());
        m_bankServer->GetBank(0);
    }
    RequestSendToServer(true);
}

bool MutationHistoryManager::DoBankTransaction(const std::string& currencyCode, std::int32_t amount,
                                               const std::string& /*description*/)
{
    // A zero amount would use up an index and an upload slot without changing a balance, so it is
    // refused. False also comes back when AddMutation declines an offline change.
    if (amount == 0) {
        return false;
    }
    return AddMutation(ObjectType::BANK, TYPE_TRANSACTION, currencyCode, amount);
}

bool MutationHistoryManager::DoInventoryTransaction(const std::string& itemCode, std::int32_t amount)
{
    if (amount == 0) {
        return false;
    }
    return AddMutation(ObjectType::INVENTORY, TYPE_TRANSACTION, itemCode, amount);
}

// A key without entries sums to 0. Spending is stored as negative amounts, so entries of 10, 5 and
// -3 give 12.
std::int32_t MutationHistoryManager::Sum(const Tree& tree, const std::string& key)
{
    std::int32_t sum = 0;
    if (const auto found = tree.find(key); found != tree.end()) {
        for (const Mutation& entry : found->second) {
            sum += entry.amount;
        }
    }
    return sum;
}

std::int32_t MutationHistoryManager::GetBankMutation(const std::string& currencyCode)
{
    // The cached sum is trusted because AddMutation and Acknowledge recalculate it after changing
    // a list, and Load empties the cache. Code that changes a tree elsewhere must do the same.
    if (const auto found = m_bankSums.find(currencyCode); found != m_bankSums.end()) {
        return found->second;
    }
    return CalculateBankMutation(currencyCode);
}

std::int32_t MutationHistoryManager::GetInventoryMutation(const std::string& itemCode)
{
    if (const auto found = m_inventorySums.find(itemCode); found != m_inventorySums.end()) {
        return found->second;
    }
    return CalculateInventoryMutation(itemCode);
}

// Adds up the outstanding entries directly, without reading or filling the cache, which lets it
// stay const. Quantities the back end has already acknowledged are not part of the result.
std::int32_t MutationHistoryManager::GetInventoryItemBalance(const std::string& itemCode) const
{
    return Sum(m_inventoryTree, itemCode);
}

// Only the reported part of a balance. Add GetBankMutation for the current amount: a report of 100
// with outstanding entries of -30 means 70.
std::int64_t MutationHistoryManager::GetServerBankBalance(const std::string& currencyCode) const
{
    const auto found = m_serverBank.find(currencyCode);
    return found != m_serverBank.end() ? found->second : 0;
}

// A key without a cap reads as 0, and AddMutation takes 0 to mean that no cap applies.
std::int32_t MutationHistoryManager::GetMutationCap(const std::string& key, ObjectType type) const
{
    const auto& caps = type == ObjectType::BANK ? m_bankCaps : m_inventoryCaps;
    const auto found = caps.find(key);
    return found != caps.end() ? found->second : 0;
}

void MutationHistoryManager::SetMutationCap(const std::string& key, ObjectType type, std::int32_t cap)
{
    (type == ObjectType::BANK ? m_bankCaps : m_inventoryCaps)[key] = cap;
}

bool MutationHistoryManager::TimeOut() const
{
    // The comparison is strict, so with the default limit 10000 ms is still in time and 10001 ms
    // is not. The stamp starts at 0, so before the first upload attempt this counts as timed out.
    return TimeUtils::GetEpochTimeMills() - m_timeStamp > m_timeOutMax;
}

std::int32_t MutationHistoryManager::CalculateBankMutation(const std::string& key)
{
    return m_bankSums[key] = Sum(m_bankTree, key);
}

std::int32_t MutationHistoryManager::CalculateInventoryMutation(const std::string& key)
{
    return m_inventorySums[key] = Sum(m_inventoryTree, key);
}

// Makes the entry the candidate for merging. AddEntry then expects it to be the last one in its
// key's list, so pass only an entry that has just been appended there.
void MutationHistoryManager::SetLastMutation(const Mutation& entry)
{
    m_lastMutation = entry;
    m_lastMutationMergeable = true;
}

bool MutationHistoryManager::AddMutation(ObjectType type, const std::string& mutationType, const std::string& key,
                                         std::int32_t amount)
{
    // Online, the entry is journalled first and an upload is requested after it, so the batch
    // includes it. Offline, it is only journalled; if it makes a batch due, that mark stays set
    // until a later request to send.
    if (Engine::Network::IsReachable()) {
        AddEntry(type, mutationType, key, amount);
        RequestSendToServer(false);
    } else {
        const std::int32_t sum =
            type == ObjectType::BANK ? CalculateBankMutation(key) : CalculateInventoryMutation(key);
        const std::int32_t cap = GetMutationCap(key, type);
        if (cap != 0 && cap >= sum + amount) {
            return false;
        }
        AddEntry(type, mutationType, key, amount);
    }
    // The sum is rebuilt from the list instead of adding the amount to the cached value. It
    // therefore stays right even if an upload answered in the meantime has already removed the
    // entry.
    if (type == ObjectType::BANK) {
        CalculateBankMutation(key);
        // Sent after the sum is refreshed, so a listener that asks for the balance sees the new
        // amount.
        MarketEvents::SendEventCurrencyUpdate();
    } else {
        CalculateInventoryMutation(key);
    }
    return true;
}

void MutationHistoryManager::AddEntry(ObjectType type, const std::string& mutationType, const std::string& key,
                                      std::int32_t amount)
{
    // Only bank gains merge, and only into the latest entry when it has the same currency and type
    // and is still open. Two gains of 5 and 3 coins can so become one entry of 8 with the
    // description "none;". Spending and inventory changes get entries of their own.
    const bool newEntry = type == ObjectType::INVENTORY || amount < 0 || !m_lastMutation || !m_lastMutationMergeable ||
                          m_lastMutation->objectType != ObjectType::BANK || m_lastMutation->objectKey != key ||
                          m_lastMutation->type != mutationType;
    if (newEntry) {
        Mutation entry{m_currentMutationIndex, amount, mutationType, type == ObjectType::BANK ? "none" : "", type, key};
        Log("Added mutation:" + std::to_string(entry.mutationIndex) + " objectKey:" + key +
            " amount:" + std::to_string(amount));
        TreeOf(type)[key].push_back(entry);
        Store(entry);
        m_currentMutationIndex += 1;
        // Load reads only indices below this counter. If it were not stored along with the entry,
        // the entry would not be found after a restart and its index would be used again.
        Engine::Preferences::SetInt(MUTATION_INDEX, m_currentMutationIndex);
        SetLastMutation(entry);
        // Counts new entries of either kind, whatever their sign. A merge does not raise it, so
        // many small gains of one currency can share a single place in the batch.
        m_positiveMutationCount += 1;
    } else {
        // Merge into the held entry, which is still the last of its key's list.
        Mutation& held = TreeOf(ObjectType::BANK)[key].back();
        held.amount += amount;
        held.description += ";";
        m_lastMutation = held;
        // Written under the same index, so the grown amount overwrites the earlier one and a
        // restart does not count the gain twice.
        Store(held);
    }
    // A batch is due at once after spending, when enough new entries have gathered, or when the
    // last upload attempt is too long ago. This only sets the mark; the sending is done by
    // RequestSendToServer. Closing the entry to merging makes the next gain start a new one.
    if (amount < 0 || m_positiveMutationCount >= m_mutationCountMax ||
        TimeUtils::GetEpochTimeMills() - m_timeStamp > m_timeOutMax) {
        m_positiveMutationCount = 0;
        m_canSendToServer = true;
        m_lastMutationMergeable = false;
    }
}

void MutationHistoryManager::Store(const Mutation& entry) const
{
    // The object type is written as its number, 0 for bank and 1 for inventory, so the enum values
    // must not change while stored journals are in use.
    const nlohmann::json stored{{"mutationIndex", entry.mutationIndex},
                                {"amount", entry.amount},
                                {"type", entry.type},
                                {"description", entry.description},
                                {"objectType", static_cast<int>(entry.objectType)},
                                {"objectKey", entry.objectKey}};
    Engine::Preferences::SetString(EntryKey(entry.mutationIndex), stored.dump());
}

void MutationHistoryManager::Load()
{
    // The defaults 1 and 0 describe an empty journal, for which the loop below does not run. With
    // a last acknowledged index of 4 and a current one of 8, it reads entries 5, 6 and 7.
    m_currentMutationIndex = Engine::Preferences::GetInt(MUTATION_INDEX, 1);
    m_lastMutationIndexSent = Engine::Preferences::GetInt(LAST_MUTATION_INDEX, 0);
    m_bankTree.clear();
    m_inventoryTree.clear();
    m_bankSums.clear();
    m_inventorySums.clear();
    for (std::int32_t index = m_lastMutationIndexSent + 1; index < m_currentMutationIndex; ++index) {
        const std::string key = EntryKey(index);
        // Gaps in the numbering are accepted, so one absent entry does not stop the later ones
        // from loading.
        if (!Engine::Preferences::HasKey(key)) {
            continue;
        }
        // Parsing without exceptions turns broken text into a discarded value. The first "at" on
        // it throws a JSON exception, which the handler below catches, so bad text and missing
        // fields are skipped in the same way.
        const nlohmann::json stored = nlohmann::json::parse(Engine::Preferences::GetString(key), nullptr, false);
        try {
            Mutation entry{stored.at("mutationIndex").get<std::int32_t>(),
                           stored.at("amount").get<std::int32_t>(),
                           stored.at("type").get<std::string>(),
                           stored.value("description", std::string()),
                           stored.at("objectType").get<int>() == 1 ? ObjectType::INVENTORY : ObjectType::BANK,
                           stored.at("objectKey").get<std::string>()};
            // Without a type or a key the amount cannot be assigned to anything, so the entry is
            // left out of the journal in memory.
            if (entry.type.empty() || entry.objectKey.empty()) {
                continue;
            }
            TreeOf(entry.objectType)[entry.objectKey].push_back(std::move(entry));
        } catch (const nlohmann::json::exception& error) {
            Debugger::Warning("Skipped an unreadable journal entry " + key + ": " + error.what(),
                              Systems::MUTATION_HISTORY);
        }
    }
}

std::vector<MutationHistoryManager::Mutation> MutationHistoryManager::GetEntries() const
{
    std::vector<Mutation> entries;
    for (const Tree* tree : {&m_bankTree, &m_inventoryTree}) {
        for (const auto& [key, list] : *tree) {
            entries.insert(entries.end(), list.begin(), list.end());
        }
    }
    // The trees group entries by kind and key, which loses the order in which they were made.
    // Sorting by index restores it for the upload.
    std::sort(entries.begin(), entries.end(),
              [](const Mutation& a, const Mutation& b) { return a.mutationIndex < b.mutationIndex; });
    return entries;
}

void MutationHistoryManager::RequestSendToServer(bool force)
{
    Log("Request send to server");
    Log("Request send to server (player)");
    // Without force, a request passes only after AddEntry has marked a batch as due. The mark is
    // taken back here, so one due batch leads to one attempt.
    if (!force && !m_canSendToServer) {
        return;
    }
    m_canSendToServer = false;
    // Nothing is outstanding when the last acknowledged index is directly below the next free one,
    // for example 7 and 8.
    if (m_lastMutationIndexSent + 1 >= m_currentMutationIndex) {
        return;
    }
    m_timeStamp = TimeUtils::GetEpochTimeMills();
    const std::vector<Mutation> entries = GetEntries();
    // The counters can show a gap although no entry is held, if Load had to skip what was stored
    // there.
    if (entries.empty()) {
        return;
    }
    ZRCore::MorvaServerAccess* server = ZRCore::Umbrella::MorvaServer();
    if (server == nullptr) {
        return;
    }
    // What goes up is fixed now: later amounts start an entry of their own instead of growing one in flight.
    m_lastMutationMergeable = false;
    ZRServer::Requests::PartialOnlineData::PartialOnlineDataOptions options;
    for (const Mutation& entry : entries) {
        options.m_data.push_back({entry.mutationIndex, entry.objectType == ObjectType::INVENTORY, entry.type,
                                  entry.amount, entry.description, entry.objectKey});
    }
    // Asks for the bank and the inventory in the same answer, so that the new state arrives
    // together with the index up to which it counts.
    options.m_returnedTypes = std::vector<std::string>{"bank", "base_inventory"};
    m_uploadsSent += 1;
    // The answer may arrive after this object is gone. The destructor sets the flag to false, and
    // the callback checks it before touching any member.
    std::weak_ptr<bool> alive = m_alive;
    // A failed upload is only logged. The entries keep their place in the journal and go up again
    // with the next batch, because GetEntries returns all that are unacknowledged.
    ZRServer::Requests::PartialOnlineData::SendPartialOnlineData(
        options, [](const ZRCore::Json::Table&) { Log("Callback fail"); },
        [this, alive](const ZRServer::Requests::Answer& response) {
            if (!alive.lock() || !*alive.lock()) {
                return;
            }
            Log("Callback success");
            if (ZRCore::MorvaServerAccess* access = ZRCore::Umbrella::MorvaServer()) {
                access->WriteOutCache();
            }
            // This answer's own objects: the client's cache may already hold a newer bank from an overlapping
            // upload beside this answer's older index, and the two must go together.
            const auto history = OwnObject<ZRServer::Requests::MutationHistoryData>(response, true);
            // An answer older than one already taken would put back an older bank beside a journal that moved on.
            if (history && history->currentMutationIndex >= m_lastMutationIndexSent) {
                TakeServerBank(OwnObject<ZRServer::Requests::Bank>(response, false));
                if (m_uploadListener) {
                    m_uploadListener(response);
                }
                Acknowledge(history->currentMutationIndex);
            } else if (history) {
                Log("Skipped an older upload answer, index " + std::to_string(history->currentMutationIndex));
            }
            // Entries added while the upload was under way may have made another batch due. If
            // not, this call ends at the mark check.
            RequestSendToServer(false);
        });
}

void MutationHistoryManager::TakeServerBank(const ZRServer::Requests::Answer& response)
{
    // The bank comes as a helper object in some answers and as the first hit in others, so the
    // helper is tried first.
    const auto bank = response ? response->GetHelperObject<ZRServer::Requests::Bank>() : nullptr;
    TakeServerBank(bank ? bank : response ? response->GetHitFromIndex<ZRServer::Requests::Bank>(0) : nullptr);
}

void MutationHistoryManager::TakeServerBank(const std::shared_ptr<ZRServer::Requests::Bank>& report)
{
    if (!report) {
        return;
    }
    // The report replaces the old one as a whole. A currency it leaves out reads as 0 afterwards,
    // while a null report changes nothing.
    m_serverBank.clear();
    for (const auto& [code, balance] : report->balances) {
        m_serverBank[code] = balance;
    }
    MarketEvents::SendEventCurrencyUpdate();
}

void MutationHistoryManager::Acknowledge(std::int32_t index)
{
    m_lastMutationIndexSent = index;
    Engine::Preferences::SetInt(LAST_MUTATION_INDEX, index);
    for (ObjectType type : {ObjectType::BANK, ObjectType::INVENTORY}) {
        for (auto& [key, list] : TreeOf(type)) {
            // Entries up to and including the index are removed, so index 6 deletes 5 and 6 and
            // keeps 7. Walking backwards works with erase, which returns the position after the
            // removed entry, and the next step moves on to the one before it.
            for (auto entry = list.end(); entry != list.begin();) {
                --entry;
                if (entry->mutationIndex <= index) {
                    Engine::Preferences::DeleteKey(EntryKey(entry->mutationIndex));
                    entry = list.erase(entry);
                }
            }
            type == ObjectType::BANK ? CalculateBankMutation(key) : CalculateInventoryMutation(key);
        }
    }
    // A covered entry is no longer in its list, so it must not remain the merge candidate:
    // AddEntry would look for it at the end of that list.
    if (m_lastMutation && m_lastMutation->mutationIndex <= index) {
        m_lastMutation.reset();
    }
    // The back end's report and the journal must move together: a kill now must not count the entries twice.
    Engine::Preferences::Save();
}

} // namespace ZRMorva
