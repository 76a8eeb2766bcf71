#include "platform/signature.h"

#include <gtest/gtest.h>

#include <string>


namespace spider {
namespace {

// The public half of the simulated store's key, as the game is built with it.
const std::string kStoreKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEALQ9+zB50M250qwnoNx6rhyD8wOfpr3jd244JDZzSLww=\n"
    "-----END PUBLIC KEY-----\n";

TEST(Signature, TheStoresReceiptsVerifyWithItsPublicKeyAndNothingElseDoes) {
    // The simulated store signs with the private half of kStoreKey; the app tests
    // show its receipts verify. Here: what must never verify.
    const std::string message = "receipt";
    const std::string forged = Signature::Sign(Signature::NewPrivateKey(), message);
    ASSERT_EQ(forged.size(), 88u);  // 64 bytes in base64
    struct Case {
        const char* label;
        std::string key, message, signature;
    };
    const Case cases[] = {
        {"another key's signature", kStoreKey, message, forged},
        {"an empty signature", kStoreKey, message, ""},
        {"not base64", kStoreKey, message, std::string(88, '#')},
        {"too short", kStoreKey, message, forged.substr(0, 44)},
        {"a key that is no key", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", message, forged},
        {"a private key in place of the public one", Signature::NewPrivateKey(), message, forged},
        {"an empty key", "", message, forged},
    };
    for (const Case& c : cases) EXPECT_FALSE(Signature::Verify(c.key, c.message, c.signature)) << c.label;
    EXPECT_TRUE(Signature::Sign("not a key", message).empty());
}

}  // namespace
}  // namespace spider
