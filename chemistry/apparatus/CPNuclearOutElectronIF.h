#pragma once
// The diagram of an atom's electron shells: a circle for the nucleus with the element's symbol
// and up to three indices around it, and one arc per shell to its right, each labelled with the
// number of electrons on it. The shells follow the symbol through a table of 112 elements, or
// are typed by the user. A plain element of the geometry family, not an apparatus: no child
// points, no attachment, and it does not turn. Type id 17145.

#include <array>

#include "Pg/board/PgInterface.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/gdi/FontTypes.h"

class CString;

// The element as the diagram's page edits it.
struct NuclearPageData {
    char symbol[8] = {};
    char upperLeft[8] = {};
    char lowerLeft[8] = {};
    char upperRight[8] = {};
    // Never filled.
    char lowerRight[8] = {};
    int shellElectrons[10] = {};
    int shellCount = 0;
    int customFlag = 0;
};

class CCPNuclearOutElectronIF : public CPgInterface {
    DECLARE_DYNCREATE(CCPNuclearOutElectronIF)
    DECLARE_OBJECT_TYPEID(17145)

public:
    static constexpr int kTextCount = 5;
    static constexpr int kTextBytes = 7;
    static constexpr int kMostShells = 7;
    static constexpr int kStoredShells = 10;
    static constexpr int kElementCount = 112;
    static constexpr int kHitStartHandle = 33;
    static constexpr int kHitEndHandle = 34;
    static constexpr int kHitRadiusHandle = 96;
    // Which text is which.
    static constexpr int kSymbol = 0;
    static constexpr int kLowerLeft = 1;
    static constexpr int kUpperLeft = 2;
    static constexpr int kUpperRight = 3;
    static constexpr int kLowerRight = 4;

    CCPNuclearOutElectronIF();
    CCPNuclearOutElectronIF(const CCPNuclearOutElectronIF&) = delete;
    CCPNuclearOutElectronIF& operator=(const CCPNuclearOutElectronIF&) = delete;

    int GetFamilyId() const override { return CPgInterface::kTypeId; }
    // The ANSI text, at most 7 bytes.
    const char* GetText(int nIndex) const { return m_elementTexts[static_cast<size_t>(nIndex)].data(); }
    int GetShellCount() const { return m_nShellCount; }
    int GetShellElectrons(int nShell) const { return m_shellElectrons[static_cast<size_t>(nShell)]; }
    BOOL IsCustomShells() const { return m_nCustomShells != 0; }
    int GetNucleusRadius() const { return m_nNucleusRadius; }
    int GetShellSpan() const { return m_nShellSpan; }
    int GetStartAngle() const { return m_nStartAngle; }
    int GetEndAngle() const { return m_nEndAngle; }
    POINT GetCentre() const { return m_ptCentre; }
    const LOGFONTW& GetCountFont() const { return m_countFont; }
    void SetTextColours(COLORREF crSymbol, COLORREF crIndex, COLORREF crCount);

    // The table row of the symbol from hydrogen on, exactly and case-sensitively; -1 for none
    // (the shells cleared, the count kept) and for an empty symbol (one shell).
    int SetElementBySymbol(const CString& strSymbol);
    void ApplyPageData(const NuclearPageData& data);
    void FillPageData(NuclearPageData* pData) const;
    // The angle from +x to (dx, dy) turning clockwise on the screen, in (0, 360].
    static double ClockwiseAngleDegrees(double dy, double dx);

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    BOOL DependsOn(LONG /*nId*/) const override { return FALSE; }
    BOOL IsAttached() const override { return FALSE; }
    BOOL CanHighlight() const override { return TRUE; }
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override { RecomputeBoundRect(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    void EndRotate(PgDragRecord* /*pRecord*/) override {}
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    virtual void DrawDiagram(CDC* pDC);

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // The diagram as drawn: the centre and the lengths in device pixels.
    struct Pixels {
        POINT ptCentre = {0, 0};
        int R = 0;
        int S = 0;
        int n = 1;
        int d = 0;
    };
    Pixels GetPixels();
    void DrawNucleus(CDC* pDC, const Pixels& px);
    void DrawNucleusTexts(CDC* pDC, const Pixels& px);
    void DrawShells(CDC* pDC, const Pixels& px);
    void DrawShellCounts(CDC* pDC, const Pixels& px);
    // The geometry of a creation drag from the press point to the pointer's x and y.
    void LayOutFromDrag(LONG x, LONG y);
    void SetText(int nIndex, const char* psz);
    void WriteBlock(CEasyFile* pFile) const;
    void ReadBlock(CEasyFile* pFile);
    BOOL JournalsBlock(int nRecordKind, BOOL bRedo) const;

    std::array<std::array<char, 8>, kTextCount> m_elementTexts = {};
    int m_nShellCount = 0;
    std::array<int, kStoredShells> m_shellElectrons = {};
    // Written as 0 for new diagrams and as read for loaded ones.
    std::array<BYTE, 16> m_arrReserved = {};
    int m_nCustomShells = 0;
    int m_nNucleusRadius = 0;
    int m_nShellSpan = 0;
    int m_nStartAngle = 0;
    int m_nEndAngle = 0;
    POINT m_ptCentre = {0, 0};
    LineAttr m_circleStyle;
    LineAttr m_shellStyle;
    SFillStyle m_fillStyle{kFillSolid, 0, 0, -1};
    LOGFONTW m_symbolFont = {};
    COLORREF m_crSymbol = 0;
    LOGFONTW m_indexFont = {};
    COLORREF m_crIndex = 0;
    LOGFONTW m_countFont = {};
    COLORREF m_crCount = 0;
    // Radius, span and centre at the begin of a scale track.
    std::array<LONG, 4> m_savedGeometry = {};
    // The creation drag's press point, the pointer's x and its y.
    std::array<POINT, 4> m_dragCorners = {};
};
