#pragma once

#include <string>
#include <string_view>

namespace zorvath::engine {

// A fresh random text of `bytes` random bytes, URL-safe: login states and code verifiers.
std::string randomUrlToken(size_t bytes = 32);
// The proof sent with an authorisation request: base64url of the verifier's SHA-256 ("S256").
std::string codeChallenge(std::string_view verifier);

}  // namespace zorvath::engine
