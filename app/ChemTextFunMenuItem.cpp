/*
 * Shows a label group command as a fixed-size cell with a picture from one shared image list. The
 * index m_nPicture selects the picture and travels with the button through CopyFrom and Serialize.
 * OnDraw paints the frame for the button's state first, then the text or the picture inside it.
 */
#include "app/ChemTextFunMenuItem.h"

#include <memory>

#include "chemistry/structures/ChemDrawBitmaps.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_SERIAL(CChemTextFunMenuItem, CMFCToolBarMenuButton, 1)

namespace chem_text_fun_menu_item {

constexpr int kItemWidth = 64;
constexpr int kItemHeight = 20;
constexpr UINT kArrowsCommand = 35278;
constexpr int kTextInsetX = 6;
constexpr int kTextInsetY = 3;
constexpr COLORREF kPictureMask = RGB(255, 255, 255);
// 35247 - 35232 + 1 = 16 pictures, with indices 0 to 15.
constexpr int kLabelGroupCount = static_cast<int>(kChemLabelGroupLast - kChemLabelGroupFirst + 1);

} // namespace chem_text_fun_menu_item

CChemTextFunMenuItem::CChemTextFunMenuItem(UINT nCommand, LPCWSTR pszText, int nPicture, BOOL bChecked)
    : CMFCToolBarMenuButton(nCommand, nullptr, -1, pszText), m_nPicture(nPicture)
{
    if (bChecked)
        m_nStyle |= TBBS_CHECKED;
}

void CChemTextFunMenuItem::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CChemTextFunMenuItem*>(&src))
        m_nPicture = pSrc->m_nPicture;
}

void CChemTextFunMenuItem::Serialize(CArchive& ar)
{
    CMFCToolBarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nPicture;
        return;
    }
    int nPicture = 0;
    ar >> nPicture;
    // The index was read into a local, so a value outside 0 to 15 throws before it reaches
    // m_nPicture, which OnDraw passes to the image list.
    if (nPicture < 0 || nPicture >= chem_text_fun_menu_item::kLabelGroupCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nPicture = nPicture;
}

CImageList* CChemTextFunMenuItem::GetLabelImages()
{
    // The lambda runs once, on the first call. A failed load is kept as null and not tried again,
    // and the list stays owned here, so callers must not delete it.
    static const std::unique_ptr<CImageList> s_pImages = [] {
        RegisterChemDrawBitmaps();
        auto pImages = std::make_unique<CImageList>();
        if (!pImages->Create(kIdbChemLabelGroups, kChemLabelPictureWidth, 0, chem_text_fun_menu_item::kPictureMask))
            pImages.reset();
        return pImages;
    }();
    return s_pImages.get();
}

CSize CChemTextFunMenuItem::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    return CSize(chem_text_fun_menu_item::kItemWidth, chem_text_fun_menu_item::kItemHeight);
}

void CChemTextFunMenuItem::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    using namespace chem_text_fun_menu_item;
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Checked or pressed wins over highlighted. Shadow on the top and left edges looks sunk, light
    // there looks raised.
    if ((m_nStyle & TBBS_CHECKED) || bPressed)
        pDC->Draw3dRect(&rect, clrShadow, clrLight);
    else if (bHighlight)
        pDC->Draw3dRect(&rect, clrLight, clrShadow);
    if (m_nID == kArrowsCommand) {
        // A 64 x 20 cell leaves 52 x 14 for the text.
        CRect rectText(rect.left + kTextInsetX, rect.top + kTextInsetY, rect.right - kTextInsetX, rect.bottom - kTextInsetY);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(GetDisplayText(), &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (CImageList* pImages = GetLabelImages()) {
        // Centres the picture: one 50 wide in a cell 64 wide would start 7 from the left. Without
        // the image list only the frame is drawn.
        const int x = rect.left + (rect.Width() - kChemLabelPictureWidth) / 2;
        const int y = rect.top + (rect.Height() - kChemLabelPictureHeight) / 2;
        ImageList_Draw(*pImages, m_nPicture, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
    }
}
