#include "platform/ui/PageSetupDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/Memory.h"

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace lumora::pagesetupdlg {
namespace {

// A4 and the layer printer's unprintable edge (50 pixels at 300 dpi), in the record's unit.
struct Units {
    LONG nPaperWidth, nPaperHeight, nMinMargin, nDefaultMargin;
};
Units UnitsFor(DWORD dwFlags)
{
    if (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return Units{21000, 29700, 423, 2500};
    return Units{8268, 11693, 167, 1000};
}

// "a,b,c,d" into up to four numbers; the count read.
int ParseNumbers(const CString& str, LONG* pn, int nMax)
{
    const std::string s = Utf16ToUtf8(str);
    const char* p = s.c_str();
    int n = 0;
    while (*p && n < nMax) {
        char* pEnd = nullptr;
        const long v = std::strtol(p, &pEnd, 10);
        if (pEnd == p)
            break;
        pn[n++] = v;
        p = *pEnd == ',' ? pEnd + 1 : pEnd;
    }
    return n;
}

void Apply(PAGESETUPDLGW& psd, const CommonDialogAnswer& answer)
{
    using lumora::commdlg::AnswerValue;
    using lumora::commdlg::HasAnswerValue;
    LONG arr[4] = {};
    if (!(psd.Flags & PSD_DISABLEPAPER) && ParseNumbers(AnswerValue(answer, u"paper"), arr, 2) == 2 && arr[0] > 0 &&
        arr[1] > 0)
        psd.ptPaperSize = POINT{arr[0], arr[1]};
    if (!(psd.Flags & PSD_DISABLEORIENTATION) && HasAnswerValue(answer, u"orientation")) {
        const bool bLandscape = AnswerValue(answer, u"orientation") == u"landscape";
        const bool bIsLandscape = psd.ptPaperSize.x > psd.ptPaperSize.y;
        if (bLandscape != bIsLandscape)
            psd.ptPaperSize = POINT{psd.ptPaperSize.y, psd.ptPaperSize.x};
        if (auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(psd.hDevMode))) {
            pMode->dmOrientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            ::GlobalUnlock(psd.hDevMode);
        }
    }
    if (!(psd.Flags & PSD_DISABLEMARGINS) && ParseNumbers(AnswerValue(answer, u"margins"), arr, 4) == 4) {
        // Margins never go inside the minimum ones.
        psd.rtMargin = RECT{std::max(arr[0], psd.rtMinMargin.left), std::max(arr[1], psd.rtMinMargin.top),
                            std::max(arr[2], psd.rtMinMargin.right), std::max(arr[3], psd.rtMinMargin.bottom)};
    }
}

} // namespace
} // namespace lumora::pagesetupdlg

BOOL PageSetupDlgW(LPPAGESETUPDLGW ppsd)
{
    using lumora::commdlg::SetExtendedError;
    SetExtendedError(0);
    if (!ppsd || (ppsd->lStructSize != PAGESETUPDLG_SIZE_32 && ppsd->lStructSize != sizeof(PAGESETUPDLGW))) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if ((ppsd->Flags & PSD_INTHOUSANDTHSOFINCHES) && (ppsd->Flags & PSD_INHUNDREDTHSOFMILLIMETERS)) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Without a unit the dialog takes the one of the locale (metric for 2052).
    if (!(ppsd->Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
        ppsd->Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
    const auto units = lumora::pagesetupdlg::UnitsFor(ppsd->Flags);
    if (!ppsd->hDevMode)
        ppsd->hDevMode = lumora::printdlg::MakeDevMode();
    if (!ppsd->hDevNames)
        ppsd->hDevNames = lumora::printdlg::MakeDevNames();
    ppsd->ptPaperSize = POINT{units.nPaperWidth, units.nPaperHeight};
    if (!(ppsd->Flags & PSD_MINMARGINS))
        ppsd->rtMinMargin = RECT{units.nMinMargin, units.nMinMargin, units.nMinMargin, units.nMinMargin};
    if (!(ppsd->Flags & PSD_MARGINS))
        ppsd->rtMargin = RECT{units.nDefaultMargin, units.nDefaultMargin, units.nDefaultMargin, units.nDefaultMargin};
    if (ppsd->Flags & PSD_RETURNDEFAULT)
        return TRUE;
    const HWND hOwner = lumora::commdlg::ResolveOwner(ppsd->hwndOwner);
    lumora::commdlg::CHookWindow hook(hOwner, u"页面设置");
    hook.Call((ppsd->Flags & PSD_ENABLEPAGESETUPHOOK) ? ppsd->lpfnPageSetupHook : nullptr, WM_INITDIALOG, 0,
              reinterpret_cast<LPARAM>(ppsd));
    const CommonDialogAnswer answer = lumora::commdlg::Ask(u"pagesetup", hOwner, u"页面设置", lumora::printdlg::kPrinterName);
    if (answer.nResult != IDOK)
        return FALSE;
    lumora::pagesetupdlg::Apply(*ppsd, answer);
    return TRUE;
}

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_psd.lStructSize = sizeof(PAGESETUPDLGW);
    m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog()
{
    if (m_psd.hDevMode)
        ::GlobalFree(m_psd.hDevMode);
    if (m_psd.hDevNames)
        ::GlobalFree(m_psd.hDevNames);
}

INT_PTR CPageSetupDialog::DoModal()
{
    if (!m_psd.hwndOwner)
        m_psd.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    return PageSetupDlgW(&m_psd) ? IDOK : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT prcMargins, LPRECT prcMinMargins) const
{
    if (prcMargins)
        *prcMargins = m_psd.rtMargin;
    if (prcMinMargins)
        *prcMinMargins = m_psd.rtMinMargin;
}

LPDEVMODEW CPageSetupDialog::GetDevMode() const
{
    return m_psd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_psd.hDevMode)) : nullptr;
}
