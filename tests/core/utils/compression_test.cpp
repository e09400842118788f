/*
 * Checks the text utilities: gzip packing carried in Base64, the digests, the vendor id and
 * version strings. Packing is tested both as a round trip and on fixed streams, since a round trip
 * alone would not notice a private format. Malformed input has to come back as nullopt. The vendor
 * id test supplies its own storage through two lambdas, so it can count the writes.
 */
#include "core/utils/application.h"
#include "core/utils/compression.h"
#include "core/utils/digests.h"
#include "core/utils/vendor_id.h"

#include <gtest/gtest.h>

namespace {

using namespace ZRCore::Utils;

TEST(Compression, RoundTripsAnyText)
{
    // Covers empty, plain, multi-byte and long text. The literal is split before the e because a
    // hex escape takes in every hex digit that follows it.
    for (const std::string& text : std::vector<std::string>{"", "plain",
                                                            "Gr\xC3\xBC\xC3\x9F"
                                                            "e \xF0\x9F\x98\x80",
                                                            std::string(100000, 'x')}) {
        const std::string packed = Compression::CompressStringGZip(text);
        // Three bytes make exactly four Base64 characters, so this prefix is the same whatever the
        // text.
        EXPECT_TRUE(packed.starts_with("H4sI")); // the gzip magic, in Base64
        EXPECT_EQ(Compression::DecompressStringGZip(packed), text);
    }
}

TEST(Compression, ReadsStandardStreamsAndRefusesBrokenOnes)
{
    EXPECT_EQ(Compression::DecompressStringGZip("H4sIAAAAAAAC/3MvOrzn8PxUHYXyzJK81OJiRQAzx+cvEQAAAA=="),
              "Gr\xC3\xBC\xC3\x9F"
              "e, witness!");
    EXPECT_EQ(Compression::DecompressStringGZip("H4sIAAAVM2sC/8vPSwUA8YZsegMAAAAfiwgAABUzawL/KynPBwBmisoRAwAAAA=="),
              "onetwo");
    // None of these may yield partial text. The first already fails as Base64, since the space and
    // the exclamation mark are outside its alphabet.
    const char* broken[] = {"not base64!", "H4sIAAAAAAAC/3MvOrzn8PxUHYXyzJK81OJiRQAzx", "aGVsbG8=", "H4sI"};
    for (const char* text : broken) {
        EXPECT_EQ(Compression::DecompressStringGZip(text), std::nullopt) << text;
    }
}

TEST(Compression, Base64FollowsTheStandard)
{
    // One, two and three bytes cover two, one and no padding characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    // A line break inside the text is skipped, but data after the padding or a last group without
    // its padding is refused.
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy"), "foobar");
    EXPECT_EQ(Base64::Decode("Zm9=v"), std::nullopt);
    EXPECT_EQ(Base64::Decode("Zm9"), std::nullopt);
}

TEST(Digests, MatchTheStandardVectors)
{
    EXPECT_EQ(Encryption::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Encryption::CalculateMD5Hash("The quick brown fox jumps over the lazy dog"),
              "9E107D9D372BB6826BD81D3542A419D6");
    // The two bytes of the accented letter become a single question mark before hashing, so this
    // is not the digest of the UTF-8 bytes.
    EXPECT_EQ(Encryption::CalculateMD5Hash("caf\xC3\xA9"), "333027B148FC48B3494F9B895F9C857A"); // as "caf?"
    EXPECT_EQ(Crypto::GetHMAC("Jefe", "what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // A 32-byte digest takes eleven groups of four characters in Base64, padding included, hence
    // 44.
    EXPECT_EQ(Crypto::GetHMAC("", "").size(), 44u);
}

TEST(VendorID, IsMadeOnceAndKept)
{
    std::optional<std::string> stored;
    int writes = 0;
    const VendorID::Storage storage{[&] { return stored; },
                                    [&](const std::string& id) {
                                        stored = id;
                                        ++writes;
                                    }};
    // A device id of "n/a" counts as none, so a random id is made and stored.
    const std::string random = VendorID::Get(storage, "n/a");
    EXPECT_TRUE(random.starts_with("random"));
    EXPECT_EQ(random.size(), 32u);
    EXPECT_EQ(VendorID::Get(storage, "n/a"), random);
    // A stored id wins over a device id that turns up later, so the id stays stable and the single
    // write is the first one.
    EXPECT_EQ(VendorID::Get(storage, "device"), random);
    EXPECT_EQ(writes, 1);

    stored.reset();
    // With nothing stored, a usable device id is turned into its MD5 digest, the same value as in
    // the digest test.
    EXPECT_EQ(VendorID::Get(storage, "The quick brown fox jumps over the lazy dog"),
              "9E107D9D372BB6826BD81D3542A419D6");
    stored = "";
    EXPECT_EQ(VendorID::Get(storage, "device"), "");
}

TEST(Application, CutsAndComparesVersions)
{
    EXPECT_EQ(Application::GetApplicationVersion(), "1.5.2.2003");
    // The depth is the number of parts: 0 is raised to 1, and parts beyond the four known ones are
    // filled with 0.
    const std::pair<int, const char*> depths[] = {
        {0, "1"}, {1, "1"}, {2, "1.5"}, {4, "1.5.2.2003"}, {6, "1.5.2.2003.0.0"}};
    for (const auto& [depth, version] : depths) {
        EXPECT_EQ(Application::GetApplicationVersion(depth), version);
    }
    struct Case {
        const char* version;
        const char* other;
        bool precedes;
    };
    // Parts compare as numbers, so 5 comes before 10, which a text comparison would reverse. Equal
    // versions do not precede each other, a missing part ranks below 1, and so does the x that is
    // no number.
    const Case cases[] = {{"1.5.2", "1.10.0", true}, {"1.5.2", "1.5.2", false}, {"2.0.0", "1.9.9", false},
                          {"1.5", "1.5.1", true},    {"1.x.0", "1.1", true},    {"1.5.2.2003", "1.5", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Application::PrecedesVersion(c.version, c.other), c.precedes) << c.version << " " << c.other;
    }
}

} // namespace
