#include "platform/signature.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app_store.h"

namespace spider {
namespace {

TEST(Signature, TheStoresReceiptsVerifyWithItsPublicKeyAndNothingElseDoes) {
    // The simulated store signs with the private half of AppStore::kPublicKeyPem; the app tests
    // show its receipts verify. Here: what must never verify.
    const std::string message = "receipt";
    const std::string forged = Signature::Sign(Signature::NewPrivateKey(), message);
    ASSERT_EQ(forged.size(), 88u);  // 64 bytes in base64
    struct Case {
        const char* label;
        std::string key, message, signature;
    };
    const Case cases[] = {
        {"another key's signature", AppStore::kPublicKeyPem, message, forged},
        {"an empty signature", AppStore::kPublicKeyPem, message, ""},
        {"not base64", AppStore::kPublicKeyPem, message, std::string(88, '#')},
        {"too short", AppStore::kPublicKeyPem, message, forged.substr(0, 44)},
        {"a key that is no key", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", message, forged},
        {"a private key in place of the public one", Signature::NewPrivateKey(), message, forged},
        {"an empty key", "", message, forged},
    };
    for (const Case& c : cases) EXPECT_FALSE(Signature::Verify(c.key, c.message, c.signature)) << c.label;
    EXPECT_TRUE(Signature::Sign("not a key", message).empty());
}

}  // namespace
}  // namespace spider
