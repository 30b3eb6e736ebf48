/*
 * Checks the update list's detached signature with OpenSSL: the PEM text is parsed into a key, the
 * key must be Ed25519, and the signature must match the exact bytes given. Whatever fails on the
 * way gives false.
 */
#include "helpers/updater/ListSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "helpers/updater/UpdateKey.h"

namespace fenwold {

const std::string& BuiltInUpdateKey()
{
    static const std::string s_strKey(kUpdateKeyPem);
    return s_strKey;
}

bool VerifyListSignature(std::string_view bytes, std::string_view signature, const std::string& strPublicKeyPem)
{
    // The signature is 64 raw bytes; the same written as 128 hex digits, or with a newline after
    // it, fails here.
    if (signature.size() != 64 || strPublicKeyPem.empty())
        return false;
    BIO* pBio = BIO_new_mem_buf(strPublicKeyPem.data(), static_cast<int>(strPublicKeyPem.size()));
    EVP_PKEY* pKey = pBio != nullptr ? PEM_read_bio_PUBKEY(pBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(pBio);
    if (pKey == nullptr)
        return false;
    bool bValid = false;
    if (EVP_PKEY_id(pKey) == EVP_PKEY_ED25519) {
        EVP_MD_CTX* pContext = EVP_MD_CTX_new();
        // Ed25519 does its own hashing, so no digest is named and the message goes in with one
        // call.
        bValid = pContext != nullptr && EVP_DigestVerifyInit(pContext, nullptr, nullptr, nullptr, pKey) == 1 &&
                 EVP_DigestVerify(pContext, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
        EVP_MD_CTX_free(pContext);
    }
    EVP_PKEY_free(pKey);
    return bValid;
}

}  // namespace fenwold
