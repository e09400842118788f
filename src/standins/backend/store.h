#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Standins::Backend {

/// What the back end keeps about its players in one SQLite file: identities, per-player documents with their times,
/// balances, consent records, applied journal indexes, tokens (as digests) and received analytics events. Every call is
/// safe from any thread; a `Transaction` makes several calls one change.
class Store final {
public:
    struct Player {
        std::string id;
        std::string creationKey;
        std::string installId;
        std::string vendorId;
        std::string body; ///< JSON object of the player's own fields
    };
    struct Stamp {
        int64_t createdOn = 0;
        int64_t updatedOn = 0;
    };
    struct Consent {
        std::string consentId;
        std::string status;
        int64_t deviceTime = 0;
    };
    struct Token {
        std::string playerId;
        std::string kind; ///< "access" or "refresh"
        std::string realm;
        int64_t expiresOn = 0;
    };

    /// Opens or creates the file. Throws std::runtime_error.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Holds the store for one thread and makes everything inside one change; it is undone unless committed.
    class Transaction final {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Store& m_store;
        std::unique_lock<std::recursive_mutex> m_lock;
        bool m_open = true;
    };

    /// Holds the store for the calling thread while the lock lives: what it reads meanwhile is one moment.
    std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_mutex); }

    void AddPlayer(const Player& player);
    std::optional<Player> FindPlayer(const std::string& id);
    bool VendorKnown(const std::string& vendorId);
    void SetPlayerBody(const std::string& id, const std::string& body);

    /// The times of one of a player's documents ("player", "bank", "base_inventory", "gdpr"); zero when never changed.
    Stamp GetStamp(const std::string& playerId, const std::string& kind);
    /// Marks the document changed at `now`: its "updated_on" becomes now, and always more than it was.
    Stamp Touch(const std::string& playerId, const std::string& kind, int64_t now);

    std::map<std::string, int64_t> Balances(const std::string& playerId, const std::string& kind);
    void AddToBalance(const std::string& playerId, const std::string& kind, const std::string& code, int64_t amount);

    std::vector<Consent> Consents(const std::string& playerId);
    void SetConsent(const std::string& playerId, const Consent& consent);

    int64_t LastJournalIndex(const std::string& playerId);
    void SetLastJournalIndex(const std::string& playerId, int64_t index);

    void AddToken(const std::string& digest, const Token& token);
    std::optional<Token> FindToken(const std::string& digest);

    void AddEvent(int64_t receivedOn, const std::string& body);
    /// Every received event's JSON text, oldest first.
    std::vector<std::string> Events();

private:
    class Statement;
    void Execute(const char* sql);
    /// False when the file is no database or a damaged one.
    bool Open(const std::filesystem::path& file);
    bool Readable();

    std::recursive_mutex m_mutex;
    sqlite3* m_database = nullptr;
};

} // namespace Standins::Backend
