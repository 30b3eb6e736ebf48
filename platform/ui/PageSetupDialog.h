#pragma once
// The page set-up dialog: PageSetupDlgW on a PAGESETUPDLGW record and CPageSetupDialog over it.
// Sizes are in the record's unit (thousandths of an inch, or hundredths of a millimetre with
// PSD_INHUNDREDTHSOFMILLIMETERS). The host's answer may give "paper=<width>,<height>",
// "margins=<left>,<top>,<right>,<bottom>" and "orientation=portrait|landscape". The paper the
// dialog starts with is the device mode's. When the host shows common dialogs, the dialog
// opens as a window (PageSetupDialogWindow.h) that fills the same answer.

#include "platform/ui/PrintDialog.h"

using LPPAGESETUPHOOK = LPCCHOOKPROC;
using LPPAGEPAINTHOOK = LPCCHOOKPROC;

struct PAGESETUPDLGW {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPAGESETUPHOOK lpfnPageSetupHook;
    LPPAGEPAINTHOOK lpfnPagePaintHook;
    LPCWSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
};
using PAGESETUPDLG = PAGESETUPDLGW;
using LPPAGESETUPDLGW = PAGESETUPDLGW*;
constexpr DWORD PAGESETUPDLG_SIZE_32 = 84;

constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
constexpr DWORD PSD_MINMARGINS = 0x00000001;
constexpr DWORD PSD_MARGINS = 0x00000002;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
constexpr DWORD PSD_DISABLEMARGINS = 0x00000010;
constexpr DWORD PSD_DISABLEPRINTER = 0x00000020;
constexpr DWORD PSD_NOWARNING = 0x00000080;
constexpr DWORD PSD_DISABLEORIENTATION = 0x00000100;
constexpr DWORD PSD_DISABLEPAPER = 0x00000200;
constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PSD_SHOWHELP = 0x00000800;
constexpr DWORD PSD_ENABLEPAGESETUPHOOK = 0x00002000;
constexpr DWORD PSD_ENABLEPAGESETUPTEMPLATE = 0x00008000;
constexpr DWORD PSD_ENABLEPAGEPAINTHOOK = 0x00040000;
constexpr DWORD PSD_DISABLEPAGEPAINTING = 0x00080000;

BOOL PageSetupDlgW(LPPAGESETUPDLGW ppsd);
inline BOOL PageSetupDlg(LPPAGESETUPDLGW p) { return PageSetupDlgW(p); }

class CPageSetupDialog;

namespace lumora::pagesetupdlg {

// A paper the layer's printer takes, portrait, in tenths of a millimetre as in a DEVMODE.
struct PaperInfo {
    short nDmPaper;
    const WCHAR* pszName;
    short nWidth;
    short nHeight;
};
// The papers in the order the dialog lists them.
const PaperInfo* KnownPapers(int& nCount);
const PaperInfo* FindPaper(short nDmPaper);
// The paper of a size in the record's unit, either way round; null for none.
const PaperInfo* FindPaperBySize(LONG nWidth, LONG nHeight, DWORD dwFlags);
// Tenths of a millimetre in the record's unit (PSD_INHUNDREDTHSOFMILLIMETERS or thousandths
// of an inch), and back.
LONG TenthsMmToUnits(int nTenthsMm, DWORD dwFlags);
int UnitsToTenthsMm(LONG nUnits, DWORD dwFlags);
// The answer into the record (paper, orientation, margins and the device mode's paper).
void ApplyAnswer(PAGESETUPDLGW& psd, const CommonDialogAnswer& answer);
// PageSetupDlgW's work; when the dialog opens as a window, pDialog (if any) is its object.
BOOL RunPageSetupDlg(PAGESETUPDLGW& psd, CPageSetupDialog* pDialog);
} // namespace lumora::pagesetupdlg

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

    PAGESETUPDLGW m_psd{};

    INT_PTR DoModal() override;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT prcMargins, LPRECT prcMinMargins) const;
    LPDEVMODEW GetDevMode() const;
    // The printer of the device names, the default printer's until the dialog has run.
    CString GetDeviceName() const;

    BOOL OnInitDialog() override;
    // Checks the margins and takes the controls into m_psd; the window stays open when the
    // check fails.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The controls' logic while the dialog runs as a window (a link; null otherwise).
    lumora::printdlg::CPrintWindowLogic* m_pWindow = nullptr;
};
