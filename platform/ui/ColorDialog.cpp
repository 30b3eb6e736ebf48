/*
 * Runs the colour dialog on a caller's record, taking the answer either from a real window or from
 * the scripted host. Both sources return the same kind of answer, so one path copies it back, and
 * the record's colours are written only after IDOK. CColorDialog wraps that call and points its
 * record at one shared custom colour array, so colours defined in one dialog show up in the next.
 */
#include "platform/ui/ColorDialog.h"

#include <cstdlib>
#include <string>

#include "platform/ui/ColorDialogWindow.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace lumora::colordlg {
namespace {

// "custom=3,0x00FF00": custom colour 3 becomes 0x00FF00.
void ApplyCustomColours(const CommonDialogAnswer& answer, COLORREF* pCustom)
{
    if (!pCustom)
        return;
    for (const CString& str : answer.arrStrings) {
        if (str.Left(7) != u"custom=")
            continue;
        // From "custom=3,0x00FF00" the rest is "3,0x00FF00": strtol stops at the comma with 3, and
        // strtoul with base 0 accepts the 0x prefix. Strings without the comma, or with an index
        // outside 0..15, are skipped.
        const std::string strValue = Utf16ToUtf8(str.Mid(7));
        char* pEnd = nullptr;
        const long nIndex = std::strtol(strValue.c_str(), &pEnd, 10);
        if (!pEnd || *pEnd != ',' || nIndex < 0 || nIndex >= 16)
            continue;
        pCustom[nIndex] = static_cast<COLORREF>(std::strtoul(pEnd + 1, nullptr, 0)) & 0xFFFFFF;
    }
}

} // namespace
} // namespace lumora::colordlg

BOOL ChooseColorW(LPCHOOSECOLORW pcc)
{
    using lumora::commdlg::Ask;
    using lumora::commdlg::CHookWindow;
    using lumora::commdlg::ResolveOwner;
    using lumora::commdlg::SetExtendedError;
    // Cleared first, so that after FALSE a caller can tell a cancel from a rejected record.
    SetExtendedError(0);
    if (!pcc || (pcc->lStructSize != CHOOSECOLOR_SIZE_32 && pcc->lStructSize != sizeof(CHOOSECOLORW))) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!pcc->lpCustColors) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    const HWND hOwner = ResolveOwner(pcc->hwndOwner);
    CHookWindow hook(hOwner, u"颜色");
    const LPCCHOOKPROC pfnHook = (pcc->Flags & CC_ENABLEHOOK) ? pcc->lpfnHook : nullptr;
    // The hook runs before the colour and flags are read below, so its changes to them take
    // effect.
    hook.Call(pfnHook, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(pcc));
    CString strInitial;
    strInitial.Format(u"0x%06X", (pcc->Flags & CC_RGBINIT) ? pcc->rgbResult & 0xFFFFFF : 0u);
    // The window and the script give the same answer, which fills the record below.
    const CommonDialogAnswer answer = lumora::commdlg::ShowsWindow(u"color", hOwner, u"颜色", strInitial)
                                          ? lumora::colordlg::RunColorDialogWindow(hOwner, *pcc)
                                          : Ask(u"color", hOwner, u"颜色", strInitial);
    if (answer.nResult != IDOK)
        return FALSE;
    pcc->rgbResult = answer.dwValue & 0xFFFFFF;
    lumora::colordlg::ApplyCustomColours(answer, pcc->lpCustColors);
    return TRUE;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF arr[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                               0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    return arr;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cc.lStructSize = sizeof(CHOOSECOLORW);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // A clrInit of 0 does not set CC_RGBINIT; dwFlags must carry it for black to count as an
    // initial colour. Flags is assigned first because SetCurrentColor adds to it.
    if (clrInit != 0)
        SetCurrentColor(clrInit);
}

INT_PTR CColorDialog::DoModal()
{
    if (!m_cc.hwndOwner)
        m_cc.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    // A rejected record also comes back as IDCANCEL.
    return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
