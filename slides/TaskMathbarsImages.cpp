// The palette pictures, drawn here. Symbols show their own character in the mathematical face;
// formula templates show their shape (slots as dotted boxes, with brackets, bars, signs and
// scripts); science drawings show a tinted badge with the first character of the drawing's
// name. Text is stamped without smoothing so that the toolbar's grey stays the only
// transparent colour.

#include "slides/TaskMathbarsImages.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "framework/InsertCommands.h"
#include "platform/base/String.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/MFCToolBar.h"
#include "slides/TaskMathbarsData.h"
#include "slides/TaskMathbarsIcons.h"
#include "view/QLView.h"
#include "view/QLViewTextInsert.h"

namespace task_mathbars_images {
namespace {

constexpr int kSize = kPaletteImageSize;

// The resources per kind, one per group in table order. They are the image collections the
// main frame loads for the palettes of its bars.
constexpr UINT kFormulaResources[] = {378, 379, 380, 381, 382, 383, 384, 385, 386};
constexpr UINT kSymbolResources[] = {496, 505, 389, 390, 501, 393, 495, 506, 497, 498, 500, 387};
constexpr UINT kScienceResources[] = {398, 399, 313, 306, 308, 284, 302, 283};

std::span<const UINT> ResourcesOf(int nKind)
{
    switch (nKind) {
    case kMathbarKindFormula: return kFormulaResources;
    case kMathbarKindSymbol: return kSymbolResources;
    case kMathbarKindScience: return kScienceResources;
    default: return {};
    }
}

// The strips and command lists live for the run: the registries keep pointers to them.
struct KindResources {
    std::vector<std::vector<BYTE>> arrBitmaps;
    std::vector<std::vector<UINT>> arrCommands;
    std::vector<BitmapResourceEntry> arrEntries;
    bool bRegistered = false;
};

KindResources& ResourcesFor(int nKind)
{
    static KindResources s_resources[kMathbarKindCount];
    return s_resources[nKind];
}

void RegisterKind(int nKind)
{
    KindResources& res = ResourcesFor(nKind);
    if (res.bRegistered)
        return;
    res.bRegistered = true;
    const std::vector<MATHBARGROUP>& arrGroups = GetMathbarGroups(nKind);
    const std::span<const UINT> arrIds = ResourcesOf(nKind);
    const size_t nGroups = std::min(arrGroups.size(), arrIds.size());
    res.arrBitmaps.reserve(nGroups);
    res.arrCommands.reserve(nGroups);
    for (size_t g = 0; g < nGroups; ++g) {
        res.arrCommands.push_back(GetMathbarGroupCommands(arrGroups[g]));
        const int nCount = static_cast<int>(res.arrCommands.back().size());
        res.arrBitmaps.push_back(EncodeBmp24(kSize * nCount, kSize, DrawPaletteGroupStrip(nKind, static_cast<int>(g))));
        LumoraRegisterToolBarResource(arrIds[g], res.arrCommands.back().data(), res.arrCommands.back().size());
    }
    for (size_t g = 0; g < nGroups; ++g)
        res.arrEntries.push_back({arrIds[g], res.arrBitmaps[g].data(), res.arrBitmaps[g].size()});
    LumoraRegisterBitmaps(res.arrEntries.data(), res.arrEntries.size());
}

// ---- Drawing one picture

void DrawSymbol(CPaletteIconCanvas& c, UINT nCommand)
{
    SYMBOLRECORD record;
    if (!GetMathSymbolRecord(nCommand, &record)) {
        c.DottedBox(4, 4, 11, 11);
        return;
    }
    const WCHAR sz[2] = {static_cast<WCHAR>(record.nChar), 0};
    c.Stamp(sz, record.szFace, 15, kPaletteInk, CRect(0, 0, kSize, kSize));
}

// A drawing's name without the verb that most names start with.
CString DrawingInitial(UINT nCommand, UINT nHeading)
{
    CString strName = GetInsertCommandTooltip(nCommand);
    for (LPCWSTR pszVerb : {u"绘制", u"插入", u"创建", u"画"})
        if (strName.GetLength() > CString(pszVerb).GetLength() && strName.Find(pszVerb) == 0)
            strName = strName.Mid(CString(pszVerb).GetLength());
    CString strHeading;
    strHeading.LoadString(nHeading);
    if (strName.IsEmpty())
        strName = strHeading;
    // The first character that the group's heading does not share tells the drawings apart.
    for (int i = 0; i < strName.GetLength(); ++i)
        if (strHeading.Find(strName[i]) < 0)
            return strName.Mid(i, 1);
    return strName.IsEmpty() ? CString(u"?") : strName.Left(1);
}

void DrawScience(CPaletteIconCanvas& c, UINT nCommand, const MATHBARGROUP& group, int nGroup)
{
    static constexpr COLORREF kTints[] = {RGB(40, 120, 60),  RGB(30, 110, 150), RGB(150, 90, 20), RGB(120, 60, 140),
                                          RGB(170, 40, 40),  RGB(80, 80, 80),   RGB(40, 70, 160), RGB(20, 120, 120)};
    const COLORREF clrTint = kTints[static_cast<size_t>(nGroup) % std::size(kTints)];
    c.Badge(clrTint);
    c.Stamp(DrawingInitial(nCommand, group.nHeading), u"宋体", 12, RGB(255, 255, 255), CRect(1, 1, kSize - 1, kSize - 1));
}

} // namespace
} // namespace task_mathbars_images

UINT GetPaletteImageResource(int nKind, int nGroup)
{
    const std::span<const UINT> arrIds = task_mathbars_images::ResourcesOf(nKind);
    return nGroup >= 0 && static_cast<size_t>(nGroup) < arrIds.size() ? arrIds[static_cast<size_t>(nGroup)] : 0;
}

std::vector<DWORD> DrawPaletteGroupStrip(int nKind, int nGroup)
{
    using namespace task_mathbars_images;
    const std::vector<MATHBARGROUP>& arrGroups = GetMathbarGroups(nKind);
    if (nGroup < 0 || static_cast<size_t>(nGroup) >= arrGroups.size())
        return {};
    const MATHBARGROUP& group = arrGroups[static_cast<size_t>(nGroup)];
    const std::vector<UINT> arrCommands = GetMathbarGroupCommands(group);
    const int cx = kSize * static_cast<int>(arrCommands.size());
    std::vector<DWORD> arrStrip(static_cast<size_t>(cx) * kSize);
    for (size_t i = 0; i < arrCommands.size(); ++i) {
        CPaletteIconCanvas c;
        if (nKind == kMathbarKindSymbol)
            DrawSymbol(c, arrCommands[i]);
        else if (nKind == kMathbarKindFormula)
            DrawFormulaTemplateIcon(c, group.nHeading, static_cast<int>(i));
        else
            DrawScience(c, arrCommands[i], group, nGroup);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                arrStrip[static_cast<size_t>(y) * cx + i * kSize + static_cast<size_t>(x)] = c.At(x, y);
    }
    return arrStrip;
}

BOOL AddPaletteImagesToCollection(int nKind)
{
    using namespace task_mathbars_images;
    if (nKind < 0 || nKind >= kMathbarKindCount)
        return FALSE;
    RegisterKind(nKind);
    BOOL bAll = TRUE;
    for (UINT nResource : ResourcesOf(nKind))
        if (!CMFCToolBar::AddToolBarForImageCollection(nResource))
            bAll = FALSE;
    return bAll;
}
