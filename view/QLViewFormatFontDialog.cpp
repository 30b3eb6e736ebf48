// The font dialog command: the typing fonts go into the dialog's record, and on OK the East
// Asian and Western fonts built from it go to the selection (message 2063) and to the
// document's typing fonts.

#include "view/QLView.h"

#include <cstdlib>
#include <cstring>

#include "app/QLDoc.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "textdialogs/FormatDialogRecords.h"
#include "view/QLViewFormat.h"

namespace qlview_format_font_dialog {

// Carries one font choice through three forms: CFontInfo in document units, the dialog record in
// tenths of a point and hundredths of a millimetre, and the font sheet's FONTSTRUCT.
// OnFontDialogPage fills the record, RunFontDialog takes it through the sheet, and only after OK
// are two fonts rebuilt and passed on. The sheet's change mask travels with them to tell which
// attributes count. The conversions come in opposite pairs, so a change of unit or sign in one
// needs the same change in its partner.
constexpr int kDefaultFontWestern = 0;
constexpr int kDefaultFontAsian = 1;
constexpr int kFullZoom = 1000;
constexpr int kNaturalScale = 10000;
constexpr int kScaleDivisor = 20000;
constexpr LONG kBoldWeightAbove = 699;
constexpr int kHundredthsMmPerInch = 2540;
constexpr int kDocUnitsPerInch = 1024;

FONTDIALOGFONT ToDialogFont(const CFontInfo& font, const CUnitMapper* pMapper)
{
    FONTDIALOGFONT out;
    font.GetLogFont(&out.logFont, pMapper);
    out.nUnderline = font.GetUnderline();
    // The record's height has no sign; FromDialogFont puts the minus back.
    out.nDecipoints = UnitsToDecipoints(std::abs(font.GetHeight()));
    out.bUnderMark = font.HasUnderMark();
    out.byOverMark = font.GetOverMark();
    return out;
}

int DocUnitsToHundredthsMm(int nUnits)
{
    // MulDiv multiplies in 64 bits and rounds to the nearest: 100 units give 248.05, so 248.
    return MulDiv(nUnits, kHundredthsMmPerInch, kDocUnitsPerInch);
}

FONTDIALOGRECORD FillRecord(CQLDoc& doc)
{
    // The LOGFONTs are those of the screen at 100 %.
    CUnitMapper mapper;
    // Zoom is set on a copy, which leaves the shared screen converter as it is.
    if (const CUnitMapper* pScreen = GetUnitConverter(0))
        mapper = *pScreen;
    mapper.SetZoom(kFullZoom);
    const CFontInfo& asian = *doc.GetDefaultFont(kDefaultFontAsian);
    FONTDIALOGRECORD record;
    record.fontAsian = ToDialogFont(asian, &mapper);
    record.fontWestern = ToDialogFont(*doc.GetDefaultFont(kDefaultFontWestern), &mapper);
    record.color = doc.GetFontColor();
    // Spacing and scale are read from the East Asian font alone, yet on OK the record's single
    // values go into both fonts.
    record.nSpacing = DocUnitsToHundredthsMm(asian.GetSpacing());
    // A width of half the height is the natural 10000. Width 300 at height -400 gives -15000, made
    // positive as 15000 or 150 %. Width 0 means natural width, and the test on height avoids a
    // division by zero.
    record.nScale = asian.GetWidth() != 0 && asian.GetHeight() != 0
                        ? std::abs(static_cast<int>(static_cast<long long>(asian.GetWidth()) * kScaleDivisor /
                                                    asian.GetHeight()))
                        : kNaturalScale;
    return record;
}

CFontInfo FromDialogFont(const FONTDIALOGFONT& in, const FONTDIALOGRECORD& record)
{
    const int nHeight = -DecipointsToUnits(in.nDecipoints);
    int nWidth = 0;
    // The natural scale keeps width 0. Otherwise this undoes FillRecord's formula: height -400 at
    // 15000 gives 300.
    if (record.nScale != 0 && record.nScale != kNaturalScale)
        nWidth = std::abs(static_cast<int>(static_cast<long long>(nHeight) * record.nScale / kScaleDivisor));
    DWORD dwStyle = 0;
    // Weight shrinks to one bit: 700 counts as bold, 600 does not.
    if (in.logFont.lfWeight > kBoldWeightAbove)
        dwStyle |= kFontStyleBold;
    if (in.logFont.lfItalic != 0)
        dwStyle |= 1u << kFontStyleItalicShift;
    // The mask stops an oversized underline kind from spilling into other style bits.
    dwStyle |= (static_cast<DWORD>(in.nUnderline) << kFontStyleUnderlineShift) & kFontStyleUnderlineMask;
    if (in.logFont.lfStrikeOut != 0)
        dwStyle |= kFontStyleStrikeOut;
    if (in.bUnderMark)
        dwStyle |= kFontStyleUnderMark;
    WCHAR szFace[kFontFaceLength] = {};
    // The last character is left out of the copy and stays zero, so the name is terminated even
    // when it fills the buffer.
    std::memcpy(szFace, in.logFont.lfFaceName, sizeof(szFace) - sizeof(WCHAR));
    CFontInfo font;
    font.InitFont(szFace, 0, nHeight, nWidth, 0, 0, HundredthsMmToDocUnits(record.nSpacing), dwStyle, in.byOverMark);
    return font;
}

void ToSheetFont(const FONTDIALOGFONT& in, LOGFONTW* pOut, int* pnEmphasis, BYTE* pbyOverMark)
{
    *pOut = in.logFont;
    // The sheet's lfHeight holds tenths of a point, replacing the mapper's height.
    pOut->lfHeight = std::abs(in.nDecipoints);
    // This field carries the underline kind, not just on or off.
    pOut->lfUnderline = static_cast<BYTE>(in.nUnderline);
    *pnEmphasis = in.bUnderMark ? 1 : 0;
    *pbyOverMark = in.byOverMark;
}

void FromSheetFont(const LOGFONTW& in, int nEmphasis, BYTE byOverMark, FONTDIALOGFONT* pOut)
{
    // Afterwards the record's lfHeight is in tenths of a point too, so later code takes the size
    // from nDecipoints.
    pOut->logFont = in;
    pOut->nDecipoints = std::abs(in.lfHeight);
    pOut->nUnderline = in.lfUnderline;
    pOut->bUnderMark = nEmphasis != 0 ? TRUE : FALSE;
    pOut->byOverMark = byOverMark;
}

FONTSTRUCT ToFontStruct(const FONTDIALOGRECORD& record)
{
    // Zeroed first, so the change mask and colour flag start out as "nothing changed".
    FONTSTRUCT sheet{};
    ToSheetFont(record.fontWestern, &sheet.lfWestern, &sheet.nWesternEmphasis, &sheet.byWesternOverMark);
    ToSheetFont(record.fontAsian, &sheet.lfAsian, &sheet.nAsianEmphasis, &sheet.byAsianOverMark);
    sheet.crColor = record.color;
    sheet.nSpacing = record.nSpacing;
    sheet.nScale = record.nScale;
    return sheet;
}

void FromFontStruct(const FONTSTRUCT& sheet, FONTDIALOGRECORD* pRecord)
{
    FromSheetFont(sheet.lfWestern, sheet.nWesternEmphasis, sheet.byWesternOverMark, &pRecord->fontWestern);
    FromSheetFont(sheet.lfAsian, sheet.nAsianEmphasis, sheet.byAsianOverMark, &pRecord->fontAsian);
    pRecord->color = sheet.crColor;
    pRecord->nSpacing = sheet.nSpacing;
    pRecord->nScale = sheet.nScale;
    pRecord->dwChangeMask = sheet.dwChangeMask;
    pRecord->bColorChanged = sheet.bColorChanged != 0 ? TRUE : FALSE;
}

} // namespace qlview_format_font_dialog

BOOL CFormatDialogs::RunFontDialog(CQLView* /*pView*/, FONTDIALOGRECORD* pRecord, int nPage)
{
    using namespace qlview_format_font_dialog;
    if (pRecord == nullptr)
        return FALSE;
    FONTSTRUCT sheet = ToFontStruct(*pRecord);
    // Any answer but 1 leaves the caller's record untouched, because the sheet edits its own
    // structure.
    if (ShowFontSheet(&sheet, nPage) != 1)
        return FALSE;
    FromFontStruct(sheet, pRecord);
    return TRUE;
}

void CQLView::OnFontDialog()
{
    OnFontDialogPage(0);
}

void CQLView::OnFontDialogPage(int nPage)
{
    using namespace qlview_format_font_dialog;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    FONTDIALOGRECORD record = FillRecord(*pDoc);
    if (!GetFormatDialogs()->RunFontDialog(this, &record, nPage))
        return;
    const CFontInfo asian = FromDialogFont(record.fontAsian, record);
    const CFontInfo western = FromDialogFont(record.fontWestern, record);
    // Starts from the current typing font and takes over only the changed attributes, from the
    // East Asian font.
    CFontInfo typing(*pDoc->GetCurrentTextFont());
    typing.ApplyAttributes(asian, record.dwChangeMask);
    TEXTFONTDIALOG pair;
    // The pair points at local fonts, so receivers must be done with it before this function
    // returns.
    pair.pChangeA = &asian;
    pair.pChangeB = &western;
    pair.color = record.color;
    pair.bColor = record.bColorChanged;
    SendToFormatTargets(kMsgFontDialog, reinterpret_cast<WPARAM>(&pair), static_cast<LPARAM>(record.dwChangeMask));
    pDoc->ApplyFontToDefaults(typing, record.dwChangeMask);
    // Colour is not part of the mask and has its own flag.
    if (record.bColorChanged)
        pDoc->SetFontColor(record.color);
    MarkDocumentModified();
}
