#pragma once
// The format of one paragraph: indents, spacing, alignment, outline level, tab stops and the
// paragraph's bullet reference, with the bullet text and numbers computed for drawing. The
// same class carries a requested format with an attribute mask. Units are document units.

#include <vector>

#include "framework/ObjectEx.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CEasyFile;
class CUnitMapper;
class CBulletInfo;
class CDocTextTables;
class CParaInfo;
struct BULLETFORMAT;

// Attribute mask bits of a requested paragraph format.
constexpr DWORD kParaMaskAttribute = 0x1;
constexpr DWORD kParaMaskAlignment = 0x2;
constexpr DWORD kParaMaskVertical = 0x4;
constexpr DWORD kParaMaskOutline = 0x8;
constexpr DWORD kParaMaskFirstIndent = 0x10;
constexpr DWORD kParaMaskRightIndent = 0x40;
constexpr DWORD kParaMaskHangingIndent = 0x80;
constexpr DWORD kParaMaskLineGap = 0x100;
constexpr DWORD kParaMaskSpaceBefore = 0x200;
constexpr DWORD kParaMaskSpaceAfter = 0x400;
constexpr DWORD kParaMaskTabs = 0x800;
constexpr DWORD kParaMaskBulletFont = 0x1000;
constexpr DWORD kParaMaskBulletIndents = 0x2000;
constexpr DWORD kParaMaskListLevel = 0x4000;
constexpr DWORD kParaMaskBulletIndex = 0x8000;
constexpr DWORD kParaMaskBulletColor = 0x10000;
constexpr DWORD kParaMaskRestart = 0x20000;
constexpr DWORD kParaMaskBulletAny = 0xF000;
constexpr DWORD kParaMaskDefault = 0x1FFFF;

// Line rules.
constexpr int kLineRuleFixedGap = 0;
constexpr int kLineRuleMultiple = 1;
constexpr int kLineRuleAtLeast = 2;
constexpr int kLineRuleExactly = 3;

constexpr BYTE kParaArchiveMarker = 0x80;       // on the alignment byte
constexpr BYTE kOutlineBlockFollows = 0x80;     // on the outline byte
constexpr BYTE kOutlineLevelMask = 0x7F;
constexpr BYTE kOutlineBadBits = 0x70;
constexpr int kOutlineBlockBytes = 32;
constexpr UINT kParaDataExBytes = 36;
constexpr UINT kTabStopBytes = 8;
// Files below this writer version have no outline levels.
constexpr DWORD kFirstOutlineWriterVersion = 0x03010407;
constexpr LONG kCounterUnset = static_cast<LONG>(0x80000000u);
constexpr int kParaCounters = 9;

// List flags of CParaInfoDataEx.
constexpr WORD kListRestart = 0x1;
constexpr WORD kListLevelMask = 0x1E;
constexpr int kListLevelShift = 1;

struct CParaInfoDataEx {
    LONG m_nReserved1 = 0;
    LONG m_nReserved2 = 0;
    LONG m_nLineRule = 0;
    LONG m_nLineMultiple = 10;   // lines x 10
    LONG m_nLineAmount = 0;
    LONG m_nBulletIndex = -1;
    LONG m_nBulletFontIndex = -1;
    WORD m_wListFlags = 0;
    WORD m_wReserved3 = 0;
    COLORREF m_crBullet = 0;
};

struct TABSTOP {
    BYTE byAlignment;   // 0 left, 1 centre, 2 right, 3 decimal point, 4 bar
    BYTE byLeader;      // 0 none, 1 dots, 2 dashes, 3 underline, 4 ellipsis
    WORD wReserved;
    LONG nPosition;
};
static_assert(sizeof(TABSTOP) == 8);

class CParaInfoTabsStop {
public:
    int GetTabCount() const { return static_cast<int>(m_arrTabs.size()); }
    const TABSTOP& GetTabStop(int i) const { return m_arrTabs[static_cast<size_t>(i)]; }
    // Keeps the stops in ascending order; returns the stop's index.
    int AddTabStop(const TABSTOP& tab);
    void RemoveTabStop(int i);
    void RemoveAllTabStops() { m_arrTabs.clear(); }
    int GetTabInterval() const { return m_nTabInterval; }
    void SetTabInterval(int nInterval) { m_nTabInterval = nInterval; }

protected:
    std::vector<TABSTOP> m_arrTabs;
    LONG m_nTabInterval = 0;
};

// What a text gives the numbering and the drawing of its paragraphs' bullets.
class CParaListHost {
public:
    virtual ~CParaListHost() = default;
    // 4003 and 35003 number their paragraphs.
    virtual WORD GetTextTypeId() const = 0;
    virtual int GetParaCount() const = 0;
    virtual CParaInfo* GetParaAt(int nIndex) const = 0;
    virtual int IndexOfPara(const CParaInfo* pPara) const;
    // Highlight state of the bullet drawing.
    virtual BOOL IsEditing() const { return FALSE; }
    virtual BOOL IsCurrentPara(const CParaInfo* /*pPara*/) const { return FALSE; }
    virtual BOOL IsParaSelected(const CParaInfo* /*pPara*/) const { return FALSE; }
    virtual BOOL IsSelectionSuppressed() const { return FALSE; }
};

// The nearest earlier paragraph of the same list, not looking past an earlier paragraph of
// the same bullet with a lower level; null when none.
CParaInfo* FindPrevParaInList(const CParaListHost& host, int nPara);
// For each level below the paragraph's, the nearest earlier paragraph of the same bullet at
// that level, walking back until a level-0 paragraph; slots without one stay null.
void CollectParentLevelParas(const CParaListHost& host, int nPara, CParaInfo* (&arrParents)[kParaCounters]);

int GetDefaultLineRule();
// Reading a page container sets it to 0; records made afterwards take it.
void SetDefaultLineRule(int nRule);

class CParaInfo : public CObjectEx, public CParaInfoDataEx, public CParaInfoTabsStop {
    DECLARE_DYNCREATE(CParaInfo)
    DECLARE_OBJECT_TYPEID(5010)

public:
    CParaInfo();
    CParaInfo(const CParaInfo& other);
    ~CParaInfo() override;

    void CopyFrom(const CParaInfo& other);
    BOOL ApplyAttributes(const CParaInfo& source, DWORD dwMask);

    BOOL GetAlignments(BYTE* pAttribute, BYTE* pAlignment, BYTE* pVertical, BYTE* pOutline, DWORD dwMask) const;
    BOOL SetAlignments(BYTE byAttribute, BYTE byAlignment, BYTE byVertical, BYTE byOutline, DWORD dwMask);
    int GetOutlineLevel() const { return m_byOutline & kOutlineLevelMask; }
    void SetOutlineLevel(int nLevel);
    BOOL SetLineGap(BYTE byKind, int nValue, DWORD dwMask);
    BOOL GetLineSpacing(int nRowHeight, BYTE* pKind, int* pGap) const;
    int GetLineGap(int nRowHeight) const;
    int GetVerticalOffset(int nRowHeight) const;
    int ChooseBaseline(int a, int b, int c) const;

    LONG* GetRightIndentPtr() { return &m_nRightIndent; }
    LONG* GetFirstIndentPtr() { return &m_nFirstIndent; }
    LONG* GetHangingIndentPtr() { return &m_nHangingIndent; }
    LONG* GetSpaceBeforePtr() { return &m_nSpaceBefore; }
    LONG* GetSpaceAfterPtr() { return &m_nSpaceAfter; }
    BYTE* GetAlignmentPtr() { return &m_byAlignment; }
    BYTE* GetVerticalAlignmentPtr() { return &m_byVertical; }
    int GetRightIndent() const { return m_nRightIndent; }
    int GetFirstIndent() const { return m_nFirstIndent; }
    int GetHangingIndent() const { return m_nHangingIndent; }
    int GetSpaceBefore() const { return m_nSpaceBefore; }
    int GetSpaceAfter() const { return m_nSpaceAfter; }
    int GetLineGapValue() const { return m_nLineGap; }
    BYTE GetLineGapKind() const { return m_byLineGapKind; }
    int GetAlignment() const { return m_byAlignment; }
    int GetVerticalAlignment() const { return m_byVertical; }
    BYTE GetByteAttribute() const { return m_byAttribute; }
    BYTE GetOutlineByte() const { return m_byOutline; }
    const BYTE* GetOutlineBlock() const { return m_abyOutlineBlock; }
    DWORD GetMask() const { return m_dwMask; }
    void SetMask(DWORD dwMask) { m_dwMask = dwMask; }

    int GetListLevel() const { return (m_wListFlags & kListLevelMask) >> kListLevelShift; }
    void SetListLevel(int nLevel);
    BOOL IsRestart() const { return (m_wListFlags & kListRestart) != 0; }
    void SetRestart(BOOL bRestart);

    int GetBulletTextEnd() const { return m_nBulletWidth + m_nFirstIndent; }
    int GetFirstLineTextStart() const;
    int NextTabStop(int x, int* pPos) const;
    int PrevTabStop(int x, int* pPos) const;
    BOOL IsSameList(const CParaInfo* pOther) const;

    // The bullet of the active document's table, or null.
    CBulletInfo* GetBulletInfo() const;
    const BULLETFORMAT* GetBulletFormat() const;
    void ComputeNumbers(const CParaListHost* pText);
    BOOL PrepareBullet(const CParaListHost* pText);
    void DrawBullet(CDC* pDC, int x, int y, const CParaListHost* pText, const CUnitMapper* pMapper);

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    // pContext: the CDocTextTables of the document the record comes from.
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    BOOL ReadFromStream(CEasyFile& file);
    BOOL WriteToStream(CEasyFile& file);

    // Run-time state, never stored: set by the layout and the bullet preparation.
    LONG m_arrCounters[kParaCounters] = {};
    int m_nBulletWidth = 0;
    int m_nBulletHeight = 0;
    int m_nBulletAscent = 0;
    CString m_strBulletText;

private:
    void ResetRuntime();
    void ApplyBulletAttributes(const CParaInfo& source, DWORD dwMask);
    void MoveBulletFrom(const CDocTextTables* pSource);
    BYTE ClearOutlineForVersion(BYTE byOutline) const;
    void PackDataEx(BYTE (&block)[kParaDataExBytes]) const;
    void UnpackDataEx(const BYTE (&block)[kParaDataExBytes]);
    void SortTabStops();

    LONG m_nRightIndent = 0;
    LONG m_nFirstIndent = 0;
    LONG m_nHangingIndent = 0;
    BYTE m_byLineGapKind = 4;
    LONG m_nLineGap = 0;
    LONG m_nSpaceBefore = 0;
    LONG m_nSpaceAfter = 0;
    BYTE m_byAttribute = 0;
    BYTE m_byAlignment = 3;
    BYTE m_byVertical = 2;
    // Bits 0-6 the outline level; bit 7: the 32-byte block is present.
    BYTE m_byOutline = 0;
    BYTE m_abyOutlineBlock[kOutlineBlockBytes] = {};
    DWORD m_dwMask = kParaMaskDefault;
};
