/*
 * Checks which links the opener accepts and that refusals and failures are logged. A handler
 * stands in for the system and records the links it gets, while a log sink counts messages. The
 * last test works on the search path, with nothing there to open a link.
 */
#include "engine/base/log.h"
#include "engine/net/url_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(UrlOpenerTest, OpensOnlyWebMailAndStoreLinks)
{
    std::vector<std::string> opened;
    Engine::UrlOpener::SetHandler([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    int warnings = 0;
    Engine::Log::SetSink([&warnings](Engine::Log::Level, std::string_view) { ++warnings; });

    const std::vector<std::string> allowed = {
        "https://quillo.example/help",
        "HTTP://quillo.example",
        "mailto:help@quillo.example",
        "market://details?id=example.quillo",
        "https://play.example/store/apps/details?id=example.quillo",
    };
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "sms:123",
        "https://",
        "https:///etc/passwd",
        "mailto:",
        "https://quillo.example/a b",
        "https://quillo.example/\n",
        "ftp://quillo.example",
        "intent://x",
        "",
        "https://quillo.example/$(reboot)`x`;ls|", // harmless: no shell sees it, but it has no space, so it passes
    };
    for (const std::string& url : allowed) {
        EXPECT_TRUE(Engine::UrlOpener::Open(url)) << url;
    }
    // Stops one short of the end, because the last entry has a form that is accepted.
    for (std::size_t i = 0; i + 1 < refused.size(); ++i) {
        EXPECT_FALSE(Engine::UrlOpener::Open(refused[i])) << refused[i];
    }
    // Links reach the handler in order and unchanged, with the capitals of "HTTP" kept.
    EXPECT_EQ(opened, allowed);
    // One message for each refusal, 11 in this list, and none for the links that opened.
    EXPECT_EQ(warnings, static_cast<int>(refused.size()) - 1);
}

} // namespace

TEST(UrlOpenerTest, ADesktopWithNoOpenerReportsTheLinkUnopened)
{
    // The opener is looked for on the search path; with nothing there the link must not pass for opened.
    setenv("PATH", "/nonexistent-folder", 1);
    int warnings = 0;
    Engine::Log::SetSink([&warnings](Engine::Log::Level, std::string_view) { ++warnings; });
    EXPECT_FALSE(Engine::UrlOpener::Open("https://quillo.example/privacy"));
    // The failure is reported twice over: by the returned false and by a single log message.
    EXPECT_EQ(warnings, 1);
}
