#pragma once
// The bond of a chemical structure (type id 27025): a line between two atoms in one of 18
// styles. Double-line styles put their second line inside a ring by looking at the
// neighbouring bonds; bond ends stop at the edge of an atom's label; the bond keeps three
// outlines, for hit testing and bounds and for the gaps of crossing bonds.

#include "chemistry/structures/CDBase.h"
#include "mathkit/DPoint.h"

// Bond styles (bits 0-6 of the style byte); bit 7 reverses the bond.
enum BondStyle : int {
    kBondSingle = 0,
    kBondDouble = 1,
    kBondTriple = 2,
    kBondQuadruple = 3,
    kBondBold = 4,
    kBondBoldDouble = 5,
    kBondArrow = 6,
    kBondWedge = 7,
    kBondHollowWedge = 8,
    kBondDashed = 9,
    kBondDoubleDashed = 10,
    kBondSolidDashed = 11,
    kBondHashed = 12,
    kBondHashedWedge = 13,
    kBondWavy = 14,
    kBondCrossedDouble = 15,
    kBondBracketOpen = 16,
    kBondBracketClose = 17,
};
constexpr int kBondStyleCount = 18;
constexpr BYTE kBondReversedBit = 0x80;
constexpr BYTE kBondStyleMask = 0x7F;
// The bond record after the element record.
constexpr UINT kBondRecordSize = 32;

// A line of a bond in document units.
struct BondLine {
    DPOINT a = {0, 0};
    DPOINT b = {0, 0};
};

// The two lines of a double-line style.
struct BondLinePair {
    BondLine axis;     // the first line (the axis in the ring case)
    BondLine offset;   // the second line
    BOOL bRing = FALSE;  // the offset line ends on the bisectors
};

class CCDBondIF : public CCDBase {
    DECLARE_DYNCREATE(CCDBondIF)
    DECLARE_OBJECT_TYPEID(27025)

public:
    CCDBondIF();

    int GetClassTypeId() const override { return kTypeId; }
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    int BeginElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    void ResolveLinks() override;
    void ComputeBounds(RECT* pRect) override;
    void InitDefaults() override;
    BOOL IsBond() const override { return TRUE; }
    int HitTest(POINT pt, UINT nFlags, int nExtra) override;
    void DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawSelection(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTracking(CDC* pDC) override;

    void SetFirstAtom(CCDPointIF* pAtom);
    void SetSecondAtom(CCDPointIF* pAtom);
    CCDPointIF* GetFirstAtom() const { return m_pFirst; }
    CCDPointIF* GetSecondAtom() const { return m_pSecond; }
    LONG GetFirstAtomId() const { return m_nFirstId; }
    LONG GetSecondAtomId() const { return m_nSecondId; }
    // The end that names the old atom names the new one (its id too).
    void ReplaceAtom(CCDPointIF* pOld, CCDPointIF* pNew);
    BOOL SharesAtomWith(const CCDBondIF* pOther) const;
    void SetReversed(BOOL bOn);
    BOOL IsReversed() const { return (m_byStyle & kBondReversedBit) != 0 ? TRUE : FALSE; }
    int GetStyle() const { return m_byStyle & kBondStyleMask; }
    void SetStyle(int nStyle) { m_byStyle = static_cast<BYTE>((m_byStyle & kBondReversedBit) | (nStyle & kBondStyleMask)); }
    BYTE GetStyleByte() const { return m_byStyle; }
    BOOL HasRoundedEnds() const { return m_byRounded != 0 ? TRUE : FALSE; }
    void SetRoundedEnds(BOOL bOn) { m_byRounded = bOn ? 1 : 0; }
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF cr) { m_crColor = cr; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }
    int GetWideWidth() const { return m_nWideWidth; }
    void SetWideWidth(int n) { m_nWideWidth = n; }
    int GetFirstSpacing() const { return m_nFirstSpacing; }
    int GetSecondSpacing() const { return m_nSecondSpacing; }
    void SetSpacings(int nFirst, int nSecond)
    {
        m_nFirstSpacing = nFirst;
        m_nSecondSpacing = nSecond;
    }
    int GetBracketHeight() const { return static_cast<int>(m_dwPacked & 0x1FF); }
    int GetBracketArm() const { return static_cast<int>((m_dwPacked >> 9) & 0x7F); }
    // The bracket's height (0-511 mm) and arm length (0-127 mm); the packed word's other bits stay.
    void SetBracket(int nHeight, int nArm)
    {
        m_dwPacked = (m_dwPacked & ~static_cast<DWORD>(0xFFFF)) | (static_cast<DWORD>(nHeight) & 0x1FF) |
                     ((static_cast<DWORD>(nArm) & 0x7F) << 9);
    }

    // The outlines without margin, widened by 0.8 mm and by 0.5 mm.
    const POINT* GetOutline() const { return m_outline; }
    const POINT* GetGapOutline() const { return m_gapOutline; }
    const POINT* GetCrossingOutline() const { return m_crossOutline; }
    // The four outline points around the drawn axis, widened by the margin (document units).
    void ComputeOutline(int nMargin, POINT pOut[4]) const;
    // Start and end as drawn: reversed for the turned styles, clipped at labels on request.
    BOOL GetDrawnEnds(DPOINT* pStart, DPOINT* pEnd, BOOL bClip) const;
    // The two lines of a double-line style at the distance x (document units); the result
    // says whether the lines are the ring form (TRUE) or symmetric about the axis.
    BOOL ComputeLinePair(double x, BOOL bClip, BondLinePair* pPair) const;
    // The wedge's four corners (document units): narrow end at the start, wide end at the end.
    // bJoin meets a neighbouring wedge's sides at a shared wide end.
    void ComputeWedge(DPOINT pOut[4], BOOL bClip, BOOL bJoin = TRUE) const;
    // The bracket's four points (document units).
    void ComputeBracket(POINT pOut[4]) const;
    BOOL IsBracket() const { return GetStyle() == kBondBracketOpen || GetStyle() == kBondBracketClose; }
    BOOL IsDoubleLine() const;
    // Line width, wide width and the spacing distance in document units.
    int LineWidthUnits() const;
    int WideWidthUnits() const;
    double DoubleLineSpacing() const;

private:
    void RefreshOutlines();
    double HalfOutlineWidth() const;
    double EndCapLength() const;
    void DrawStyled(CDC* pDC, CUnitMapper* pMapper, COLORREF crColor, BOOL bTracking);
    void MoveDrawnEnd(int x, int y, UINT nFlags);

    LONG m_nFirstId = -1;
    LONG m_nSecondId = -1;
    COLORREF m_crColor = 0;
    int m_nLineWidth = 0;      // 1/100 mm
    int m_nWideWidth = 0;      // 1/100 mm
    int m_nFirstSpacing = 0;   // percent of the line width
    int m_nSecondSpacing = 0;  // percent of the line width
    BYTE m_byStyle = 0;
    BYTE m_byRounded = 0;
    CCDPointIF* m_pFirst = nullptr;   // not owned
    CCDPointIF* m_pSecond = nullptr;  // not owned
    POINT m_outline[4] = {};
    POINT m_gapOutline[4] = {};
    POINT m_crossOutline[4] = {};
};

// The point at the default bond length from the start, in the direction of the target cut
// down to a whole multiple of the default angle step.
void SnapBondEnd(POINT* pOut, POINT ptStart, POINT ptTarget);
