/*
 * Checks the text encodings used for addresses, forms and tokens: percent encoding, query strings
 * and base64url without padding. Each is encoded and decoded back to the same text. Malformed
 * input is treated in two ways: percentDecode and parseQuery take it leniently, while
 * base64UrlDecode refuses it with nullopt.
 */
#include "engine/net/UrlCodec.h"

#include <gtest/gtest.h>

namespace zorvath::engine {
namespace {

TEST(UrlCodec, EncodesAllButUnreservedAndDecodesBack) {
    struct Case {
        std::string text, encoded;
    };
    // The last case gives its length of 4 so that the closing NUL is part of the text and has to
    // come out as %00.
    const Case cases[] = {
        {"abc-._~XYZ019", "abc-._~XYZ019"},
        {"a b&c=d/e?f#", "a%20b%26c%3Dd%2Fe%3Ff%23"},
        {"http://127.0.0.1:4000/callback", "http%3A%2F%2F127.0.0.1%3A4000%2Fcallback"},
        {std::string("\xC3\xA9\n\0", 4), "%C3%A9%0A%00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded);
        EXPECT_EQ(percentDecode(c.encoded), c.text);
    }
    // A form's plus is a space; a broken escape stays as it stands.
    EXPECT_EQ(percentDecode("Permissions+error"), "Permissions error");
    EXPECT_EQ(percentDecode("100%"), "100%");
    // "zz" is not hexadecimal and "%4" lacks its second digit, so both are kept letter for letter.
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
}

TEST(UrlCodec, QueriesAndFormsRoundTrip) {
    const std::vector<std::pair<std::string, std::string>> fields{
        {"redirect_uri", "http://127.0.0.1:5/callback"}, {"scope", "publish_stream"}, {"empty", ""}};
    const std::string form = encodeForm(fields);
    EXPECT_EQ(form, "redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2Fcallback&scope=publish_stream&empty=");
    const auto parsed = parseQuery(form);
    ASSERT_EQ(parsed.size(), 3u);
    for (const auto& [name, value] : fields) EXPECT_EQ(parsed.at(name), value);
    // The last of two fields with the same name wins, and a name without an equals sign has an
    // empty value.
    EXPECT_EQ(parseQuery("a=1&&b&a=2").at("a"), "2");
    EXPECT_EQ(parseQuery("a=1&&b&a=2").at("b"), "");
}

TEST(UrlCodec, Base64UrlWithoutPadding) {
    EXPECT_EQ(base64Url(""), "");
    EXPECT_EQ(base64Url("f"), "Zg");
    EXPECT_EQ(base64Url("fo"), "Zm8");
    EXPECT_EQ(base64Url("foo"), "Zm9v");
    EXPECT_EQ(base64Url("foob"), "Zm9vYg");
    // These 24 bits split into the values 62, 63, 62, 63, the two places where the URL alphabet
    // has a dash and an underscore instead of plus and slash.
    EXPECT_EQ(base64Url(std::string("\xFB\xFF\xBF", 3)), "-_-_");
}

TEST(UrlCodec, Base64UrlDecodedBackForEveryLengthAndByte) {
    std::string bytes;
    // The text grows by one byte a round, so lengths 1 to 256 pass through each remainder by
    // three, and the bytes run from 255 down to 0.
    for (int i = 0; i < 256; ++i) {
        bytes += char(255 - i);
        EXPECT_EQ(base64UrlDecode(base64Url(bytes)), bytes) << i;
    }
    // One or five characters leave a single one over, whose 6 bits cannot make a byte. The others
    // hold characters outside the URL alphabet, padding included.
    for (const char* bad : {"Z", "Zm9vY", "Zm9v+g", "Zm9v/g", "Zm9v=", "Zm 9v"}) {
        EXPECT_EQ(base64UrlDecode(bad), std::nullopt) << bad;
    }
    // Four characters is a valid length, so only the NUL itself can be the reason for refusing.
    EXPECT_EQ(base64UrlDecode(std::string("Zm\0v", 4)), std::nullopt);
}

}  // namespace
}  // namespace zorvath::engine
