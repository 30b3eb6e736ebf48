/*
 * Computes SHA-256 digests of buffers and files through OpenSSL's EVP calls and compares them with
 * digests from the update list. Both hashing functions feed a DigestContext, which frees its
 * context on each return path, and end in Finish, which turns the raw bytes into lowercase hex.
 * Failure gives an empty string, and DigestsEqual lets an empty digest match nothing, so a failed
 * hash cannot pass for a match.
 */
#include "helpers/updater/FileDigest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace fenwold {

namespace {

struct DigestContext {
    EVP_MD_CTX* p = EVP_MD_CTX_new();
    ~DigestContext() { EVP_MD_CTX_free(p); }
};

std::string Hex(const unsigned char* pDigest, unsigned int nLength)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string strHex;
    for (unsigned int i = 0; i < nLength; ++i) {
        // High half first: the byte 0x3a gives "3a".
        strHex.push_back(kDigits[pDigest[i] >> 4]);
        strHex.push_back(kDigits[pDigest[i] & 15]);
    }
    return strHex;
}

std::string Finish(DigestContext& context)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nLength = 0;
    if (EVP_DigestFinal_ex(context.p, digest, &nLength) != 1)
        return {};
    return Hex(digest, nLength);
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::string Sha256BufferHex(const void* pData, size_t nSize)
{
    DigestContext context;
    if (context.p == nullptr || EVP_DigestInit_ex(context.p, EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.p, pData, nSize) != 1)
        return {};
    return Finish(context);
}

std::string Sha256FileHex(const std::string& strNativePath)
{
    const int fd = ::open(strNativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* p) { ::close(*p); delete p; });
    // The checks use the open descriptor, not the path, so they hold for the very file that is
    // read.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return {};
    DigestContext context;
    if (context.p == nullptr || EVP_DigestInit_ex(context.p, EVP_sha256(), nullptr) != 1)
        return {};
    std::vector<unsigned char> block(1 << 16);
    off_t nTotal = 0;
    for (;;) {
        const ssize_t nRead = ::read(fd, block.data(), block.size());
        if (nRead < 0)
            return {};
        if (nRead == 0)
            break;
        nTotal += nRead;
        if (EVP_DigestUpdate(context.p, block.data(), static_cast<size_t>(nRead)) != 1)
            return {};
    }
    // A file that grew or shrank since fstat gives no digest.
    return nTotal == st.st_size ? Finish(context) : std::string();
}

bool DigestsEqual(std::string_view a, std::u16string_view b)
{
    if (a.empty() || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast through unsigned char keeps a byte above 127 from turning into a negative
        // value.
        if (Lower(static_cast<char16_t>(static_cast<unsigned char>(a[i]))) != Lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace fenwold
