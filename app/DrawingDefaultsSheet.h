#pragma once
// Command 35230 "设置绘图缺省属性": the property sheet "缺省属性" with fourteen pages bound
// straight to the document's drawing defaults and the process's bond values. OK writes the
// whole table to the profile; Cancel puts back what the pages changed and writes nothing.

#include <memory>

#include "app/DrawingDefaultsPages.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/String.h"

class CQLDoc;
struct BondDefaults;
struct DrawingDefaults;

constexpr int kDrawingDefaultsPageCount = 14;

class CDrawingDefaultsSheet {
public:
    CDrawingDefaultsSheet(CQLDoc& doc, CWnd* pParent);
    CDrawingDefaultsSheet(const CDrawingDefaultsSheet&) = delete;
    CDrawingDefaultsSheet& operator=(const CDrawingDefaultsSheet&) = delete;

    // IDOK after the table was written; anything else leaves the records as they were.
    INT_PTR Run();

    CAttribSheetDlg& GetSheet() { return m_sheet; }

private:
    DrawingDefaultsTargets Targets();
    void RestoreAll();

    CQLDoc& m_doc;
    DrawingDefaults& m_defaults;
    BondDefaults& m_bonds;
    CAttribSheetDlg m_sheet;
    // The bond length as the page shows it, in 1/100 mm.
    int m_nBondLengthHundredthMm = 0;
    // The colour page writes the bond colour's copy as a colour is chosen; OK applies it.
    COLORREF m_crBondColour = 0;
    CDrawingDefaultsPages m_pages;
};

// Runs the sheet for the document; the answer of the sheet.
INT_PTR EditDrawingDefaults(CQLDoc& doc, CWnd* pParent);
