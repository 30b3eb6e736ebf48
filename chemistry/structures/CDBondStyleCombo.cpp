/*
 * Provides a drop-down list that shows each bond style as a picture instead of text. The pictures
 * lie side by side in one strip, ordered by style number, so the list index, the picture index and
 * the style are the same number. The strip is loaded as a bitmap if possible, else drawn through
 * the normal structure drawing code. PreSubclassWindow prepares the image list and the empty
 * entries, and DrawItem paints from them.
 */
#include "chemistry/structures/CDBondStyleCombo.h"

#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/ChemDrawBitmaps.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

namespace chem_bond_combo {

// Both the strip's background and the image list's mask colour; the two must agree, or the
// background would show in the list.
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds blue in its high byte, so this is blue.
constexpr COLORREF kSelectedFrame = 0xFF0000;
constexpr int kBondComboScreenDpi = 96;
// The bond runs across the picture with this margin at each end, in pixels.
constexpr int kMargin = 8;

// Multiplies before dividing, so the whole-number division loses less than one unit.
int PixelsToUnits(int nPixels)
{
    return nPixels * kDocUnitsPerInch / kBondComboScreenDpi;
}

// Builds a temporary structure of two atoms and one bond, placed in the cell that belongs to the
// style.
void DrawStyle(CDC* pDC, CUnitMapper* pMapper, int nStyle)
{
    CCDCollect structure;
    CStructureBuilder builder(&structure);
    const int x = nStyle * CCDBondStyleCombo::kPictureWidth;
    const int y = PixelsToUnits(CCDBondStyleCombo::kItemHeight / 2);
    CCDPointIF* pFirst = builder.AddAtom(POINT{PixelsToUnits(x + kMargin), y});
    CCDPointIF* pSecond = builder.AddAtom(POINT{PixelsToUnits(x + CCDBondStyleCombo::kPictureWidth - kMargin), y});
    builder.AddBond(pFirst, pSecond, nStyle);
    builder.Finish();
    structure.Draw(pDC, pMapper, 0);
}

} // namespace chem_bond_combo

void DrawBondStylePictures(CDC* pDC)
{
    using namespace chem_bond_combo;
    CUnitMapper mapper;
    mapper.SetResolution(kBondComboScreenDpi, kBondComboScreenDpi);
    mapper.SetZoom(kDefaultZoom);
    for (int nStyle = 0; nStyle < kBondStyleCount; ++nStyle)
        DrawStyle(pDC, &mapper, nStyle);
}

BOOL DrawBondStylePictures(CBitmap* pStrip)
{
    using namespace chem_bond_combo;
    CDC dc;
    const int cx = CCDBondStyleCombo::kPictureWidth * kBondStyleCount;
    if (!dc.CreateCompatibleDC(nullptr) || !pStrip->CreateBitmap(cx, CCDBondStyleCombo::kItemHeight, 1, 32, nullptr))
        return FALSE;
    CBitmap* pOld = dc.SelectObject(pStrip);
    dc.FillSolidRect(0, 0, cx, CCDBondStyleCombo::kItemHeight, kWhite);
    DrawBondStylePictures(&dc);
    // The strip must be out of the device context before the image list can use it.
    dc.SelectObject(pOld);
    return TRUE;
}

void CCDBondStyleCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // The strip beside the program, else the same pictures drawn now.
    CBitmap strip;
    // An image list that already exists is kept. The strip is drawn only if registering or loading
    // the bitmaps fails.
    if (m_images.GetSafeHandle() == nullptr &&
        ((RegisterChemDrawBitmaps() > 0 && strip.LoadBitmap(kIdbBondStyles)) || DrawBondStylePictures(&strip)))
        m_images.Create(&strip, kPictureWidth, 1, chem_bond_combo::kWhite);
    for (int i = 0; i < GetPictureCount(); ++i)
        AddString(u"");
    SetCurSel(0);
    // In a list with fixed item height, index 0 sets the height of every entry.
    SetItemHeight(0, kItemHeight);
}

void CCDBondStyleCombo::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const CRect rc(pDrawItem->rcItem);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    if ((pDrawItem->itemState & ODS_SELECTED) != 0) {
        CBrush frame(chem_bond_combo::kSelectedFrame);
        pDC->FrameRect(&rc, &frame);
    }
    // An empty selection arrives as itemID -1, which is a huge unsigned number and fails this
    // test, so no picture is drawn.
    if (pDrawItem->itemID < static_cast<UINT>(GetPictureCount()))
        m_images.Draw(pDC, static_cast<int>(pDrawItem->itemID), rc.TopLeft(), ILD_TRANSPARENT);
}
