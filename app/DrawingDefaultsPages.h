#pragma once
// The fourteen pages of the drawing-defaults tree and their layout: groups, captions and
// images, bound to the caller's values wherever those live (the document's defaults in the
// program, copies of the engine's in the dialog library). The caller owns the sheet and the
// values; the pages live as long as this object.

#include <memory>

#include "app/DrawingDefaultsColourPage.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonEditDlg.h"

class CAttribSheetDlg;

// The values the pages edit; every pointer must be set and outlive the pages.
struct DrawingDefaultsTargets {
    LineAttr* pAgLine = nullptr;
    LineAttr* pPgLine = nullptr;
    QLArrow* pPgLineStart = nullptr;
    QLArrow* pPgLineEnd = nullptr;
    SFillStyle* pPgFill = nullptr;
    SFillBorder* pPgBorder = nullptr;
    int* pPointRadius = nullptr;   // 1/100 mm
    int* pCentreRadius = nullptr;  // 1/100 mm
    LineAttr* pOutline = nullptr;
    LineAttr* pPolish = nullptr;
    SFillStyle* pBackground = nullptr;
    SFillStyle* pLiquid = nullptr;
    SFillBorder* pLiquidBorder = nullptr;
    SFillStyle* pPlug = nullptr;
    int* pHasLiquid = nullptr;
    int* pDrawPolish = nullptr;
    int* pBondWidth = nullptr;      // 1/100 mm
    int* pBondWideWidth = nullptr;  // 1/100 mm
    int* pHorizontalSpace = nullptr;
    int* pVerticalSpace = nullptr;
    int* pBondLength = nullptr;  // 1/100 mm while edited
    int* pBondAngle = nullptr;   // 1/100 degree
    COLORREF* pBondColour = nullptr;
    LineAttr* pTextLine = nullptr;
    SFillStyle* pTextFill = nullptr;
};

// The template ids the pages are recorded under in the sheet.
struct DrawingDefaultsTemplateIds {
    UINT nLine = 0;
    UINT nFill = 0;
    UINT nEdit = 0;
    UINT nCheck = 0;
    UINT nColour = 0;
};

class CDrawingDefaultsPages {
public:
    explicit CDrawingDefaultsPages(const DrawingDefaultsTargets& targets);
    CDrawingDefaultsPages(const CDrawingDefaultsPages&) = delete;
    CDrawingDefaultsPages& operator=(const CDrawingDefaultsPages&) = delete;

    // Adds the pages in the tree's order, texts from the current resource module.
    void AddTo(CAttribSheetDlg& sheet, const DrawingDefaultsTemplateIds& ids);
    CPropertyPage* GetFirstPage() { return &m_pageAGLine; }

private:
    void BindEditItems(const DrawingDefaultsTargets& t);
    void AttachPages(const DrawingDefaultsTargets& t);

    CLineStylePage m_pageAGLine;
    CLineStylePage m_pagePGLine;
    CFillBrushPage m_pagePGFill;
    CPageCommonEditDlg m_pageRadii;
    CLineStylePage m_pageOutline;
    CLineStylePage m_pagePolish;
    CFillBrushPage m_pageBackground;
    CFillBrushPage m_pageLiquid;
    CFillBrushPage m_pagePlug;
    CPageCommonCheckDlg m_pageOther;
    CPageCommonEditDlg m_pageBonds;
    std::unique_ptr<CCommonColourPage> m_pPageColours;
    CLineStylePage m_pageTextLine;
    CFillBrushPage m_pageTextFill;

    EDIT_ITEM m_arrRadiusItems[2];
    EDIT_ITEM m_arrBondItems[6];
    COLOR_ITEM m_arrColourItems[1];
};
