#pragma once
// The colour dialog as a window the user answers: the basic and custom colours on the left,
// and (opened by "规定自定义颜色(&D) >>", or from the start with CC_FULLOPEN) the colour
// field, the luminosity bar, the sample and the hue/saturation/luminosity and red/green/blue
// fields on the right. It gives its result as the answer a script would give, so that the
// record is filled by one code path.

#include "platform/ui/ColorDialogWindowParts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHost.h"

struct CHOOSECOLORW;

namespace lumora::colordlg {

// The window's controls.
constexpr UINT kIdcBasicColors = 720;
constexpr UINT kIdcCustomColors = 721;
constexpr UINT kIdcDefineCustom = 719;
constexpr UINT kIdcHueSatField = 710;
constexpr UINT kIdcLumBar = 702;
constexpr UINT kIdcSample = 709;
constexpr UINT kIdcHue = 703;
constexpr UINT kIdcSat = 704;
constexpr UINT kIdcLum = 705;
constexpr UINT kIdcRed = 706;
constexpr UINT kIdcGreen = 707;
constexpr UINT kIdcBlue = 708;
constexpr UINT kIdcAddCustom = 712;

constexpr int kCustomColorCount = 16;
constexpr int kBasicColorCount = 48;
// The basic colours, in rows of 8.
const COLORREF* BasicColors();

class CColorDialogWindow : public CDialog {
public:
    CColorDialogWindow(const CHOOSECOLORW& cc, HWND hWndOwner);
    CColorDialogWindow(const CColorDialogWindow&) = delete;
    CColorDialogWindow& operator=(const CColorDialogWindow&) = delete;

    // Runs the window modally; IDCANCEL (and nothing else) when it is closed without OK.
    CommonDialogAnswer Run();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBasicChanged();
    void OnBasicChosen();
    void OnCustomChanged();
    void OnCustomChosen();
    void OnFieldChanged();
    void OnLumChanged();
    void OnRgbEdited();
    void OnHlsEdited();
    void OnDefineCustom();
    void OnAddCustom();
    DECLARE_MESSAGE_MAP()

private:
    void OpenRightPart(bool bOpen);
    // Makes clr the colour; hls is its place in the field (kept as the user set it, since
    // several places give one colour).
    void SetCurrent(COLORREF clr, const HlsColor& hls, UINT nSourceId);
    void ShowInEdits(UINT nSourceId);
    int ReadEdit(UINT nId, int nMax);

    CDialogTemplate m_template;
    CColorSwatchGrid m_wndBasic;
    CColorSwatchGrid m_wndCustom;
    CColorHueSatField m_wndField;
    CColorLumBar m_wndLumBar;
    CColorSample m_wndSample;
    DWORD m_dwFlags = 0;
    COLORREF m_clr = 0;
    HlsColor m_hls;
    COLORREF m_arrCustom[kCustomColorCount] = {};
    bool m_bFullOpen = false;
    // The custom slot "添加到自定义颜色" fills.
    int m_nCustomSlot = 0;
    // True while the window itself writes into the edits, whose changes it then ignores.
    bool m_bSyncing = false;
    CommonDialogAnswer m_answer;
};

// Runs the colour dialog's window for a record (owned by hWndOwner).
CommonDialogAnswer RunColorDialogWindow(HWND hWndOwner, const CHOOSECOLORW& cc);

} // namespace lumora::colordlg
