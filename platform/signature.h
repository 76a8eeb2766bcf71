#pragma once
// Digital signatures (Ed25519) through OpenSSL's libcrypto, with keys as PEM text and
// signatures as base64 text. Nothing here throws: a key or signature that cannot be read
// answers "does not verify" (or an empty signature).
#include <string>
#include <string_view>

namespace spider {

class Signature {
public:
    // Whether `signatureBase64` is a valid signature of `message` by the private half of
    // `publicKeyPem`. False for a key that is not an Ed25519 public key, for a signature that
    // is not base64 of the right length, and for any other message.
    static bool Verify(std::string_view publicKeyPem, std::string_view message, std::string_view signatureBase64);
    // The base64 signature of `message` by `privateKeyPem`; empty when the key cannot be read.
    static std::string Sign(std::string_view privateKeyPem, std::string_view message);
    // A fresh private key, as PEM text (a party with a key of its own, for tests and the
    // simulated store's forgeries).
    static std::string NewPrivateKey();
};

}  // namespace spider
