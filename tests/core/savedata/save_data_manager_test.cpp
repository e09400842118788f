/*
 * Runs SaveDataManager against a preference store in a temporary folder and checks both what it
 * answers and what it leaves in the store. A typed setter puts its value into the bucket that owns
 * the key, a save packs each changed bucket into an envelope stored under the bucket's id, and a
 * restart reads the file again into a new manager. Each test calls Start itself, after seeding the
 * store if it needs older or broken content. The concepts at the end check at compile time which
 * argument orders the manager accepts.
 */
#include "core/savedata/save_data_manager.h"

#include "core/json/json_serializer.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "core/savedata/temporary_data_directory.h"
#include "core/utils/application.h"
#include "core/utils/compression.h"
#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace ZRCore::SaveData {
namespace {

namespace Preferences = Engine::Preferences;

/// A game bucket for the key transfer: the old bank key lives here, its new home is the game-core bucket.
class BucketGameplaySubmodule final : public BucketBase {
public:
    static inline const SaveKey SIMPLE_BANK_MONEY{"simple_bank_money"};
    // This text is a prefix of the next key's in the same bucket, which is the hard case for a
    // transfer that finds sub-keys by their prefix.
    static inline const SaveKey MONEY{"money"};
    static inline const SaveKey MONEY_CORE{"money_core"};
    BucketGameplaySubmodule() : BucketBase("BUCKET_GAMEPLAYSUBMODULE", {SIMPLE_BANK_MONEY, MONEY, MONEY_CORE}) {}
};

class Game final : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(SaveDataManager::BucketList& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<PushNotificationsBucket>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    }
};

/// A back-end plug-in that brings the client A/B bucket, as the real one does.
class ServerWithBuckets final : public ServerInterface {
public:
    // These tests use the plug-in for its buckets alone; a call here ends the process instead of
    // returning a reference to nothing.
    IServer& GetServer() override { std::abort(); }
    SaveDataManager::BucketList GetServerBuckets() override
    {
        SaveDataManager::BucketList buckets;
        buckets.push_back(std::make_unique<BucketClientAB>());
        buckets.push_back(std::make_unique<BucketCrossPromotion>());
        return buckets;
    }
};

class SaveDataTest : public testing::Test {
protected:
    // Not done in SetUp, because some tests have to write preferences or create plug-ins before
    // the buckets load.
    void Start(std::vector<ServerInterface*> servers = {})
    {
        // The new manager is constructed before the assignment destroys the old one, but it is
        // initialised only after the old one is gone.
        manager = std::make_unique<SaveDataManager>();
        manager->Initialise(&game, servers);
    }
    /// The next start of the program: the file read again, the buckets loaded again.
    void Restart()
    {
        // The store has to be reopened first, since Start loads the buckets from it. Start gets no
        // plug-ins here, so buckets that came from one are absent after a restart.
        data.Reopen();
        Start();
    }
    // Decodes the text stored under a bucket's id. EXPECT_TRUE does not stop the test, so anything
    // but a table gives an empty one and the pointer from As is not used.
    static Json::Table StoredEnvelope(const char* bucket)
    {
        bool success = false;
        Json::Value value = Utils::JsonSerializer::JsonDecode(Preferences::GetString(bucket), success);
        EXPECT_TRUE(success);
        return value.IsTable() ? *value.As<Json::Table>() : Json::Table{};
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // manager goes before the delegate whose address it was given, and the store and the log
    // capture outlive both.
    Testing::TemporaryDataDirectory data;
    Game game;
    std::unique_ptr<SaveDataManager> manager;
};

TEST_F(SaveDataTest, ABucketIsStoredAsAnEnvelopeOfItsCompressedTable)
{
    Start();
    manager->SetInt(BucketRating::RATING_SHOWN, SubKey(), 1);
    manager->DoOnApplicationPause(true);

    const std::string text = Preferences::GetString("BUCKET_RATING");
    const Json::Table envelope = StoredEnvelope("BUCKET_RATING");
    ASSERT_EQ(envelope.Size(), 3u);
    EXPECT_EQ(envelope["version"], Json::Value(Utils::Application::GetApplicationVersion()));
    EXPECT_EQ(envelope["compressed"], Json::Value(true));
    const std::string data64 = *envelope["data"].As<std::string>();
    EXPECT_EQ(Utils::Compression::DecompressStringGZip(data64), std::optional<std::string>("{\"RATING_SHOWN\":1}"));
    // Compared as text as well, because decoding would hide a change in the order or spacing of
    // the envelope.
    EXPECT_EQ(text, "{\"version\":\"" + Utils::Application::GetApplicationVersion() +
                        "\", \"compressed\":true, \"data\":\"" + data64 + "\"}");

    // Only the dirty bucket was written, and the flush put it in the file.
    EXPECT_FALSE(Preferences::HasKey("Audio"));
    EXPECT_EQ(nlohmann::json::parse(data.ReadPreferencesFile())["BUCKET_RATING"], text);
}

TEST_F(SaveDataTest, ValuesComeBackAfterARestartWithTheirTypes)
{
    Start();
    // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold; on a path
    // through a double it would come back as 9007199254740992.
    const std::int64_t large = (std::int64_t{1} << 53) + 1;
    manager->SetLong(BucketUseStats::INSTALL_TIME, SubKey(), large);
    manager->SetLong(BucketGameCore::CURRENT_LEVEL_DURATION, SubKey(), -1);
    manager->SetBool(BucketAudio::MUSIC_ENABLED, SubKey(), true);
    manager->SetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), 0.25f);
    manager->SetString(BucketUseStats::CURRENT_INSTALL_VERSION, SubKey(), "1.5");
    manager->SetBool(BucketGDPR::AGREED, SubKey("2"), true);
    manager->Save();
    Restart();

    EXPECT_EQ(manager->GetLong(BucketUseStats::INSTALL_TIME, SubKey(), 0), large);
    EXPECT_EQ(manager->GetLong(BucketGameCore::CURRENT_LEVEL_DURATION, SubKey(), 0), -1);
    // 64-bit values are kept as text and booleans as the 32-bit number 1. Stored files have this
    // form, so a change of it would make saved values unreadable.
    EXPECT_EQ(*manager->GetBucket("BUCKET_GAME_CORE")->GetValue("current_level_duration"), Json::Value("-1"));
    EXPECT_TRUE(manager->GetBool(BucketAudio::MUSIC_ENABLED, SubKey(), false));
    EXPECT_EQ(*manager->GetBucket("Audio")->GetValue("MUSIC_ENABLED"), Json::Value(std::int32_t{1}));
    EXPECT_FLOAT_EQ(manager->GetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), 0), 0.25f);
    EXPECT_EQ(manager->GetString(BucketUseStats::CURRENT_INSTALL_VERSION, SubKey(), ""), "1.5");
    // The sub-key joins the key with nothing between, in the key's bucket.
    EXPECT_NE(manager->GetBucket("GDPR")->GetValue("agreed_2"), nullptr);
    EXPECT_TRUE(manager->GetBool(BucketGDPR::AGREED, SubKey("2"), false));
    EXPECT_FALSE(manager->GetBool(BucketGDPR::AGREED, SubKey(), false));
}

TEST_F(SaveDataTest, ReadsAnswerTheirDefaultForOtherTypesAndUnknownKeys)
{
    Start();
    EXPECT_EQ(manager->GetInt(BucketRating::RATING_SHOWN, SubKey(), 7), 7); // fresh install
    manager->SetInt(BucketRating::RATING_SHOWN, SubKey(), 2);
    // A stored 2 is a number of the right type, so the answer is false and not the default true.
    // The two reads below find a type they do not take and answer their default; GetLong wants
    // text, even though an int would fit.
    EXPECT_FALSE(manager->GetBool(BucketRating::RATING_SHOWN, SubKey(), true)); // only 1 is true
    EXPECT_EQ(manager->GetString(BucketRating::RATING_SHOWN, SubKey(), "d"), "d");
    EXPECT_EQ(manager->GetLong(BucketRating::RATING_SHOWN, SubKey(), 5), 5);

    // Text that is present but is no 64-bit number reads as 0, not as the default 3. Spaces around
    // it and a leading plus are accepted; "4x", the empty text and a number above the 64-bit
    // maximum of about 9.2e18 are not.
    const struct {
        const char* text;
        std::int64_t value;
    } longs[] = {{" 42 ", 42}, {"+7", 7}, {"-9", -9}, {"4x", 0}, {"", 0}, {"99999999999999999999", 0}};
    for (const auto& [text, value] : longs) {
        manager->SetString(BucketUseStats::INSTALL_TIME, SubKey(), text);
        EXPECT_EQ(manager->GetLong(BucketUseStats::INSTALL_TIME, SubKey(), 3), value) << text;
    }

    const SaveKey unknown("bank_currency_ammount");
    // No registered bucket lists this key, so the value is dropped with a log line and the read
    // below answers its default 4, not 1.
    manager->SetInt(unknown, SubKey(), 1);
    EXPECT_EQ(manager->GetInt(unknown, SubKey(), 4), 4);
    EXPECT_FALSE(manager->KeyExists(unknown));
    EXPECT_TRUE(data.Logged("Could not find bucket key for param key: bank_currency_ammount"));
}

TEST_F(SaveDataTest, OlderPreferenceValuesAreReadUnderTheBareKey)
{
    // Written straight into the store, without a bucket or envelope. The key's own text is the
    // name looked up, and a sub-key is left out of it: asking for the sub-key "test" below still
    // finds AB_TEST_GROUP.
    Preferences::SetInt("RATING_SHOWN", 1);
    Preferences::SetString("AB_TEST_GROUP", "b");
    Preferences::SetString("stats_install_time", "12");
    ServerWithBuckets server;
    Start({&server});
    EXPECT_TRUE(manager->GetBool(BucketRating::RATING_SHOWN, SubKey(), false));
    EXPECT_EQ(manager->GetString(BucketClientAB::AB_TEST_GROUP, SubKey("test"), ""), "b");
    EXPECT_EQ(manager->GetLong(BucketUseStats::INSTALL_TIME, SubKey(), 5), 5); // never for 64-bit values
}

TEST_F(SaveDataTest, BucketsRegisterInOrderAndAFirstBucketKeepsItsId)
{
    ServerWithBuckets first;
    ServerWithBuckets second;
    // Both plug-ins offer the same two ids. The first one's buckets stay and the second one's are
    // refused with a log line, so each id appears once, after the built-in buckets and before the
    // game's.
    Start({&first, &second});

    std::vector<std::string> ids;
    for (const auto& bucket : manager->GetBuckets()) {
        ids.push_back(bucket->GetBucketKey());
    }
    const std::vector<std::string> expected{"BUCKET_DEVICE",
                                            "BUCKET_USE_STATS",
                                            "BUCKET_DEBUG",
                                            "BUCKET_GAME_CORE",
                                            "BUCKET_CORE",
                                            "BUCKET_ADS",
                                            "GDPR",
                                            "BUCKET_XPROMO",
                                            "Audio",
                                            "BUCKET_RATING",
                                            "BUCKET_HAPTIC_MANAGER",
                                            "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
                                            "BUCKET_ANALYTICS",
                                            "BUCKET_ATTRIBUTION",
                                            "BUCKET_CLIENT_AB",
                                            "BUCKET_CROSS_PROMOTION",
                                            "PUSH_NOTIFICATIONS",
                                            "BUCKET_GAMEPLAYSUBMODULE"};
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(data.Logged("AddBucket() - a bucket is trying to be added with the same Key of another that has "
                            "already been added, bucket key: BUCKET_CLIENT_AB"));

    for (const auto& bucket : manager->GetBuckets()) {
        for (const SaveKey& key : bucket->GetKeys()) {
            EXPECT_TRUE(manager->KeyExists(key)) << key.Text();
        }
    }
    // Constructing a bucket does not register its keys; that takes handing it to the manager.
    const BucketQuests unregistered;
    for (const SaveKey& key : unregistered.GetKeys()) {
        EXPECT_FALSE(manager->KeyExists(key)) << key.Text();
    }
}

TEST_F(SaveDataTest, UnreadableBucketsStartEmptyAndTheOthersLoad)
{
    Preferences::SetString("BUCKET_RATING", "{\"RATING_SHOWN\":1}"); // plain table, the fallback form
    Preferences::SetString("Audio", "{not json");
    // Each of these fails at another step: this data cannot be unpacked, the next unpacks to a
    // list instead of a table, and the last is valid JSON but no table.
    Preferences::SetString("BUCKET_HAPTIC_MANAGER", "{\"compressed\":true, \"data\":\"!!!\"}");
    Preferences::SetString("BUCKET_CORE",
                           "{\"compressed\":true, \"data\":\"" + Utils::Compression::CompressStringGZip("[1]") + "\"}");
    Preferences::SetString("BUCKET_ADS", "[1, 2]");
    Start();

    EXPECT_EQ(manager->GetInt(BucketRating::RATING_SHOWN, SubKey(), 0), 1);
    for (const char* broken : {"Audio", "BUCKET_HAPTIC_MANAGER", "BUCKET_CORE", "BUCKET_ADS"}) {
        EXPECT_TRUE(manager->GetBucket(broken)->GetData().Empty()) << broken;
        EXPECT_TRUE(data.Logged(std::string("Bucket: ") + broken + " could not be read")) << broken;
    }
    // A bucket that failed to load is empty but not marked as changed. If it were marked, this
    // save would replace the stored text with an empty table.
    manager->Save();
    EXPECT_EQ(Preferences::GetString("Audio"), "{not json"); // nothing changed, nothing written
}

TEST_F(SaveDataTest, ATableThatCannotBeWrittenKeepsTheStoredCopy)
{
    Start();
    manager->SetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), 1.5f);
    manager->Save();
    const std::string good = Preferences::GetString("BUCKET_ATTRIBUTION");

    // JSON has no form for NaN, so encoding the table fails. The save then has to leave the stored
    // text alone and keep the bucket marked as changed, so that a later save tries again; the 2.5
    // below goes out that way.
    manager->SetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), std::numeric_limits<float>::quiet_NaN());
    manager->Save();
    EXPECT_EQ(Preferences::GetString("BUCKET_ATTRIBUTION"), good);
    EXPECT_TRUE(manager->GetBucket("BUCKET_ATTRIBUTION")->NeedsSaveToDisk());
    EXPECT_TRUE(data.Logged("SaveToDisk() bucket BUCKET_ATTRIBUTION"));

    manager->SetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), 2.5f);
    manager->Save();
    Restart();
    EXPECT_FLOAT_EQ(manager->GetFloat(BucketAttribution::TOTAL_REVENUE_KEY, SubKey(), 0), 2.5f);
}

TEST_F(SaveDataTest, DeletingKeepsWhatRemainsToBeWritten)
{
    Start();
    manager->SetInt(BucketGameCore::LEVEL_ATTEMPT_COUNT, SubKey(), 1);
    manager->SetInt(BucketGameCore::LEVEL_ATTEMPT_COUNT, SubKey("abc"), 2);
    manager->SetInt(BucketGameCore::SURVEY_TIMES_SHOWN, SubKey(), 3);
    // Deleting an absent key must not clear the mark for the values set above, or the 3 would
    // never reach the store.
    manager->DeleteKey(BucketGameCore::CURRENT_LEVEL_DURATION); // absent
    // Removes the bare key and the one with "abc", but no other key of the bucket.
    manager->DeleteKeyAndSubkeys(BucketGameCore::LEVEL_ATTEMPT_COUNT);
    manager->Save();
    Restart();
    EXPECT_EQ(manager->GetInt(BucketGameCore::LEVEL_ATTEMPT_COUNT, SubKey("abc"), 0), 0);
    EXPECT_EQ(manager->GetInt(BucketGameCore::LEVEL_ATTEMPT_COUNT, SubKey(), 0), 0);
    EXPECT_EQ(manager->GetInt(BucketGameCore::SURVEY_TIMES_SHOWN, SubKey(), 0), 3);
}

TEST_F(SaveDataTest, ATransferMovesTheKeyAndItsSubKeysAndRemovesOnlyTheOldOnes)
{
    Start();
    manager->SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, SubKey(), 10);
    manager->SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, SubKey("coin"), 20);
    manager->TransferBucketKeyAndSubkeys(BucketGameplaySubmodule::SIMPLE_BANK_MONEY,
                                         BucketGameCore::SIMPLE_BANK_MONEY_CORE);
    EXPECT_EQ(manager->GetLong(BucketGameCore::SIMPLE_BANK_MONEY_CORE, SubKey(), 0), 10);
    EXPECT_EQ(manager->GetLong(BucketGameCore::SIMPLE_BANK_MONEY_CORE, SubKey("coin"), 0), 20);
    EXPECT_TRUE(manager->GetBucket("BUCKET_GAMEPLAYSUBMODULE")->GetData().Empty());
    // The value is logged as JSON, hence the inner quotes: a long is held as text.
    EXPECT_TRUE(data.Logged("Transferred key 'simple_bank_money' to 'simple_bank_money_core' with value '\"10\"'"));

    // Within one bucket, to a key that holds the old one: the moved values stay, the prefix alone is replaced.
    manager->SetInt(BucketGameplaySubmodule::MONEY, SubKey("_gem"), 5);
    manager->TransferBucketKeyAndSubkeys(BucketGameplaySubmodule::MONEY, BucketGameplaySubmodule::MONEY_CORE);
    EXPECT_EQ(manager->GetInt(BucketGameplaySubmodule::MONEY_CORE, SubKey("_gem"), 0), 5);
    EXPECT_EQ(manager->GetInt(BucketGameplaySubmodule::MONEY, SubKey("_gem"), 0), 0);
}

TEST_F(SaveDataTest, ListsAndDictionariesRoundTripAndBadTextReadsEmpty)
{
    Start();
    const SaveKey key = BucketGameCore::CLIENT_ID;
    manager->SetList(key, SubKey(), std::vector<std::string>{"a", "b"});
    EXPECT_EQ(manager->GetString(key, SubKey(), ""), "{\"savedList\":[\"a\", \"b\"]}");
    EXPECT_EQ(manager->GetList<std::string>(key, SubKey()), (std::vector<std::string>{"a", "b"}));
    // The elements are text, so reading them as int gives an empty list and a log line, not a
    // partial list.
    EXPECT_EQ(manager->GetList<int>(key, SubKey()), std::vector<int>{});
    EXPECT_TRUE(data.Logged("GetList failed to Load. Reason: "));

    manager->SetDictionary(key, SubKey("d"), std::map<std::string, int>{{"x", 1}, {"y", 2}});
    EXPECT_EQ(manager->GetString(key, SubKey("d"), ""), "{\"key\":[\"x\", \"y\"], \"value\":[1, 2]}");
    EXPECT_EQ((manager->GetDictionary<std::string, int>(key, SubKey("d"))),
              (std::map<std::string, int>{{"x", 1}, {"y", 2}}));

    // Reading stops at the repeated "x": the pair read before it stays, the second value does not
    // replace the first, and "z" is never reached.
    manager->SetString(key, SubKey("d"), "{\"key\":[\"x\", \"x\", \"z\"], \"value\":[1, 2, 3]}");
    EXPECT_EQ((manager->GetDictionary<std::string, int>(key, SubKey("d"))), (std::map<std::string, int>{{"x", 1}}));
    EXPECT_TRUE(data.Logged("GetDictionary failed to Load. Reason: "));
}

TEST_F(SaveDataTest, ResumingWritesNothingAndQuittingWritesAndFlushes)
{
    Start();
    manager->SetInt(BucketRating::RATING_SHOWN, SubKey(), 1);
    // False means the program resumes. The store is checked after this call, and the file itself
    // after quitting, since quitting also has to flush.
    manager->DoOnApplicationPause(false);
    EXPECT_FALSE(Preferences::HasKey("BUCKET_RATING"));
    manager->DoOnApplicationQuit();
    EXPECT_NE(data.ReadPreferencesFile().find("BUCKET_RATING"), std::string::npos);
}

TEST_F(SaveDataTest, ServerDataFillsOnlyWhatIsMissingLocally)
{
    Start();
    BucketBase& bucket = *manager->GetBucket("BUCKET_USE_STATS");
    // The local 3 must win over the server's 9, while the number of plays, which is missing here,
    // is taken from the server as 4.
    manager->SetInt(BucketUseStats::BOOT_COUNT, SubKey(), 3);
    const Json::Table table{{"stats_boot_count", std::int32_t{9}}, {"total_number_of_plays", std::int32_t{4}}};
    const std::string packed = Utils::Compression::CompressStringGZip(*Utils::JsonSerializer::JsonEncode(table));
    // The packed form is the one used for saving, but the envelope has no "version" and is still
    // accepted.
    bucket.HandleServerData(Json::Table{{"compressed", true}, {"data", packed}});
    EXPECT_EQ(manager->GetInt(BucketUseStats::BOOT_COUNT, SubKey(), 0), 3);
    EXPECT_EQ(manager->GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, SubKey(), 0), 4);
}

// The manager takes (key, sub-key, value); a call in another order must not compile.
template <class M>
concept TakesValueBeforeSubKey = requires(M& manager, SaveKey key, SubKey subKey)
{
    // The manager type is a template parameter so that a call that does not compile makes the
    // concept false. With the concrete type written here, it would be a compile error.
    manager.SetInt(key, 1, subKey);
};
template <class M>
concept TakesTextForSubKey = requires(M& manager, SaveKey key)
{
    // Plain text must not turn into a SubKey by itself; otherwise a value and a sub-key, both
    // text, could be swapped unnoticed.
    manager.SetString(key, "value", "sub");
};
template <class M>
concept TakesTextForKey = requires(M& manager, SubKey subKey)
{
    manager.GetInt("key", subKey, 0);
};
static_assert(!TakesValueBeforeSubKey<SaveDataManager>);
static_assert(!TakesTextForSubKey<SaveDataManager>);
static_assert(!TakesTextForKey<SaveDataManager>);

} // namespace
} // namespace ZRCore::SaveData
