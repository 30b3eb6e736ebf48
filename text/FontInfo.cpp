/*
 * Fills, changes, compares and stores the attributes of a font record, and turns them into a
 * LOGFONTW or a GDI font. The attributes are the input of Realize, which looks them up in the
 * metrics table or measures them, then sets the metrics and the metrics index. ApplyAttributes and
 * Read end with Realize themselves. After the Init methods or a single setter the metrics do not
 * follow the attributes until the caller realizes the record.
 */
#include "text/FontInfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiObject.h"
#include "text/ArchiveBlocks.h"

namespace font_info {

constexpr LONG kWeightBold = 700;
constexpr LONG kWeightNormal = 400;

// The scan stops at nMax, so a face field without a terminator is not read past its end.
size_t FaceLength(const WCHAR* psz, size_t nMax)
{
    size_t n = 0;
    while (n < nMax && psz[n] != 0)
        ++n;
    return n;
}

// Copies at most 31 units and terminates; the rest of the field is zero.
void CopyFace(WCHAR (&szDest)[kFontFaceLength], const WCHAR* pszSource)
{
    // Clearing comes before the null test, so a null source leaves an empty name. pszSource must
    // not point into szDest, which is already zero by the time it is read.
    std::memset(szDest, 0, sizeof(szDest));
    if (pszSource == nullptr)
        return;
    const size_t n = FaceLength(pszSource, kFontFaceLength - 1);
    std::memcpy(szDest, pszSource, n * sizeof(WCHAR));
}

std::u16string_view FaceView(const WCHAR* psz)
{
    return std::u16string_view(psz, FaceLength(psz, kFontFaceLength));
}

} // namespace font_info

CFontInfo::CFontInfo(const CFontInfo& other)
{
    // CopyAttributes does not touch the measured metrics, so the defaults have to zero them first.
    SetDefaults();
    CopyAttributes(other);
}

void CFontInfo::SetDefaults()
{
    m_wValid = 1;
    m_nHeight = 0;
    m_nWidth = 0;
    m_nEscapement = 0;
    m_byFormat = kFontFormatUnicode;
    m_byOverMark = 0;
    m_nSpacing = 0;
    m_nOrientation = 0;
    m_dwStyle = 0;
    std::memset(m_szFaceName, 0, sizeof(m_szFaceName));
    m_nLineHeight = 0;
    m_nAscent = 0;
    m_nDescent = 0;
    m_nInternalLeading = 0;
    m_nReserved = 0;
    m_nOverhang = 0;
    m_nNegLineHeight = 0;
    m_nNegAscent = 0;
    m_nHalfLineUp = 0;
    m_nMetricsIndex = -1;
}

void CFontInfo::InitFont(LPCWSTR pszFace, int /*nIgnored*/, int nHeight, int nWidth, int nEscapement,
                         int nOrientation, int nSpacing, DWORD dwStyle, BYTE byOverMark)
{
    // Starting from the defaults drops the old metrics and index of a reused record. The angles
    // and the spacing are narrowed to SHORT, so they must fit in 16 bits.
    SetDefaults();
    font_info::CopyFace(m_szFaceName, pszFace);
    m_nHeight = nHeight;
    m_nWidth = nWidth;
    m_nEscapement = static_cast<SHORT>(nEscapement);
    m_nOrientation = static_cast<SHORT>(nOrientation);
    m_nSpacing = static_cast<SHORT>(nSpacing);
    m_dwStyle = dwStyle;
    m_byOverMark = byOverMark;
}

// Takes the size, the angles and the face only: the weight, italic, underline and strikeout
// members of lf are not read, and the style stays 0.
void CFontInfo::InitFromLogFont(const LOGFONTW& lf)
{
    SetDefaults();
    m_nHeight = lf.lfHeight;
    m_nWidth = lf.lfWidth;
    m_nEscapement = static_cast<SHORT>(lf.lfEscapement);
    m_nOrientation = static_cast<SHORT>(lf.lfOrientation);
    font_info::CopyFace(m_szFaceName, lf.lfFaceName);
}

void CFontInfo::CopyAttributes(const CFontInfo& other)
{
    m_wValid = 1;
    m_nHeight = other.m_nHeight;
    m_nWidth = other.m_nWidth;
    m_nEscapement = other.m_nEscapement;
    m_byFormat = other.m_byFormat;
    m_byOverMark = other.m_byOverMark;
    m_nOrientation = other.m_nOrientation;
    m_nSpacing = other.m_nSpacing;
    m_dwStyle = other.m_dwStyle;
    m_nMetricsIndex = other.m_nMetricsIndex;
    std::memcpy(m_szFaceName, other.m_szFaceName, sizeof(m_szFaceName));
}

// The counterpart of CopyAttributes. Realize uses it on a table hit, where the attributes already
// compare equal and only the measured values are needed.
void CFontInfo::CopyMetrics(const CFontInfo& other)
{
    m_nLineHeight = other.m_nLineHeight;
    m_nAscent = other.m_nAscent;
    m_nDescent = other.m_nDescent;
    m_nInternalLeading = other.m_nInternalLeading;
    m_nReserved = other.m_nReserved;
    m_nOverhang = other.m_nOverhang;
    m_nNegLineHeight = other.m_nNegLineHeight;
    m_nNegAscent = other.m_nNegAscent;
    m_nHalfLineUp = other.m_nHalfLineUp;
    m_nMetricsIndex = other.m_nMetricsIndex;
}

void CFontInfo::ComputeDerivedMetrics()
{
    m_nNegLineHeight = -m_nLineHeight;
    m_nNegAscent = -m_nAscent;
    // Integer division truncates toward zero: a line height of 16 gives -8, one of 15 gives -7.
    m_nHalfLineUp = m_nLineHeight / -2;
}

BOOL CFontInfo::SetSize(int nHeight, int nWidth)
{
    if (m_nHeight == nHeight && m_nWidth == nWidth)
        return FALSE;
    m_nHeight = nHeight;
    m_nWidth = nWidth;
    return TRUE;
}

namespace font_info {
// Replaces the bits under dwMask and reports whether the style changed. With style 0x9 (bold,
// underline kind 1), setting underline kind 2 clears 0xF8, leaving 0x1, and adds 2 << 3 = 0x10,
// giving 0x11. Value bits that fall outside the mask are cut off, so a too large kind cannot spill
// into a neighbouring field.
BOOL SetStyleField(DWORD& dwStyle, DWORD dwMask, int nShift, DWORD dwValue)
{
    const DWORD dwNew = (dwStyle & ~dwMask) | ((dwValue << nShift) & dwMask);
    if (dwNew == dwStyle)
        return FALSE;
    dwStyle = dwNew;
    return TRUE;
}
} // namespace font_info

BOOL CFontInfo::SetBold(BOOL bBold)
{
    return font_info::SetStyleField(m_dwStyle, kFontStyleBold, 0, bBold ? 1 : 0);
}

BOOL CFontInfo::SetItalic(int nKind)
{
    return font_info::SetStyleField(m_dwStyle, kFontStyleItalicMask, kFontStyleItalicShift, static_cast<DWORD>(nKind));
}

BOOL CFontInfo::SetUnderline(int nKind)
{
    return font_info::SetStyleField(m_dwStyle, kFontStyleUnderlineMask, kFontStyleUnderlineShift,
                                    static_cast<DWORD>(nKind));
}

BOOL CFontInfo::SetStrikeOut(BOOL bStrikeOut)
{
    return font_info::SetStyleField(m_dwStyle, kFontStyleStrikeOut, 8, bStrikeOut ? 1 : 0);
}

BOOL CFontInfo::SetUnderMark(BOOL bUnderMark)
{
    return font_info::SetStyleField(m_dwStyle, kFontStyleUnderMark, 29, bUnderMark ? 1 : 0);
}

BOOL CFontInfo::SetFaceName(LPCWSTR pszFace)
{
    // Null counts as the empty name, here and in CopyFace.
    const std::u16string_view strNew = pszFace != nullptr ? std::u16string_view(pszFace) : std::u16string_view();
    if (font_info::FaceView(m_szFaceName) == strNew)
        return FALSE;
    font_info::CopyFace(m_szFaceName, pszFace);
    return TRUE;
}

int CFontInfo::GetRealizedHeight() const
{
    // A negative LOGFONT height is an em height and a positive one a cell height, which includes
    // the internal leading; that is why the positive limit is twice as large.
    return std::clamp<int>(m_nHeight, -kMaxFontEmPixels, 2 * kMaxFontEmPixels);
}

void CFontInfo::GetLogFont(LOGFONTW* pLogFont, const CUnitMapper* pMapper) const
{
    // Escapement and orientation keep the 0 from this clearing, so the font is created unrotated
    // whatever angles the record holds.
    std::memset(pLogFont, 0, sizeof(LOGFONTW));
    pLogFont->lfHeight = m_nHeight;
    pLogFont->lfWidth = m_nWidth;
    pLogFont->lfWeight = IsBold() ? font_info::kWeightBold : font_info::kWeightNormal;
    pLogFont->lfItalic = static_cast<BYTE>(GetItalic());
    // Only underline kind 1 is passed to GDI; for another kind the created font has no underline
    // of its own.
    pLogFont->lfUnderline = GetUnderline() == 1 ? 1 : 0;
    pLogFont->lfStrikeOut = IsStrikeOut() ? 1 : 0;
    pLogFont->lfCharSet = DEFAULT_CHARSET;
    pLogFont->lfOutPrecision = OUT_TT_PRECIS;
    pLogFont->lfQuality = CLEARTYPE_NATURAL_QUALITY;
    std::memcpy(pLogFont->lfFaceName, m_szFaceName, sizeof(m_szFaceName));
    pLogFont->lfFaceName[LF_FACESIZE - 1] = 0;
    // The size is limited in logical units before it is mapped. Without a mapper the record's own
    // height and width stand unlimited.
    if (pMapper != nullptr) {
        POINT pt = {std::clamp<int>(m_nWidth, -kMaxFontEmPixels, kMaxFontEmPixels), GetRealizedHeight()};
        pMapper->LogicalToDevicePoints(&pt, 1);
        pLogFont->lfWidth = pt.x;
        pLogFont->lfHeight = pt.y;
    }
}

CFont* CFontInfo::CreateFont(const CUnitMapper* pMapper) const
{
    LOGFONTW lf;
    GetLogFont(&lf, pMapper);
    // The wrapper is deleted on the failing path and handed to the caller by release() on success.
    auto pFont = std::make_unique<CFont>();
    if (!pFont->CreateFontIndirect(&lf))
        return nullptr;
    return pFont.release();
}

// Compares attributes, not metrics or index, so an unrealized record can match a measured one in
// the tables. Faces are compared up to the terminator and with case.
BOOL CFontInfo::Equals(const CFontInfo& other) const
{
    return m_nHeight == other.m_nHeight && m_nWidth == other.m_nWidth && m_nEscapement == other.m_nEscapement &&
           m_byOverMark == other.m_byOverMark && m_byFormat == other.m_byFormat &&
           m_nOrientation == other.m_nOrientation && m_nSpacing == other.m_nSpacing &&
           m_dwStyle == other.m_dwStyle && font_info::FaceView(m_szFaceName) == font_info::FaceView(other.m_szFaceName);
}

BOOL CFontInfo::ApplyAttributes(const CFontInfo& source, DWORD dwMask)
{
    if ((dwMask & kFontApplyAll) == 0)
        return FALSE;
    if (dwMask & kFontApplyFace)
        std::memcpy(m_szFaceName, source.m_szFaceName, sizeof(m_szFaceName));
    // Passing the current width back changes the height alone.
    if (dwMask & kFontApplyHeight)
        SetSize(source.m_nHeight, m_nWidth);
    if (dwMask & kFontApplyEscapement)
        m_nEscapement = source.m_nEscapement;
    if (dwMask & kFontApplyOrientation)
        m_nOrientation = source.m_nOrientation;
    if (dwMask & kFontApplySpacing)
        m_nSpacing = source.m_nSpacing;
    if (dwMask & kFontApplyBold)
        SetBold(source.IsBold());
    if (dwMask & kFontApplyItalic)
        SetItalic(source.GetItalic());
    if (dwMask & kFontApplyUnderline)
        SetUnderline(source.GetUnderline());
    if (dwMask & kFontApplyStrikeOut)
        SetStrikeOut(source.IsStrikeOut());
    if (dwMask & kFontApplyUnderMark)
        SetUnderMark(source.HasUnderMark());
    if (dwMask & kFontApplyOverMark)
        m_byOverMark = source.m_byOverMark;
    // Keeps the source's width to height ratio at this record's height: height -20 with a source
    // of width 10 and height -40 gives |-200 / -40| = 5. It must follow the height step, whose
    // result it uses. The product is formed in 64 bits so that it cannot overflow a LONG.
    if (dwMask & kFontApplyScale) {
        // Width 0 lets GDI choose the natural width; testing the height also avoids a division by
        // zero.
        if (source.m_nWidth == 0 || source.m_nHeight == 0)
            m_nWidth = 0;
        else
            m_nWidth = static_cast<LONG>(std::llabs(static_cast<long long>(m_nHeight) * source.m_nWidth / source.m_nHeight));
    }
    Realize();
    return TRUE;
}

BOOL CFontInfo::Write(CArchive& ar)
{
    // Marks the record before the format byte goes out, since Read picks the face layout by it. A
    // record read in the old form is thus written in the current one.
    m_byFormat = kFontFormatUnicode;
    ar << m_wValid << m_nHeight << m_nWidth << m_nEscapement << m_byOverMark << m_byFormat << m_nOrientation
       << m_nSpacing << m_dwStyle;
    ar.Write(m_szFaceName, sizeof(m_szFaceName));
    return TRUE;
}

BOOL CFontInfo::Read(CArchive& ar)
{
    ar >> m_wValid >> m_nHeight >> m_nWidth >> m_nEscapement >> m_byOverMark >> m_byFormat >> m_nOrientation >>
        m_nSpacing >> m_dwStyle;
    // The fields before the face are 22 bytes in both forms; 64 bytes of UTF-16 make 86, 32 bytes
    // of ANSI make 54.
    if (m_byFormat & kFontFormatUnicode) {
        WCHAR szFace[kFontFaceLength] = {};
        ReadArchiveExact(ar, szFace, sizeof(szFace));
        font_info::CopyFace(m_szFaceName, szFace);
    } else {
        // The extra byte stays 0, so strlen ends even when the stored name fills its 32 bytes.
        char szFaceA[kFontFaceLength + 1] = {};
        ReadArchiveExact(ar, szFaceA, kFontFaceLength);
        WCHAR szFace[kFontFaceLength + 1] = {};
        const int nBytes = static_cast<int>(std::strlen(szFaceA));
        int nUnits = 0;
        if (nBytes > 0)
            nUnits = MultiByteToWideChar(CP_ACP, 0, szFaceA, nBytes, szFace, kFontFaceLength);
        if (nUnits < 0)
            nUnits = 0;
        szFace[nUnits] = 0;
        font_info::CopyFace(m_szFaceName, szFace);
    }
    // Set before Realize, so that if measuring fails the record counts as unrealized and GetWidths
    // tries again.
    m_nMetricsIndex = -1;
    Realize();
    return TRUE;
}
