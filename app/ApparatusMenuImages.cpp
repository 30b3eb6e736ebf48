#include "app/ApparatusMenuImages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Pg/GeometryBarImages.h"
#include "Pg/board/Pg2SegmentLineIF.h"
#include "Pg/board/PgBase.h"
#include "framework/InsertCommands.h"
#include "mathkit/GeoMath.h"
#include "physics/GPMagneticFieldIF.h"
#include "platform/base/Rect.h"
#include "platform/gdi/ImageData.h"
#include "slides/TaskMathbarsData.h"
#include "view/QLViewConstructions.h"

namespace apparatus_menu_images {

// The chemistry parts and apparatus, then optics, mechanics and electricity.
constexpr UINT kMenus[] = {40471, 40470, 40472, 40473, 40474};
// The classes drawn along the drag from one end to the other: the ground, the circuit symbols,
// the power source and the lines with arrows between their ends.
constexpr WORD kAlongTheDrag[] = {13005, 13010, 13085, 10216};
// The options follow the Chinese interface's symbols.
constexpr UINT kChineseCodePage = 936;
// A pixel of a picture counts as ink from this alpha on.
constexpr DWORD kInkAlpha = 96;

// A field's marks on a button stand this far apart, in fractions of its width: at the
// document's own spacing a button's few pixels hold more marks than they can part, which only
// tints the picture.
constexpr double kFieldMarksPerWidth = 2.5;

// The field drawn out for a picture, its marks spaced out to read at a button's size.
void SpaceOutFieldMarks(CGPMagneticFieldIF* pField)
{
    MagneticFieldRecord* pRecord = pField->GetRecord();
    constexpr int kProbe = 10000;
    const double dDocPerHundredth = static_cast<double>(HundredthsMmToDocUnits(kProbe)) / kProbe;
    const LONG nWidth = pRecord->rcFrame.right - pRecord->rcFrame.left;
    if (nWidth <= 0)
        return;
    pRecord->nSpacing = static_cast<LONG>(nWidth / kFieldMarksPerWidth / dDocPerHundredth);
    pRecord->nSize = pRecord->byKind == kFieldOutOf ? pRecord->nSpacing / 5 : pRecord->nSpacing * 3 / 4;
}

// The element drawn out for a picture, fitted to a button: a field's marks spaced out, a line's
// arrow heads made as long as its picture's width asks (they follow the width only through the
// line's style); any other element is left as it was drawn out.
void FitForAButton(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (auto* pField = dynamic_cast<CGPMagneticFieldIF*>(pImpl))
        SpaceOutFieldMarks(pField);
    if (auto* pLine = dynamic_cast<CPg2SegmentLineIF*>(pImpl)) {
        const LineAttr style = *pLine->GetLineStyle();
        pLine->SetStyleItem(kPgStyleWholeLine, &style);
    }
}

// Where a variant would look like its neighbours at a button's size, its picture is drawn out
// at a size or in a proportion chosen for the button, shows the part that tells it apart, or
// takes the fields its command sets as it arms the board (the option where it sets one
// itself, -1 keeping the command's variant).
struct VariantFraming {
    UINT nCommand;
    RECT rcDrag;
    RECT rcShown = {0, 0, 1000, 1000};
    LONG nOption = -1;
    LONG nSecond = 0;
    LONG nThird = 0;
};
// The drags are on the picture's board (0..1000 each way); the parts shown are in thousandths
// of what the apparatus draws.
const VariantFraming kFramings[] = {
    // The vessels in their own proportions: a test tube, a beaker, a gas jar, a measuring
    // cylinder, and the trough wide and low.
    {33258, {420, 0, 580, 1000}},
    {33259, {250, 250, 750, 1000}},
    {33252, {300, 0, 700, 1000}},
    {33255, {375, 0, 625, 1000}},
    {33303, {0, 350, 1000, 650}},
    // The U-tubes by the top of the left arm, closed or open.
    {33352, {250, 0, 750, 1000}, {0, 0, 350, 250}},
    {33353, {250, 0, 750, 1000}, {0, 0, 350, 250}},
    // The burettes by their taps: the glass stopcock, the rubber tube and bead.
    {33314, {300, 0, 700, 1000}, {0, 740, 1000, 1000}},
    {33315, {300, 0, 700, 1000}, {0, 740, 1000, 1000}},
    // The transistors by the emitter's arrow, out or in.
    {33264, {450, 450, 550, 550}, {500, 400, 1000, 1000}},
    {33265, {450, 450, 550, 550}, {500, 400, 1000, 1000}},
    // The lines with arrows short and slanting, so that their arrow heads stand out.
    {32881, {300, 650, 700, 350}},
    {32882, {300, 650, 700, 350}},
    {32883, {300, 650, 700, 350}},
    {32884, {300, 650, 700, 350}},
    // The transformers small enough for their coils to show on which side they stand.
    {33301, {450, 450, 550, 550}},
    {33302, {450, 450, 550, 550}},
    // The fields small, so that their few arrows or marks read.
    {33268, {450, 450, 550, 550}},
    {33274, {450, 450, 550, 550}},
    {33269, {450, 450, 550, 550}},
    {33275, {450, 450, 550, 550}},
    {33272, {250, 250, 750, 750}},
    {33273, {250, 250, 750, 750}},
    // The circuit pieces with the variant and terminals their command gives a new piece.
    {33307, {400, 400, 600, 600}, {0, 0, 1000, 1000}, 0, 2, 3},
    {33308, {400, 400, 600, 600}, {0, 0, 1000, 1000}, 1, 1, 3},
};

const VariantFraming* FindFraming(UINT nCommand)
{
    for (const VariantFraming& framing : kFramings)
        if (framing.nCommand == nCommand)
            return &framing;
    return nullptr;
}

bool IsAlongTheDrag(WORD wClass)
{
    return std::find(std::begin(kAlongTheDrag), std::end(kAlongTheDrag), wClass) != std::end(kAlongTheDrag);
}

} // namespace apparatus_menu_images

std::vector<UINT> GetApparatusMenus()
{
    using namespace apparatus_menu_images;
    return std::vector<UINT>(std::begin(kMenus), std::end(kMenus));
}

std::vector<UINT> GetApparatusMenuCommands()
{
    using namespace apparatus_menu_images;
    std::vector<UINT> arr;
    for (const MATHBARGROUP& group : GetMathbarGroups(kMathbarKindScience)) {
        if (std::find(std::begin(kMenus), std::end(kMenus), group.nHeading) == std::end(kMenus))
            continue;
        for (const UINT nCommand : GetMathbarGroupCommands(group)) {
            const InsertCommandEntry* pEntry = FindInsertCommand(nCommand);
            if (pEntry != nullptr && std::find(arr.begin(), arr.end(), nCommand) == arr.end())
                arr.push_back(nCommand);
        }
    }
    return arr;
}

namespace apparatus_menu_images {

// Ink that fills its bounding box in one colour: a field whose marks are finer than the button
// tints it, which shows nothing of the apparatus, so the item keeps its text instead.
bool IsOneTint(const CImageData& picture)
{
    if (picture.IsEmpty())
        return false;
    const std::vector<DWORD>& arrPixels = picture.m_arrFrames[0].m_arrPixels;
    CRect rcInk;
    int nInk = 0;
    DWORD crInk = 0;
    bool bOneColour = true;
    for (int y = 0; y < picture.m_nHeight; ++y)
        for (int x = 0; x < picture.m_nWidth; ++x) {
            const DWORD cr = arrPixels[static_cast<size_t>(y) * picture.m_nWidth + x];
            if ((cr >> 24) < kInkAlpha)
                continue;
            bOneColour = bOneColour && (nInk == 0 || (cr & 0xFFFFFF) == crInk);
            crInk = cr & 0xFFFFFF;
            rcInk.UnionRect(rcInk, CRect(x, y, x + 1, y + 1));
            ++nInk;
        }
    return nInk > 0 && bOneColour && nInk == rcInk.Width() * rcInk.Height();
}

} // namespace apparatus_menu_images

std::vector<BarImage> DrawApparatusMenuImages(CDocumentSite* pDoc, int nSize)
{
    using namespace apparatus_menu_images;
    std::vector<BarImage> arr;
    for (const UINT nCommand : GetApparatusMenuCommands()) {
        const InsertCommandEntry* pEntry = FindInsertCommand(nCommand);
        const InsertVariant variant = GetInsertVariant(nCommand, kChineseCodePage);
        DraggedElementRecipe recipe;
        recipe.wClass = pEntry->wTypeId;
        recipe.nOption = variant.nOption;
        recipe.nCount = variant.nCount;
        recipe.bAlongTheDrag = IsAlongTheDrag(pEntry->wTypeId) ? TRUE : FALSE;
        recipe.adjust = FitForAButton;
        if (const VariantFraming* pFraming = FindFraming(nCommand)) {
            recipe.rcDrag = pFraming->rcDrag;
            recipe.rcShown = pFraming->rcShown;
            if (pFraming->nOption != -1)
                recipe.nOption = pFraming->nOption;
            recipe.nSecond = pFraming->nSecond;
            recipe.nThird = pFraming->nThird;
        }
        CImageData picture = DrawDraggedElementPicture(pDoc, recipe, nSize);
        // What draws nothing in a box may draw along a drag, and the other way.
        if (picture.IsEmpty() || IsOneTint(picture)) {
            recipe.bAlongTheDrag = !recipe.bAlongTheDrag;
            picture = DrawDraggedElementPicture(pDoc, recipe, nSize);
        }
        if (IsOneTint(picture))
            picture = CImageData();
        arr.push_back({nCommand, std::move(picture)});
    }
    return arr;
}
