#pragma once
// Seven small circuit and field symbols in a square box: an electric bell, a plus, a minus and
// a crossed circle, an antenna, a ground and a loudspeaker. The bell, antenna, ground and
// loudspeaker have terminals, child points that wires attach to; the circles have none and do
// not turn. The type page switches a symbol within its group. Type id 13100.

#include "physics/GPBoxSymbolIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

enum EBellVariant : BYTE {
    kBellBell = 0,
    kBellPlus = 1,
    kBellMinus = 2,
    kBellCross = 3,
    kBellAntenna = 4,
    kBellGround = 5,
    kBellSpeaker = 6,
    kBellLastVariant = kBellSpeaker,
};

class CGPEBellIF : public CGPBoxSymbolIF {
    DECLARE_DYNCREATE(CGPEBellIF)
    DECLARE_OBJECT_TYPEID(13100)

public:
    // The terminals of a variant; a symbol keeps the child points of the variant it was made as.
    static int TerminalCount(int nVariant);
    static bool Turns(int nVariant);
    // The page group of a variant: 0 the bell, 1 the circles, 2 antenna and ground; -1 none.
    static int PageGroup(int nVariant);

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void EndScale() override {}
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndMove(PgDragRecord* /*pRecord*/) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;

    void ComputePoints() override;
    static void ComputePoints(const SBoxSymbolBlock& block, int nRotation, POINT box[kBoxPointCount]);
    // The symbol of a block in the units of its box points; plain draws no fills.
    void DrawSymbol(CDC* pDC, const SBoxSymbolBlock& block, const POINT box[kBoxPointCount], BOOL bPlain) const;
    int FindHandleAt(POINT pt) const { return FindBoxPointAt(pt, kBoxPointCount); }

    LineAttr* GetOutline() { return &m_outline; }
    LineAttr* GetInnerLine() { return &m_innerLine; }
    SFillStyle* GetFill() { return &m_fill; }

protected:
    void DrawInView(CDC* pDC, BOOL bPlain) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_fill; }
    void OnOwnDataRead() override;

private:
    // The lines a variant draws (antenna and ground), turned as drawn; their count.
    static int SymbolLines(const SBoxSymbolBlock& b, int nRotation, POINT lines[][2]);
    void DrawBell(CDC* pDC, const SBoxSymbolBlock& b, const POINT* p, BOOL bPlain) const;
    void DrawCircleSign(CDC* pDC, const SBoxSymbolBlock& b, BOOL bPlain) const;
    void DrawSpeaker(CDC* pDC, const SBoxSymbolBlock& b, BOOL bPlain) const;
    BOOL HitTestSymbol(POINT pt) const;

    LineAttr m_outline;
    LineAttr m_innerLine;
    SFillStyle m_fill{kFillSolid, 0, 0, -1};
};
