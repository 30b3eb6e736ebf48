// The insert-symbol export: one modeless symbol dialog for the process, which sends each
// inserted character to the window the host named last, under the message the library
// registers when it loads.

#include <algorithm>
#include <iterator>

#include "dialoglib/KrvDlgApp.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SymbolExportRecords.h"
#include "platform/base/Module.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/InsertSymbolDlg.h"

// Registered as the library loads, before any export runs.
extern "C" {
__attribute__((visibility("default"))) UINT KRVDLG_WM_INSERT_SYMBOL = ::RegisterWindowMessageW(u"KRVDLG_WM_INSERT_SYMBOL");
}

namespace krv_insert_symbol {

constexpr LPCWSTR kStartFace = u"Times New Roman";
constexpr DWORD kModulePathChars = 260;

// Appends the description's face (and puts it at the top too when the engine prefers it);
// ends the enumeration once the list is full.
int AddFontDesc(const void* pDesc, DWORD dwFlags, void* pContext)
{
    auto* pFonts = static_cast<CComboBox*>(pContext);
    const auto* pFont = static_cast<const KRVFONTDESC*>(pDesc);
    const LPCWSTR pszName = pFont != nullptr && pFont->pszName != nullptr ? pFont->pszName : u"";
    const auto dwData = reinterpret_cast<DWORD_PTR>(pDesc);
    int nItem = pFonts->AddString(pszName);
    if (nItem >= 0)
        pFonts->SetItemData(nItem, dwData);
    if (nItem >= 0 && (dwFlags & kFontDescPreferred) != 0) {
        nItem = pFonts->InsertString(0, pszName);
        if (nItem >= 0)
            pFonts->SetItemData(nItem, dwData);
    }
    return nItem == CB_ERRSPACE ? 0 : 1;
}

class CKrvInsertSymbolDlg : public CInsertSymbolDlg {
public:
    CKrvInsertSymbolDlg() { m_strStartFace = kStartFace; }

    // The window the inserts go to from now on; null sends nothing.
    void SetTarget(CWnd* pWnd) { m_hTarget = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr; }

    void InsertSelected() override
    {
        // A window the host has destroyed since is forgotten, not sent to.
        if (m_hTarget != nullptr && !::IsWindow(m_hTarget))
            m_hTarget = nullptr;
        if (m_hTarget == nullptr || m_grid.GetVisibleCodes().empty())
            return;
        KRVDLG_INSERTSYMBOL record{};
        record.dwCode = static_cast<DWORD>(m_grid.GetSelectedCode());
        const CString& strFace = m_grid.GetFaceName();
        const int nUnits = std::min(strFace.GetLength(), kInsertSymbolFaceUnits - 1);
        std::copy_n(strFace.GetString(), nUnits, record.szFace);
        record.nFlag = 1;
        ::SendMessageW(m_hTarget, KRVDLG_WM_INSERT_SYMBOL, reinterpret_cast<WPARAM>(&record), 0);
    }

protected:
    void FillFontList() override
    {
        const KRVENUMFONTDESCS pfnEnum = KrvDlgEngine().pfnEnumFontDescs;
        if (pfnEnum == nullptr) {
            CInsertSymbolDlg::FillFontList();
            return;
        }
        auto* pFonts = static_cast<CComboBox*>(GetDlgItem(IDC_SYMBOL_FONT));
        if (pFonts == nullptr)
            return;
        pFonts->ResetContent();
        (void)pfnEnum(AddFontDesc, pFonts);
    }

private:
    HWND m_hTarget = nullptr;
};

// Made on the first call and kept to the end of the process.
CKrvInsertSymbolDlg* g_pDialog = nullptr;

// The dialog's code lives in this library, so the library stays loaded as long as the process.
void KeepLibraryLoaded()
{
    WCHAR szPath[kModulePathChars] = {};
    if (::GetModuleFileName(KrvDlgApp().m_hInstance, szPath, kModulePathChars) != 0)
        (void)::LoadLibrary(szPath);
}

CKrvInsertSymbolDlg* MakeDialog()
{
    auto* pDialog = new CKrvInsertSymbolDlg;
    if (!pDialog->CreateIndirect(&CInsertSymbolDlg::GetTemplate(), nullptr)) {
        delete pDialog;
        return nullptr;
    }
    KeepLibraryLoaded();
    pDialog->CenterWindow();
    return pDialog;
}

} // namespace krv_insert_symbol

KRVDLG_EXPORT int KRVDLGShowInsertSymbolDlg(CWnd* pWnd)
{
    using namespace krv_insert_symbol;
    CLocalResource resource;
    if (g_pDialog == nullptr)
        g_pDialog = MakeDialog();
    if (g_pDialog == nullptr)
        return 1;
    g_pDialog->SetTarget(pWnd);
    g_pDialog->ShowWindow(SW_SHOW);
    g_pDialog->SetActiveWindow();
    return 1;
}
