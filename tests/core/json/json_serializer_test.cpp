/*
 * Tests two JSON codecs, JsonSerializer and the back end's JSON, largely with tables of text and
 * expected value. Decoding reports failure through a flag, and encoding returns an empty optional
 * when a value cannot be written. The two share their output format but differ in which numbers
 * they accept. Tables keep insertion order, while pretty output sorts its keys. Several cases fix
 * lenient or lossy behaviour that stored files may depend on, such as missing commas and 15-digit
 * numbers.
 */
#include "core/json/json.h"
#include "core/json/json_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using ZRCore::Utils::JsonSerializer;

// One text with the result expected from each codec, since the two do not accept the same numbers.
struct NumberCase {
    const char* text;
    Value serializer; // what JsonSerializer reads, or null when the decode fails
    Value backEnd;    // the same for the back-end codec
};

TEST(JsonSerializer, ReadsNumbersByTheirWidth)
{
    // The expected type matters as much as the value: -2147483648 is listed as 64 bits although 32
    // would hold it. Exponents are touchy too: "1E-05" and "1E+15" are read by both codecs, "1e5"
    // by the back end's alone, and "1E5" by neither.
    const NumberCase cases[] = {
        {"123456789", 123456789, 123456789},
        {"2147483647", 2147483647, 2147483647},
        {"0000000001", 1, 1},
        {"9999999999", std::int64_t{9999999999}, std::int64_t{9999999999}},
        {"-2147483648", std::int64_t{-2147483648}, std::int64_t{-2147483648}},
        {"123456789012", std::int64_t{123456789012}, std::int64_t{123456789012}},
        {"1.5", 1.5f, 1.5f},
        {"2.5", 2.5f, 2.5f},
        {"-0.25", -0.25f, -0.25f},
        {"1E-05", 1e-5f, 1e-5f},
        {"1E+15", 1e15f, 1e15f},
        {"1.23456789012346E+17", 1.23456789012346E+17f, 1.23456789012346E+17f},
        {"1e5", nullptr, 100000.0f},
        {"1E5", nullptr, nullptr},
        {"1-2", nullptr, nullptr},
        {"99999999999999999999", nullptr, nullptr},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The number is wrapped in a table because a lone number that fails to decode gives a
        // zero, not null, as the next test shows.
        const std::string member = std::string("{\"n\":") + c.text + "}";
        bool success = false;
        const Value read = JsonSerializer::JsonDecode(member, success);
        EXPECT_EQ(success, !c.serializer.IsNull());
        // A failed decode has no table to look into, so null is compared with the expected null
        // instead.
        EXPECT_EQ(read.IsNull() ? Value() : (*read.As<Table>())["n"], c.serializer);
        const Value back = JSON::JsonDecode(member, success);
        EXPECT_EQ(success, !c.backEnd.IsNull());
        EXPECT_EQ(back.IsNull() ? Value() : (*back.As<Table>())["n"], c.backEnd);
    }
}

TEST(JsonSerializer, LoneNumberThatFailsGivesZeroOfItsType)
{
    bool success = true;
    // The zero's type follows the text: an integer for "1E5", a float for "1.2.3" with its dots.
    // Only the flag tells such a zero from a number that was really 0.
    EXPECT_EQ(JsonSerializer::JsonDecode("1E5", success), Value(0));
    EXPECT_FALSE(success);
    EXPECT_EQ(JsonSerializer::JsonDecode("1.2.3", success), Value(0.0f));
    EXPECT_FALSE(success);
    // Inside a table the same bad number makes the whole document null.
    EXPECT_TRUE(JsonSerializer::JsonDecode("{\"a\":1E5}", success).IsNull());
    EXPECT_FALSE(success);
}

TEST(JsonSerializer, ReadsTheGrammarLeniently)
{
    bool success = false;
    // Text after the closing brace is ignored and does not count as a failure.
    const Value value = JsonSerializer::JsonDecode(R"({"a":1, "b":[true,null,"x"]} trailing)", success);
    EXPECT_TRUE(success);
    EXPECT_EQ(value, Value(Table{{"a", 1}, {"b", List{true, nullptr, "x"}}}));

    // A missing comma, surplus commas and extra spaces must give the same table.
    const char* lenient[] = {R"({"a":1 "b":2})", R"({,"a":1,,"b":2,})", R"( { "a" : 1 , "b" : 2 } )"};
    for (const char* text : lenient) {
        EXPECT_EQ(JsonSerializer::JsonDecode(text, success), Value(Table{{"a", 1}, {"b", 2}})) << text;
        EXPECT_TRUE(success);
    }
    // For a repeated key the later value wins.
    EXPECT_EQ(JsonSerializer::JsonDecode(R"({"a":1,"a":2,"b":3})"), Value(Table{{"a", 2}, {"b", 3}}));

    EXPECT_EQ(JsonSerializer::JsonDecode("true", success), Value(true));
    const char* broken[] = {"tru", "{", "[1,2", "", "{\"a\" 1}", "\"open", "nul", "@"};
    for (const char* text : broken) {
        EXPECT_TRUE(JsonSerializer::JsonDecode(text, success).IsNull()) << text;
        EXPECT_FALSE(success) << text;
    }
}

TEST(JsonSerializer, KeepsInsertionOrder)
{
    const Value value = JsonSerializer::JsonDecode(R"({"zebra":1,"apple":2,"mango":3})");
    std::string keys;
    for (const auto& [key, member] : *value.As<Table>()) {
        keys += key + " ";
    }
    EXPECT_EQ(keys, "zebra apple mango ");
    // The encoder follows the table's order and puts a space after each comma but none after a
    // colon.
    EXPECT_EQ(*JsonSerializer::JsonEncode(value), R"({"zebra":1, "apple":2, "mango":3})");
}

TEST(JsonSerializer, FailsPastAGenerousDepth)
{
    // For example, nested(3) is "[[[]]]".
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    bool success = false;
    EXPECT_TRUE(JsonSerializer::JsonDecode(nested(500), success).IsList());
    EXPECT_TRUE(success);
    // Nesting this deep must end in an ordinary failure, not exhaust the stack.
    EXPECT_TRUE(JsonSerializer::JsonDecode(nested(100000), success).IsNull());
    EXPECT_FALSE(success);
    EXPECT_TRUE(JSON::JsonDecode(std::string(100000, '{'), success).IsNull());
    EXPECT_FALSE(success);
}

TEST(JsonSerializer, ReadsEscapes)
{
    struct Case {
        const char* text;
        const char* decoded; // none when the decode fails
    };
    // An unknown escape such as \x loses its backslash and keeps the letter. A surrogate pair
    // becomes one code point of four UTF-8 bytes, while half a pair, or a first half followed by
    // something else, fails the decode.
    const Case cases[] = {
        {R"("caf\u00e9")", "caf\xC3\xA9"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("a\xb")", "ab"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"\"raw \xC3\xA9\"", "raw \xC3\xA9"},
        {R"("\u00e")", nullptr},
        {R"("\uzzzz")", nullptr},
        {R"("\ud83d")", nullptr},
        {R"("\ud83d\u0041xx")", nullptr},
        {R"("\ude00")", nullptr},
    };
    for (const Case& c : cases) {
        bool success = false;
        const Value value = JsonSerializer::JsonDecode(c.text, success);
        EXPECT_EQ(success, c.decoded != nullptr) << c.text;
        if (c.decoded) {
            EXPECT_EQ(value, Value(c.decoded)) << c.text;
        }
    }
}

TEST(JsonSerializer, WritesValues)
{
    struct Case {
        Value value;
        const char* text;
    };
    // Numbers carry at most 15 significant digits, so 0.1f shows its float error and large 64-bit
    // integers lose their last digits: 9007199254740993 becomes 9.00719925474099E+15. The exponent
    // form starts at 1E+15; 999999999999999 is still written out. Text outside printable ASCII is
    // escaped, including 0x7F.
    const Case cases[] = {
        {Table{{"a", 1}, {"b", 2.5}}, R"({"a":1, "b":2.5})"},
        {12345, "12345"},
        {0.1f, "0.100000001490116"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {std::int64_t{123456789012345678}, "1.23456789012346E+17"},
        {std::int64_t{1234567890123456789}, "1.23456789012346E+18"},
        {-3, "-3"},
        {9007199254740993LL, "9.00719925474099E+15"},
        {Table{}, "{}"},
        {List{1, "x", nullptr, false, List{}}, R"([1, "x", null, false, []])"},
        {"caf\xC3\xA9", R"("caf\u00e9")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"a\tb\x7F", R"("a\tb\u007f")"},
        {"q\"/\\\x01", R"("q\"/\\\u0001")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonSerializer::JsonEncode(c.value), c.text);
        EXPECT_EQ(JSON::JsonEncode(c.value), c.text);
    }
}

TEST(JsonSerializer, ReadsWhatItWrites)
{
    // The integer 1000000000000000 is written as 1E+15 and so reads back as a float: the value
    // survives but not its type.
    const Value document = Table{{"small", 0.00001f}, {"big", std::int64_t{1000000000000000}}, {"list", List{1e-7}}};
    for (const auto& text : {JsonSerializer::JsonEncode(document), JSON::JsonEncode(document)}) {
        bool success = false;
        const Value read = JsonSerializer::JsonDecode(*text, success);
        EXPECT_TRUE(success) << *text;
        EXPECT_EQ((*read.As<Table>())["small"], Value(1e-5f));
        EXPECT_EQ((*read.As<Table>())["big"], Value(1e15f));
        JSON::JsonDecode(*text, success);
        EXPECT_TRUE(success) << *text;
    }
}

// Bytes that are no UTF-8 code point (past U+10FFFF, a surrogate half, or a lead byte that starts no sequence) are
// written as U+FFFD, so that what a cache or save file takes in it can read again.
TEST(JsonSerializer, WritesBrokenUnicodeSoThatItReadsAgain)
{
    for (const std::string text : {"\xf7\xb7\xb7\xb7", "\xed\xa0\x80", "ok \xf4\x90\x80\x80", "\xf8\x80\x80"}) {
        const Value document = Table{{"name", text}};
        for (const auto& written : {JsonSerializer::JsonEncode(document), JSON::JsonEncode(document)}) {
            bool success = false;
            const Value read = JsonSerializer::JsonDecode(*written, success);
            EXPECT_TRUE(success) << *written;
            // These are the UTF-8 bytes of U+FFFD, looked for after decoding, so the replacement
            // has survived the round trip.
            EXPECT_NE((*read.As<Table>())["name"].As<std::string>()->find("\xef\xbf\xbd"), std::string::npos)
                << *written;
        }
    }
}

TEST(JsonSerializer, RefusesNumbersThatCannotBeRead)
{
    for (const double number : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // JSON has no form for NaN or infinity. One such number inside a nested list makes the
        // whole encode fail, so no partial text comes out.
        EXPECT_EQ(JsonSerializer::JsonEncode(Table{{"ok", 1}, {"bad", List{number}}}), std::nullopt);
        EXPECT_EQ(JSON::JsonEncode(number), std::nullopt);
    }
}

TEST(JsonSerializer, WritesPrettyWithSortedKeysAndFlatArrays)
{
    const Value document = Table{{"b", List{1, Table{{"z", 1}}}}, {"a", Table{{"y", "t"}}}, {"c", Table{}}};
    // Each level indents by three spaces. Arrays stay on one line together with the tables inside
    // them, and an empty table still gets a blank line between its braces.
    EXPECT_EQ(*JsonSerializer::JsonEncode(document, true), "{\n"
                                                           "   \"a\": {\n"
                                                           "      \"y\": \"t\"\n"
                                                           "   },\n"
                                                           "   \"b\": [1, {\"z\":1}],\n"
                                                           "   \"c\": {\n"
                                                           "\n"
                                                           "   }\n"
                                                           "}");
    // Sorting does not go by byte value, which would put "B" before "a".
    EXPECT_EQ(*JsonSerializer::JsonEncode(Table{{"b", 1}, {"B", 2}, {"a", 3}}, true),
              "{\n   \"a\": 3,\n   \"b\": 1,\n   \"B\": 2\n}");
}

TEST(JsonSerializer, BeautifiesTheBracedPart)
{
    EXPECT_EQ(JsonSerializer::BeautifyJsonSubstring("no braces"), "no braces");
    // The text around the braces is kept and only the part between them is laid out again.
    EXPECT_EQ(JsonSerializer::BeautifyJsonSubstring(R"(log: {"a":1} end)"), "log: {\n   \"a\": 1\n} end");
    // A string member that itself holds JSON is unpacked and laid out as a nested table.
    EXPECT_EQ(JsonSerializer::BeautifyJsonSubstring(R"(x {"k":"{\"n\":1}"})"),
              "x {\n   \"k\": {\n      \"n\": 1\n   }\n}");
    // When the braced part does not parse, the text comes back unchanged.
    EXPECT_EQ(JsonSerializer::BeautifyJsonSubstring("{ not json }"), "{ not json }");
}

TEST(JsonSerializer, DecodesBytesAsAscii)
{
    // The bytes 0xC3 0xA9 would be one letter in UTF-8. Read as ASCII, each byte above 0x7F
    // becomes its own question mark, so two are expected.
    const std::uint8_t bytes[] = {'"', 'a', 0xC3, 0xA9, '"'};
    EXPECT_EQ(JsonSerializer::JsonDecode(std::span(bytes)), Value("a??"));
    EXPECT_EQ(JSON::JsonDecode(std::span(bytes)), Value("a??"));
}

} // namespace
