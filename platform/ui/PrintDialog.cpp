/*
 * Fills a PRINTDLGW record with the user's choice of printer, pages, copies and paper, and makes a
 * device context from it. RunPrintDlg is the common path of PrintDlgW and CPrintDialog: it
 * supplies a missing device mode or device names block, gets the answer from a window or from the
 * host, and creates the DC last. The two blocks are global memory and both carry the printer's
 * name, so TakePrinter changes them together. CPrintDialog frees the blocks and the DC in its
 * destructor, while a caller of PrintDlgW keeps them.
 */
#include "platform/ui/PrintDialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Memory.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PageSetupDialog.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/PrintSetupDialogWindow.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace lumora::printdlg {

const LPCWSTR* PrinterNames(int& nCount)
{
    static std::vector<std::u16string> s_names;
    static std::vector<LPCWSTR> s_pointers;
    s_names.clear();
    for (const lumora::printers::PrinterInfo& printer : lumora::printers::ListPrinters())
        s_names.push_back(printer.strName);
    // The pointers are gathered only once all names are in: a growing vector moves its strings,
    // and a short string's characters move with it.
    s_pointers.clear();
    for (const std::u16string& str : s_names)
        s_pointers.push_back(str.c_str());
    nCount = static_cast<int>(s_pointers.size());
    return s_pointers.data();
}

std::optional<lumora::printers::PrinterInfo> FindPrinterNamed(const CString& strName)
{
    return lumora::printers::FindPrinter(std::u16string_view(strName.GetString(), strName.GetLength()));
}

bool IsPrinterName(const CString& strName)
{
    return FindPrinterNamed(strName).has_value();
}

CString DefaultPrinterName()
{
    // Needs a list with at least one printer, its first being the default.
    return CString(lumora::printers::ListPrinters().front().strName.c_str());
}

HGLOBAL MakeDevMode(LPCWSTR pszDevice)
{
    const CString strName = pszDevice && *pszDevice ? CString(pszDevice) : DefaultPrinterName();
    const std::optional<lumora::printers::PrinterInfo> printer = FindPrinterNamed(strName);
    // An unknown printer gets no block at all, so callers have to expect a null handle.
    if (!printer)
        return nullptr;
    HGLOBAL h = ::GlobalAlloc(GHND, sizeof(DEVMODEW));
    auto* p = static_cast<DEVMODEW*>(::GlobalLock(h));
    if (!p)
        return h;
    // GHND zeroes the block, so stopping one short of CCHDEVICENAME leaves a terminating NUL after
    // a long name.
    std::copy_n(strName.GetString(), std::min(strName.GetLength(), CCHDEVICENAME - 1), p->dmDeviceName);
    const lumora::printers::PrinterPaper& paper = printer->papers.front();
    p->dmSpecVersion = 0x0401;
    p->dmSize = sizeof(DEVMODEW);
    p->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    p->dmOrientation = DMORIENT_PORTRAIT;
    p->dmPaperSize = paper.nId;
    p->dmPaperLength = paper.nLength;
    p->dmPaperWidth = paper.nWidth;
    p->dmScale = 100;
    p->dmCopies = 1;
    // A positive print quality is a resolution in dots per inch; the negative values are the
    // DMRES_ codes.
    p->dmPrintQuality = 300;
    p->dmYResolution = 300;
    ::GlobalUnlock(h);
    return h;
}

DEVMODEW* LockDevMode(HGLOBAL hDevMode)
{
    // The size is checked before anything is locked, so a null result means there is nothing to
    // unlock.
    if (!hDevMode || ::GlobalSize(hDevMode) < sizeof(DEVMODEW))
        return nullptr;
    return static_cast<DEVMODEW*>(::GlobalLock(hDevMode));
}

CString PortOf(const CString& strPrinter)
{
    return strPrinter == kPrinterName ? CString(u"LPT1:") : CString(u"CUPS:");
}

namespace {

CString& PdfFolderStore()
{
    // Built on first use, so it is ready even for a call made during static initialization.
    static CString s_strFolder;
    return s_strFolder;
}

} // namespace

void SetPdfOutputFolder(const CString& strFolder)
{
    PdfFolderStore() = strFolder;
}

CString PdfOutputFolder()
{
    if (!PdfFolderStore().IsEmpty())
        return PdfFolderStore();
    const char* pszHome = std::getenv("HOME");
    return pszHome != nullptr && *pszHome != 0 ? Utf8ToUtf16(pszHome) : CString(u"/");
}

CString LocationOf(const CString& strPrinter)
{
    return strPrinter == kPrinterName ? PdfOutputFolder() : PortOf(strPrinter);
}

CString ProposedPdfPath(const CString& strDocumentName)
{
    CString strName = strDocumentName;
    // ReverseFind gives -1 for a missing separator, so the larger result is the last separator of
    // either kind, or -1 when the name has no folder.
    const int nSlash = std::max(strName.ReverseFind(u'/'), strName.ReverseFind(u'\\'));
    if (nSlash >= 0)
        strName = strName.Mid(nSlash + 1);
    // "lesson.lmd" becomes "lesson.pdf"; a name that is all extension keeps it.
    const int nDot = strName.ReverseFind(u'.');
    // Only the last extension goes: "notes.v2.lmd" becomes "notes.v2". The test leaves out 0 so
    // that ".lmd" does not become an empty name.
    if (nDot > 0)
        strName = strName.Left(nDot);
    if (strName.IsEmpty())
        return CString();
    CString strFolder = PdfOutputFolder();
    // The root folder already ends in a slash and must not get a second one.
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != u'/')
        strFolder += u'/';
    return strFolder + strName + u".pdf";
}

HGLOBAL MakeDevNames(LPCWSTR pszDevice)
{
    const CString strDefault = DefaultPrinterName();
    const CString strDevice = pszDevice && *pszDevice ? CString(pszDevice) : strDefault;
    // Driver, device and port names follow the four offsets, each closed by a NUL.
    const CString arrNames[3] = {u"winspool", strDevice, PortOf(strDevice)};
    // Counted in characters: the 8-byte header takes 4. For a printer "ABC" the driver name starts
    // at 4, the device at 13 and the port "CUPS:" at 17, which makes 23 characters or 46 bytes.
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
        // The closing NUL is not written: the block starts zeroed and nOffset steps over one
        // character after each name.
        std::copy_n(arrNames[i].GetString(), arrNames[i].GetLength(), psz + nOffset);
        nOffset = static_cast<WORD>(nOffset + arrNames[i].GetLength() + 1);
    }
    p->wDefault = strDevice == strDefault ? DN_DEFAULTPRN : 0;
    ::GlobalUnlock(h);
    return h;
}

CString ReadDevName(HGLOBAL hDevNames, DevName which)
{
    constexpr SIZE_T kHeaderUnits = sizeof(DEVNAMES) / sizeof(WCHAR);
    if (!hDevNames)
        return CString();
    const SIZE_T nUnits = ::GlobalSize(hDevNames) / sizeof(WCHAR);
    const auto* p = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (!p)
        return CString();
    CString str;
    // A block shorter than the header has no offsets to read.
    if (nUnits >= kHeaderUnits) {
        const WORD nOffset = which == DevName::Driver   ? p->wDriverOffset
                             : which == DevName::Device ? p->wDeviceOffset
                                                        : p->wOutputOffset;
        const auto* psz = reinterpret_cast<const WCHAR*>(p);
        // Stops at the NUL or at the end of the block, whichever is first. An offset past the end
        // never enters the loop and gives an empty string.
        for (SIZE_T i = nOffset; i < nUnits && psz[i]; ++i)
            str += psz[i];
    }
    ::GlobalUnlock(hDevNames);
    return str;
}

HDC CreateDCOf(const PRINTDLGW& pd, bool bDC)
{
    CString strDevice = ReadDevName(pd.hDevNames, DevName::Device);
    if (strDevice.IsEmpty())
        strDevice = DefaultPrinterName();
    // May be null, in which case the DC is made with the printer's default settings.
    const DEVMODEW* pMode = LockDevMode(pd.hDevMode);
    const HDC hDC = bDC ? ::CreateDC(u"winspool", strDevice, nullptr, pMode)
                        : ::CreateIC(u"winspool", strDevice, nullptr, pMode);
    if (pMode)
        ::GlobalUnlock(pd.hDevMode);
    return hDC;
}

namespace {

void EnsureDevice(PRINTDLGW& pd)
{
    // Blocks the caller passed in are kept; only a missing one is made, for the default printer.
    if (!pd.hDevMode)
        pd.hDevMode = MakeDevMode();
    if (!pd.hDevNames)
        pd.hDevNames = MakeDevNames();
}

void MakeDC(PRINTDLGW& pd)
{
    // PD_RETURNDC wins when both flags are set. With neither, hDC is left as it was.
    if (pd.Flags & (PD_RETURNDC | PD_RETURNIC))
        pd.hDC = CreateDCOf(pd, (pd.Flags & PD_RETURNDC) != 0);
}

} // namespace

namespace {

// The paper of id on the printer, or of the layer's page set-up table for a printer without it.
std::optional<lumora::printers::PrinterPaper> FindPrinterPaper(const CString& strPrinter, short nId)
{
    if (const auto printer = FindPrinterNamed(strPrinter)) {
        for (const lumora::printers::PrinterPaper& paper : printer->papers)
            if (paper.nId == nId)
                return paper;
        // A known printer's own list is final. The page set-up table is consulted only when the
        // printer itself is unknown.
        return std::nullopt;
    }
    if (const auto* pPaper = lumora::pagesetupdlg::FindPaper(nId))
        return lumora::printers::PrinterPaper{pPaper->nDmPaper, pPaper->pszName, pPaper->nWidth, pPaper->nHeight};
    return std::nullopt;
}

void SetModePaper(DEVMODEW& mode, const lumora::printers::PrinterPaper& paper)
{
    mode.dmPaperSize = paper.nId;
    mode.dmPaperWidth = paper.nWidth;
    mode.dmPaperLength = paper.nLength;
    // The flags tell a reader of the device mode which fields count, so they are set along with
    // the values.
    mode.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
}

// The chosen printer becomes the device names' (a fresh block when it names another) and the
// device mode's; a paper the new printer lacks gives way to its first.
void TakePrinter(PRINTDLGW& pd, const CString& strName)
{
    const std::optional<lumora::printers::PrinterInfo> printer = FindPrinterNamed(strName);
    // An unknown name leaves both blocks untouched, so they cannot come to name different printers
    // here.
    if (!printer)
        return;
    if (ReadDevName(pd.hDevNames, DevName::Device) != strName) {
        // The new block is made before the old one is freed, so a failed allocation keeps the old
        // names.
        if (HGLOBAL hNames = MakeDevNames(strName)) {
            if (pd.hDevNames)
                ::GlobalFree(pd.hDevNames);
            pd.hDevNames = hNames;
        }
    }
    if (DEVMODEW* pMode = LockDevMode(pd.hDevMode)) {
        // Cleared whole first, or the tail of a longer old name would stay behind a shorter new
        // one.
        std::fill(std::begin(pMode->dmDeviceName), std::end(pMode->dmDeviceName), WCHAR(0));
        std::copy_n(strName.GetString(), std::min(strName.GetLength(), CCHDEVICENAME - 1), pMode->dmDeviceName);
        // A custom paper is described by its width and length, so its absence from the printer's
        // list is no reason to replace it.
        const bool bCustom = pMode->dmPaperSize == DMPAPER_USER || pMode->dmPaperSize == DMPAPER_CUSTOM;
        if (!bCustom && !FindPrinterPaper(strName, pMode->dmPaperSize))
            SetModePaper(*pMode, printer->papers.front());
        ::GlobalUnlock(pd.hDevMode);
    }
}

} // namespace

bool ApplyAnswer(PRINTDLGW& pd, const CommonDialogAnswer& answer, HWND hWndBox)
{
    using lumora::commdlg::AnswerInt;
    using lumora::commdlg::AnswerValue;
    // A key the answer leaves out falls back to what the record says now, here and for the values
    // below.
    const CString strRange = AnswerValue(answer, u"range", (pd.Flags & PD_PAGENUMS) ? u"pages"
                                                           : (pd.Flags & PD_SELECTION) ? u"selection"
                                                                                       : u"all");
    DWORD dwRange = PD_ALLPAGES;
    // A range the flags forbid is not an error; it falls back to all pages.
    if (strRange == u"pages" && !(pd.Flags & PD_NOPAGENUMS))
        dwRange = PD_PAGENUMS;
    else if (strRange == u"selection" && !(pd.Flags & PD_NOSELECTION))
        dwRange = PD_SELECTION;
    if (dwRange == PD_PAGENUMS) {
        const int nFrom = AnswerInt(answer, u"from", pd.nFromPage);
        const int nTo = AnswerInt(answer, u"to", pd.nToPage);
        // Together the three tests keep both ends inside the document. With pages 1 to 10, 3 to 12
        // fails on the second test and 5 to 4 on the third. Nothing has been written to the record
        // yet, so a refusal leaves it unchanged for the next try.
        if (nFrom < pd.nMinPage || nTo > pd.nMaxPage || nFrom > nTo) {
            CString strText;
            strText.Format(u"页码超出范围。\n请输入 %d 到 %d 之间的页码。", pd.nMinPage, pd.nMaxPage);
            ::MessageBoxW(hWndBox, strText, u"打印", MB_OK | MB_ICONWARNING);
            return false;
        }
        pd.nFromPage = static_cast<WORD>(nFrom);
        pd.nToPage = static_cast<WORD>(nTo);
    }
    // PD_ALLPAGES is zero, so clearing the other two bits is what selects all pages.
    pd.Flags = (pd.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | dwRange;
    if (lumora::commdlg::HasAnswerValue(answer, u"printer"))
        TakePrinter(pd, AnswerValue(answer, u"printer"));
    // 0 copies become 1 and 12000 become 9999, which still fits the short of dmCopies.
    const int nCopies = std::clamp(AnswerInt(answer, u"copies", pd.nCopies ? pd.nCopies : 1), 1, 9999);
    const bool bCollate = AnswerInt(answer, u"collate", (pd.Flags & PD_COLLATE) ? 1 : 0) != 0;
    if (AnswerInt(answer, u"tofile", 0) && !(pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)))
        pd.Flags |= PD_PRINTTOFILE;
    else
        pd.Flags &= ~PD_PRINTTOFILE;
    // With PD_USEDEVMODECOPIES the copies and collation live in the device mode.
    DEVMODEW* pMode = LockDevMode(pd.hDevMode);
    if (pMode && (pd.Flags & PD_USEDEVMODECOPIES)) {
        pMode->dmCopies = static_cast<short>(nCopies);
        pMode->dmCollate = bCollate ? 1 : 0;
        // The count must stand in one place only: for 3 copies dmCopies is 3 and nCopies 1, so a
        // caller that repeats the job nCopies times does not print 9.
        pd.nCopies = 1;
        pd.Flags &= ~PD_COLLATE;
    } else {
        // Also taken with PD_USEDEVMODECOPIES set when there is no usable device mode to hold the
        // count.
        pd.nCopies = static_cast<WORD>(nCopies);
        pd.Flags = bCollate ? (pd.Flags | PD_COLLATE) : (pd.Flags & ~PD_COLLATE);
    }
    if (pMode)
        ::GlobalUnlock(pd.hDevMode);
    return true;
}


void ApplySetupAnswer(PRINTDLGW& pd, const CommonDialogAnswer& answer)
{
    using lumora::commdlg::AnswerInt;
    using lumora::commdlg::AnswerValue;
    using lumora::commdlg::HasAnswerValue;
    // The printer comes first, because the paper below is looked up on the printer then in the
    // device names.
    if (HasAnswerValue(answer, u"printer"))
        TakePrinter(pd, AnswerValue(answer, u"printer"));
    DEVMODEW* pMode = LockDevMode(pd.hDevMode);
    if (!pMode)
        return;
    const int nPaper = AnswerInt(answer, u"papersize", 0);
    // Checked before the cast to short, which would turn 65537 into 1, another paper's id. A
    // missing answer reads as 0 and is skipped too.
    const bool bPaperValue = nPaper > 0 && nPaper <= SHRT_MAX;
    const CString strDevice = ReadDevName(pd.hDevNames, DevName::Device);
    if (const auto paper = bPaperValue ? FindPrinterPaper(strDevice, static_cast<short>(nPaper)) : std::nullopt)
        SetModePaper(*pMode, *paper);
    if (HasAnswerValue(answer, u"orientation")) {
        const CString strOrientation = AnswerValue(answer, u"orientation");
        // Any other word leaves the orientation as it is.
        if (strOrientation == u"landscape" || strOrientation == u"portrait") {
            pMode->dmOrientation = strOrientation == u"landscape" ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            pMode->dmFields |= DM_ORIENTATION;
        }
    }
    ::GlobalUnlock(pd.hDevMode);
}

namespace {

// The host's answers, asked again while a page range is refused.
bool AskUntilAnswered(PRINTDLGW& pd, HWND hOwner, bool bSetup)
{
    lumora::commdlg::CHookWindow hook(hOwner, bSetup ? u"打印设置" : u"打印");
    const DWORD dwHookFlag = bSetup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
    // The hook counts only when its flag is set, whatever the pointer holds.
    const LPCCHOOKPROC pfnHook = (pd.Flags & dwHookFlag) ? (bSetup ? pd.lpfnSetupHook : pd.lpfnPrintHook) : nullptr;
    // No dialog window opens on this path, yet the hook still gets WM_INITDIALOG with the record
    // as lParam, so it can adjust the record before the host is asked.
    hook.Call(pfnHook, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&pd));
    for (;;) {
        const CommonDialogAnswer answer = lumora::commdlg::Ask(bSetup ? u"printsetup" : u"print", hOwner,
                                                               bSetup ? u"打印设置" : u"打印", kPrinterName);
        if (answer.nResult != IDOK)
            return false;
        if (bSetup) {
            // A set-up answer is never refused, so this branch does not ask again.
            ApplySetupAnswer(pd, answer);
            return true;
        }
        if (ApplyAnswer(pd, answer, pd.hwndOwner))
            return true;
    }
}

} // namespace

BOOL RunPrintDlg(PRINTDLGW& pd, CPrintDialog* pDialog)
{
    using lumora::commdlg::SetExtendedError;
    // Reset first, so that an error left by an earlier call is not taken for this one's.
    SetExtendedError(0);
    // Two sizes pass: that of the 32-bit record and that of this structure.
    if (pd.lStructSize != PRINTDLG_SIZE_32 && pd.lStructSize != sizeof(PRINTDLGW)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // Done before asking, so the dialog has a printer to start from; the blocks stay in the record
    // even when the user cancels.
    EnsureDevice(pd);
    if (pd.Flags & PD_RETURNDEFAULT) {
        MakeDC(pd);
        return TRUE;
    }
    const HWND hOwner = lumora::commdlg::ResolveOwner(pd.hwndOwner);
    const bool bSetup = (pd.Flags & PD_PRINTSETUP) != 0;
    if (lumora::commdlg::ShowsWindow(bSetup ? u"printsetup" : u"print", hOwner, bSetup ? u"打印设置" : u"打印",
                                     kPrinterName)) {
        const INT_PTR nResult =
            bSetup ? RunPrintSetupDialogWindow(pd, hOwner, pDialog) : RunPrintDialogWindow(pd, hOwner, pDialog);
        if (nResult != IDOK)
            return FALSE;
    } else if (!AskUntilAnswered(pd, hOwner, bSetup)) {
        return FALSE;
    }
    // Made only after an accepted answer, so that the DC is for the printer and settings just
    // chosen.
    MakeDC(pd);
    return TRUE;
}

} // namespace lumora::printdlg

BOOL PrintDlgW(LPPRINTDLGW ppd)
{
    if (!ppd) {
        lumora::commdlg::SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    return lumora::printdlg::RunPrintDlg(*ppd, nullptr);
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_pd.lStructSize = sizeof(PRINTDLGW);
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    // A hook that returns 0 leaves each message to the dialog's own handling. Having no captures,
    // the lambda converts to a plain function pointer.
    m_pd.lpfnPrintHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
    m_pd.lpfnSetupHook = m_pd.lpfnPrintHook;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nFromPage = m_pd.nToPage = 0xFFFF;
    // A caller that allows page ranges has to set these before DoModal: against 0 to 0,
    // ApplyAnswer refuses any page from 1 up.
    m_pd.nMinPage = m_pd.nMaxPage = 0;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    // A caller that wants to keep a block has to clear the member first, or it is left with a
    // freed handle.
    if (m_pd.hDevMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames)
        ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    if (!m_pd.hwndOwner)
        m_pd.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    // A DC from an earlier run would be lost when the new one is stored. The member is cleared as
    // well, since after a cancel the destructor would delete the same DC again.
    if (m_pd.hDC) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    return lumora::printdlg::RunPrintDlg(m_pd, this) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::OnInitDialog()
{
    // The standard controls first, then the members a subclass exchanges.
    if (m_pWindow)
        m_pWindow->Init(m_hWnd);
    // Init also runs the hook, which may have closed the window; the base class is called only
    // while it still exists.
    return ::IsWindow(m_hWnd) ? CCommonDialog::OnInitDialog() : FALSE;
}

void CPrintDialog::OnOK()
{
    if (!m_pWindow) {
        CCommonDialog::OnOK();
        return;
    }
    // A failed check leaves the window open with the user's entries in it.
    if (m_pWindow->Accept(m_hWnd))
        EndDialog(IDOK);
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The standard controls react first, then the base class passes the command on to a subclass's
    // handlers.
    if (m_pWindow)
        m_pWindow->OnCommand(m_hWnd, LOWORD(wParam), HIWORD(wParam));
    return CCommonDialog::OnCommand(wParam, lParam);
}

BOOL CPrintDialog::GetDefaults()
{
    // The flags are put back afterwards, because with PD_RETURNDEFAULT left on a later DoModal
    // would return without asking.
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
    // The DC still belongs to this object: the destructor, DoModal or the next call here deletes
    // it.
    m_pd.hDC = lumora::printdlg::CreateDCOf(m_pd, true);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // Mirrors ApplyAnswer, which under this flag stores the count in the device mode and sets
    // nCopies to 1.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        const LPDEVMODEW p = GetDevMode();
        return p ? p->dmCopies : 1;
    }
    return m_pd.nCopies;
}

LPDEVMODEW CPrintDialog::GetDevMode() const
{
    // The block stays locked for the caller, as the dialog's callers expect; a block too small
    // to hold the record is none, so that no caller reads past its end.
    return lumora::printdlg::LockDevMode(m_pd.hDevMode);
}

CString CPrintDialog::GetDriverName() const
{
    return lumora::printdlg::ReadDevName(m_pd.hDevNames, lumora::printdlg::DevName::Driver);
}

CString CPrintDialog::GetDeviceName() const
{
    // Empty while hDevNames is null, as it is in a new dialog before DoModal or GetDefaults.
    return lumora::printdlg::ReadDevName(m_pd.hDevNames, lumora::printdlg::DevName::Device);
}

CString CPrintDialog::GetPortName() const
{
    return lumora::printdlg::ReadDevName(m_pd.hDevNames, lumora::printdlg::DevName::Output);
}
