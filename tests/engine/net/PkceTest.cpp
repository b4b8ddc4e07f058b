#include "engine/net/Pkce.h"

#include <gtest/gtest.h>

#include <set>

namespace zorvath::engine {
namespace {

TEST(Pkce, TheChallengeIsTheVerifiersSha256InBase64Url) {
    // The worked example of the PKCE standard.
    EXPECT_EQ(codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, RandomTokensAreUrlSafeLongEnoughAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = randomUrlToken();
        EXPECT_EQ(token.size(), 43u);  // 32 bytes: within the verifier's 43 to 128 characters
        EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_TRUE(seen.insert(token).second);
    }
}

}  // namespace
}  // namespace zorvath::engine
