/*
 * Checks how server objects are filled from decoded JSON tables and turned back into tables. A
 * class lists its keys and members in AddMappings; ParseResponse and GenerateHashTable both work
 * from that list, one converting values into members and the other writing them out in the order
 * of declaration. The factory tests create such objects by a registered name. Log lines are
 * collected in a shared vector, because a refused or lossy conversion shows up there and not as a
 * return value.
 */
#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"

#include <gtest/gtest.h>

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRServer::Requests::ServerObjectBase;
using ZRServer::Requests::ServerObjectDocument;
using ZRServer::Server::ServerObjectFactory;
using ZRServer::Server::ServerObjectMappings;

/// A record nested in others.
class Cost final : public ServerObjectBase {
public:
    std::string currency = "coins";
    int amount = 0;

protected:
    // Ties each key to a member. The third argument marks a key for upload:
    // GenerateHashTable(true) writes only marked keys, so of these two it would give "amount"
    // alone.
    void AddMappings() override
    {
        AddMapping("currency", &Cost::currency);
        AddMapping("amount", &Cost::amount, true);
    }
};

class Wallet final : public ServerObjectDocument {
public:
    std::map<std::string, int> balances;
    std::map<std::string, std::unique_ptr<Cost>> prices;
    std::map<std::string, std::map<std::string, float>> rates;
    // Optional, so that a list never received differs from an empty one: the first is written out
    // as null.
    std::optional<std::vector<int>> levels;
    std::optional<std::vector<std::unique_ptr<Cost>>> costs;
    std::optional<std::vector<std::optional<std::vector<std::string>>>> grid;
    Cost main;
    std::unique_ptr<Cost> extra;
    // Neither 0 nor a value used in the JSON, so a refused conversion shows as an untouched -1.
    int count = -1;
    std::int64_t total = 0;
    float ratio = 0;
    bool active = false;
    std::string label = "none";
    std::optional<std::string> note;
    Table free;

protected:
    void AddMappings() override
    {
        // Adds the keys that every document has, such as object_id and updated_on. Called first,
        // it puts them at the front of the generated table.
        ServerObjectDocument::AddMappings();
        AddMapping("balances", &Wallet::balances);
        AddMapping("prices", &Wallet::prices);
        AddMapping("rates", &Wallet::rates);
        AddMapping("levels", &Wallet::levels);
        AddMapping("costs", &Wallet::costs);
        AddMapping("grid", &Wallet::grid);
        AddMapping("main", &Wallet::main);
        AddMapping("extra", &Wallet::extra, true);
        AddMapping("count", &Wallet::count, true);
        // If this one won, a parsed "count" would land in total and leave count at -1.
        AddMapping("count", &Wallet::total); // the first declaration wins
        AddMapping("total", &Wallet::total);
        AddMapping("ratio", &Wallet::ratio);
        AddMapping("active", &Wallet::active);
        AddMapping("label", &Wallet::label);
        AddMapping("note", &Wallet::note, true);
        AddMapping("free", &Wallet::free);
    }
};

/// Declares no keys and is registered nowhere.
class Bare final : public ServerObjectBase {
protected:
    void AddMappings() override {}
};

std::vector<std::string> s_lines;

void CaptureLog()
{
    // Comes before the clear, so that nothing it may write to the sink of an earlier test counts
    // for this one.
    Debugger::Init();
    s_lines.clear(); // this test's lines only
    Debugger::SetSink([](std::string_view line) { s_lines.emplace_back(line); });
}

Table Decode(std::string_view text)
{
    // Copies the table out before the temporary that owns it is destroyed. The text must hold a
    // JSON object, since the result of As is not checked.
    return *JSON::JsonDecode(text).As<Table>();
}

TEST(ServerObject, FillsEveryKindOfMember)
{
    CaptureLog();
    Wallet wallet;
    wallet.extra = std::make_unique<Cost>();
    // The input mixes good and bad entries. In balances, "7" becomes 7 and true is left out; in
    // levels, 2.4 becomes 2 and "3" becomes 3. The total of 9999999999 is above the 32-bit maximum
    // of 2147483647 and needs the 64-bit member. A null label keeps its default. The argument true
    // asks for the full parse at once.
    wallet.ParseResponse(Decode(R"({"object_id":"w1", "object_type":"wallet", "updated_on":1700000000000,
        "balances":{"coins":5, "gems":"7", "bad":true}, "prices":{"hat":{"amount":3}},
        "rates":{"eu":{"x":1.5}}, "levels":[1, 2.4, "3"], "costs":[{"amount":1}, 7, {"currency":"gems"}],
        "grid":[["a"], [], ["b", "c"]], "main":{"amount":9}, "extra":{"currency":"gems"},
        "count":12, "total":9999999999, "ratio":2, "active":true, "label":null, "free":{"any":[1]}})"),
                         true);
    EXPECT_EQ(wallet.objectID, "w1");
    EXPECT_EQ(wallet.updatedOn, 1700000000000);
    EXPECT_EQ(wallet.balances, (std::map<std::string, int>{{"coins", 5}, {"gems", 7}}));
    EXPECT_EQ(wallet.prices.at("hat")->amount, 3);
    EXPECT_EQ(wallet.prices.at("hat")->currency, "coins");
    EXPECT_EQ(wallet.rates.at("eu").at("x"), 1.5f);
    EXPECT_EQ(wallet.levels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(wallet.costs->size(), 3u);
    EXPECT_EQ((*wallet.costs)[0]->amount, 1);
    // An element that is no table leaves a null in its place, so the ones after it keep their
    // index; an empty inner list of grid does the same with nullopt.
    EXPECT_EQ((*wallet.costs)[1], nullptr);
    EXPECT_EQ((*wallet.costs)[2]->currency, "gems");
    ASSERT_EQ(wallet.grid->size(), 3u);
    EXPECT_EQ((*wallet.grid)[0], std::vector<std::string>{"a"});
    EXPECT_EQ((*wallet.grid)[1], std::nullopt);
    EXPECT_EQ((*wallet.grid)[2], (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(wallet.main.amount, 9);
    EXPECT_EQ(wallet.extra->currency, "gems");
    EXPECT_EQ(wallet.count, 12);
    EXPECT_EQ(wallet.total, 9999999999);
    EXPECT_EQ(wallet.ratio, 2.0f);
    EXPECT_TRUE(wallet.active);
    EXPECT_EQ(wallet.label, "none");
    EXPECT_EQ(wallet.free, Decode(R"({"any":[1]})"));
    EXPECT_EQ(wallet.note, std::nullopt);
    EXPECT_TRUE(wallet.IsPopulated());
    // Counted instead of comparing the whole log, as other conversions in this input log lines
    // too.
    EXPECT_EQ(std::count(s_lines.begin(), s_lines.end(),
                         "WARNING SERVER_OBJECT :: Types do not match! Found a Boolean but expecting a Int32 for "
                         "server object balances"),
              1);
}

TEST(ServerObject, ConvertsValuesByTheRules)
{
    struct Case {
        const char* json;
        const char* member;
        Value expected;
        std::vector<std::string> messages; // the lines logged
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 12345678901 does not fit 32
    // bits, so count keeps -1 and two lines are logged. A boolean for a number, or a number for a
    // boolean, is refused without a line. Text that is no number gives 0 for ratio, and a table
    // for a list leaves levels null.
    const Case cases[] = {
        {R"({"count":"12"})",
         "count",
         12,
         {"ERROR DEFAULT :: Types do not match. Casting from a string to a Int32 for server object count"}},
        {R"({"label":7})",
         "label",
         "7",
         {"ERROR DEFAULT :: Types do not match. Casting to a string from a Int32 for server object label"}},
        {R"({"count":true})", "count", -1, {}},
        {R"({"count":2.5})",
         "count",
         2,
         {"WARNING DEFAULT :: Potential loss of precision. Casting from Single to Int32 for server object count"}},
        {R"({"count":3.5})",
         "count",
         4,
         {"WARNING DEFAULT :: Potential loss of precision. Casting from Single to Int32 for server object count"}},
        {R"({"count":12345678901})",
         "count",
         -1,
         {"WARNING DEFAULT :: Potential loss of precision. Casting from Int64 to Int32 for server object count",
          "ERROR DEFAULT :: Types do not match! Found a Int64 but expecting a Int32 for server object count"}},
        {R"({"total":2.5})",
         "total",
         std::int64_t{2},
         {"WARNING DEFAULT :: Potential loss of precision. Casting from Single to Int64 for server object total"}},
        {R"({"total":5})", "total", std::int64_t{5}, {}},
        {R"({"ratio":9999999999})",
         "ratio",
         9999999999.0f,
         {"WARNING DEFAULT :: Potential loss of precision. Casting from Int64 to Single for server object ratio"}},
        {R"({"ratio":"x"})",
         "ratio",
         0.0f,
         {"ERROR DEFAULT :: Types do not match. Casting from a string to a Single for server object ratio"}},
        {R"({"active":1})", "active", false, {}},
        {R"({"levels":{}})",
         "levels",
         nullptr,
         {"ERROR DEFAULT :: Could cast server object type Table to type List for key levels"}},
    };
    for (const Case& c : cases) {
        CaptureLog();
        s_lines.clear();
        Wallet wallet;
        wallet.ParseResponse(Decode(c.json), true);
        // Reading the member through the generated table lets one loop check members of different
        // types.
        EXPECT_EQ(wallet.GenerateHashTable(false)[c.member], c.expected) << c.json;
        EXPECT_EQ(s_lines, c.messages) << c.json;
    }
    // A long within the 32-bit range, for an int member: converted, with the warning.
    s_lines.clear();
    // The table is built by hand because decoding a small number such as 40 gives a 32-bit value,
    // which would not take this path.
    Wallet wallet;
    wallet.ParseResponse(Table{{"count", std::int64_t{40}}}, true);
    EXPECT_EQ(wallet.count, 40);
    EXPECT_EQ(s_lines, std::vector<std::string>{
                           "WARNING DEFAULT :: Potential loss of precision. Casting from Int64 to Int32 for server "
                           "object count"});
}

TEST(ServerObject, LeavesMissingKeysAndEmptyArraysAlone)
{
    Wallet wallet;
    wallet.ParseResponse(Decode(R"({"levels":[], "balances":{}, "main":{"amount":2}})"), true);
    EXPECT_EQ(wallet.levels, std::nullopt);
    EXPECT_TRUE(wallet.balances.empty());
    EXPECT_EQ(wallet.main.currency, "coins");
    EXPECT_EQ(wallet.main.amount, 2);
    wallet.ParseResponse(Decode(R"({"count":4})"), true);
    EXPECT_EQ(wallet.main.amount, 2); // a later parse overwrites only what it carries

    Wallet copy;
    copy.Clone(wallet);
    EXPECT_EQ(copy.count, 4);
    EXPECT_EQ(copy.main.amount, 2);
    Wallet withEmpty;
    withEmpty.ParseResponse(Decode(R"({"levels":[]})"), true);
    Wallet cloned;
    cloned.Clone(withEmpty);
    EXPECT_EQ(cloned.levels, std::nullopt); // the source never held it
    // Now the source holds a list, though an empty one, and Clone has to carry that difference
    // over.
    withEmpty.levels.emplace();
    cloned.Clone(withEmpty);
    EXPECT_EQ(cloned.levels, std::vector<int>{});

    Wallet restored;
    // Fills the members alone: the object does not count as populated and has no response data.
    restored.RestoreMembers(wallet.GenerateHashTable(false));
    EXPECT_EQ(restored.count, 4);
    EXPECT_FALSE(restored.IsPopulated());
    EXPECT_TRUE(restored.ResponseData().Empty());
}

TEST(ServerObject, DefersTheFullParseUntilPopulated)
{
    Wallet wallet;
    // With false, only the document's own keys are read at once. The rest of the table is kept,
    // and GenerateHashTable below triggers the full parse, which is why count is -1 before it and
    // 3 after.
    wallet.ParseResponse(Decode(R"({"object_id":"w2", "updated_on":5, "count":3})"), false);
    EXPECT_EQ(wallet.objectID, "w2");
    EXPECT_EQ(wallet.updatedOn, 5);
    EXPECT_EQ(wallet.count, -1);
    EXPECT_FALSE(wallet.IsPopulated());
    EXPECT_EQ(wallet.GenerateHashTable(false)["count"], Value(3));
    EXPECT_TRUE(wallet.IsPopulated());
}

TEST(ServerObject, GeneratesTablesInDeclarationOrder)
{
    Wallet wallet;
    wallet.ParseResponse(Decode(R"({"prices":{"hat":{"amount":3}}, "grid":[["a"], []], "note":"n"})"), true);
    // Only the three keys marked for upload appear. The null extra is written as an empty table,
    // unlike an optional without a value, which is written as null.
    EXPECT_EQ(*JSON::JsonEncode(wallet.GenerateHashTable(true)), R"({"extra":{}, "count":-1, "note":"n"})");
    EXPECT_EQ(*JSON::JsonEncode(wallet.GenerateHashTable(false)),
              R"({"object_id":"", "object_type":"", "deleted_on":0, "created_on":0, "updated_on":0, )"
              R"("balances":{}, "prices":{"hat":{"currency":"coins", "amount":3}}, "rates":{}, "levels":null, )"
              R"("costs":null, "grid":[["a"], null], "main":{"currency":"coins", "amount":0}, "extra":{}, )"
              R"("count":-1, "total":0, "ratio":0, "active":false, "label":"none", "note":"n", "free":{}})");
    Bare bare;
    EXPECT_TRUE(bare.GenerateHashTable(true).Empty());
    // The mappings belong to the class, so they are asked for by type and without an object.
    EXPECT_EQ(*ServerObjectMappings::GetKeys(typeid(Cost)), (std::vector<std::string>{"currency", "amount"}));
    EXPECT_TRUE(ServerObjectMappings::GetUploadable(typeid(Cost), "amount"));
    EXPECT_FALSE(ServerObjectMappings::GetUploadable(typeid(Cost), "currency"));
}

TEST(ServerObject, ComparesDocumentsByTheirUpdateTime)
{
    Wallet cached;
    cached.updatedOn = 10;
    Wallet fresh;
    fresh.updatedOn = 10;
    EXPECT_FALSE(fresh.IsNewer(&cached));
    fresh.updatedOn = 11;
    EXPECT_TRUE(fresh.IsNewer(&cached));
    EXPECT_TRUE(fresh.IsNewer(nullptr));
    // Not a document, so it has no update time to compare and counts as older, just as null does.
    // Equal times, 10 and 10, are not newer.
    Cost plain;
    EXPECT_TRUE(fresh.IsNewer(&plain));
}

TEST(ServerObjectFactory, CreatesRegisteredTypesByName)
{
    ServerObjectFactory::RegisterType<Wallet>("wallet");
    ServerObjectFactory::RegisterType<Cost>("wallet"); // the first class stays
    ServerObjectFactory::RegisterType<Cost>("cost");
    std::unique_ptr<ServerObjectBase> made = ServerObjectFactory::CreateInstance("wallet");
    ASSERT_NE(dynamic_cast<Wallet*>(made.get()), nullptr);
    EXPECT_EQ(ServerObjectFactory::CreateInstance("unknown"), nullptr);
    // The refused registration above leaves no trace: Cost is known by "cost" alone.
    EXPECT_EQ(ServerObjectFactory::GetObjectType<Cost>(), "cost");
    EXPECT_EQ(ServerObjectFactory::GetObjectType<Bare>(), std::nullopt);

    auto& wallet = static_cast<Wallet&>(*made);
    // Marks the object as temporary, gives it the local id and sets its type to the name
    // registered for its class.
    wallet.Initialise("local-1");
    EXPECT_TRUE(wallet.isTempObject);
    EXPECT_EQ(wallet.objectID, "local-1");
    EXPECT_EQ(wallet.objectType, "wallet");
    EXPECT_EQ(wallet.GetObjectID(), "local-1");
}

TEST(ServerObjectMappings, ReportsAClassWithoutATable)
{
    CaptureLog();
    EXPECT_EQ(ServerObjectMappings::GetKeys(typeid(int)), nullptr);
    // Stops the test here if nothing was logged, since the next line reads the first element.
    ASSERT_EQ(s_lines.size(), 1u);
    EXPECT_EQ(s_lines[0], "ERROR DEFAULT :: s_map does not contain type: int");
}

} // namespace
