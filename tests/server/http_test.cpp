/*
 * Checks without any network how a request keeps its headers and body: names are compared
 * regardless of case, and a JSON table becomes the bytes of the body.
 */
#include "server/http.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HttpRequest, HeaderNamesMatchInAnyCaseAndValuesAreTrimmed)
{
    HTTP::Request request("POST", "https://api.quillo.example/users", "{}");
    EXPECT_EQ(request.GetHeader("content-type"), "application/json");

    request.AddHeader(" X-Client-Version ", "  1.4  ");
    request.AddHeader("x-client-VERSION", "1.5");
    // Adding under another spelling extends the same list, and the single-value getter returns its
    // first entry.
    EXPECT_EQ(request.GetHeaders("X-CLIENT-VERSION"), (std::vector<std::string>{"1.4", "1.5"}));
    EXPECT_EQ(request.GetHeader("x-client-version"), "1.4");

    // Setting replaces both earlier values, 1.4 and 1.5.
    request.SetHeader("X-Client-Version", "2.0");
    EXPECT_EQ(request.GetHeaders(),
              (std::vector<std::string>{"content-type: application/json", "x-client-version: 2.0"}));
    EXPECT_EQ(request.GetHeader("X-Missing"), "");

    const HTTP::Request table("PUT", "https://api.quillo.example/gdpr", ZRCore::Json::Table{{"limit", 1000}});
    EXPECT_EQ(std::string(table.m_bodyRaw->begin(), table.m_bodyRaw->end()), R"({"limit":1000})");
    EXPECT_EQ(table.GetHeader("Content-Type"), "application/json");
}

} // namespace
