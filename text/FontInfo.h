#pragma once
// The font record of every text and the document font table. A CFontInfo is a plain record
// copied by value; its measured metrics and its width cache come from the program-wide font
// metrics table, where each distinct font is measured once.

#include <memory>
#include <string>
#include <vector>

#include "framework/ObjectEx.h"
#include "platform/base/Array.h"
#include "platform/gdi/FontTypes.h"

class CArchive;
class CDC;
class CFont;
class CUnitMapper;

// Style bits of a font record.
constexpr DWORD kFontStyleBold = 0x1;
constexpr DWORD kFontStyleItalicMask = 0x6;      // two-bit italic kind
constexpr int kFontStyleItalicShift = 1;
constexpr DWORD kFontStyleUnderlineMask = 0xF8;  // five-bit underline kind
constexpr int kFontStyleUnderlineShift = 3;
constexpr DWORD kFontStyleStrikeOut = 0x100;
constexpr DWORD kFontStyleUnderMark = 0x20000000;

// The format byte of every record: the archive form with a UTF-16 face name.
constexpr BYTE kFontFormatUnicode = 0x80;
constexpr int kFontFaceLength = 32;          // units, the terminator included
constexpr UINT kFontRecordBytes = 86;        // the current archive form
constexpr UINT kFontRecordBytesOld = 54;     // the old form with a 32-byte ANSI face

// Attribute mask of CFontInfo::ApplyAttributes.
constexpr DWORD kFontApplyFace = 0x1;
constexpr DWORD kFontApplyHeight = 0x2;
constexpr DWORD kFontApplyEscapement = 0x4;
constexpr DWORD kFontApplyOrientation = 0x8;
constexpr DWORD kFontApplyBold = 0x10;
constexpr DWORD kFontApplyItalic = 0x20;
constexpr DWORD kFontApplyUnderline = 0x40;
constexpr DWORD kFontApplyStrikeOut = 0x80;
constexpr DWORD kFontApplyUnderMark = 0x10000;
constexpr DWORD kFontApplyOverMark = 0x20000;
constexpr DWORD kFontApplyScale = 0x40000;
constexpr DWORD kFontApplySpacing = 0x80000;
constexpr DWORD kFontApplyAll = 0xFFFFF;

class CFontInfo {
public:
    class CFontWidths;

    CFontInfo() { SetDefaults(); }
    // Takes the attributes and the metrics index, not the measured metrics (Realize or
    // CopyMetrics gives those); assignment copies the whole record.
    CFontInfo(const CFontInfo& other);
    CFontInfo& operator=(const CFontInfo& other) = default;

    void SetDefaults();
    void InitFont(LPCWSTR pszFace, int nIgnored, int nHeight, int nWidth, int nEscapement, int nOrientation,
                  int nSpacing, DWORD dwStyle, BYTE byOverMark);
    void InitFromLogFont(const LOGFONTW& lf);
    void CopyAttributes(const CFontInfo& other);
    void CopyMetrics(const CFontInfo& other);

    int GetLineHeight() const { return m_nLineHeight; }
    int GetAscent() const { return m_nAscent; }
    int GetDescent() const { return m_nDescent; }
    int GetInternalLeading() const { return m_nInternalLeading; }
    int GetOverhang() const { return m_nOverhang; }
    int GetNegLineHeight() const { return m_nNegLineHeight; }
    int GetNegAscent() const { return m_nNegAscent; }
    int GetHalfLineUp() const { return m_nHalfLineUp; }
    int GetMetricsIndex() const { return m_nMetricsIndex; }
    // Only the font metrics table places a record.
    void SetMetricsIndex(int nIndex) { m_nMetricsIndex = nIndex; }

    int GetHeight() const { return m_nHeight; }
    // The height as the layout measures it: the platform realises no font larger, so the font is
    // drawn no larger either and a damaged record's height cannot draw past its laid-out rows.
    int GetRealizedHeight() const;
    int GetWidth() const { return m_nWidth; }
    int GetEscapement() const { return m_nEscapement; }
    int GetOrientation() const { return m_nOrientation; }
    int GetSpacing() const { return m_nSpacing; }
    DWORD GetStyle() const { return m_dwStyle; }
    BYTE GetFormat() const { return m_byFormat; }
    BYTE GetOverMark() const { return m_byOverMark; }
    LPCWSTR GetFaceName() const { return m_szFaceName; }
    BOOL IsBold() const { return (m_dwStyle & kFontStyleBold) != 0; }
    int GetItalic() const { return static_cast<int>((m_dwStyle & kFontStyleItalicMask) >> kFontStyleItalicShift); }
    int GetUnderline() const { return static_cast<int>((m_dwStyle & kFontStyleUnderlineMask) >> kFontStyleUnderlineShift); }
    BOOL IsStrikeOut() const { return (m_dwStyle & kFontStyleStrikeOut) != 0; }
    BOOL HasUnderMark() const { return (m_dwStyle & kFontStyleUnderMark) != 0; }

    BOOL SetSize(int nHeight, int nWidth);
    BOOL SetBold(BOOL bBold);
    BOOL SetItalic(int nKind);
    BOOL SetUnderline(int nKind);
    BOOL SetStrikeOut(BOOL bStrikeOut);
    BOOL SetUnderMark(BOOL bUnderMark);
    BOOL SetFaceName(LPCWSTR pszFace);
    void SetSpacing(int nSpacing) { m_nSpacing = static_cast<SHORT>(nSpacing); }
    void SetOverMark(BYTE byOverMark) { m_byOverMark = byOverMark; }

    void GetLogFont(LOGFONTW* pLogFont, const CUnitMapper* pMapper) const;
    // The caller owns the font.
    CFont* CreateFont(const CUnitMapper* pMapper) const;
    BOOL Equals(const CFontInfo& other) const;

    // Gives the record its metrics and metrics index; 0 only when no screen DC can be had.
    BOOL Realize();
    BOOL ApplyAttributes(const CFontInfo& source, DWORD dwMask);

    // The width cache of the record's font; realizes first when needed.
    CFontWidths* GetWidths();
    int GetCharWidth(WCHAR ch, WCHAR chNext);
    BOOL GetCharWidths(const WCHAR* pText, int nCount, int* pWidths);
    void GetCharABC(ABC* pABC, WCHAR ch);

    BOOL Write(CArchive& ar);
    BOOL Read(CArchive& ar);

private:
    void ComputeDerivedMetrics();

    WORD m_wValid = 1;
    LONG m_nHeight = 0;
    LONG m_nWidth = 0;
    SHORT m_nEscapement = 0;
    BYTE m_byFormat = kFontFormatUnicode;
    BYTE m_byOverMark = 0;
    SHORT m_nSpacing = 0;
    SHORT m_nOrientation = 0;
    DWORD m_dwStyle = 0;
    WCHAR m_szFaceName[kFontFaceLength] = {};

    int m_nLineHeight = 0;
    int m_nAscent = 0;
    int m_nDescent = 0;
    int m_nInternalLeading = 0;
    int m_nReserved = 0;
    int m_nOverhang = 0;
    int m_nNegLineHeight = 0;
    int m_nNegAscent = 0;
    int m_nHalfLineUp = 0;
    // -1 while the record is not realized.
    int m_nMetricsIndex = -1;
};

// The character advances of one distinct font, fetched range by range on first use. Ranges
// hold the characters the font covers, less the CJK and Hangul blocks, which all measure as
// U+3000.
class CFontInfo::CFontWidths {
public:
    static constexpr DWORD kRangeFetched = 0x80000000u;

    struct RANGE {
        UINT nFirst;
        UINT nEnd;      // one past the last character
        DWORD dwFlags;
    };

    CFontWidths() = default;
    virtual ~CFontWidths();
    CFontWidths(const CFontWidths&) = delete;
    CFontWidths& operator=(const CFontWidths&) = delete;

    // Builds the ranges from the coverage of the DC's font; returns the covered count.
    int BuildRanges(CDC& dc);
    void FillRange(CDC& dc, int nRange);
    void LoadRange(int nRange);
    void LoadKerningPairs(CDC& dc);

    // The flat index of ch in the width arrays (loading its range), or -1.
    int FindCharIndex(UINT ch, int* pnRange);
    int IndexOf(UINT ch) { return FindCharIndex(ch, nullptr); }
    int GetKerning(UINT ch, UINT chNext) const;

    int GetRangeCount() const { return static_cast<int>(m_arrRanges.size()); }
    const RANGE& GetRange(int i) const { return m_arrRanges[static_cast<size_t>(i)]; }
    int GetCoveredCount() const { return m_nCovered; }
    int GetWidthAt(int nIndex) const { return m_pWidths[nIndex]; }
    const ABC& GetABCAt(int nIndex) const { return m_pABC[nIndex]; }
    BOOL HasWidths() const { return m_pWidths != nullptr; }
    int GetDefaultWidth() const { return m_nDefaultWidth; }
    const ABC& GetDefaultABC() const { return m_abcDefault; }
    int GetKerningPairCount() const { return static_cast<int>(m_arrKerning.size()); }

    void SetOwner(const CFontInfo* pOwner) { m_pOwner = pOwner; }
    const CFontInfo* GetOwner() const { return m_pOwner; }

private:
    void SelectOwnerFont(CDC& dc, CFont& font) const;

    std::vector<RANGE> m_arrRanges;
    // Parallel to m_arrRanges: the flat index of each range's first character.
    std::vector<int> m_arrRangeStart;
    // The range the last lookup found, where the next one is looked for first: text asks for
    // runs of characters of one script. -1 before any.
    int m_nLastRange = -1;
    int m_nCovered = 0;
    std::unique_ptr<int[]> m_pWidths;
    std::unique_ptr<ABC[]> m_pABC;
    // Sorted by first, then second character.
    std::vector<KERNINGPAIR> m_arrKerning;
    int m_nDefaultWidth = 0;
    ABC m_abcDefault = {0, 0, 0};
    const CFontInfo* m_pOwner = nullptr;   // the metrics table's record
};

// Cuts [nFirst, nEnd) around the blocks that are never cached; appends the pieces in order.
void SplitGlyphRange(UINT nFirst, UINT nEnd, std::vector<CFontInfo::CFontWidths::RANGE>& arrPieces);

// The document font table (table 2000): index = position, records never removed one by one.
class CFontInfoArray : public CObjectEx {
    DECLARE_DYNCREATE(CFontInfoArray)
    DECLARE_OBJECT_TYPEID(5000)

public:
    CFontInfoArray() = default;
    ~CFontInfoArray() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_arrFonts.GetSize()); }
    // Null outside the table.
    CFontInfo* GetAt(int nIndex) const;
    // Takes ownership; returns the new index.
    int Add(CFontInfo* pFont);
    int Find(const CFontInfo& font) const;
    int FindOrAdd(const CFontInfo& font, BOOL bAdd);
    void RemoveAll(BOOL bFree);

private:
    CArray<CFontInfo*, CFontInfo*> m_arrFonts;   // owned: deleted in the destructor
};

// The program-wide table of measured fonts and their width caches, entry i of both belonging
// to metrics index i. It only grows.
class CFontMetricsTable {
public:
    static CFontMetricsTable& Instance();
    CFontMetricsTable(const CFontMetricsTable&) = delete;
    CFontMetricsTable& operator=(const CFontMetricsTable&) = delete;

    // The entry measured for the record's attributes, never a forgotten one; -1 when none.
    int Find(const CFontInfo& font) const;
    int GetSize() const { return m_fonts.GetSize(); }
    CFontInfo* GetFont(int nIndex) const { return m_fonts.GetAt(nIndex); }
    // Throws the invalid-argument exception outside the table.
    CFontInfo::CFontWidths* GetWidths(int nIndex) const;
    // Appends a measured record and its cache; returns their index.
    int Add(const CFontInfo& font, std::unique_ptr<CFontInfo::CFontWidths> pWidths);
    // The entries of these requested faces were measured with a face that the font list now
    // resolves otherwise: they are no longer found, and the records holding their index
    // measure again when next asked for their widths.
    void ForgetFaces(const std::vector<std::u16string>& arrFaces);
    bool IsForgotten(int nIndex) const;

private:
    CFontMetricsTable() = default;

    CFontInfoArray m_fonts;
    std::vector<std::unique_ptr<CFontInfo::CFontWidths>> m_arrWidths;
    std::vector<bool> m_arrForgotten;  // parallel to m_arrWidths
};
