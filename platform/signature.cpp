/*
 * Turns PEM text into an OpenSSL key, runs a one-shot sign or verify call on it, and carries the
 * raw signature bytes across as base64. Signing and verifying share ReadKey, which refuses any key
 * type but Ed25519. Keys, contexts and BIOs are held in unique_ptrs, so the early returns free
 * them, and no state is kept between calls.
 */
#include "platform/signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace spider {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdFree>;

constexpr size_t kSignatureBytes = 64;

// BIO_new_mem_buf takes an int length and reads a negative one as "use strlen", hence the limit
// before the cast. The BIO reads the text in place, so `text` must outlive it.
Bio MemoryOf(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

Key ReadKey(std::string_view pem, bool isPrivate) {
    Bio bio = MemoryOf(pem);
    if (!bio) return nullptr;
    Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                      : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // The PEM readers accept other key types too, such as RSA. Signing and verifying rely on
    // Ed25519's fixed signature size and lack of a separate digest.
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    // 64 bytes give 4 * (66 / 3) = 88 characters. EVP_EncodeBlock also writes a closing NUL, which
    // lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The decoded bytes, or nothing for text that is not padded base64.
std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > 4096) return std::nullopt;
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t size = static_cast<size_t>(n);
    // DecodeBlock counts the padding as zero bytes.
    if (text.back() == '=') --size;
    // A 64-byte signature is 88 characters ending in "==": the decoder reports 66 bytes and the
    // two steps bring it to 64.
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

}  // namespace

bool Signature::Verify(std::string_view publicKeyPem, std::string_view message, std::string_view signatureBase64) {
    Key key = ReadKey(publicKeyPem, false);
    if (!key) return false;
    const auto sig = FromBase64(signatureBase64);
    if (!sig || sig->size() != kSignatureBytes) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Errors can come back negative, which would convert to true, so the result is compared with
    // 1.
    return EVP_DigestVerify(ctx.get(), sig->data(), sig->size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

std::string Signature::Sign(std::string_view privateKeyPem, std::string_view message) {
    Key key = ReadKey(privateKeyPem, true);
    if (!key) return {};
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
    std::vector<unsigned char> sig(kSignatureBytes);
    size_t size = sig.size();
    // `size` goes in as the buffer's capacity and comes back as the bytes written.
    if (EVP_DigestSign(ctx.get(), sig.data(), &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
        return {};
    sig.resize(size);
    return ToBase64(sig);
}

std::string Signature::NewPrivateKey() {
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1) return {};
    Key key(raw);
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
    char* data = nullptr;
    // `data` points into the BIO's own buffer, so the text is copied out before `bio` is freed.
    const long n = BIO_get_mem_data(bio.get(), &data);
    return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

}  // namespace spider
