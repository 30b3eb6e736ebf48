#include "formula/FormulaBarImages.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "formula/Equation.h"
#include "framework/BarImageSquare.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"

namespace formula_bar_images {

// The template each palette button shows: the bar's command and the template's type.
struct ButtonTemplate {
    UINT nCommand;
    WORD wTypeId;
};
constexpr ButtonTemplate kButtons[] = {
    {32990, 31101},  // brackets: a pair of parentheses
    {32991, 31201},  // fractions and radicals: a stacked fraction
    {32992, 31309},  // scripts: a base with scripts centred over and under it
    {32993, 31403},  // sums: with both limits
    {32994, 31502},  // integrals: with both limits
    {32995, 31601},  // over- and underbars: a bar over its slot
    {32996, 31701},  // labelled arrows: an arrow with its label
    {32998, 31803},  // matrices: two rows of two cells
    {32997, 31901},  // products and sets: a product with its limits
};
// The picture's ink keeps this many pixels from the button's edges.
constexpr int kMargin = 1;

// An empty slot in a picture: a solid box, so that it reads at a button's size where the
// editing window's dotted one would fade.
constexpr COLORREF kSlotFill = RGB(150, 150, 150);
// The width of an empty slot's box in a picture, in percent of its height.
constexpr LONG kSlotAspect = 80;
// A box stands in from its slot's edges by this share of its smaller side, a pixel at least.
constexpr LONG kSlotInsetShare = 8;

struct EquationDeleter {
    void operator()(CEquation* p) const { DestroyDrawableObject(p); }
};
using EquationPtr = std::unique_ptr<CEquation, EquationDeleter>;

EquationPtr NewTemplate(CDocumentSite* pDoc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    EquationPtr pEqu(dynamic_cast<CEquation*>(CreateDrawableObject(pDoc, &create)));
    if (pEqu == nullptr)
        return nullptr;
    // An empty slot is as narrow as a thin letter; in a picture it is a box near as wide as
    // it is high, so that the template's shape shows.
    for (int i = 0; i < pEqu->GetSlotCount(); ++i) {
        CDrawableObj* pSlot = pEqu->GetSlot(i);
        const RECT& rcSlot = pSlot->GetBoundsRect();
        const LONG nHeight = rcSlot.bottom - rcSlot.top;
        pSlot->SetBounds(rcSlot.left, rcSlot.top, rcSlot.left + std::max<LONG>(rcSlot.right - rcSlot.left, nHeight * kSlotAspect / 100), rcSlot.bottom);
    }
    pEqu->MeasureLayout();
    const RECT& rc = pEqu->GetBoundsRect();
    pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    return pEqu;
}

// The template drawn at the zoom that fits its bounds into the square, centred.
bool DrawFitted(CEquation& equ, CBarImageSquare& square)
{
    CBarImageFit fit(square, equ.GetBoundsRect(), kMargin);
    CUnitMapper& mapper = *fit.Mapper();
    CDC* pDC = square.DC();
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // The boxes keep apart from each other and from the rules, which are drawn over them.
    for (int i = 0; i < equ.GetSlotCount(); ++i) {
        RECT rcSlot = equ.GetSlot(i)->GetBoundsRect();
        mapper.LogicalToDeviceRects(&rcSlot, 1);
        const LONG nInset = std::max<LONG>(1, std::min(rcSlot.right - rcSlot.left, rcSlot.bottom - rcSlot.top) / kSlotInsetShare);
        ::InflateRect(&rcSlot, -nInset, -nInset);
        rcSlot.right = std::max(rcSlot.right, rcSlot.left + 1);
        rcSlot.bottom = std::max(rcSlot.bottom, rcSlot.top + 1);
        pDC->FillSolidRect(&rcSlot, kSlotFill);
    }
    equ.DrawDecorations(pDC, &mapper, 0);
    return square.HasInk();
}

} // namespace formula_bar_images

std::vector<BarImage> DrawFormulaBarImages(CDocumentSite* pDoc, int nSize)
{
    using namespace formula_bar_images;
    std::vector<BarImage> arr;
    for (const ButtonTemplate& button : kButtons) {
        EquationPtr pEqu = NewTemplate(pDoc, button.wTypeId);
        CBarImageSquare square(nSize, RGB(255, 255, 255));
        if (pEqu == nullptr || !square.IsValid() || !DrawFitted(*pEqu, square))
            return {};
        arr.push_back({button.nCommand, square.ToInk()});
    }
    return arr;
}
