#include "engine/net/Pkce.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>

#include "engine/net/UrlCodec.h"

namespace zorvath::engine {

std::string randomUrlToken(size_t bytes) {
    std::string raw(bytes, '\0');
    // A login secret from a weak source would be guessable: no fallback.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) std::abort();
    return base64Url(raw);
}

std::string codeChallenge(std::string_view verifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr);
    return base64Url(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace zorvath::engine
