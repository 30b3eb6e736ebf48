/*
 * Fills, loads and saves the starting attributes of new objects through one table that pairs each
 * profile name with the address and size of a field. Loading writes the built-in values first,
 * lays the kept ones over them and checks the bond values last; saving walks the same table over
 * copies. The bond values sit in one process-wide record, while the drawing values belong to the
 * caller. Values are kept as raw bytes, so a change to a record's layout changes what the profile
 * holds.
 */
#include "app/DrawingDefaults.h"

#include <cstring>
#include <memory>

#include "framework/UnitMapper.h"
#include "platform/base/WinAppProfile.h"

namespace {

constexpr DWORD kBuiltInLineWidth = 20;      // 1/100 mm
constexpr DWORD kBuiltInPolishWidth = 10;    // 1/100 mm
constexpr DWORD kBuiltInBorderThickness = 20;
constexpr int kBuiltInPointRadius = 20;
constexpr DWORD kHatchCross = 2;
constexpr DWORD kLiquidPatternId = 343;
constexpr COLORREF kPlugColour = 0x808080;
constexpr int kBondLineWidth = 25;
constexpr int kBondWideLineWidth = 88;
// In percent: at the built-in line width of 25 this is 25 x 500 / 100 = 125, or 1.25 mm.
constexpr int kBondHLineSpace = 500;
constexpr int kBondVLineSpace = 200;
// 10 mm; BuiltInBondLength turns it into document units before it reaches a record.
constexpr int kBondLineLengthHundredthMm = 1000;
constexpr int kBondOAngle = 1500;

// One value of the profile section: its name and the bytes it is kept in.
struct DefaultValue {
    const WCHAR* pszName;
    void* pData;
    UINT nBytes;
};

// Takes the size from the field's type, so name, address and size cannot drift apart. Only the
// address is kept: the record must outlive the table.
template <typename T>
DefaultValue Value(const WCHAR* pszName, T& record)
{
    return {pszName, &record, static_cast<UINT>(sizeof(T))};
}

// The values in the order they are written.
struct DefaultValueTable {
    DefaultValue arrValues[kDrawingDefaultsValueCount];
};

// The names are the keys of values already saved and must stay letter for letter as they are, or
// those values are no longer found. A new entry needs kDrawingDefaultsValueCount raised with it; a
// count above the entries would leave rows with a null name.
DefaultValueTable MakeTable(DrawingDefaults& d, BondDefaults& b)
{
    static_assert(sizeof(int) == 4 && sizeof(COLORREF) == 4, "the profile keeps 4-byte numbers");
    return {{
        Value(u"AGLineStyle", d.agLineStyle),
        Value(u"PGLineStyle", d.pgLineStyle),
        Value(u"PGLineStyleS", d.pgLineStart),
        Value(u"PGLineStyleE", d.pgLineEnd),
        Value(u"TextRectLineStyle", d.textRectLineStyle),
        Value(u"PGFillStyle", d.pgFillStyle),
        Value(u"TextRectFillStyle", d.textRectFillStyle),
        Value(u"PGFillBorderStyle", d.pgFillBorderStyle),
        Value(u"PointRadius", d.nPointRadius),
        Value(u"CircleCenterRadius", d.nCircleCenterRadius),
        Value(u"CpGpOutLineStyle", d.cpgpOutLineStyle),
        Value(u"CpGpPoishLineStyle", d.cpgpPolishLineStyle),
        Value(u"CpGpBkGroundStyle", d.cpgpBkGroundStyle),
        Value(u"CpGpFillStyle", d.cpgpFillStyle),
        Value(u"CpGpBoderFillStyle", d.cpgpBorderFillStyle),
        Value(u"CpGpPlug", d.cpgpPlug),
        Value(u"HaveCpGpFill", d.bHaveCpGpFill),
        Value(u"DrawPolish", d.bDrawPolish),
        Value(u"BondLineColor", b.crBondLineColor),
        Value(u"BondLineWidth", b.nBondLineWidth),
        Value(u"BondWideLineWidth", b.nBondWideLineWidth),
        Value(u"BondHLineSpace", b.nBondHLineSpace),
        Value(u"BondVLineSpace", b.nBondVLineSpace),
        Value(u"BondLineLen", b.nBondLineLen),
        Value(u"BondOAngle", b.nBondOAngle),
    }};
}

LineAttr LineOfWidth(DWORD nWidth)
{
    LineAttr line;
    line.byDashType = kDashSolid;
    line.nWidth = nWidth;
    line.crColor = 0;
    return line;
}

QLArrow NoArrowHead()
{
    QLArrow arrow;
    arrow.byKind = kArrowNone;
    return arrow;
}

SFillStyle FillOf(DWORD nType, COLORREF crColour, DWORD nValue)
{
    SFillStyle fill;
    fill.nType = nType;
    fill.crColor = crColour;
    fill.nValue = nValue;
    return fill;
}

SFillBorder PlainBorder()
{
    SFillBorder border;
    border.nType = kFillNone;
    border.crColor = 0;
    border.nValue = 0;
    border.nThicknessX = kBuiltInBorderThickness;
    border.nThicknessY = kBuiltInBorderThickness;
    return border;
}

int BuiltInBondLength()
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitHundredthMm);
    return mapper.UnitToLogical(kBondLineLengthHundredthMm);
}

// A stored bond value out of its range (a zero angle step would never end a turn, a length or
// width of 0 or less draws nothing) gives way to the built-in value.
void ValidateBondDefaults(BondDefaults& b)
{
    // A full turn in 1/100 degree. Angles from 1 to 35999 pass; 0 or 36000 becomes the built-in
    // 1500, which is 15 degrees.
    constexpr int kFullTurn = 36000;
    if (b.nBondOAngle <= 0 || b.nBondOAngle >= kFullTurn)
        b.nBondOAngle = kBondOAngle;
    if (b.nBondLineLen <= 0)
        b.nBondLineLen = BuiltInBondLength();
    if (b.nBondLineWidth <= 0)
        b.nBondLineWidth = kBondLineWidth;
    if (b.nBondWideLineWidth <= 0)
        b.nBondWideLineWidth = kBondWideLineWidth;
}

} // namespace

// The bond values start as the built-in ones, so that a structure drawn before the profile is
// read has sound values.
BondDefaults& GetBondDefaults()
{
    // Made once, at the first call. SetBuiltInDrawingDefaults fills both records, so the drawing
    // half goes into a throwaway. Callers get the shared record itself, and what they write there
    // holds for every later reader.
    static BondDefaults s_bonds = [] {
        DrawingDefaults unused;
        BondDefaults bonds;
        SetBuiltInDrawingDefaults(unused, bonds);
        return bonds;
    }();
    return s_bonds;
}

// Sets all 25 values of the table, so the records may hold anything beforehand. A field added to
// the table needs its built-in value here too, because loading relies on this when the profile has
// no such entry.
void SetBuiltInDrawingDefaults(DrawingDefaults& d, BondDefaults& b)
{
    d.agLineStyle = LineOfWidth(kBuiltInLineWidth);
    d.pgLineStyle = LineOfWidth(kBuiltInLineWidth);
    d.pgLineStart = NoArrowHead();
    d.pgLineEnd = NoArrowHead();
    d.textRectLineStyle = LineOfWidth(kBuiltInLineWidth);
    d.pgFillStyle = FillOf(kFillHatched, 0, kHatchCross);
    d.textRectFillStyle = FillOf(kFillNone, 0xFFFFFF, 0);
    d.pgFillBorderStyle = PlainBorder();
    d.nPointRadius = kBuiltInPointRadius;
    d.nCircleCenterRadius = kBuiltInPointRadius;
    d.cpgpOutLineStyle = LineOfWidth(kBuiltInLineWidth);
    d.cpgpPolishLineStyle = LineOfWidth(kBuiltInPolishWidth);
    d.cpgpBkGroundStyle = FillOf(kFillNone, 0xFFFFFF, 0);
    d.cpgpFillStyle = FillOf(kFillHatched, 0, kLiquidPatternId);
    // FillOf leaves this flag alone, so it is set separately: nValue is a pattern id here, not a
    // hatch number as in pgFillStyle.
    d.cpgpFillStyle.bPattern = 1;
    d.cpgpBorderFillStyle = PlainBorder();
    d.cpgpPlug = FillOf(kFillSolid, kPlugColour, 0);
    d.cpgpPlug.bTransparent = 0;
    d.bHaveCpGpFill = 1;
    d.bDrawPolish = 1;

    b.crBondLineColor = 0;
    b.nBondLineWidth = kBondLineWidth;
    b.nBondWideLineWidth = kBondWideLineWidth;
    b.nBondHLineSpace = kBondHLineSpace;
    b.nBondVLineSpace = kBondVLineSpace;
    b.nBondLineLen = BuiltInBondLength();
    b.nBondOAngle = kBondOAngle;
}

// With a null profile the built-in values are the result. Otherwise each entry stands alone: a
// missing one is skipped, and the rest still load.
void LoadDrawingDefaults(DrawingDefaults& d, BondDefaults& b, CWinAppProfile* pProfile)
{
    SetBuiltInDrawingDefaults(d, b);
    if (pProfile == nullptr)
        return;
    DefaultValueTable table = MakeTable(d, b);
    for (DefaultValue& value : table.arrValues) {
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        if (!pProfile->GetProfileBinary(kDrawingDefaultsSection, value.pszName, &pData, &nBytes))
            continue;
        // The profile hands over a buffer that the caller must free. Taking ownership before the
        // size test frees it on both paths.
        std::unique_ptr<BYTE[]> pOwned(pData);
        // A value of another size is someone else's record: the built-in value stays.
        if (nBytes == value.nBytes)
            std::memcpy(value.pData, pOwned.get(), nBytes);
    }
    // Runs after the loop because a kept value can have the right size and still be out of range.
    ValidateBondDefaults(b);
}

BOOL SaveDrawingDefaults(const DrawingDefaults& d, const BondDefaults& b, CWinAppProfile* pProfile)
{
    if (pProfile == nullptr)
        return FALSE;
    // The table holds writable pointers, which const records cannot give, so it is built over
    // copies.
    DrawingDefaults copy = d;
    BondDefaults bondCopy = b;
    DefaultValueTable table = MakeTable(copy, bondCopy);
    BOOL bAll = TRUE;
    // A failed write does not stop the loop: if the third fails, the other 22 after it are still
    // tried, and the result is FALSE.
    for (DefaultValue& value : table.arrValues) {
        if (!pProfile->WriteProfileBinary(kDrawingDefaultsSection, value.pszName, static_cast<LPBYTE>(value.pData),
                                          value.nBytes))
            bAll = FALSE;
    }
    return bAll;
}
