/*
 * Translates between raw text and its URL-safe forms: percent-escapes through libcurl, base64url
 * by its own bit shifting. The form and query functions split or join the pairs and leave each
 * name and value to the percent functions. Nothing is kept between calls.
 */
#include "engine/net/UrlCodec.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zorvath::engine {

namespace {

// Strings from libcurl must go back through curl_free, not delete.
struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlFree>;

// libcurl counts in int and reads a length of 0 as "up to the first NUL", so empty text never reaches it.
int curlLength(std::string_view text) { return static_cast<int>(text.size()); }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

// libcurl has ignored the handle of its escape functions since 7.82.
std::string percentEncode(std::string_view text) {
    if (text.empty()) return {};
    const CurlText escaped(curl_easy_escape(nullptr, text.data(), curlLength(text)));
    // A null from libcurl becomes empty text, so callers can't tell a failed escape from empty
    // input.
    return escaped ? std::string(escaped.get()) : std::string();
}

std::string percentDecode(std::string_view text) {
    if (text.empty()) return {};
    std::string spaced(text);
    // Plus signs turn into spaces before unescaping, so an escaped plus survives: "a+b%2Bc" gives
    // "a b+c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    int length = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, spaced.data(), curlLength(spaced), &length));
    // The length is passed on because "%00" decodes to a NUL that would otherwise end the text
    // early.
    return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : std::string();
}

std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

std::map<std::string, std::string> parseQuery(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            // Only the first '=' splits, so "a=b=c" gives "b=c" for "a"; a name without '=' gets
            // an empty value.
            const size_t eq = pair.find('=');
            const std::string_view name = pair.substr(0, eq);
            const std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
            // Decoding after the split keeps an escaped '&' or '=' inside its value. A repeated
            // name keeps its last value.
            out[percentDecode(name)] = percentDecode(value);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

std::string base64Url(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the unsigned casts, bytes from 0x80 up could sign-extend and spoil their
        // neighbours' bits. "Man" is 0x4D616E, giving indices 19, 22, 5, 46: "TWFu".
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte left over makes two characters and two make three, with no '=' padding: "M" becomes
    // "TQ".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
    // A lone character after the last group of four holds six bits: not one byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        // strchr also finds the alphabet's terminating NUL, so a NUL in the text needs its own
        // test.
        if (c == '\0' || at == nullptr) return std::nullopt;
        bits = (bits << 6) | unsigned(at - kAlphabet);
        held += 6;
        if (held >= 8) {
            held -= 8;
            // "TQ" holds 12 bits after two characters, 1232; shifting off the spare 4 gives 77,
            // "M".
            out += char((bits >> held) & 0xff);
        }
    }
    return out;
}

}  // namespace zorvath::engine
