#include "platform/ui/PrintDialog.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Memory.h"
#include "platform/gdi/Gdi.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace lumora::printdlg {

HGLOBAL MakeDevMode()
{
    HGLOBAL h = ::GlobalAlloc(GHND, sizeof(DEVMODEW));
    auto* p = static_cast<DEVMODEW*>(::GlobalLock(h));
    if (!p)
        return h;
    const CString strName(kPrinterName);
    std::copy_n(strName.GetString(), std::min(strName.GetLength(), CCHDEVICENAME - 1), p->dmDeviceName);
    p->dmSpecVersion = 0x0401;
    p->dmSize = sizeof(DEVMODEW);
    p->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    p->dmOrientation = DMORIENT_PORTRAIT;
    p->dmPaperSize = DMPAPER_A4;
    p->dmPaperLength = 2970;
    p->dmPaperWidth = 2100;
    p->dmScale = 100;
    p->dmCopies = 1;
    p->dmPrintQuality = 300;
    p->dmYResolution = 300;
    ::GlobalUnlock(h);
    return h;
}

HGLOBAL MakeDevNames()
{
    // Driver, device and port names follow the four offsets, each closed by a NUL.
    const CString arrNames[3] = {u"winspool", kPrinterName, u"LPT1:"};
    size_t nUnits = sizeof(DEVNAMES) / sizeof(WCHAR);
    for (const CString& str : arrNames)
        nUnits += static_cast<size_t>(str.GetLength()) + 1;
    HGLOBAL h = ::GlobalAlloc(GHND, nUnits * sizeof(WCHAR));
    auto* p = static_cast<DEVNAMES*>(::GlobalLock(h));
    if (!p)
        return h;
    auto* psz = reinterpret_cast<WCHAR*>(p);
    WORD nOffset = sizeof(DEVNAMES) / sizeof(WCHAR);
    WORD* arrOffsets[3] = {&p->wDriverOffset, &p->wDeviceOffset, &p->wOutputOffset};
    for (int i = 0; i < 3; ++i) {
        *arrOffsets[i] = nOffset;
        std::copy_n(arrNames[i].GetString(), arrNames[i].GetLength(), psz + nOffset);
        nOffset = static_cast<WORD>(nOffset + arrNames[i].GetLength() + 1);
    }
    p->wDefault = DN_DEFAULTPRN;
    ::GlobalUnlock(h);
    return h;
}

namespace {

void EnsureDevice(PRINTDLGW& pd)
{
    if (!pd.hDevMode)
        pd.hDevMode = MakeDevMode();
    if (!pd.hDevNames)
        pd.hDevNames = MakeDevNames();
}

void MakeDC(PRINTDLGW& pd)
{
    if (pd.Flags & PD_RETURNDC)
        pd.hDC = ::CreateDC(u"winspool", kPrinterName, nullptr, nullptr);
    else if (pd.Flags & PD_RETURNIC)
        pd.hDC = ::CreateIC(u"winspool", kPrinterName, nullptr, nullptr);
}

// The answer into the record; false (with a box shown) for a range outside the document.
bool Apply(PRINTDLGW& pd, const CommonDialogAnswer& answer)
{
    using lumora::commdlg::AnswerInt;
    using lumora::commdlg::AnswerValue;
    const CString strRange = AnswerValue(answer, u"range", (pd.Flags & PD_PAGENUMS) ? u"pages"
                                                           : (pd.Flags & PD_SELECTION) ? u"selection"
                                                                                       : u"all");
    DWORD dwRange = PD_ALLPAGES;
    if (strRange == u"pages" && !(pd.Flags & PD_NOPAGENUMS))
        dwRange = PD_PAGENUMS;
    else if (strRange == u"selection" && !(pd.Flags & PD_NOSELECTION))
        dwRange = PD_SELECTION;
    if (dwRange == PD_PAGENUMS) {
        const int nFrom = AnswerInt(answer, u"from", pd.nFromPage);
        const int nTo = AnswerInt(answer, u"to", pd.nToPage);
        if (nFrom < pd.nMinPage || nTo > pd.nMaxPage || nFrom > nTo) {
            CString strText;
            strText.Format(u"页码超出范围。\n请输入 %d 到 %d 之间的页码。", pd.nMinPage, pd.nMaxPage);
            ::MessageBoxW(pd.hwndOwner, strText, u"打印", MB_OK | MB_ICONWARNING);
            return false;
        }
        pd.nFromPage = static_cast<WORD>(nFrom);
        pd.nToPage = static_cast<WORD>(nTo);
    }
    pd.Flags = (pd.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | dwRange;
    const int nCopies = std::clamp(AnswerInt(answer, u"copies", pd.nCopies ? pd.nCopies : 1), 1, 9999);
    const bool bCollate = AnswerInt(answer, u"collate", (pd.Flags & PD_COLLATE) ? 1 : 0) != 0;
    if (AnswerInt(answer, u"tofile", 0) && !(pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)))
        pd.Flags |= PD_PRINTTOFILE;
    else
        pd.Flags &= ~PD_PRINTTOFILE;
    // With PD_USEDEVMODECOPIES the copies and collation live in the device mode.
    if (auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(pd.hDevMode)); pMode && (pd.Flags & PD_USEDEVMODECOPIES)) {
        pMode->dmCopies = static_cast<short>(nCopies);
        pMode->dmCollate = bCollate ? 1 : 0;
        pd.nCopies = 1;
        pd.Flags &= ~PD_COLLATE;
    } else {
        pd.nCopies = static_cast<WORD>(nCopies);
        pd.Flags = bCollate ? (pd.Flags | PD_COLLATE) : (pd.Flags & ~PD_COLLATE);
    }
    ::GlobalUnlock(pd.hDevMode);
    return true;
}

} // namespace
} // namespace lumora::printdlg

BOOL PrintDlgW(LPPRINTDLGW ppd)
{
    using lumora::commdlg::SetExtendedError;
    SetExtendedError(0);
    if (!ppd || (ppd->lStructSize != PRINTDLG_SIZE_32 && ppd->lStructSize != sizeof(PRINTDLGW))) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    lumora::printdlg::EnsureDevice(*ppd);
    if (ppd->Flags & PD_RETURNDEFAULT) {
        lumora::printdlg::MakeDC(*ppd);
        return TRUE;
    }
    const HWND hOwner = lumora::commdlg::ResolveOwner(ppd->hwndOwner);
    const bool bSetup = (ppd->Flags & PD_PRINTSETUP) != 0;
    lumora::commdlg::CHookWindow hook(hOwner, bSetup ? u"打印设置" : u"打印");
    const DWORD dwHookFlag = bSetup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
    const LPCCHOOKPROC pfnHook = (ppd->Flags & dwHookFlag) ? (bSetup ? ppd->lpfnSetupHook : ppd->lpfnPrintHook) : nullptr;
    hook.Call(pfnHook, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ppd));
    for (;;) {
        const CommonDialogAnswer answer = lumora::commdlg::Ask(bSetup ? u"printsetup" : u"print", hOwner,
                                                               bSetup ? u"打印设置" : u"打印", lumora::printdlg::kPrinterName);
        if (answer.nResult != IDOK)
            return FALSE;
        if (bSetup || lumora::printdlg::Apply(*ppd, answer))
            break;
    }
    lumora::printdlg::MakeDC(*ppd);
    return TRUE;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_pd.lStructSize = sizeof(PRINTDLGW);
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
    m_pd.lpfnSetupHook = m_pd.lpfnPrintHook;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nFromPage = m_pd.nToPage = 0xFFFF;
    m_pd.nMinPage = m_pd.nMaxPage = 0;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    if (m_pd.hDevMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames)
        ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    if (!m_pd.hwndOwner)
        m_pd.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    if (m_pd.hDC) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    return PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    const DWORD dwOld = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bOk = PrintDlgW(&m_pd);
    m_pd.Flags = dwOld;
    return bOk;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = ::CreateDC(u"winspool", lumora::printdlg::kPrinterName, nullptr, nullptr);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        const LPDEVMODEW p = GetDevMode();
        return p ? p->dmCopies : 1;
    }
    return m_pd.nCopies;
}

LPDEVMODEW CPrintDialog::GetDevMode() const
{
    // The block stays locked for the caller, as the dialog's callers expect.
    return m_pd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::DevNamesString(int nWhich) const
{
    if (!m_pd.hDevNames)
        return CString();
    const auto* p = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!p)
        return CString();
    const WORD nOffset = nWhich == 0 ? p->wDriverOffset : nWhich == 1 ? p->wDeviceOffset : p->wOutputOffset;
    CString str(reinterpret_cast<const WCHAR*>(p) + nOffset);
    ::GlobalUnlock(m_pd.hDevNames);
    return str;
}

CString CPrintDialog::GetDriverName() const { return DevNamesString(0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesString(1); }
CString CPrintDialog::GetPortName() const { return DevNamesString(2); }
