/*
 * Runs the page set-up on a PAGESETUPDLGW record, for PageSetupDlgW and for CPageSetupDialog
 * alike. RunPageSetupDlg checks the record, settles the unit, fills in missing device handles,
 * paper and margins, and then opens the window or asks the host. Either way an accepted answer
 * goes through ApplyAnswer into the record and its device mode. The device mode keeps paper in
 * portrait tenths of a millimetre, while ptPaperSize is in the record's unit and turned by the
 * orientation, so sizes are converted between the two. While a window runs, CPageSetupDialog
 * passes its messages to m_pWindow.
 */
#include "platform/ui/PageSetupDialog.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/base/Memory.h"
#include "platform/ui/PageSetupDialogWindow.h"

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace lumora::pagesetupdlg {
namespace {

// The papers, portrait, in tenths of a millimetre.
constexpr PaperInfo kPapers[] = {
    {DMPAPER_A4, u"A4 (210 x 297 毫米)", 2100, 2970},
    {DMPAPER_A3, u"A3 (297 x 420 毫米)", 2970, 4200},
    {DMPAPER_A5, u"A5 (148 x 210 毫米)", 1480, 2100},
    {DMPAPER_B4, u"B4 (JIS) (257 x 364 毫米)", 2570, 3640},
    {DMPAPER_B5, u"B5 (JIS) (182 x 257 毫米)", 1820, 2570},
    {DMPAPER_LETTER, u"信纸 (8.5 x 11 英寸)", 2159, 2794},
    {DMPAPER_LEGAL, u"法律专用纸 (8.5 x 14 英寸)", 2159, 3556},
};

// The layer printer's unprintable edge (50 pixels at 300 dpi) and the usual margin, in the
// record's unit.
struct Units {
    LONG nMinMargin, nDefaultMargin;
};
Units UnitsFor(DWORD dwFlags)
{
    // The usual margin is 25 mm here and one inch below, so the two defaults are not conversions
    // of each other.
    if (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return Units{423, 2500};
    return Units{167, 1000};
}

// "a,b,c,d" into up to four numbers; the count read.
int ParseNumbers(const CString& str, LONG* pn, int nMax)
{
    const std::string s = Utf16ToUtf8(str);
    const char* p = s.c_str();
    int n = 0;
    // Reading stops at the first text that is no number: "2100,x" gives a count of 1. Callers
    // compare the count with what they need, since a short list leaves the rest of pn as it was.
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

// The device mode's paper and orientation as the record's paper size.
POINT StartingPaper(const PAGESETUPDLGW& psd)
{
    int nWidth = kPapers[0].nWidth;
    int nHeight = kPapers[0].nHeight;
    bool bLandscape = false;
    if (const auto* pMode = lumora::printdlg::LockDevMode(psd.hDevMode)) {
        // A known paper code wins over the width and length fields. Those count for other codes,
        // and without either the size stays A4.
        if (const PaperInfo* pPaper = FindPaper(pMode->dmPaperSize)) {
            nWidth = pPaper->nWidth;
            nHeight = pPaper->nHeight;
        } else if (pMode->dmPaperWidth > 0 && pMode->dmPaperLength > 0) {
            nWidth = pMode->dmPaperWidth;
            nHeight = pMode->dmPaperLength;
        }
        bLandscape = pMode->dmOrientation == DMORIENT_LANDSCAPE;
        ::GlobalUnlock(psd.hDevMode);
    }
    const POINT pt{TenthsMmToUnits(nWidth, psd.Flags), TenthsMmToUnits(nHeight, psd.Flags)};
    return bLandscape ? POINT{pt.y, pt.x} : pt;
}

// The device mode takes the paper of a size given in the record's unit.
void SetDevModePaper(PAGESETUPDLGW& psd, LONG nWidth, LONG nHeight)
{
    auto* pMode = lumora::printdlg::LockDevMode(psd.hDevMode);
    if (!pMode)
        return;
    // The size may match either way round, but the table's portrait size is stored. Orientation is
    // a field of its own and stays untouched here.
    if (const PaperInfo* pPaper = FindPaperBySize(nWidth, nHeight, psd.Flags)) {
        pMode->dmPaperSize = pPaper->nDmPaper;
        pMode->dmPaperWidth = pPaper->nWidth;
        pMode->dmPaperLength = pPaper->nHeight;
    } else {
        const int nShort = UnitsToTenthsMm(std::min(nWidth, nHeight), psd.Flags);
        const int nLong = UnitsToTenthsMm(std::max(nWidth, nHeight), psd.Flags);
        pMode->dmPaperSize = DMPAPER_USER;
        // The fields are shorts in tenths of a millimetre, so a custom size is held between 1 and
        // 32767.
        pMode->dmPaperWidth = static_cast<short>(std::clamp(nShort, 1, 32767));
        pMode->dmPaperLength = static_cast<short>(std::clamp(nLong, 1, 32767));
    }
    pMode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    ::GlobalUnlock(psd.hDevMode);
}

} // namespace

const PaperInfo* KnownPapers(int& nCount)
{
    // The window keeps an index into this array as list item data and compares papers by address,
    // so callers must use the array itself, not a copy.
    nCount = static_cast<int>(std::size(kPapers));
    return kPapers;
}

const PaperInfo* FindPaper(short nDmPaper)
{
    for (const PaperInfo& paper : kPapers)
        if (paper.nDmPaper == nDmPaper)
            return &paper;
    return nullptr;
}

const PaperInfo* FindPaperBySize(LONG nWidth, LONG nHeight, DWORD dwFlags)
{
    // One unit either way: inches round the millimetre sizes.
    auto near = [](LONG a, LONG b) { return a - b <= 1 && b - a <= 1; };
    // In thousandths of an inch, 8267 x 11693 still finds A4, whose width converts to 8268. The
    // first match in table order is returned.
    for (const PaperInfo& paper : kPapers) {
        const LONG w = TenthsMmToUnits(paper.nWidth, dwFlags);
        const LONG h = TenthsMmToUnits(paper.nHeight, dwFlags);
        if ((near(w, nWidth) && near(h, nHeight)) || (near(w, nHeight) && near(h, nWidth)))
            return &paper;
    }
    return nullptr;
}

LONG TenthsMmToUnits(int nTenthsMm, DWORD dwFlags)
{
    if (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return nTenthsMm * 10L;
    // Adding half the divisor rounds to the nearest unit: 2100 tenths give 2100127 / 254 = 8268.
    return (nTenthsMm * 1000L + 127) / 254;
}

int UnitsToTenthsMm(LONG nUnits, DWORD dwFlags)
{
    if (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return static_cast<int>((nUnits + 5) / 10);
    // The way back from 8268 is 2100572 / 1000 = 2100, the size it came from.
    return static_cast<int>((nUnits * 254L + 500) / 1000);
}

void ApplyAnswer(PAGESETUPDLGW& psd, const CommonDialogAnswer& answer)
{
    using lumora::commdlg::AnswerValue;
    using lumora::commdlg::HasAnswerValue;
    LONG arr[4] = {};
    // Paper comes before orientation because the next step turns whatever size is in ptPaperSize
    // by then: 21000,29700 with landscape ends as 29700 x 21000.
    if (!(psd.Flags & PSD_DISABLEPAPER) && ParseNumbers(AnswerValue(answer, u"paper"), arr, 2) == 2 && arr[0] > 0 &&
        arr[1] > 0) {
        psd.ptPaperSize = POINT{arr[0], arr[1]};
        SetDevModePaper(psd, arr[0], arr[1]);
    }
    if (!(psd.Flags & PSD_DISABLEORIENTATION) && HasAnswerValue(answer, u"orientation")) {
        const bool bLandscape = AnswerValue(answer, u"orientation") == u"landscape";
        const bool bIsLandscape = psd.ptPaperSize.x > psd.ptPaperSize.y;
        // The sides are swapped just when they lie the other way, so a paper given as landscape is
        // not turned back.
        if (bLandscape != bIsLandscape)
            psd.ptPaperSize = POINT{psd.ptPaperSize.y, psd.ptPaperSize.x};
        if (auto* pMode = lumora::printdlg::LockDevMode(psd.hDevMode)) {
            pMode->dmOrientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            ::GlobalUnlock(psd.hDevMode);
        }
    }
    // Fewer than four numbers leave all the margins as they were.
    if (!(psd.Flags & PSD_DISABLEMARGINS) && ParseNumbers(AnswerValue(answer, u"margins"), arr, 4) == 4) {
        // Margins never go inside the minimum ones.
        psd.rtMargin = RECT{std::max(arr[0], psd.rtMinMargin.left), std::max(arr[1], psd.rtMinMargin.top),
                            std::max(arr[2], psd.rtMinMargin.right), std::max(arr[3], psd.rtMinMargin.bottom)};
    }
}

BOOL RunPageSetupDlg(PAGESETUPDLGW& psd, CPageSetupDialog* pDialog)
{
    using lumora::commdlg::SetExtendedError;
    SetExtendedError(0);
    if (psd.lStructSize != PAGESETUPDLG_SIZE_32 && psd.lStructSize != sizeof(PAGESETUPDLGW)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if ((psd.Flags & PSD_INTHOUSANDTHSOFINCHES) && (psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS)) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Without a unit the dialog takes the one of the locale (metric for 2052).
    if (!(psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)))
        psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
    // The unit must be settled by now, because the margins and the paper size below depend on it.
    const Units units = UnitsFor(psd.Flags);
    // Handles made here stay in the record even when the dialog is cancelled, and the record's
    // holder has to free them.
    if (!psd.hDevMode)
        psd.hDevMode = lumora::printdlg::MakeDevMode();
    if (!psd.hDevNames)
        psd.hDevNames = lumora::printdlg::MakeDevNames();
    // A size the caller put in ptPaperSize is not used; the device mode's paper replaces it.
    psd.ptPaperSize = StartingPaper(psd);
    if (!(psd.Flags & PSD_MINMARGINS))
        psd.rtMinMargin = RECT{units.nMinMargin, units.nMinMargin, units.nMinMargin, units.nMinMargin};
    if (!(psd.Flags & PSD_MARGINS))
        psd.rtMargin = RECT{units.nDefaultMargin, units.nDefaultMargin, units.nDefaultMargin, units.nDefaultMargin};
    if (psd.Flags & PSD_RETURNDEFAULT)
        return TRUE;
    const HWND hOwner = lumora::commdlg::ResolveOwner(psd.hwndOwner);
    if (lumora::commdlg::ShowsWindow(u"pagesetup", hOwner, u"页面设置", lumora::printdlg::kPrinterName)) {
        return RunPageSetupDialogWindow(psd, hOwner, pDialog) == IDOK ? TRUE : FALSE;
    }
    lumora::commdlg::CHookWindow hook(hOwner, u"页面设置");
    // The hook gets the record itself before the host is asked, so flags it changes count in
    // ApplyAnswer.
    hook.Call((psd.Flags & PSD_ENABLEPAGESETUPHOOK) ? psd.lpfnPageSetupHook : nullptr, WM_INITDIALOG, 0,
              reinterpret_cast<LPARAM>(&psd));
    const CommonDialogAnswer answer = lumora::commdlg::Ask(u"pagesetup", hOwner, u"页面设置", lumora::printdlg::kPrinterName);
    if (answer.nResult != IDOK)
        return FALSE;
    ApplyAnswer(psd, answer);
    return TRUE;
}

} // namespace lumora::pagesetupdlg

BOOL PageSetupDlgW(LPPAGESETUPDLGW ppsd)
{
    if (!ppsd) {
        lumora::commdlg::SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    return lumora::pagesetupdlg::RunPageSetupDlg(*ppsd, nullptr);
}

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_psd.lStructSize = sizeof(PAGESETUPDLGW);
    m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog()
{
    // Frees whatever handles m_psd holds at the end, including ones a caller placed there.
    if (m_psd.hDevMode)
        ::GlobalFree(m_psd.hDevMode);
    if (m_psd.hDevNames)
        ::GlobalFree(m_psd.hDevNames);
}

INT_PTR CPageSetupDialog::DoModal()
{
    if (!m_psd.hwndOwner)
        m_psd.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    // A record that fails the checks and a cancelled dialog both come back as IDCANCEL; the
    // extended error set in RunPageSetupDlg tells them apart.
    return lumora::pagesetupdlg::RunPageSetupDlg(m_psd, this) ? IDOK : IDCANCEL;
}

BOOL CPageSetupDialog::OnInitDialog()
{
    // The standard controls first, then the members a subclass exchanges.
    if (m_pWindow)
        m_pWindow->Init(m_hWnd);
    // Init ends by running the caller's hook, which may destroy the dialog, so the handle is
    // checked before the base class goes on.
    return ::IsWindow(m_hWnd) ? CCommonDialog::OnInitDialog() : FALSE;
}

void CPageSetupDialog::OnOK()
{
    if (!m_pWindow) {
        CCommonDialog::OnOK();
        return;
    }
    if (m_pWindow->Accept(m_hWnd))
        EndDialog(IDOK);
}

BOOL CPageSetupDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window logic sees the command first, so the base handling runs with paper, orientation
    // and margins already updated.
    if (m_pWindow)
        m_pWindow->OnCommand(m_hWnd, LOWORD(wParam), HIWORD(wParam));
    return CCommonDialog::OnCommand(wParam, lParam);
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
    // The lock taken here is left to the caller, who calls GlobalUnlock on m_psd.hDevMode when
    // done with the pointer.
    return m_psd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_psd.hDevMode)) : nullptr;
}

CString CPageSetupDialog::GetDeviceName() const
{
    const CString strDevice =
        lumora::printdlg::ReadDevName(m_psd.hDevNames, lumora::printdlg::DevName::Device);
    return strDevice.IsEmpty() ? lumora::printdlg::DefaultPrinterName() : strDevice;
}
