/*
 * Fills a combo box with the board's vectors and keeps the chosen one in m_hVector, which is both
 * the starting choice and the result. The handle travels as item data of its entry, so the order
 * of the entries does not matter. The second page runs the same steps and then adds a child dialog
 * for the ratio.
 */
#include "dialoglib/DlgSelVector.h"

#include "dialoglib/HostServices.h"
#include "platform/ui/WinUser.h"

namespace dlg_sel_vector {

constexpr int kVectorList = 44250;
constexpr UINT kRatioPlaceholder = 1800;

// The library's vector item callback: the list itself is the user record.
int AddVector(void* hVector, const CString* pName, void* pUser)
{
    const auto hList = static_cast<HWND>(pUser);
    const LRESULT nEntry =
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pName != nullptr ? pName->GetString() : u""));
    // The handle is attached at the index the list returned, since a sorting list may put the
    // entry elsewhere than at the end.
    if (nEntry >= 0)
        ::SendMessageW(hList, CB_SETITEMDATA, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(hVector));
    return 1;
}

// A negative entry, the list's answer for "none", becomes a null vector.
void* EntryVector(HWND hList, LRESULT nEntry)
{
    return nEntry >= 0 ? reinterpret_cast<void*>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(nEntry), 0))
                       : nullptr;
}

} // namespace dlg_sel_vector

BEGIN_MESSAGE_MAP(CDlgSelVector, CPropertyPage)
    ON_CBN_SELCHANGE(dlg_sel_vector::kVectorList, OnVectorChosen)
END_MESSAGE_MAP()

BOOL CDlgSelVector::OnInitDialog()
{
    using namespace dlg_sel_vector;
    CPropertyPage::OnInitDialog();
    const HWND hList = ::GetDlgItem(m_hWnd, kVectorList);
    // The list window goes along as the user record, and AddVector adds one entry per call.
    CallEnumPgVectorFunc(m_pBoard, &AddVector, hList);
    const LRESULT nWidth = ::SendMessageW(hList, CB_GETDROPPEDWIDTH, 0, 0);
    ::SendMessageW(hList, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(2 * nWidth), 0);
    const auto nCount = static_cast<int>(::SendMessageW(hList, CB_GETCOUNT, 0, 0));
    // If the current vector is null or not in the list, the first entry is selected.
    int nSelect = 0;
    for (int i = 0; i < nCount; ++i)
        if (m_hVector != nullptr && EntryVector(hList, i) == m_hVector)
            nSelect = i;
    ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
    // Read back from the list, so the result agrees with what is shown: the first vector when the
    // old one was not found, null when the list is empty.
    m_hVector = EntryVector(hList, ::SendMessageW(hList, CB_GETCURSEL, 0, 0));
    return TRUE;
}

void CDlgSelVector::OnVectorChosen()
{
    const HWND hList = ::GetDlgItem(m_hWnd, dlg_sel_vector::kVectorList);
    const LRESULT nChosen = ::SendMessageW(hList, CB_GETCURSEL, 0, 0);
    if (nChosen >= 0)
        m_hVector = dlg_sel_vector::EntryVector(hList, nChosen);
}

BOOL CDlgSelVarVector::OnInitDialog()
{
    // The base fills the vector list first; the ratio's child then starts from m_ratio, and
    // GetRatio reads that child.
    CDlgSelVector::OnInitDialog();
    m_var.Init(this, dlg_sel_vector::kRatioPlaceholder, m_pBoard, &m_ratio, nullptr);
    return TRUE;
}
