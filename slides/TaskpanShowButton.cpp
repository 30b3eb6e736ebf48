/*
 * An owner-drawn button that toggles a BOOL belonging to someone else and shows its state as one
 * of two marks beside the text. A click flips the flag, requests a repaint and notifies the
 * parent; painting reads the flag afresh each time. The flag must therefore outlive the button and
 * may not be null.
 */
#include "slides/TaskpanShowButton.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CTaskpanShowButton, CButton)

BEGIN_MESSAGE_MAP(CTaskpanShowButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CTaskpanShowButton::CTaskpanShowButton(BOOL* pbFlag) : m_pbFlag(pbFlag), m_pMarks(std::make_unique<CImageList>())
{
    // Without the marks the button still works; DrawFace tests for the null list and draws only
    // the background and text.
    if (!m_pMarks->Create(kIdbShowButtonMarks, kShowButtonMarkSize, 0, kShowButtonMarkMask))
        m_pMarks.reset();
}

CTaskpanShowButton::~CTaskpanShowButton() = default;

void CTaskpanShowButton::OnClicked()
{
    *m_pbFlag = !*m_pbFlag;
    Invalidate(/*bErase=*/FALSE);
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    const UINT nID = static_cast<UINT>(GetDlgCtrlID());
    // The click itself is handled here by reflection, so the parent is told with a separate notify
    // code. The flag is already flipped by then, and the parent can read the new state.
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nID, kShowButtonNotifyCode), reinterpret_cast<LPARAM>(m_hWnd));
}

void CTaskpanShowButton::DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(pDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    const CRect rcItem = pDrawItemStruct->rcItem;
    if (rcItem.IsRectEmpty())
        return;
    CDC dcMemory;
    CBitmap bitmap;
    // Drawing goes through a bitmap to avoid flicker; if that cannot be made, the face is drawn
    // straight onto the target.
    if (!dcMemory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rcItem.Width(), rcItem.Height())) {
        DrawFace(pDC, rcItem);
        return;
    }
    CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
    // The bitmap has its own origin, so the face is drawn at 0, 0 and moved to the item's position
    // by the BitBlt.
    DrawFace(&dcMemory, CRect(0, 0, rcItem.Width(), rcItem.Height()));
    pDC->BitBlt(rcItem.left, rcItem.top, rcItem.Width(), rcItem.Height(), &dcMemory, 0, 0, SRCCOPY);
    dcMemory.SelectObject(pOldBitmap);
}

void CTaskpanShowButton::DrawFace(CDC* pDC, const CRect& rc)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    if (pLook->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOffice2003)))
        pLook->OnFillBarBackground(pDC, nullptr, rc, rc);
    else
        ::FillRect(pDC->GetSafeHdc(), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // Mark 0 stands for a set flag and mark 1 for a clear one, centred vertically in the row.
    if (m_pMarks != nullptr)
        ImageList_Draw(*m_pMarks, *m_pbFlag ? 0 : 1, pDC->GetSafeHdc(), rc.left,
                       rc.top + (rc.Height() - kShowButtonMarkSize) / 2, ILD_TRANSPARENT);
    CString strText;
    GetWindowText(strText);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CRect rcText = rc;
    rcText.left += kShowButtonTextLeft;
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
}
