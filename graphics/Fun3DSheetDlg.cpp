/*
 * Builds a property sheet from the pages an installed factory makes, and lets OK through only when
 * the active page's function is ready. The factory has to be set before a sheet is constructed,
 * since a sheet made without one gets no pages. Each press of OK records the index of the active
 * page, and GetResult later uses that index to choose the record it copies out.
 */
#include "graphics/Fun3DSheetDlg.h"

namespace {

Fun3DPageFactory g_pfnFun3DPages = nullptr;

} // namespace

void SetFun3DPageFactory(Fun3DPageFactory pfnFactory) { g_pfnFun3DPages = pfnFactory; }

CFun3DSheetDlg::CFun3DSheetDlg(LPCWSTR pszCaption, CWnd* pParent, UINT nStartPage)
    : CPropertySheet(pszCaption, pParent, nStartPage)
{
    for (int i = 0; i < kFun3DPageCount && g_pfnFun3DPages != nullptr; ++i) {
        m_arrPages[i] = g_pfnFun3DPages(i);
        if (m_arrPages[i] && m_arrPages[i]->GetPropertyPage() != nullptr)
            AddPage(m_arrPages[i]->GetPropertyPage());
    }
}

CFun3DSheetDlg::~CFun3DSheetDlg() = default;

void CFun3DSheetDlg::SetCoordinateSystem(CCoordinate3D* pCoordinates)
{
    for (auto& pPage : m_arrPages) {
        if (pPage)
            pPage->SetCoordinateSystem(pCoordinates);
    }
}

BOOL CFun3DSheetDlg::IsActiveFunctionReady()
{
    m_nResultPage = -1;
    CPropertyPage* pActive = GetActivePage();
    for (int i = 0; i < kFun3DPageCount; ++i) {
        if (m_arrPages[i] && pActive != nullptr && m_arrPages[i]->GetPropertyPage() == pActive)
            m_nResultPage = i;
    }
    // None of our pages is active, as in a sheet without pages, so nothing holds OK back and
    // GetResult will copy nothing.
    if (m_nResultPage < 0)
        return TRUE;
    IFun3DFunctionPage& page = *m_arrPages[m_nResultPage];
    for (int i = 0; i < page.GetReadyFlagCount(); ++i) {
        if (!page.IsReadyFlagSet(i))
            return FALSE;
    }
    return m_nResultPage == kFun3DParametricPage || page.CheckFunction();
}

BOOL CFun3DSheetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A function that is not ready keeps the sheet open on its page.
    if (LOWORD(wParam) == IDOK && !IsActiveFunctionReady())
        return TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
}
