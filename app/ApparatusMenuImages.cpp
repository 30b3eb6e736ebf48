#include "app/ApparatusMenuImages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Pg/GeometryBarImages.h"
#include "framework/InsertCommands.h"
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
        const BOOL bAlong = IsAlongTheDrag(pEntry->wTypeId) ? TRUE : FALSE;
        CImageData picture = DrawDraggedElementPicture(pDoc, pEntry->wTypeId, variant.nOption, variant.nCount, bAlong, nSize);
        // What draws nothing in a box may draw along a drag (a field's marks), and the other way.
        if (picture.IsEmpty() || IsOneTint(picture))
            picture = DrawDraggedElementPicture(pDoc, pEntry->wTypeId, variant.nOption, variant.nCount, !bAlong, nSize);
        if (IsOneTint(picture))
            picture = CImageData();
        arr.push_back({nCommand, std::move(picture)});
    }
    return arr;
}
