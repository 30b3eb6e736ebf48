/*
 * Keeps enhanced metafiles in the GDI handle table as raw bytes plus a parsed header, and converts
 * Windows metafiles to that form. Bytes from memory, from a file and from the converter all pass
 * through FromBytes, where ParseEnhMetaHeader checks the header before a handle is made.
 * CopyEnhMetaFileW goes straight to AddMetaFile, as its data has been through that check. For a
 * Windows metafile, SetWinMetaFileBits works out the picture's extent, lets CWmfConverter::Convert
 * translate the records through CEmfBuilder, then calls Finish. Finish must come second: it fills
 * the header space that Convert reserves.
 */
#include "platform/gdi/EnhMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "platform/gdi/EnhMetaFileData.h"
#include "platform/gdi/EnhMetaFileRecords.h"
#include "platform/gdi/FontTypes.h"
#include "platform/base/CodePage.h"

namespace enhmetafile {

// Metafiles larger than this are refused rather than read into memory.
constexpr std::size_t kMaxMetaFileBytes = std::size_t(1) << 30;

// Checks nothing itself, so the header must already match the bytes. The handle table owns the
// data from here on, and DeleteEnhMetaFile takes it out again.
HENHMETAFILE AddMetaFile(std::vector<BYTE> arrBits, const ENHMETAHEADER& header)
{
    auto pData = std::make_unique<CEnhMetaFileData>();
    pData->m_arrBits = std::move(arrBits);
    pData->m_header = header;
    return reinterpret_cast<HENHMETAFILE>(CGdiHandleTable::Instance().Add(std::move(pData)));
}

// Copies the bytes, so the caller keeps its own buffer. Returns null when the header does not
// pass.
HENHMETAFILE FromBytes(const BYTE* pData, std::size_t nSize)
{
    ENHMETAHEADER header{};
    if (!pData || !ParseEnhMetaHeader(pData, nSize, &header))
        return nullptr;
    // Bytes after the metafile's own length are not part of it.
    return AddMetaFile(std::vector<BYTE>(pData, pData + header.nBytes), header);
}

bool ReadWholeFile(const std::string& strPath, std::vector<BYTE>* pBytes)
{
    // Opened at its end so that tellg gives the size before anything is read.
    std::ifstream in(strPath, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff nSize = in.tellg();
    if (nSize < 0 || std::size_t(nSize) > kMaxMetaFileBytes)
        return false;
    pBytes->resize(std::size_t(nSize));
    in.seekg(0);
    // A short read counts as failure. An empty file succeeds here with no bytes and is then
    // refused by FromBytes.
    return bool(in.read(reinterpret_cast<char*>(pBytes->data()), nSize));
}

}  // namespace enhmetafile

CEnhMetaFileData* LookupEnhMetaFile(HENHMETAFILE hEmf)
{
    return GdiLookup<CEnhMetaFileData>(reinterpret_cast<HGDIOBJ>(hEmf), OBJ_ENHMETAFILE);
}

// Looks at the header alone, not at the records behind it. The caller's header is written only on
// success.
bool ParseEnhMetaHeader(const BYTE* pData, std::size_t nSize, ENHMETAHEADER* pHeader)
{
    if (nSize < kEnhMetaHeaderMinSize)
        return false;
    const CEmfRecord record(pData, DWORD(std::min<std::size_t>(nSize, 0xFFFFFFFFu)));
    const DWORD nHeaderSize = record.U32(4);
    if (record.Type() != EMR_HEADER || nHeaderSize < kEnhMetaHeaderMinSize || nHeaderSize % 4 != 0 ||
        nHeaderSize > nSize)
        return false;
    ENHMETAHEADER header{};
    // Headers come in several lengths. A shorter one leaves the later fields zero, and a longer
    // one is cut to the fields of the structure. The copy also avoids reading the fields from an
    // address that may not be aligned.
    std::memcpy(&header, pData, std::min<std::size_t>(nHeaderSize, sizeof(header)));
    // The stated length must cover the header, stay within the bytes given and be a multiple of
    // four. FromBytes relies on this when it copies header.nBytes bytes.
    if (header.dSignature != ENHMETA_SIGNATURE || header.nBytes < nHeaderSize || header.nBytes > nSize ||
        header.nBytes % 4 != 0)
        return false;
    // Device pixels and millimetres together give the scale of the picture, so none of the four
    // may be zero or negative.
    if (header.szlDevice.cx <= 0 || header.szlDevice.cy <= 0 || header.szlMillimeters.cx <= 0 ||
        header.szlMillimeters.cy <= 0)
        return false;
    if (nHeaderSize < sizeof(header))
        std::memset(reinterpret_cast<BYTE*>(&header) + nHeaderSize, 0, sizeof(header) - nHeaderSize);
    // Limited to the structure's size, so that the size GetEnhMetaFileHeader reports is one it can
    // really fill.
    header.nSize = std::min<DWORD>(nHeaderSize, sizeof(header));
    *pHeader = header;
    return true;
}

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pData) { return enhmetafile::FromBytes(pData, nSize); }

HENHMETAFILE GetEnhMetaFileW(LPCWSTR pszFileName)
{
    if (!pszFileName)
        return nullptr;
    std::vector<BYTE> arrBytes;
    if (!enhmetafile::ReadWholeFile(lumora::NativePath(pszFileName), &arrBytes))
        return nullptr;
    return enhmetafile::FromBytes(arrBytes.data(), arrBytes.size());
}

HENHMETAFILE GetEnhMetaFile(LPCWSTR pszFileName) { return GetEnhMetaFileW(pszFileName); }

// Without a buffer it returns the size needed. With one it copies as much as fits and returns that
// count, so a small buffer gets a cut header rather than an error.
UINT GetEnhMetaFileHeader(HENHMETAFILE hEmf, UINT nSize, ENHMETAHEADER* pHeader)
{
    const CEnhMetaFileData* pData = LookupEnhMetaFile(hEmf);
    if (!pData)
        return 0;
    if (!pHeader)
        return pData->m_header.nSize;
    const UINT nCopy = std::min<UINT>(nSize, sizeof(ENHMETAHEADER));
    std::memcpy(pHeader, &pData->m_header, nCopy);
    return nCopy;
}

UINT GetEnhMetaFileBits(HENHMETAFILE hEmf, UINT nSize, BYTE* pBuffer)
{
    const CEnhMetaFileData* pData = LookupEnhMetaFile(hEmf);
    if (!pData)
        return 0;
    const UINT nTotal = UINT(pData->m_arrBits.size());
    if (!pBuffer)
        return nTotal;
    // All or nothing, unlike GetEnhMetaFileHeader: a buffer that is too small gets no bytes and
    // the result is 0.
    if (nSize < nTotal)
        return 0;
    std::memcpy(pBuffer, pData->m_arrBits.data(), nTotal);
    return nTotal;
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE hEmf, LPCWSTR pszFileName)
{
    const CEnhMetaFileData* pData = LookupEnhMetaFile(hEmf);
    if (!pData)
        return nullptr;
    // The file is written first, so a failed write creates no handle. Without a file name this is
    // a copy in memory only.
    if (pszFileName && !lumora::WriteFileAtomically(lumora::NativePath(pszFileName), pData->m_arrBits.data(),
                                                     pData->m_arrBits.size()))
        return nullptr;
    // The new handle has its own copy of the bytes, so either metafile can be deleted without
    // affecting the other.
    return enhmetafile::AddMetaFile(pData->m_arrBits, pData->m_header);
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hEmf, LPCWSTR pszFileName) { return CopyEnhMetaFileW(hEmf, pszFileName); }

BOOL DeleteEnhMetaFile(HENHMETAFILE hEmf)
{
    // The lookup asks for a metafile, so that this call does not remove a GDI object of another
    // kind.
    if (!LookupEnhMetaFile(hEmf))
        return FALSE;
    return CGdiHandleTable::Instance().Remove(reinterpret_cast<HGDIOBJ>(hEmf)) ? TRUE : FALSE;
}

BOOL ReadPlaceableMetaHeader(const BYTE* pData, UINT nSize, PLACEABLEMETAHEADER* pHeader)
{
    if (!pData || nSize < sizeof(PLACEABLEMETAHEADER))
        return FALSE;
    PLACEABLEMETAHEADER header{};
    // Copied to a local because pData need not be aligned for the structure.
    std::memcpy(&header, pData, sizeof(header));
    // Zero units per inch would be a division by zero later, and an empty rectangle has no size to
    // scale.
    if (header.dwKey != PLACEABLE_META_KEY || header.wInch == 0 || header.right == header.left ||
        header.bottom == header.top)
        return FALSE;
    if (pHeader)
        *pHeader = header;
    return TRUE;
}

SIZE GetPlaceableMetaSize(const PLACEABLEMETAHEADER& header)
{
    if (header.wInch == 0)
        return SIZE{0, 0};
    // HIMETRIC has 2540 units to the inch: 720 units at 1440 per inch give 720 * 2540 / 1440 =
    // 1270. The absolute value lets a flipped rectangle still have a positive size.
    const auto ToHimetric = [&](int nUnits) { return LONG(std::llabs(nUnits) * 2540LL / header.wInch); };
    return SIZE{ToHimetric(header.right - header.left), ToHimetric(header.bottom - header.top)};
}

// ---- Windows metafiles, taken over record by record into an enhanced metafile ----------------

namespace winmetafile {

constexpr UINT kMetaHeaderBytes = 18;
constexpr WORD kDefaultUnitsPerInch = 96;

// One record: its size and every parameter word are checked against the bytes before use.
class CWmfRecord {
public:
    // Needs at least the six bytes of size and function, since ParamWords would wrap around below
    // that. The record loops refuse anything under three words. The bytes are not copied and must
    // outlive the record.
    CWmfRecord(const BYTE* pData, std::size_t nBytes) : m_pData(pData), m_nBytes(nBytes) {}
    WORD Function() const { return U16At(4); }
    std::size_t ParamWords() const { return (m_nBytes - 6) / 2; }
    bool HasParams(std::size_t nWords) const { return nWords <= ParamWords(); }
    SHORT S(std::size_t nWord) const { return SHORT(U16At(6 + 2 * nWord)); }
    WORD W(std::size_t nWord) const { return U16At(6 + 2 * nWord); }
    // The low word comes first: words 0x3344 and 0x0011 make 0x00113344.
    DWORD D(std::size_t nWord) const { return DWORD(W(nWord)) | (DWORD(W(nWord + 1)) << 16); }
    const BYTE* ParamBytes(std::size_t nWord) const { return m_pData + 6 + 2 * nWord; }
    // Gives 0 when the word lies past the end, where the plain subtraction would wrap to a huge
    // count.
    std::size_t ParamBytesLeft(std::size_t nWord) const { return HasParams(nWord) ? m_nBytes - 6 - 2 * nWord : 0; }

private:
    WORD U16At(std::size_t n) const
    {
        WORD w = 0;
        // A word past the end reads as 0 instead of touching foreign memory. Callers that must
        // tell a missing parameter from a zero ask HasParams first.
        if (n + 2 <= m_nBytes)
            std::memcpy(&w, m_pData + n, 2);
        return w;
    }
    const BYTE* m_pData;
    std::size_t m_nBytes;
};

// Writes the enhanced metafile.
class CEmfBuilder {
public:
    // Notes where the record starts and leaves its size at zero for End to fill in. There is one
    // start position, so records cannot be nested.
    void Begin(DWORD nType)
    {
        m_nStart = m_arr.size();
        Put(nType);
        Put(DWORD(0));
    }
    void Put(DWORD n) { PutBytes(&n, 4); }
    void Put(LONG n) { PutBytes(&n, 4); }
    void PutBytes(const void* p, std::size_t n)
    {
        const std::size_t at = m_arr.size();
        // Growing the vector can move its storage, so p must not point into m_arr.
        m_arr.resize(at + n);
        if (n)
            std::memcpy(m_arr.data() + at, p, n);
    }
    void End()
    {
        // Records are padded with zeros to a multiple of four: a total of 83 bytes becomes 84. The
        // size includes the padding and goes right after the type.
        m_arr.resize((m_arr.size() + 3) & ~std::size_t(3), 0);
        const DWORD nSize = DWORD(m_arr.size() - m_nStart);
        std::memcpy(m_arr.data() + m_nStart + 4, &nSize, 4);
        ++m_nRecords;
    }
    void Record(DWORD nType, std::initializer_list<LONG> values)
    {
        Begin(nType);
        for (LONG n : values)
            Put(n);
        End();
    }
    std::size_t Size() const { return m_arr.size(); }
    std::vector<BYTE> m_arr;
    // Counts what End has closed. The file header is not among these, so Finish adds one for it.
    DWORD m_nRecords = 0;

private:
    std::size_t m_nStart = 0;
};

// The picture's extent in metafile units and their size.
struct Extent {
    // In the metafile's logical units. Right may be less than left, or bottom less than top, for a
    // flipped picture.
    RECT rc{0, 0, 0, 0};
    WORD nUnitsPerInch = kDefaultUnitsPerInch;
};

class CWmfConverter {
public:
    // Slots mirror the object table of the Windows metafile, and all of them start free.
    CWmfConverter(WORD nObjects, const Extent& extent) : m_arrSlots(nObjects, false), m_extent(extent) {}
    bool Convert(const BYTE* pRecords, std::size_t nBytes);
    std::vector<BYTE> Finish();

private:
    bool ConvertRecord(const CWmfRecord& r);
    bool ConvertPoly(const CWmfRecord& r);
    bool ConvertText(const CWmfRecord& r);
    bool ConvertFont(const CWmfRecord& r);
    bool ConvertDib(const CWmfRecord& r);
    void TextRecord(LONG x, LONG y, UINT nOptions, const RECT& rc, const BYTE* pText, std::size_t nText);
    // The lowest free slot, as the enhanced metafile's index (slot + 1); 0 when none is free.
    DWORD TakeSlot();

    CEmfBuilder m_out;
    std::vector<bool> m_arrSlots;
    Extent m_extent;
};

// Create records of a Windows metafile carry no index: an object takes the lowest free slot, and
// later records refer to it by that number. With slots 0 and 1 taken and 0 then deleted, the next
// object gets slot 0, which is index 1 here. Each create record has to claim its slot, or all
// later references would be off.
DWORD CWmfConverter::TakeSlot()
{
    for (std::size_t i = 0; i < m_arrSlots.size(); ++i)
        if (!m_arrSlots[i]) {
            m_arrSlots[i] = true;
            return DWORD(i + 1);
        }
    return 0;
}

bool CWmfConverter::Convert(const BYTE* pRecords, std::size_t nBytes)
{
    const RECT& rc = m_extent.rc;
    m_out.m_arr.resize(sizeof(ENHMETAHEADER), 0);  // written in Finish
    // Maps the picture's extent to a viewport of one pixel per unit. The window keeps its sign
    // while the viewport is positive, so a picture with top 500 and bottom 0 gets a window height
    // of -500 and comes out the right way up.
    m_out.Record(emr::SetMapMode, {MM_ANISOTROPIC});
    m_out.Record(emr::SetWindowOrgEx, {rc.left, rc.top});
    m_out.Record(emr::SetWindowExtEx, {rc.right - rc.left, rc.bottom - rc.top});
    m_out.Record(emr::SetViewportExtEx, {std::abs(rc.right - rc.left), std::abs(rc.bottom - rc.top)});
    std::size_t nOffset = 0;
    // The subtraction cannot wrap, since a record is accepted only if it fits in the bytes left.
    while (nBytes - nOffset >= 6) {
        DWORD nWords = 0;
        std::memcpy(&nWords, pRecords + nOffset, 4);
        // Three words are the smallest record, and the lower bound also keeps a size of zero from
        // looping forever. Comparing in words avoids doubling a large count.
        if (nWords < 3 || nWords > (nBytes - nOffset) / 2)
            return false;
        const CWmfRecord r(pRecords + nOffset, std::size_t(nWords) * 2);
        // Function 0 ends the metafile. Running out of bytes without one is accepted as well.
        if (r.Function() == 0)
            return true;
        if (!ConvertRecord(r))
            return false;
        nOffset += std::size_t(nWords) * 2;
    }
    return true;
}

// Windows metafiles store parameters in the reverse of the call's order, which is why the word
// indices run downwards. False means a record too short or inconsistent, and it stops the whole
// conversion.
bool CWmfConverter::ConvertRecord(const CWmfRecord& r)
{
    const auto Need = [&](std::size_t n) { return r.HasParams(n); };
    switch (r.Function()) {
    case 0x0102: if (!Need(1)) return false; m_out.Record(emr::SetBkMode, {r.S(0)}); return true;
    case 0x0103: if (!Need(1)) return false; m_out.Record(emr::SetMapMode, {r.S(0)}); return true;
    case 0x0104: if (!Need(1)) return false; m_out.Record(emr::SetRop2, {r.S(0)}); return true;
    case 0x0106: if (!Need(1)) return false; m_out.Record(emr::SetPolyFillMode, {r.S(0)}); return true;
    case 0x0107: if (!Need(1)) return false; m_out.Record(emr::SetStretchBltMode, {r.S(0)}); return true;
    case 0x012E: if (!Need(1)) return false; m_out.Record(emr::SetTextAlign, {LONG(r.W(0))}); return true;
    case 0x0201: if (!Need(2)) return false; m_out.Record(emr::SetBkColor, {LONG(r.D(0))}); return true;
    case 0x0209: if (!Need(2)) return false; m_out.Record(emr::SetTextColor, {LONG(r.D(0))}); return true;
    case 0x020B: if (!Need(2)) return false; m_out.Record(emr::SetWindowOrgEx, {r.S(1), r.S(0)}); return true;
    case 0x020C: if (!Need(2)) return false; m_out.Record(emr::SetWindowExtEx, {r.S(1), r.S(0)}); return true;
    case 0x020D: if (!Need(2)) return false; m_out.Record(emr::SetViewportOrgEx, {r.S(1), r.S(0)}); return true;
    case 0x020E: if (!Need(2)) return false; m_out.Record(emr::SetViewportExtEx, {r.S(1), r.S(0)}); return true;
    case 0x0213: if (!Need(2)) return false; m_out.Record(emr::LineTo, {r.S(1), r.S(0)}); return true;
    case 0x0214: if (!Need(2)) return false; m_out.Record(emr::MoveToEx, {r.S(1), r.S(0)}); return true;
    // Words 0 and 1 hold the colour, word 2 is y and word 3 is x.
    case 0x041F: if (!Need(4)) return false; m_out.Record(emr::SetPixelV, {r.S(3), r.S(2), LONG(r.D(0))}); return true;
    case 0x001E: m_out.Record(emr::SaveDC, {}); return true;
    case 0x0127: if (!Need(1)) return false; m_out.Record(emr::RestoreDC, {r.S(0)}); return true;
    case 0x0415:
    case 0x0416:
        if (!Need(4))
            return false;
        // Stored as bottom, right, top, left, and written out as left, top, right, bottom.
        m_out.Record(r.Function() == 0x0416 ? emr::IntersectClipRect : emr::ExcludeClipRect, {r.S(3), r.S(2), r.S(1), r.S(0)});
        return true;
    case 0x041B:
    case 0x0418:
        if (!Need(4))
            return false;
        m_out.Record(r.Function() == 0x041B ? emr::Rectangle : emr::Ellipse, {r.S(3), r.S(2), r.S(1), r.S(0)});
        return true;
    case 0x061C:
        if (!Need(6))
            return false;
        // The first two words are the height and width of the corner ellipse, so these come last
        // in the new record.
        m_out.Record(emr::RoundRect, {r.S(5), r.S(4), r.S(3), r.S(2), r.S(1), r.S(0)});
        return true;
    case 0x0817: case 0x081A: case 0x0830: {
        if (!Need(8))
            return false;
        const DWORD nType = r.Function() == 0x0817 ? emr::Arc : r.Function() == 0x081A ? emr::Pie : emr::Chord;
        m_out.Record(nType, {r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.S(2), r.S(1), r.S(0)});
        return true;
    }
    case 0x0324: case 0x0325: case 0x0538:
        return ConvertPoly(r);
    case 0x0521: case 0x0A32:
        return ConvertText(r);
    case 0x02FA:  // pen: style, width (x, y), colour
        if (!Need(5))
            return false;
        // When no slot is free the pen is dropped and the conversion goes on.
        if (const DWORD nIndex = TakeSlot())
            m_out.Record(emr::CreatePen, {LONG(nIndex), LONG(r.W(0)), r.S(1), 0, LONG(r.D(3))});
        return true;
    case 0x02FC:  // brush: style, colour, hatch
        if (!Need(4))
            return false;
        if (const DWORD nIndex = TakeSlot())
            m_out.Record(emr::CreateBrushIndirect, {LONG(nIndex), LONG(r.W(0)), LONG(r.D(1)), LONG(r.W(3))});
        return true;
    case 0x02FB:
        return ConvertFont(r);
    case 0x00F7: case 0x01F9: case 0x0142: case 0x06FF:
        // Palettes, pattern brushes and regions are not taken over, but hold their slot.
        // FIXME: pattern brushes of Windows metafiles draw nothing yet.
        TakeSlot();
        return true;
    case 0x012D:
        if (!Need(1))
            return false;
        // Selecting a slot that is free or out of range is ignored. The written index is one
        // higher because 0 stands for the metafile itself.
        if (r.W(0) < m_arrSlots.size() && m_arrSlots[r.W(0)])
            m_out.Record(emr::SelectObject, {LONG(r.W(0)) + 1});
        return true;
    case 0x01F0:
        if (!Need(1))
            return false;
        if (r.W(0) < m_arrSlots.size() && m_arrSlots[r.W(0)]) {
            // Frees the slot for the next create record, which keeps the numbering in step with
            // the source.
            m_arrSlots[r.W(0)] = false;
            m_out.Record(emr::DeleteObject, {LONG(r.W(0)) + 1});
        }
        return true;
    case 0x0F43: case 0x0B41: case 0x0940:
        return ConvertDib(r);
    // Records without a counterpart here are left out and do not fail the picture.
    default:
        return true;
    }
}

bool CWmfConverter::ConvertPoly(const CWmfRecord& r)
{
    if (!r.HasParams(1))
        return false;
    if (r.Function() != 0x0538) {
        const std::size_t nCount = r.W(0);
        // One word for the count and two for each point: three points need 7 words.
        if (!r.HasParams(1 + 2 * nCount))
            return false;
        m_out.Begin(r.Function() == 0x0324 ? emr::Polygon16 : emr::Polyline16);
        // The bounds rectangle is left empty.
        for (int i = 0; i < 4; ++i)
            m_out.Put(LONG(0));
        m_out.Put(DWORD(nCount));
        // Points are pairs of 16-bit x and y in both formats, so they are copied as they stand.
        m_out.PutBytes(r.ParamBytes(1), 4 * nCount);
        m_out.End();
        return true;
    }
    const std::size_t nPolys = r.W(0);
    // The counts themselves must be present before they can be added up. Two polygons of 3 and 4
    // points then need 1 + 2 + 14 = 17 words in all.
    if (!r.HasParams(1 + nPolys))
        return false;
    std::size_t nPoints = 0;
    for (std::size_t i = 0; i < nPolys; ++i)
        nPoints += r.W(1 + i);
    if (!r.HasParams(1 + nPolys + 2 * nPoints))
        return false;
    m_out.Begin(emr::PolyPolygon16);
    for (int i = 0; i < 4; ++i)
        m_out.Put(LONG(0));
    m_out.Put(DWORD(nPolys));
    m_out.Put(DWORD(nPoints));
    // Each count grows from 16 to 32 bits, so unlike the points the counts cannot be copied as a
    // block.
    for (std::size_t i = 0; i < nPolys; ++i)
        m_out.Put(DWORD(r.W(1 + i)));
    m_out.PutBytes(r.ParamBytes(1 + nPolys), 4 * nPoints);
    m_out.End();
    return true;
}

// Text of a Windows metafile is 8-bit in the program's code page.
void CWmfConverter::TextRecord(LONG x, LONG y, UINT nOptions, const RECT& rc, const BYTE* pText, std::size_t nText)
{
    // The extra element keeps the buffer from being empty when there is no text.
    std::vector<WCHAR> arrWide(nText + 1, 0);
    const int nWide = nText ? MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCSTR>(pText), int(nText),
                                                  arrWide.data(), int(arrWide.size()))
                            : 0;
    // A failed conversion becomes a record with no characters.
    const DWORD nChars = DWORD(std::max(nWide, 0));
    m_out.Begin(emr::ExtTextOutW);
    for (int i = 0; i < 4; ++i)
        m_out.Put(LONG(0));
    m_out.Put(DWORD(GM_COMPATIBLE));
    m_out.Put(DWORD(0));
    m_out.Put(DWORD(0));
    m_out.Put(x);
    m_out.Put(y);
    m_out.Put(nChars);
    // The 76 bytes are type and size 8, bounds 16, graphics mode 4, scales 8, reference point 8,
    // count, offset and options 12, rectangle 16 and the last offset 4.
    m_out.Put(DWORD(76));  // the text follows the fixed part
    m_out.Put(DWORD(nOptions & (ETO_OPAQUE | ETO_CLIPPED)));
    m_out.PutBytes(&rc, sizeof(rc));
    m_out.Put(DWORD(0));
    m_out.PutBytes(arrWide.data(), std::size_t(nChars) * 2);
    m_out.End();
}

bool CWmfConverter::ConvertText(const CWmfRecord& r)
{
    if (r.Function() == 0x0521) {  // count, text (even length), y, x
        if (!r.HasParams(1))
            return false;
        // Text is padded to whole words. Five characters take 3 words, so y is word 4, x is word 5
        // and the record needs 6 words.
        const std::size_t nText = r.W(0), nTextWords = (nText + 1) / 2;
        if (!r.HasParams(1 + nTextWords + 2))
            return false;
        TextRecord(r.S(2 + nTextWords), r.S(1 + nTextWords), 0, RECT{0, 0, 0, 0}, r.ParamBytes(1), nText);
        return true;
    }
    // y, x, count, options, the rectangle when opaque or clipped, then the text
    if (!r.HasParams(4))
        return false;
    const UINT nOptions = r.W(3);
    const bool bRect = (nOptions & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    const std::size_t nTextAt = bRect ? 8 : 4, nText = r.W(2);
    // The text length is in bytes, so it is compared with the bytes left and not with words.
    if (!r.HasParams(nTextAt) || r.ParamBytesLeft(nTextAt) < nText)
        return false;
    // The rectangle is in left, top, right, bottom order, unlike the reversed parameters before
    // it.
    const RECT rc = bRect ? RECT{r.S(4), r.S(5), r.S(6), r.S(7)} : RECT{0, 0, 0, 0};
    TextRecord(r.S(1), r.S(0), nOptions, rc, r.ParamBytes(nTextAt), nText);
    return true;
}

bool CWmfConverter::ConvertFont(const CWmfRecord& r)
{
    constexpr std::size_t kFaceAt = 9;  // words: five sizes, eight bytes of flags, then the face
    if (!r.HasParams(kFaceAt))
        return false;
    LOGFONTW lf{};
    lf.lfHeight = r.S(0);
    lf.lfWidth = r.S(1);
    lf.lfEscapement = r.S(2);
    lf.lfOrientation = r.S(3);
    lf.lfWeight = r.S(4);
    const BYTE* pFlags = r.ParamBytes(5);
    lf.lfItalic = pFlags[0];
    lf.lfUnderline = pFlags[1];
    lf.lfStrikeOut = pFlags[2];
    lf.lfCharSet = pFlags[3];
    lf.lfOutPrecision = pFlags[4];
    lf.lfClipPrecision = pFlags[5];
    lf.lfQuality = pFlags[6];
    lf.lfPitchAndFamily = pFlags[7];
    char szFace[LF_FACESIZE + 1] = {};
    // The record may end before a full face name. The buffer is zeroed and one longer than the
    // copy, so the name is terminated in any case.
    std::memcpy(szFace, r.ParamBytes(kFaceAt), std::min<std::size_t>(LF_FACESIZE, r.ParamBytesLeft(kFaceAt)));
    const int nFace = int(strnlen(szFace, LF_FACESIZE));
    // One element is held back for the terminating zero set below.
    if (nFace)
        MultiByteToWideChar(CP_ACP, 0, szFace, nFace, lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // Claimed only after the record has been checked. Without a free slot the font is dropped, not
    // treated as an error.
    const DWORD nIndex = TakeSlot();
    if (!nIndex)
        return true;
    m_out.Begin(emr::ExtCreateFontIndirectW);
    m_out.Put(nIndex);
    m_out.PutBytes(&lf, sizeof(lf));
    m_out.End();
    return true;
}

// The three bitmap records: StretchDIB, DIBStretchBlt and DIBBitBlt. The player checks the DIB.
bool CWmfConverter::ConvertDib(const CWmfRecord& r)
{
    const WORD nFunction = r.Function();
    const bool bStretchDib = nFunction == 0x0F43, bBitBlt = nFunction == 0x0940;
    // The bitmap follows two words of raster operation, one of usage for StretchDIB only, and
    // eight words of coordinates, or six for DIBBitBlt: 11, 10 or 8.
    const std::size_t nDibAt = bStretchDib ? 11 : bBitBlt ? 8 : 10;
    if (!r.HasParams(nDibAt))
        return false;
    const std::size_t k = bStretchDib ? 3 : 2;  // first word after the raster operation (and usage)
    LONG xDst, yDst, cxDst, cyDst, xSrc, ySrc, cxSrc, cySrc;
    // DIBBitBlt has one width and height, which serve for source and destination alike, so the
    // copy is not scaled.
    if (bBitBlt) {
        ySrc = r.S(k); xSrc = r.S(k + 1); cySrc = cyDst = r.S(k + 2); cxSrc = cxDst = r.S(k + 3);
        yDst = r.S(k + 4); xDst = r.S(k + 5);
    } else {
        cySrc = r.S(k); cxSrc = r.S(k + 1); ySrc = r.S(k + 2); xSrc = r.S(k + 3);
        cyDst = r.S(k + 4); cxDst = r.S(k + 5); yDst = r.S(k + 6); xDst = r.S(k + 7);
    }
    const std::size_t nDibBytes = r.ParamBytesLeft(nDibAt);
    if (nDibBytes < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h{};
    std::memcpy(&h, r.ParamBytes(nDibAt), sizeof(h));
    const UINT nUsage = bStretchDib ? r.W(2) : DIB_RGB_COLORS;
    // With biClrUsed 0 the table is full: 16 entries at 4 bits, 256 at 8, and none above that. The
    // 64-bit type matters because 0x40000000 entries times 4 would wrap to 0 in 32 bits and pass
    // the check below.
    const std::uint64_t nColors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0);
    // Palette indices take 2 bytes and colours 4. The three masks are counted only behind the
    // basic header, as longer ones contain them. A full 8-bit table gives 40 + 256 * 4 = 1064.
    const std::uint64_t nInfoBytes = std::uint64_t(h.biSize) + nColors * (nUsage == DIB_PAL_COLORS ? 2 : 4) +
                                     (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(h) ? 12 : 0);
    if (nInfoBytes > nDibBytes)
        return false;
    // The fixed part is type and size 8, ten coordinates 40, two offsets and two lengths 16, usage
    // and raster operation 8, and destination size 8.
    constexpr DWORD kFixed = 80;
    m_out.Begin(emr::StretchDIBits);
    // The first four values are the bounds, that is the destination rectangle with its far corner.
    for (LONG n : {xDst, yDst, xDst + cxDst, yDst + cyDst, xDst, yDst, xSrc, ySrc, cxSrc, cySrc})
        m_out.Put(n);
    m_out.Put(kFixed);
    m_out.Put(DWORD(nInfoBytes));
    // The pixels come straight after the bitmap information: at 80 + 1064 = 1144 for a full 8-bit
    // table.
    m_out.Put(DWORD(kFixed + nInfoBytes));
    m_out.Put(DWORD(nDibBytes - nInfoBytes));
    m_out.Put(DWORD(nUsage));
    m_out.Put(r.D(0));
    m_out.Put(cxDst);
    m_out.Put(cyDst);
    // Information and pixels are already next to each other in the source, so one copy carries
    // both.
    m_out.PutBytes(r.ParamBytes(nDibAt), nDibBytes);
    m_out.End();
    return true;
}

std::vector<BYTE> CWmfConverter::Finish()
{
    // No palette entries, offset 0, and the record's own size again as its last word: 8 + 3 * 4 =
    // 20. It must be written before the header, whose length and record count include it.
    m_out.Record(EMR_EOF, {0, 0, 20});
    const RECT& rc = m_extent.rc;
    const LONG nWidth = std::abs(rc.right - rc.left), nHeight = std::abs(rc.bottom - rc.top);
    // An inch is 25400 micrometres, so at 96 units per inch a unit is about 264.6.
    const double dMicrometresPerUnit = 25400.0 / m_extent.nUnitsPerInch;
    ENHMETAHEADER h{};
    h.iType = EMR_HEADER;
    h.nSize = sizeof(h);
    h.rclBounds = RECTL{0, 0, nWidth, nHeight};
    // The frame is in hundredths of a millimetre, hence the division by 10.
    h.rclFrame = RECTL{0, 0, LONG(nWidth * dMicrometresPerUnit / 10), LONG(nHeight * dMicrometresPerUnit / 10)};
    h.dSignature = ENHMETA_SIGNATURE;
    h.nVersion = 0x10000;
    h.nBytes = DWORD(m_out.Size());
    h.nRecords = m_out.m_nRecords + 1;
    h.nHandles = WORD(std::min<std::size_t>(m_arrSlots.size() + 1, 0xFFFF));
    // Describes a device exactly as large as the picture, which matches the one pixel per unit
    // viewport set in Convert.
    h.szlDevice = SIZEL{nWidth, nHeight};
    // Tiny pictures would round to zero millimetres and be refused by ParseEnhMetaHeader. One unit
    // at 1440 per inch is about 0.018 mm and is raised to 1.
    const auto AtLeastOne = [](double d) { return std::max<LONG>(1, LONG(std::lround(d))); };
    h.szlMillimeters = SIZEL{AtLeastOne(nWidth * dMicrometresPerUnit / 1000), AtLeastOne(nHeight * dMicrometresPerUnit / 1000)};
    h.szlMicrometers = SIZEL{AtLeastOne(nWidth * dMicrometresPerUnit), AtLeastOne(nHeight * dMicrometresPerUnit)};
    std::memcpy(m_out.m_arr.data(), &h, sizeof(h));
    // Hands over the buffer, so the converter cannot be used again.
    return std::move(m_out.m_arr);
}

// The first window origin and extent the records set, for a metafile without placeable header.
bool FindWindowExtent(const BYTE* pRecords, std::size_t nBytes, Extent* pExtent)
{
    POINT ptOrg{0, 0};
    std::size_t nOffset = 0;
    while (nBytes - nOffset >= 6) {
        DWORD nWords = 0;
        std::memcpy(&nWords, pRecords + nOffset, 4);
        if (nWords < 3 || nWords > (nBytes - nOffset) / 2)
            return false;
        const CWmfRecord r(pRecords + nOffset, std::size_t(nWords) * 2);
        // The origin can be set before the extent, so the latest one is remembered. Origin (10,
        // 20) with extent 200 by 100 gives the rectangle 10, 20, 210, 120. Extents with a zero
        // side are passed over.
        if (r.Function() == 0x020B && r.HasParams(2))
            ptOrg = POINT{r.S(1), r.S(0)};
        if (r.Function() == 0x020C && r.HasParams(2) && r.S(0) != 0 && r.S(1) != 0) {
            pExtent->rc = RECT{ptOrg.x, ptOrg.y, ptOrg.x + r.S(1), ptOrg.y + r.S(0)};
            return true;
        }
        nOffset += std::size_t(nWords) * 2;
    }
    return false;
}

}  // namespace winmetafile

// The device context and the last parameter are not used. Returns null for a bad header, a cut
// file, a missing extent or a malformed record.
HENHMETAFILE SetWinMetaFileBits(UINT nSize, const BYTE* pData, HDC, const void*)
{
    if (!pData)
        return nullptr;
    winmetafile::Extent extent;
    PLACEABLEMETAHEADER placeable{};
    const bool bPlaceable = ReadPlaceableMetaHeader(pData, nSize, &placeable);
    if (bPlaceable) {
        extent.rc = RECT{placeable.left, placeable.top, placeable.right, placeable.bottom};
        extent.nUnitsPerInch = placeable.wInch;
        // From here on pData and nSize describe the plain metafile, as if there had been no
        // placeable header.
        pData += sizeof(placeable);
        nSize -= UINT(sizeof(placeable));
    }
    // The header: type 1 or 2, nine words long, version 0x100 or 0x300.
    if (nSize < winmetafile::kMetaHeaderBytes)
        return nullptr;
    WORD nType = 0, nHeaderWords = 0, nObjects = 0;
    std::memcpy(&nType, pData, 2);
    std::memcpy(&nHeaderWords, pData + 2, 2);
    std::memcpy(&nObjects, pData + 10, 2);
    if ((nType != 1 && nType != 2) || nHeaderWords != 9)
        return nullptr;
    // The metafile's length in words; a file shorter than that was cut.
    DWORD nTotalWords = 0;
    std::memcpy(&nTotalWords, pData + 6, 4);
    // A stated length of zero means that all bytes given are taken. Doubling in 64 bits keeps a
    // huge word count from wrapping to a small one that would pass.
    const std::uint64_t nTotalBytes = nTotalWords ? std::uint64_t(nTotalWords) * 2 : nSize;
    if (nTotalBytes > nSize || nTotalBytes < winmetafile::kMetaHeaderBytes)
        return nullptr;
    const BYTE* pRecords = pData + winmetafile::kMetaHeaderBytes;
    const std::size_t nRecordBytes = std::size_t(nTotalBytes) - winmetafile::kMetaHeaderBytes;
    // Without a placeable header the size has to come from the records, and the units per inch
    // stay at the default.
    if (!bPlaceable && !winmetafile::FindWindowExtent(pRecords, nRecordBytes, &extent))
        return nullptr;
    winmetafile::CWmfConverter converter(nObjects, extent);
    if (!converter.Convert(pRecords, nRecordBytes))
        return nullptr;
    const std::vector<BYTE> arrEmf = converter.Finish();
    // The result goes through the same header check as a file from outside, so an extent with no
    // width or height ends as null here.
    return enhmetafile::FromBytes(arrEmf.data(), arrEmf.size());
}
