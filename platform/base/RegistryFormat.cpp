// The key tree and its file form.
//
// A store file is:
//   "LMRSTORE" | u32 version (1) | u32 payload size | u32 CRC-32 of the payload | payload
// and the payload is one key, written depth first:
//   u16 name length in units | name (UTF-16LE) | u64 last write time | u32 value count |
//   values | u32 subkey count | subkeys
// with each value as
//   u16 name length | name | u32 type | u32 data size | data
// All numbers are little endian. The reader checks every count against the bytes left.

#include "platform/base/RegistryStore.h"

#include <chrono>
#include <cstring>
#include <zlib.h>

namespace lumora::registry {

namespace {

// Turns a key tree into the bytes of a store file and back, and holds the lookups that run on a
// tree. SerializeTree builds the payload with one CStoreWriter, then wraps it with a second one
// that adds the header; ParseTree checks header and checksum before a CStoreReader builds any key.
// Writer and reader walk a key in the same field order, so a change to one needs the same change
// in the other. FoldName makes the map keys that FindSubkey and ResolvePath expect.
constexpr char kStoreMagic[8] = {'L', 'M', 'R', 'S', 'T', 'O', 'R', 'E'};
constexpr DWORD kStoreVersion = 1;
constexpr size_t kStoreHeaderSize = 20;
constexpr size_t kMaxKeyName = 255;
// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kUnixEpochAsFileTime = 116444736000000000ULL;

class CStoreWriter {
public:
    // Numbers go out as they lie in memory, which matches the file form on a little-endian host.
    void U16(WORD n) { Bytes(&n, 2); }
    void U32(DWORD n) { Bytes(&n, 4); }
    void U64(ULONGLONG n) { Bytes(&n, 8); }
    void Name(const std::u16string& str)
    {
        // The length must fit 16 bits; RegSetValueEx holds value names to 16383 units for this.
        U16(static_cast<WORD>(str.size()));
        for (char16_t c : str)
            U16(static_cast<WORD>(c));
    }
    void Bytes(const void* p, size_t n)
    {
        const auto* pb = static_cast<const BYTE*>(p);
        m_data.insert(m_data.end(), pb, pb + n);
    }
    void Key(const CKey& key)
    {
        Name(key.strName);
        U64(key.nLastWrite);
        U32(static_cast<DWORD>(key.values.size()));
        for (const CValue& value : key.values) {
            Name(value.strName);
            U32(value.dwType);
            U32(static_cast<DWORD>(value.data.size()));
            Bytes(value.data.data(), value.data.size());
        }
        // The reader takes exactly as many subkeys as the count says, so volatile ones are left
        // out of it first: three subkeys with one volatile write the count 2.
        DWORD nSaved = 0;
        for (const auto& entry : key.subkeys)
            nSaved += entry.second->bVolatile ? 0 : 1;
        U32(nSaved);
        for (const auto& entry : key.subkeys)
            if (!entry.second->bVolatile)
                Key(*entry.second);
    }
    std::vector<BYTE> m_data;
};

class CStoreReader {
public:
    CStoreReader(const BYTE* p, size_t n) : m_p(p), m_nLeft(n) {}

    bool U16(WORD& n) { return Bytes(&n, 2); }
    bool U32(DWORD& n) { return Bytes(&n, 4); }
    bool U64(ULONGLONG& n) { return Bytes(&n, 8); }
    bool Bytes(void* p, size_t n)
    {
        if (n > m_nLeft)
            return false;
        std::memcpy(p, m_p, n);
        m_p += n;
        m_nLeft -= n;
        return true;
    }
    // Checking the length against both nMax and the bytes left comes before the resize, so the U16
    // calls in the loop cannot run out of data.
    bool Name(std::u16string& str, size_t nMax)
    {
        WORD nLength = 0;
        if (!U16(nLength) || nLength > nMax || size_t(nLength) * 2 > m_nLeft)
            return false;
        str.resize(nLength);
        for (WORD i = 0; i < nLength; ++i) {
            WORD c = 0;
            U16(c);
            str[i] = static_cast<char16_t>(c);
        }
        return true;
    }
    bool Value(CValue& value)
    {
        DWORD nSize = 0;
        if (!Name(value.strName, 16383) || !U32(value.dwType) || !U32(nSize) || nSize > m_nLeft)
            return false;
        value.data.assign(m_p, m_p + nSize);
        m_p += nSize;
        m_nLeft -= nSize;
        return true;
    }
    bool Key(CKey& key, size_t nDepth)
    {
        DWORD nValues = 0;
        // The root is depth 0, so a key at depth 512 is still read and one at 513 fails the whole
        // file.
        if (nDepth > kMaxKeyDepth || !Name(key.strName, kMaxKeyName) || !U64(key.nLastWrite)
            || !U32(nValues))
            return false;
        // The smallest value takes 10 bytes, the smallest key 18.
        if (nValues > m_nLeft / 10)
            return false;
        // A value's 10 bytes are name length 2, type 4 and data size 4. With 100 bytes left a
        // count above 10 has been refused, so a damaged count cannot cause a huge allocation here.
        key.values.resize(nValues);
        for (CValue& value : key.values)
            if (!Value(value))
                return false;
        DWORD nSubkeys = 0;
        if (!U32(nSubkeys) || nSubkeys > m_nLeft / 18)
            return false;
        for (DWORD i = 0; i < nSubkeys; ++i) {
            auto pSubkey = std::make_unique<CKey>();
            // The root may have an empty name, a subkey may not.
            if (!Key(*pSubkey, nDepth + 1) || pSubkey->strName.empty())
                return false;
            // std::move is only a cast here, and the pointer is taken inside emplace, after
            // FoldName has read the name. Two names that differ only in case, such as "Run" and
            // "RUN", collide and fail the file.
            auto [it, bInserted] = key.subkeys.emplace(FoldName(pSubkey->strName), std::move(pSubkey));
            if (!bInserted)
                return false;
        }
        return true;
    }
    size_t Left() const { return m_nLeft; }

private:
    const BYTE* m_p;
    size_t m_nLeft;
};

DWORD StoreChecksum(const BYTE* p, size_t n)
{
    uLong nCrc = crc32(0L, Z_NULL, 0);
    while (n > 0) {
        // zlib takes the length as a uInt, so longer data is fed in chunks and the running
        // checksum is passed on.
        const uInt nChunk = n > 0x40000000u ? 0x40000000u : static_cast<uInt>(n);
        nCrc = crc32(nCrc, p, nChunk);
        p += nChunk;
        n -= nChunk;
    }
    return static_cast<DWORD>(nCrc);
}

} // namespace

// The length stays the same and letters outside a to z are left alone. A wider folding could make
// two saved names equal, and the reader would then refuse their file.
std::u16string FoldName(std::u16string_view strName)
{
    std::u16string strFolded(strName);
    for (char16_t& c : strFolded)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - (u'a' - u'A'));
    return strFolded;
}

// One second after the start of 1970 gives kUnixEpochAsFileTime + 10,000,000.
ULONGLONG CurrentFileTime()
{
    const auto nSince1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    return kUnixEpochAsFileTime + static_cast<ULONGLONG>(nSince1970 / 100);
}

// A linear search; the pointer leads into the values vector and is good only until that vector
// changes.
CValue* CKey::FindValue(std::u16string_view strWanted)
{
    const std::u16string strFolded = FoldName(strWanted);
    for (CValue& value : values)
        if (value.strName.size() == strFolded.size() && FoldName(value.strName) == strFolded)
            return &value;
    return nullptr;
}

CKey* CKey::FindSubkey(const std::u16string& strFolded)
{
    auto it = subkeys.find(strFolded);
    return it == subkeys.end() ? nullptr : it->second.get();
}

// An empty path gives the root itself; the names must already be folded.
CKey* ResolvePath(CKey& root, const KeyPath& path)
{
    CKey* pKey = &root;
    for (const std::u16string& strName : path) {
        pKey = pKey->FindSubkey(strName);
        if (pKey == nullptr)
            return nullptr;
    }
    return pKey;
}

std::vector<BYTE> SerializeTree(const CKey& root)
{
    // The payload comes first because the header holds its size and checksum.
    CStoreWriter payload;
    payload.Key(root);
    CStoreWriter file;
    file.Bytes(kStoreMagic, sizeof(kStoreMagic));
    file.U32(kStoreVersion);
    file.U32(static_cast<DWORD>(payload.m_data.size()));
    file.U32(StoreChecksum(payload.m_data.data(), payload.m_data.size()));
    file.Bytes(payload.m_data.data(), payload.m_data.size());
    // A member is not moved out by a plain return, so without std::move the whole file would be
    // copied.
    return std::move(file.m_data);
}

bool ParseTree(const BYTE* pData, size_t nSize, CKey& root)
{
    if (nSize < kStoreHeaderSize || std::memcmp(pData, kStoreMagic, sizeof(kStoreMagic)) != 0)
        return false;
    CStoreReader header(pData + sizeof(kStoreMagic), kStoreHeaderSize - sizeof(kStoreMagic));
    DWORD nVersion = 0, nPayload = 0, nChecksum = 0;
    // These three reads cannot fail: the size check above ensures the 12 header bytes they take.
    header.U32(nVersion);
    header.U32(nPayload);
    header.U32(nChecksum);
    const BYTE* pPayload = pData + kStoreHeaderSize;
    if (nVersion != kStoreVersion || nPayload != nSize - kStoreHeaderSize
        || StoreChecksum(pPayload, nPayload) != nChecksum)
        return false;
    CKey tree;
    CStoreReader reader(pPayload, nPayload);
    if (!reader.Key(tree, 0) || reader.Left() != 0)
        return false;
    root = std::move(tree);
    return true;
}

} // namespace lumora::registry
