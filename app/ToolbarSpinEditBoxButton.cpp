/*
 * Pairs a toolbar edit box with an up-down control that the button owns for its whole life, while
 * the windows of both come and go with CreateEdit. The numeric range lives only in the up-down
 * control; copying and archiving pass it through GetRange and SetRange. Both constructors create
 * the control object, so the methods use m_pSpin without a null check and test only its window
 * handle.
 */
#include "app/ToolbarSpinEditBoxButton.h"

#include "platform/base/Archive.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinMessages.h"

IMPLEMENT_SERIAL(CToolbarSpinEditBoxButton, CMFCToolBarEditBoxButton, 1)

namespace {
// UDS_ALIGNRIGHT makes SetBuddy place the control at the right edge of the edit box, which OnMove
// relies on.
constexpr DWORD kSpinStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;
}

CToolbarSpinEditBoxButton::CToolbarSpinEditBoxButton() : m_pSpin(std::make_unique<CToolbarSpinButtonCtrl>())
{
    m_pSpin->SetOwnerButton(this);
}

CToolbarSpinEditBoxButton::CToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CMFCToolBarEditBoxButton(uiID, iImage, dwStyle, iWidth), m_pSpin(std::make_unique<CToolbarSpinButtonCtrl>())
{
    m_pSpin->SetOwnerButton(this);
}

CToolbarSpinEditBoxButton::~CToolbarSpinEditBoxButton()
{
    // The window goes while its C++ object is still whole, before the unique_ptr deletes it.
    if (m_pSpin->GetSafeHwnd() != nullptr)
        m_pSpin->DestroyWindow();
}

void CToolbarSpinEditBoxButton::SetRange(double dMin, double dMax, double dStep, int nDecimals)
{
    m_pSpin->SetRange(dMin, dMax, dStep, nDecimals);
}

void CToolbarSpinEditBoxButton::GetRange(double& dMin, double& dMax, double& dStep, int& nDecimals) const
{
    m_pSpin->GetRange(dMin, dMax, dStep, nDecimals);
}

void CToolbarSpinEditBoxButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarEditBoxButton::CopyFrom(src);
    // Only the range is taken over. The copy keeps its own up-down control and gets a window when
    // its own CreateEdit runs.
    if (const auto* pSrc = dynamic_cast<const CToolbarSpinEditBoxButton*>(&src); pSrc != nullptr && pSrc != this) {
        double dMin = 0, dMax = 0, dStep = 0;
        int nDecimals = 0;
        pSrc->GetRange(dMin, dMax, dStep, nDecimals);
        SetRange(dMin, dMax, dStep, nDecimals);
    }
}

void CToolbarSpinEditBoxButton::Serialize(CArchive& ar)
{
    CMFCToolBarEditBoxButton::Serialize(ar);
    double dMin = 0, dMax = 0, dStep = 0;
    int nDecimals = 0;
    if (ar.IsStoring()) {
        GetRange(dMin, dMax, dStep, nDecimals);
        ar << dMin << dMax << dStep << nDecimals;
        return;
    }
    // Read in the order they were written, after the base data; a change on one side must be made
    // on the other.
    ar >> dMin >> dMax >> dStep >> nDecimals;
    SetRange(dMin, dMax, dStep, nDecimals);
}

CEdit* CToolbarSpinEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    // One control object can hold only one window, so the old one must go before Create is called
    // again.
    if (m_pSpin->GetSafeHwnd() != nullptr)
        m_pSpin->DestroyWindow();
    CEdit* pEdit = CMFCToolBarEditBoxButton::CreateEdit(pWndParent, rect);
    if (pEdit == nullptr)
        return nullptr;
    // The control gets the button's command id, which Step later sends to the main window. If it
    // cannot be made, the edit box is given up too, and the caller gets null rather than a box
    // without arrows.
    if (!m_pSpin->Create(kSpinStyle, rect, pWndParent, m_nID)) {
        pEdit->DestroyWindow();
        delete pEdit;
        return nullptr;
    }
    m_pSpin->SetBuddy(pEdit);
    return pEdit;
}

void CToolbarSpinEditBoxButton::OnMove()
{
    CMFCToolBarEditBoxButton::OnMove();
    // Setting the buddy again puts the up-down control beside the moved edit box.
    if (CEdit* pEdit = GetEditBox(); pEdit != nullptr && m_pSpin->GetSafeHwnd() != nullptr)
        m_pSpin->SetBuddy(pEdit);
}

CRect CToolbarSpinEditBoxButton::GetBorderRect() const
{
    CRect rc;
    CEdit* pEdit = GetEditBox();
    // Without an edit window the rectangle returned is empty, not inflated.
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return rc;
    pEdit->GetWindowRect(&rc);
    if (m_pSpin->GetSafeHwnd() != nullptr) {
        CRect rcSpin;
        m_pSpin->GetWindowRect(&rcSpin);
        // In screen coordinates, an edit box from x 100 to 150 with arrows ending at 166 gives 99
        // to 167 after the inflation.
        rc.right = rcSpin.right;
    }
    rc.InflateRect(1, 1);
    return rc;
}
