/*
 * Packs and unpacks gzip files, gzip bytes in memory and length-prefixed zlib blocks. All gzip
 * unpacking runs through Gunzip, which pulls input from a read function and hands output to a
 * write function; its callers supply these for descriptors or memory, and remove or clear what a
 * failed run left. Gzip packing goes through gzwrite, the file form by way of the buffer form. The
 * block functions stand apart and use zlib's one-call compress and uncompress.
 */
#include "helpers/updater/GzipModule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>

namespace fenwold {

namespace {

constexpr size_t kBlock = 1 << 16;

using ReadFn = std::function<long(unsigned char*, size_t)>;      // bytes read, 0 at the end, <0 error
using WriteFn = std::function<bool(const unsigned char*, size_t)>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool Close()
    {
        const int fd = m_fd;
        // Cleared first, so that the destructor does not close the number again, which by then may
        // belong to another file.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const unsigned char* pData, size_t nSize)
{
    while (nSize > 0) {
        // write may take fewer bytes than asked, so the rest is offered again.
        const ssize_t n = ::write(fd, pData, nSize);
        if (n <= 0)
            return false;
        pData += n;
        nSize -= static_cast<size_t>(n);
    }
    return true;
}

// Inflates gzip members from read into write, at most nLimit bytes out.
bool Gunzip(const ReadFn& read, const WriteFn& write, uint64_t nLimit)
{
    z_stream z{};
    // 15 asks for the largest window, and the added 16 makes zlib accept only the gzip format.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return false;
    std::vector<unsigned char> in(kBlock), out(kBlock);
    uint64_t nOut = 0;
    bool bAny = false, bOk = false, bMemberEnded = false, bInputEnded = false;
    for (;;) {
        if (z.avail_in == 0 && !bInputEnded) {
            const long nRead = read(in.data(), in.size());
            if (nRead < 0)
                break;
            bInputEnded = nRead == 0;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(nRead);
            bAny = bAny || nRead > 0;
        }
        if (z.avail_in == 0 && bInputEnded) {
            bOk = bAny && bMemberEnded;  // cut short unless the last member had ended
            break;
        }
        if (bMemberEnded) {
            if (z.next_in[0] != 0x1f)
                break;  // bytes after the last member that begin no member
            // inflateReset keeps next_in and avail_in, so the next member is read on from the same
            // buffer; nOut is not reset, so the limit covers all members together.
            inflateReset(&z);
            bMemberEnded = false;
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int nResult = inflate(&z, Z_NO_FLUSH);
        if (nResult != Z_OK && nResult != Z_STREAM_END && nResult != Z_BUF_ERROR)
            break;
        const size_t nProduced = out.size() - z.avail_out;
        nOut += nProduced;
        // The limit is checked before the write, so no byte past it reaches the output: with
        // nLimit 100000, a first block of 65536 is written, and a second full one, making 131072,
        // is not.
        if (nOut > nLimit || (nProduced > 0 && !write(out.data(), nProduced)))
            break;
        // Z_BUF_ERROR with no input left only asks for more; with input left and a fresh output
        // buffer it means no progress, and going on would loop forever.
        if (nResult == Z_STREAM_END)
            bMemberEnded = true;
        else if (nResult == Z_BUF_ERROR && z.avail_in != 0)
            break;
    }
    inflateEnd(&z);
    return bOk;
}

bool ReadWhole(const std::string& strPath, std::vector<unsigned char>& arrData)
{
    FileDescriptor file(::open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The size is fixed here: a file that ends sooner fails, and bytes added later are not read.
    // An empty file succeeds with an empty vector, which GzipUnpackToBuffer refuses itself.
    arrData.resize(static_cast<size_t>(st.st_size));
    size_t nDone = 0;
    while (nDone < arrData.size()) {
        const ssize_t n = ::read(file.Get(), arrData.data() + nDone, arrData.size() - nDone);
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

WriteFn Append(std::vector<unsigned char>& arrOut)
{
    // The function keeps a reference, so arrOut must outlive it. It refuses no data; only Gunzip's
    // limit bounds the growth.
    return [&arrOut](const unsigned char* p, size_t n) {
        arrOut.insert(arrOut.end(), p, p + n);
        return true;
    };
}

}  // namespace

bool GzipUnpackFile(const std::string& strPacked, const std::string& strOutput, uint64_t nLimit)
{
    FileDescriptor packed(::open(strPacked.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (packed.Get() < 0 || ::fstat(packed.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return false;
    // Opened only after the packed file passed its checks, so a missing or empty one leaves an
    // existing output untouched.
    FileDescriptor output(::open(strOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (output.Get() < 0)
        return false;
    const int fdIn = packed.Get(), fdOut = output.Get();
    // Close is part of the success, since a write error may show up only then; when Gunzip fails,
    // the destructor closes instead.
    const bool bOk = Gunzip([fdIn](unsigned char* p, size_t n) { return static_cast<long>(::read(fdIn, p, n)); },
                            [fdOut](const unsigned char* p, size_t n) { return WriteAll(fdOut, p, n); }, nLimit) &&
                     output.Close();
    if (!bOk)
        ::unlink(strOutput.c_str());
    return bOk;
}

bool GunzipBytes(std::string_view packed, std::vector<unsigned char>& arrOut, uint64_t nLimit)
{
    arrOut.clear();
    size_t nAt = 0;
    const ReadFn read = [&](unsigned char* p, size_t n) {
        const size_t nTake = std::min(n, packed.size() - nAt);
        std::memcpy(p, packed.data() + nAt, nTake);
        nAt += nTake;
        return static_cast<long>(nTake);
    };
    if (Gunzip(read, Append(arrOut), nLimit))
        return true;
    arrOut.clear();
    return false;
}

bool GzipUnpackToBuffer(const std::string& strPacked, std::vector<unsigned char>& arrOut, uint64_t nLimit)
{
    std::vector<unsigned char> arrPacked;
    if (!ReadWhole(strPacked, arrPacked) || arrPacked.empty())
        return false;
    return GunzipBytes(std::string_view(reinterpret_cast<const char*>(arrPacked.data()), arrPacked.size()), arrOut, nLimit);
}

bool GzipPackBuffer(const std::string& strPacked, const void* pData, size_t nSize)
{
    const int fd = ::open(strPacked.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // From here gzclose closes fd too; only when gzdopen fails is it still ours to close.
    gzFile gz = gzdopen(fd, "wb");
    if (gz == nullptr) {
        ::close(fd);
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(pData);
    bool bOk = true;
    for (size_t nDone = 0; nDone < nSize && bOk;) {
        // Chunks of at most 1 GiB keep the count within the int that gzwrite returns.
        const unsigned nChunk = static_cast<unsigned>(std::min<size_t>(nSize - nDone, 1u << 30));
        bOk = gzwrite(gz, p + nDone, nChunk) == static_cast<int>(nChunk);
        nDone += nChunk;
    }
    // gzclose stands first so that it runs after a failed write too; it flushes the last data, so
    // its result counts.
    return gzclose(gz) == Z_OK && bOk;
}

bool GzipPackFile(const std::string& strPlain, const std::string& strPacked)
{
    std::vector<unsigned char> arrData;
    return ReadWhole(strPlain, arrData) && GzipPackBuffer(strPacked, arrData.data(), arrData.size());
}

bool PackBlock(const void* pData, size_t nSize, std::vector<unsigned char>& arrBlock)
{
    if (nSize > INT32_MAX)
        return false;
    uLongf nPacked = compressBound(static_cast<uLong>(nSize));
    arrBlock.assign(4 + nPacked, 0);
    const uint32_t nLength = static_cast<uint32_t>(nSize);
    // Lowest byte first: a length of 300 (0x12c) is stored as 2c 01 00 00.
    for (int i = 0; i < 4; ++i)
        arrBlock[static_cast<size_t>(i)] = static_cast<unsigned char>(nLength >> (8 * i));
    if (compress(arrBlock.data() + 4, &nPacked, static_cast<const Bytef*>(pData), static_cast<uLong>(nSize)) != Z_OK)
        return false;
    arrBlock.resize(4 + nPacked);
    return true;
}

bool UnpackBlock(const void* pBlock, size_t nSize, std::vector<unsigned char>& arrOut)
{
    const auto* p = static_cast<const unsigned char*>(pBlock);
    if (nSize < 4)
        return false;
    const uint32_t nLength = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    if (nLength > INT32_MAX || nLength > kMaxUnpackedBytes)
        return false;
    // The 1024 spare bytes let data slightly longer than stated expand and then fail the length
    // comparison; data longer still fails in uncompress.
    arrOut.assign(static_cast<size_t>(nLength) + 1024, 0);
    uLongf nOut = static_cast<uLongf>(arrOut.size());
    if (uncompress(arrOut.data(), &nOut, p + 4, static_cast<uLong>(nSize - 4)) != Z_OK || nOut != nLength) {
        arrOut.clear();
        return false;
    }
    arrOut.resize(nOut);
    return true;
}

}  // namespace fenwold
