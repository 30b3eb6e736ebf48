#pragma once
// The print dialog: PrintDlgW on a PRINTDLGW record and CPrintDialog over it. The printers are
// those of lumora::printers::ListPrinters (platform/gdi/Printers.h). The host's answer may give
// "range=all|pages|selection", "from=<n>", "to=<n>", "copies=<n>", "collate=1", "tofile=1".
// A page range outside nMinPage..nMaxPage is shown as an error and the user is asked again.
// With PD_PRINTSETUP the dialog is the print set-up one, whose answer may give
// "printer=<name>", "papersize=<DMPAPER_ value>" and "orientation=portrait|landscape" for the
// device mode and device names. PD_RETURNDEFAULT answers without asking. When the host shows
// common dialogs, the dialog opens as a window (PrintDialogWindow.h, PrintSetupDialogWindow.h)
// that fills the same answer.

#include <optional>

#include "platform/gdi/DevMode.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/CommonDialog.h"

// Offsets (in characters) of the driver, device and port names that follow the record.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
static_assert(sizeof(DEVNAMES) == 8);
constexpr WORD DN_DEFAULTPRN = 0x0001;

using LPPRINTHOOKPROC = LPCCHOOKPROC;
using LPSETUPHOOKPROC = LPCCHOOKPROC;

struct PRINTDLGW {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCWSTR lpPrintTemplateName;
    LPCWSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
using PRINTDLG = PRINTDLGW;
using LPPRINTDLGW = PRINTDLGW*;
constexpr DWORD PRINTDLG_SIZE_32 = 66;

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

BOOL PrintDlgW(LPPRINTDLGW ppd);
inline BOOL PrintDlg(LPPRINTDLGW p) { return PrintDlgW(p); }

class CPrintDialog;

namespace lumora::printdlg {

// The layer's own PDF printer's name, and fresh DEVMODE and DEVNAMES blocks for a printer
// (movable global memory; no name is the default printer). A printer's device mode starts on
// its first paper, portrait.
inline constexpr const WCHAR* kPrinterName = lumora::printers::kPdfPrinterName;
// The printers of ListPrinters, the default first; the windows list them in this order. The
// names stay valid until the next call.
const LPCWSTR* PrinterNames(int& nCount);
bool IsPrinterName(const CString& strName);
// The default printer's name.
CString DefaultPrinterName();
// The printer of that name in ListPrinters, if there is one.
std::optional<lumora::printers::PrinterInfo> FindPrinterNamed(const CString& strName);
HGLOBAL MakeDevMode(LPCWSTR pszDevice = nullptr);
// The port the device names give a printer: the PDF printer's "LPT1:", a destination's "CUPS:".
CString PortOf(const CString& strPrinter);
HGLOBAL MakeDevNames(LPCWSTR pszDevice = nullptr);
// Where a printer's pages go, as the print dialog names it: a destination's queue, and for the
// PDF printer the folder its file is proposed in (the printed document's, else the home folder).
CString LocationOf(const CString& strPrinter);
// The folder the PDF printer proposes its file in; empty puts the home folder back.
void SetPdfOutputFolder(const CString& strFolder);
CString PdfOutputFolder();
// The PDF file proposed for a document: its name without its extension, ".pdf" added, in the
// PDF printer's folder; empty for a document without a name.
CString ProposedPdfPath(const CString& strDocumentName);
// A DC (or an information context) of the record's printer with its device mode.
HDC CreateDCOf(const PRINTDLGW& pd, bool bDC);
// A caller's device mode block, locked; null when there is none or it is too small to be one.
DEVMODEW* LockDevMode(HGLOBAL hDevMode);
// One of the names a device names block holds, read only within the block; empty when the
// block is missing or its offset points outside it.
enum class DevName { Driver, Device, Output };
CString ReadDevName(HGLOBAL hDevNames, DevName which);
// The answer into the record; false, with a box owned by hWndBox shown, for a page range
// outside the document (the record is then left as it was).
[[nodiscard]] bool ApplyAnswer(PRINTDLGW& pd, const CommonDialogAnswer& answer, HWND hWndBox);
// A print set-up answer into the device mode (paper, orientation) and the device names (the
// printer); keys the answer leaves out, an unknown printer or paper change nothing.
void ApplySetupAnswer(PRINTDLGW& pd, const CommonDialogAnswer& answer);

// The controls' logic of a print, print set-up or page set-up window while it runs: not a
// window, the part the dialog's window calls on (PrintDialogWindow.h, PrintSetupDialogWindow.h,
// PageSetupDialogWindow.h).
class CPrintWindowLogic {
public:
    CPrintWindowLogic() = default;
    CPrintWindowLogic(const CPrintWindowLogic&) = delete;
    CPrintWindowLogic& operator=(const CPrintWindowLogic&) = delete;
    virtual ~CPrintWindowLogic() = default;
    // Fills the controls from the record, then gives the hook its WM_INITDIALOG.
    virtual void Init(HWND hDlg) = 0;
    virtual void OnCommand(HWND hDlg, UINT nID, UINT nCode) = 0;
    // Takes the controls into the record; false when a check failed and the window stays open.
    [[nodiscard]] virtual bool Accept(HWND hDlg) = 0;

protected:
    // While the controls are filled their notifications are not the user's.
    bool m_bFilling = false;
};
// PrintDlgW's work. When the dialog opens as a window, pDialog (if any) is that window's
// object, so that a subclass's handlers and template run.
BOOL RunPrintDlg(PRINTDLGW& pd, CPrintDialog* pDialog);
} // namespace lumora::printdlg

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLGW m_pd{};

    INT_PTR DoModal() override;
    // The default printer without asking: fills hDevMode and hDevNames (and hDC with PD_RETURNDC).
    BOOL GetDefaults();
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    LPDEVMODEW GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

    BOOL OnInitDialog() override;
    // Checks the page range and takes the controls into m_pd; the window stays open when the
    // check fails.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The controls' logic while the dialog runs as a window (a link; null otherwise).
    lumora::printdlg::CPrintWindowLogic* m_pWindow = nullptr;
};
