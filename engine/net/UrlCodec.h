#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvath::engine {

// Percent-encoding of everything but the unreserved characters (letters, digits, "-._~").
std::string percentEncode(std::string_view text);
// Undoes percentEncode; "+" stands for a space, as in forms. Malformed escapes are kept as they stand.
std::string percentDecode(std::string_view text);
// "a=1&b=two" from the pairs, each side encoded.
std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
// The pairs of a query string (without its "?"); a later repeat of a name wins.
std::map<std::string, std::string> parseQuery(std::string_view query);
// Base64 with the URL-safe alphabet and no padding.
std::string base64Url(std::string_view bytes);
// Undoes base64Url; nothing when a character is outside its alphabet or the length cannot be one of its.
std::optional<std::string> base64UrlDecode(std::string_view text);

}  // namespace zorvath::engine
