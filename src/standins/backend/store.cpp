/*
 * Keeps the back end's records in one SQLite file behind one connection and one recursive mutex.
 * Opening checks the file, sets a damaged one aside and creates the tables; after that each call
 * locks the mutex, runs a short prepared statement and turns its rows into plain values. A
 * Transaction holds the same mutex from BEGIN to COMMIT or ROLLBACK, so calls made by its thread
 * join the change while other threads wait. SQLite errors come out as std::runtime_error.
 */
#include "standins/backend/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

namespace Standins::Backend {

namespace {

// Runs at every opening, so each table is created only where it is missing. The primary keys are
// also what the ON CONFLICT clauses further down rely on: changing a key here means changing the
// matching statement.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, creation_key TEXT NOT NULL, install_id TEXT NOT NULL,
    vendor_id TEXT NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS documents (player_id TEXT NOT NULL, kind TEXT NOT NULL, created_on INTEGER NOT NULL,
    updated_on INTEGER NOT NULL, PRIMARY KEY (player_id, kind));
CREATE TABLE IF NOT EXISTS balances (player_id TEXT NOT NULL, kind TEXT NOT NULL, code TEXT NOT NULL,
    amount INTEGER NOT NULL, PRIMARY KEY (player_id, kind, code));
CREATE TABLE IF NOT EXISTS consents (player_id TEXT NOT NULL, consent_id TEXT NOT NULL, status TEXT NOT NULL,
    device_time INTEGER NOT NULL, PRIMARY KEY (player_id, consent_id));
CREATE TABLE IF NOT EXISTS journal (player_id TEXT PRIMARY KEY, last_index INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, player_id TEXT NOT NULL, kind TEXT NOT NULL,
    realm TEXT NOT NULL, expires_on INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, received_on INTEGER NOT NULL,
    body TEXT NOT NULL);
)";

} // namespace

/// One prepared statement with its parameters bound in order; finalised when it goes.
class Store::Statement final {
public:
    // If this throws, the destructor does not run, but SQLite leaves the statement null on a
    // failed prepare, so nothing is lost.
    Statement(sqlite3* database, const char* sql) : m_database(database)
    {
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("the back end's database refused a statement: ") +
                                     sqlite3_errmsg(database));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const std::string& text)
    {
        // Parameters count from 1, hence the increment before use; the order of the Bind calls
        // must follow the question marks. SQLITE_TRANSIENT makes SQLite copy the text, so the
        // caller's string need not outlive the call.
        sqlite3_bind_text(m_statement, ++m_bound, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int64_t value)
    {
        sqlite3_bind_int64(m_statement, ++m_bound, value);
        return *this;
    }
    /// True while a row is there to read.
    bool Step()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            throw std::runtime_error(std::string("the back end's database failed: ") + sqlite3_errmsg(m_database));
        }
        return result == SQLITE_ROW;
    }
    std::string Text(int column) const
    {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change the length. Columns count from 0, unlike parameters. NULL reads as an empty
        // string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text == nullptr ? std::string() : std::string(text, size_t(sqlite3_column_bytes(m_statement, column)));
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    // Not owned; needed for the error text in Step.
    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
    int m_bound = 0;
};

Store::Store(const std::filesystem::path& file)
{
    // Only a false from Open leads to a fresh database. Its exceptions, such as a file that cannot
    // be opened, pass through and leave the file in its place.
    if (Open(file)) {
        return;
    }
    // A database that no longer reads is the server's loss alone: it is set aside, and the back end begins anew, as
    // a server restored from nothing would. The game then makes itself a new player.
    std::error_code ignored;
    std::filesystem::path aside = file;
    // Open has closed its connection by now. A file "x.db" becomes "x.db.damaged" and replaces one
    // set aside earlier. If the rename fails, the second Open meets the same damaged file and the
    // constructor throws.
    std::filesystem::rename(file, aside += ".damaged", ignored);
    // SQLite finds these files by name. Left behind, an old journal or log could be played into
    // the new database.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file;
        std::filesystem::remove(companion += suffix, ignored);
    }
    if (!Open(file)) {
        throw std::runtime_error("the back end's database at " + file.string() + " is damaged and cannot be made anew");
    }
}

bool Store::Open(const std::filesystem::path& file)
{
    if (sqlite3_open_v2(file.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails: it holds the reason and
        // must still be closed. The text is copied first because it belongs to the connection.
        const std::string reason = m_database != nullptr ? sqlite3_errmsg(m_database) : "out of memory";
        sqlite3_close(m_database);
        m_database = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + reason);
    }
    ::chmod(file.c_str(), 0600);
    // Waits up to two seconds for a lock held elsewhere before a statement fails as busy.
    sqlite3_busy_timeout(m_database, 2000);
    try {
        // One connection of one process uses the file (the back end refuses a second on its folder), so it keeps
        // the lock: a write-ahead log then needs no shared-memory file, and a full disk still lets it read.
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        // Checked before anything is written, so a damaged file is set aside as it was found. The
        // locking mode has to be set before this first read, or a file already in write-ahead mode
        // would bring in the shared-memory file.
        if (!Readable()) {
            sqlite3_close(m_database);
            m_database = nullptr;
            return false;
        }
        // A write-ahead log syncs once a commit where a rollback journal syncs four times, and a commit is as
        // lasting: each answer of the back end waits for one flush to the disk, not a handful. Where the switch
        // cannot be written (a full disk) the journal stays as it was.
        try {
            Execute("PRAGMA journal_mode = WAL");
        } catch (const std::runtime_error&) {
        }
        // With NORMAL, a write-ahead log is not synced at each commit, and a power cut could take
        // back the latest ones.
        Execute("PRAGMA synchronous = FULL");
        // The schema in one commit, not one a table.
        Execute("BEGIN IMMEDIATE");
        Execute(SCHEMA);
        Execute("COMMIT");
    } catch (...) {
        // Closing also rolls back a schema change left half done. It has to happen here, because
        // the destructor does not run when the constructor throws.
        sqlite3_close(m_database);
        m_database = nullptr;
        throw;
    }
    return true;
}

// Tells damage from other trouble. A failure such as a busy file counts as readable, so that a
// sound database is not set aside for it; the statements that follow in Open then report the error
// if it lasts.
bool Store::Readable()
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_database, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(m_database);
        return code != SQLITE_CORRUPT && code != SQLITE_NOTADB;
    }
    const int result = sqlite3_step(statement);
    const auto* text =
        result == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : nullptr;
    // A sound file gives the single row "ok"; a damaged one gives rows that describe the faults.
    // The comparison comes before the finalise, which frees the text.
    const bool whole = text != nullptr && std::string_view(text) == "ok";
    const int code = sqlite3_errcode(m_database);
    sqlite3_finalize(statement);
    // Row "ok" gives true and a row with other text false. Without a row the code decides:
    // SQLITE_BUSY gives true, SQLITE_CORRUPT false.
    return whole || (result != SQLITE_ROW && code != SQLITE_CORRUPT && code != SQLITE_NOTADB);
}

Store::~Store()
{
    sqlite3_close(m_database);
}

void Store::Execute(const char* sql)
{
    // Fixed text only, one prepared statement after the other.
    while (sql != nullptr && *sql != '\0') {
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        if (sqlite3_prepare_v2(m_database, sql, -1, &statement, &rest) != SQLITE_OK) {
            throw std::runtime_error(std::string("the back end's database failed: ") + sqlite3_errmsg(m_database));
        }
        const int result = statement != nullptr ? sqlite3_step(statement) : SQLITE_DONE;
        // Finalised before the check, so that the throw below leaks no statement.
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            throw std::runtime_error(std::string("the back end's database failed: ") + sqlite3_errmsg(m_database));
        }
        sql = rest;
    }
}

// The mutex is taken before BEGIN, because the connection is shared and another thread's write
// would otherwise fall into this change. Transactions do not nest: SQLite refuses a second BEGIN,
// and the constructor throws.
Store::Transaction::Transaction(Store& store) : m_store(store), m_lock(store.m_mutex)
{
    m_store.Execute("BEGIN IMMEDIATE");
}

Store::Transaction::~Transaction()
{
    // The lock is a member and is released after this body, so the rollback still runs under it.
    // Nothing may escape from a destructor, hence the catch.
    if (m_open) {
        try {
            m_store.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // SQLite has already rolled the change back when it failed in the middle.
        }
    }
}

void Store::Transaction::Commit()
{
    m_store.Execute("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
    m_open = false;
}

// An id that is already there breaks the primary key, and Step throws.
void Store::AddPlayer(const Player& player)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "INSERT INTO players (id, creation_key, install_id, vendor_id, body) VALUES (?, ?, ?, ?, ?)")
        .Bind(player.id)
        .Bind(player.creationKey)
        .Bind(player.installId)
        .Bind(player.vendorId)
        .Bind(player.body)
        .Step();
}

std::optional<Store::Player> Store::FindPlayer(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    // Declared after the lock, so the statement is finalised before the mutex is released. The
    // same order holds in the other readers.
    Statement statement(m_database, "SELECT creation_key, install_id, vendor_id, body FROM players WHERE id = ?");
    if (!statement.Bind(id).Step()) {
        return std::nullopt;
    }
    return Player{id, statement.Text(0), statement.Text(1), statement.Text(2), statement.Text(3)};
}

bool Store::VendorKnown(const std::string& vendorId)
{
    std::lock_guard lock(m_mutex);
    return Statement(m_database, "SELECT 1 FROM players WHERE vendor_id = ? LIMIT 1").Bind(vendorId).Step();
}

// An unknown id changes no row and raises no error.
void Store::SetPlayerBody(const std::string& id, const std::string& body)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "UPDATE players SET body = ? WHERE id = ?").Bind(body).Bind(id).Step();
}

Store::Stamp Store::GetStamp(const std::string& playerId, const std::string& kind)
{
    std::lock_guard lock(m_mutex);
    Statement statement(m_database, "SELECT created_on, updated_on FROM documents WHERE player_id = ? AND kind = ?");
    if (!statement.Bind(playerId).Bind(kind).Step()) {
        return {};
    }
    return {statement.Integer(0), statement.Integer(1)};
}

// The mutex is held over both the read and the write, so two threads cannot work out the same new
// time; GetStamp locks it again, which a recursive mutex allows.
Store::Stamp Store::Touch(const std::string& playerId, const std::string& kind, int64_t now)
{
    std::lock_guard lock(m_mutex);
    Stamp stamp = GetStamp(playerId, kind);
    if (stamp.createdOn == 0) {
        stamp.createdOn = now;
    }
    // With a stored time of 100, a now of 90 or 100 gives 101, and 200 gives 200. The time thus
    // grows even when the clock stands still or goes back.
    stamp.updatedOn = std::max(now, stamp.updatedOn + 1);
    // On a conflict only updated_on is written; the creation time stays that of the first call.
    Statement(m_database, "INSERT INTO documents (player_id, kind, created_on, updated_on) VALUES (?, ?, ?, ?) "
                          "ON CONFLICT (player_id, kind) DO UPDATE SET updated_on = excluded.updated_on")
        .Bind(playerId)
        .Bind(kind)
        .Bind(stamp.createdOn)
        .Bind(stamp.updatedOn)
        .Step();
    return stamp;
}

std::map<std::string, int64_t> Store::Balances(const std::string& playerId, const std::string& kind)
{
    std::lock_guard lock(m_mutex);
    Statement statement(m_database, "SELECT code, amount FROM balances WHERE player_id = ? AND kind = ?");
    statement.Bind(playerId).Bind(kind);
    std::map<std::string, int64_t> balances;
    while (statement.Step()) {
        balances[statement.Text(0)] = statement.Integer(1);
    }
    return balances;
}

void Store::AddToBalance(const std::string& playerId, const std::string& kind, const std::string& code, int64_t amount)
{
    std::lock_guard lock(m_mutex);
    // The bare amount is the stored one and excluded.amount the new one: 30 stored and -10 added
    // leaves 20. A first call stores the amount as given. The sum is made in SQL, in one
    // statement.
    Statement(m_database, "INSERT INTO balances (player_id, kind, code, amount) VALUES (?, ?, ?, ?) "
                          "ON CONFLICT (player_id, kind, code) DO UPDATE SET amount = amount + excluded.amount")
        .Bind(playerId)
        .Bind(kind)
        .Bind(code)
        .Bind(amount)
        .Step();
}

std::vector<Store::Consent> Store::Consents(const std::string& playerId)
{
    std::lock_guard lock(m_mutex);
    Statement statement(m_database, "SELECT consent_id, status, device_time FROM consents WHERE player_id = ? "
                                    "ORDER BY consent_id");
    statement.Bind(playerId);
    std::vector<Consent> consents;
    while (statement.Step()) {
        consents.push_back({statement.Text(0), statement.Text(1), statement.Integer(2)});
    }
    return consents;
}

void Store::SetConsent(const std::string& playerId, const Consent& consent)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "INSERT INTO consents (player_id, consent_id, status, device_time) VALUES (?, ?, ?, ?) "
                          "ON CONFLICT (player_id, consent_id) DO UPDATE SET status = excluded.status, "
                          "device_time = excluded.device_time")
        .Bind(playerId)
        .Bind(consent.consentId)
        .Bind(consent.status)
        .Bind(consent.deviceTime)
        .Step();
}

// A player without a row gives 0, the same as a stored 0.
int64_t Store::LastJournalIndex(const std::string& playerId)
{
    std::lock_guard lock(m_mutex);
    Statement statement(m_database, "SELECT last_index FROM journal WHERE player_id = ?");
    return statement.Bind(playerId).Step() ? statement.Integer(0) : 0;
}

// Overwrites whatever is stored, a higher index included; keeping the order is up to the caller.
void Store::SetLastJournalIndex(const std::string& playerId, int64_t index)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "INSERT INTO journal (player_id, last_index) VALUES (?, ?) "
                          "ON CONFLICT (player_id) DO UPDATE SET last_index = excluded.last_index")
        .Bind(playerId)
        .Bind(index)
        .Step();
}

// A digest that is already there has its whole row replaced.
void Store::AddToken(const std::string& digest, const Token& token)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "INSERT OR REPLACE INTO tokens (digest, player_id, kind, realm, expires_on) "
                          "VALUES (?, ?, ?, ?, ?)")
        .Bind(digest)
        .Bind(token.playerId)
        .Bind(token.kind)
        .Bind(token.realm)
        .Bind(token.expiresOn)
        .Step();
}

// Does not look at the expiry: an expired token is returned too, and the caller has to compare
// expiresOn.
std::optional<Store::Token> Store::FindToken(const std::string& digest)
{
    std::lock_guard lock(m_mutex);
    Statement statement(m_database, "SELECT player_id, kind, realm, expires_on FROM tokens WHERE digest = ?");
    if (!statement.Bind(digest).Step()) {
        return std::nullopt;
    }
    return Token{statement.Text(0), statement.Text(1), statement.Text(2), statement.Integer(3)};
}

void Store::AddEvent(int64_t receivedOn, const std::string& body)
{
    std::lock_guard lock(m_mutex);
    Statement(m_database, "INSERT INTO events (received_on, body) VALUES (?, ?)").Bind(receivedOn).Bind(body).Step();
}

std::vector<std::string> Store::Events()
{
    std::lock_guard lock(m_mutex);
    // Sorted by id, which grows with each insert, and not by received_on, which follows the
    // caller's clock.
    Statement statement(m_database, "SELECT body FROM events ORDER BY id");
    std::vector<std::string> events;
    while (statement.Step()) {
        events.push_back(statement.Text(0));
    }
    return events;
}

} // namespace Standins::Backend
