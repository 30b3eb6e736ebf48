#pragma once
// Bullets and numbering shared per document: the per-level format BULLETFORMAT, the bullet
// record CBulletInfo (one or nine levels) and the document bullet table.

#include "framework/ObjectEx.h"
#include "platform/base/Array.h"

class CArchive;
class CDocTextTables;
struct LOGFONTW;
struct TEXTMETRICW;
struct SIZE;

// Flags of a BULLETFORMAT.
constexpr DWORD kBulletAlignMask = 0x3;          // 0 left, 1 centre, 2 right
constexpr DWORD kBulletKindMask = 0xC;
constexpr int kBulletKindShift = 2;
constexpr DWORD kBulletStyleMask = 0x3F0;        // number style of the ordinal formatter
constexpr int kBulletStyleShift = 4;
constexpr DWORD kBulletFollowerMask = 0xC00;     // 0: the text starts at the next tab stop
constexpr int kBulletFollowerShift = 10;

constexpr int kBulletKindNumber = 0;
constexpr int kBulletKindSymbol = 1;
constexpr int kBulletKindPicture = 2;
constexpr int kBulletKindNone = 3;

constexpr int kBulletLevels = 9;
constexpr int kBulletContentUnits = 300;         // 600 bytes
constexpr int kBulletTextMaxLength = 299;
constexpr int kBulletSymbolFaceMaxLength = 31;
// Stored number and symbol content is read up to this many bytes.
constexpr UINT kBulletContentReadCap = 598;
constexpr UINT kBulletHeadBytes = 20;

// The bullet of one list level (620 bytes).
struct BULLETFORMAT {
    DWORD dwFlags;
    LONG nTextIndent;      // becomes the paragraph's hanging indent
    LONG nFirstIndent;     // becomes the paragraph's first-line indent
    LONG nStartNumber;
    LONG nColorSetting;    // carried only
    // By kind: number: the template, U+0001..U+0009 standing for the numbers of levels 1..9;
    // symbol: the character, its character set, then the face; picture: the file path.
    // Zero after its end.
    WCHAR content[kBulletContentUnits];

    BULLETFORMAT();

    int GetKind() const { return static_cast<int>((dwFlags & kBulletKindMask) >> kBulletKindShift); }
    int GetAlignment() const { return static_cast<int>(dwFlags & kBulletAlignMask); }
    int GetNumberStyle() const { return static_cast<int>((dwFlags & kBulletStyleMask) >> kBulletStyleShift); }
    int GetFollower() const { return static_cast<int>((dwFlags & kBulletFollowerMask) >> kBulletFollowerShift); }
    void SetKind(int nKind);

    BOOL Equals(const BULLETFORMAT& other) const;

    LPCWSTR GetNumberText() const;
    BOOL SetNumberText(LPCWSTR pszText);
    WORD GetSymbolChar() const;
    BOOL SetSymbolChar(WORD wChar);
    WORD GetSymbolCharset() const;
    BOOL SetSymbolCharset(WORD wCharset);
    LPCWSTR GetSymbolFace() const;
    BOOL SetSymbolFace(LPCWSTR pszFace);
    LPCWSTR GetPicturePath() const;
    BOOL SetPicturePath(LPCWSTR pszPath);

    // Picture content goes through the document's embedded-file store (pTables, or the
    // active document's when null).
    BOOL Write(CArchive& ar, CDocTextTables* pTables = nullptr) const;
    BOOL Read(CArchive& ar, CDocTextTables* pTables = nullptr);
};
static_assert(sizeof(BULLETFORMAT) == 620);

class CBulletInfo {
public:
    CBulletInfo() = default;
    CBulletInfo(const CBulletInfo& other) { CopyFrom(other); }
    CBulletInfo& operator=(const CBulletInfo& other) = default;

    BOOL Set(BOOL bMultiLevel, const BULLETFORMAT* pFormats, const int* pFonts);
    void CopyFrom(const CBulletInfo& other);
    BOOL Equals(const CBulletInfo& other) const;
    void Clear();

    BOOL IsMultiLevel() const { return m_bMultiLevel != 0; }
    // Level 0 of a single-level bullet; null above level 8.
    const BULLETFORMAT* GetFormat(int nLevel) const;
    BULLETFORMAT* GetFormat(int nLevel);
    int GetFontIndex(int nLevel) const;
    void SetFontIndex(int nLevel, int nFont);
    int GetLevelCount() const { return IsMultiLevel() ? kBulletLevels : 1; }

    BOOL Write(CArchive& ar, CDocTextTables* pTables = nullptr);
    BOOL Read(CArchive& ar, CDocTextTables* pTables = nullptr);

    BYTE m_bMultiLevel = 0;
    int m_arrFonts[kBulletLevels] = {};
    BULLETFORMAT m_arrFormats[kBulletLevels];
    // Zero in table entries: a bullet-font change when the record is a message parameter.
    DWORD m_arrChange[4] = {};
};

// The document bullet table (table 2030): index = position, entries never removed one by one.
class CBulletInfoArray : public CObjectEx {
    DECLARE_DYNCREATE(CBulletInfoArray)
    DECLARE_OBJECT_TYPEID(5050)

public:
    CBulletInfoArray() = default;
    ~CBulletInfoArray() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_arrBullets.GetSize()); }
    CBulletInfo* GetAt(int nIndex) const;
    int Add(CBulletInfo* pBullet);
    int FindOrAdd(const CBulletInfo& bullet, BOOL bAdd);
    void RemoveAll();

    // The tables that hold this one; picture bullets are stored through them.
    void SetOwnerTables(CDocTextTables* pTables) { m_pOwnerTables = pTables; }

private:
    CArray<CBulletInfo*, CBulletInfo*> m_arrBullets;   // owned: deleted in the destructor
    CDocTextTables* m_pOwnerTables = nullptr;
};

// Measures on a screen DC in MM_TEXT: the font's text metrics and, when a text is given, its
// extent.
BOOL MeasureBulletText(const LOGFONTW* pLogFont, LPCWSTR pszText, TEXTMETRICW* pMetrics, SIZE* pSize);
