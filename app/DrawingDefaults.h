#pragma once
// The attributes new objects of a document start with: lines, arrow heads and fills of
// geometry, text frames and apparatus, radii of points, and (for the whole process) the
// chemical bond values. Built-in values, replaced by the values kept in the profile section
// "DefaultAttrib"; a kept value counts only when its size is the record's own.

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/base/WinTypes.h"

class CWinAppProfile;

inline constexpr const WCHAR* kDrawingDefaultsSection = u"DefaultAttrib";
constexpr int kDrawingDefaultsValueCount = 25;

// The document's part. Every field is a plain record kept raw in the profile.
struct DrawingDefaults {
    LineAttr agLineStyle;            // "AGLineStyle": analytic curves
    LineAttr pgLineStyle;            // "PGLineStyle": plane-geometry lines
    QLArrow pgLineStart;             // "PGLineStyleS"
    QLArrow pgLineEnd;               // "PGLineStyleE"
    LineAttr textRectLineStyle;      // "TextRectLineStyle"
    SFillStyle pgFillStyle;          // "PGFillStyle"
    SFillStyle textRectFillStyle;    // "TextRectFillStyle"
    SFillBorder pgFillBorderStyle;   // "PGFillBorderStyle"
    int nPointRadius = 0;            // "PointRadius", 1/100 mm
    int nCircleCenterRadius = 0;     // "CircleCenterRadius", 1/100 mm
    LineAttr cpgpOutLineStyle;       // "CpGpOutLineStyle"
    LineAttr cpgpPolishLineStyle;    // "CpGpPoishLineStyle"
    SFillStyle cpgpBkGroundStyle;    // "CpGpBkGroundStyle"
    SFillStyle cpgpFillStyle;        // "CpGpFillStyle"
    SFillBorder cpgpBorderFillStyle; // "CpGpBoderFillStyle"
    SFillStyle cpgpPlug;             // "CpGpPlug"
    int bHaveCpGpFill = 0;           // "HaveCpGpFill"
    int bDrawPolish = 0;             // "DrawPolish"
};

// The process-wide chemical bond values.
struct BondDefaults {
    COLORREF crBondLineColor = 0;  // "BondLineColor"
    int nBondLineWidth = 0;        // "BondLineWidth", 1/100 mm
    int nBondWideLineWidth = 0;    // "BondWideLineWidth", 1/100 mm
    int nBondHLineSpace = 0;       // "BondHLineSpace", percent of the line width
    int nBondVLineSpace = 0;       // "BondVLineSpace", percent of the line width
    int nBondLineLen = 0;          // "BondLineLen", document units
    int nBondOAngle = 0;           // "BondOAngle", 1/100 degree
};

BondDefaults& GetBondDefaults();

// The built-in column, the bond values included.
void SetBuiltInDrawingDefaults(DrawingDefaults& defaults, BondDefaults& bonds);
// Built-in values, then every kept value of the right size.
void LoadDrawingDefaults(DrawingDefaults& defaults, BondDefaults& bonds, CWinAppProfile* pProfile);
// All 25 values in table order; FALSE when one of them could not be written.
BOOL SaveDrawingDefaults(const DrawingDefaults& defaults, const BondDefaults& bonds, CWinAppProfile* pProfile);
