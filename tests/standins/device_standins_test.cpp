#include "engine/threads/thread_pool.h"
#include "standins/device_standins.h"
#include "standins/store/store_standin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <future>

namespace Standins {
namespace {

std::filesystem::path Folder()
{
    auto folder = std::filesystem::temp_directory_path() / ("quillo-standins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(CrashReporterStandIn, TheLogStaysWithinItsBoundAndKeepsTheNewestLines)
{
    const auto file = Folder() / "crash.log";
    std::filesystem::remove(file);
    CrashReporterStandIn reporter(file, 1000, false);
    for (int i = 0; i < 200; ++i) {
        reporter.Log("line " + std::to_string(i) + " of a chatty run");
    }
    EXPECT_LE(std::filesystem::file_size(file), 1100u);
    std::ifstream in(file);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        last = line;
    }
    EXPECT_EQ(last, "line 199 of a chatty run");
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".1"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST(CrashReporterStandIn, TheDependencyCheckAnswersLaterAndCanFail)
{
    CrashReporterStandIn reporter(Folder() / "deps.log", 1000, false);
    reporter.m_dependencies = Platform::CrashReporter::Status::Unavailable;
    std::promise<Platform::CrashReporter::Status> answer;
    reporter.CheckDependencies([&](Platform::CrashReporter::Status status) { answer.set_value(status); });
    EXPECT_EQ(answer.get_future().get(), Platform::CrashReporter::Status::Unavailable);
}

TEST(NotificationsStandIn, ADamagedListCountsAsNone)
{
    const auto file = Folder() / "notifications.json";
    std::ofstream(file) << "{\"scheduled\": [broken";
    NotificationsStandIn device(file);
    EXPECT_TRUE(device.GetScheduled().empty());
    EXPECT_FALSE(device.GetLastIntent());
}

TEST(StoreStandIn, ListsProductsByTheirNamesAtTheStorefrontsPrices)
{
    using Kind = Platform::Store::ProductKind;
    struct Case {
        const char* country;
        const char* price;
        const char* currency;
    };
    for (const Case& c : {Case{"GB", "£9.99", "GBP"}, Case{"US", "$9.99", "USD"}, Case{"DE", "9,99 €", "EUR"},
                          Case{"", "$9.99", "USD"}}) {
        SCOPED_TRACE(c.country);
        StoreStandIn store({}, c.country);
        store.Initialise({{"vip_monthly", Kind::SUBSCRIPTION}, {"mystery_pack", Kind::CONSUMABLE}}, {});
        const std::vector<Platform::Store::Product> products = store.GetProducts();
        ASSERT_EQ(products.size(), 2u);
        EXPECT_EQ(products[0].localizedTitle, "VIP, monthly");
        EXPECT_FALSE(products[0].localizedDescription.empty());
        EXPECT_EQ(products[0].localizedPriceString, c.price);
        EXPECT_EQ(products[0].isoCurrencyCode, c.currency);
        EXPECT_DOUBLE_EQ(products[0].localizedPrice, 9.99);
        // A product the product data does not know is listed by its id.
        EXPECT_EQ(products[1].localizedTitle, "mystery_pack");
        EXPECT_EQ(products[1].localizedDescription, "");
    }
}

} // namespace
} // namespace Standins
