#pragma once
// The show setup dialog: a sheet with one page that edits a working copy of a container's show
// settings. Every control writes its field into the copy at once; only OK stores the copy in
// the caller's settings, so Cancel leaves them as they were.

#include "app/ColourPicker.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "slides/ShowSettings.h"

class CDialogTemplate;
class CWnd;

constexpr UINT IDD_SLIDE_SHOW_SETUP = 535;
constexpr UINT kIdcShowTypeSpeaker = 44200;
constexpr UINT kIdcShowTypeWindow = 44201;
constexpr UINT kIdcShowTypeKiosk = 44202;
constexpr UINT kIdcShowStatusBar = 44150;
constexpr UINT kIdcShowSlidesAll = 44203;
constexpr UINT kIdcShowSlidesRange = 44204;
constexpr UINT kIdcShowSlidesCustom = 44205;
constexpr UINT kIdcShowFrom = 44050;
constexpr UINT kIdcShowTo = 44051;
constexpr UINT kIdcShowFromSpin = 44400;
constexpr UINT kIdcShowToSpin = 44401;
constexpr UINT kIdcShowCustomCombo = 44250;
constexpr UINT kIdcShowLoop = 44151;
constexpr UINT kIdcShowNoNarration = 44152;
constexpr UINT kIdcShowNoAnimation = 44153;
constexpr UINT kIdcShowPresenterView = 44154;
constexpr UINT kIdcShowHardwareAcceleration = 44155;
constexpr UINT kIdcShowPenColour = 44100;
constexpr UINT kIdcShowAdvanceManually = 44206;
constexpr UINT kIdcShowAdvanceTimings = 44207;
constexpr UINT kIdcShowMonitor = 44251;
constexpr UINT kIdcShowResolution = 44252;
// The spin controls' range.
constexpr int kShowSlideNumberMax = 0x0FFFFFFF;

// What a library that carries the setup sheet gives it: the page's template, the id of each
// control, the texts and how the pen colour button offers its entries. The radio groups are
// three, two and three consecutive ids from their first.
struct SShowSetupLayout {
    const CDialogTemplate* pTemplate = nullptr;  // null: nTemplateId from the current resources
    UINT nTemplateId = 0;
    UINT nShowTypeFirst, nStatusBar;
    UINT nSlidesFirst, nFrom, nTo, nFromSpin, nToSpin, nCustomCombo;
    UINT nLoop, nNoNarration, nNoAnimation, nPresenterView, nHardwareAcceleration;
    UINT nPenColour, nAdvanceFirst, nMonitor, nResolution;
    UINT nTitleString, nResolutionFirstString;
    // 0: the button offers no automatic entry; otherwise its text, standing for crAutomatic.
    UINT nPenAutomaticString = 0;
    COLORREF crAutomatic = 0;
    // 0: the button keeps its own text for the free colour choice.
    UINT nPenOtherString = 0;
    // The working copy's pens start red instead of with the colour given.
    bool bPensStartRed = false;
};

// The main program's page: template 535 with its ids and texts.
const SShowSetupLayout& ProgramShowSetupLayout();

class CSlideShowSetupPage : public CPropertyPage {
public:
    CSlideShowSetupPage(CShowSettings* pSettings, const SShowSetupLayout& layout);

    BOOL OnInitDialog() override;
    // Takes the fields that are written when their control loses the focus, so that OK
    // stores them also while their control still has it.
    BOOL OnApply() override;
    const SShowSetupLayout& GetLayout() const { return m_layout; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Runs the handler of the layout's control; FALSE when none takes the notification.
    BOOL TakeNotification(UINT nId, UINT nCode);
    void ShowSettingsInControls();
    void ShowPenColour();
    void FillCustomShowCombo();
    void EnableRangeEdits();
    void TakeRangeEdit(UINT nId, LONG* pnField);
    void TakeCustomShowChoice();
    void TakeCheck(UINT nId, LONG* pnField);
    void ChooseShowType(LONG nType);
    void ChooseSlides(LONG nSlides);
    void ChooseAdvance(LONG nAdvance);
    void OnMonitorLeft();
    void OnResolutionLeft();
    LRESULT OnPenColourChosen(WPARAM wParam, LPARAM lParam);

    CShowSettings* m_pSettings;  // the sheet's working copy
    const SShowSetupLayout& m_layout;
    CColourPicker m_penColour;
    CComboBox m_customShows;
    CComboBox m_monitor;
    CComboBox m_resolution;

    DECLARE_MESSAGE_MAP()
};

class CSlideShowSetupSheet : public CPropertySheet {
public:
    // The working copy starts from the settings (with the pens red where the layout says so).
    CSlideShowSetupSheet(const CShowSettings& settings, UINT nInitialPage, LPCWSTR pszCaption, CWnd* pParentWnd,
                         const SShowSetupLayout& layout = ProgramShowSetupLayout());

    BOOL OnInitDialog() override;
    const CShowSettings& GetWorkingCopy() const { return m_settings; }

private:
    CShowSettings m_settings;
    CSlideShowSetupPage m_page;
};

// Runs the setup dialog on the settings; TRUE when it closed with OK, and the settings then
// hold the edited values.
BOOL ShowSetupDialog(CShowSettings* pSettings, int nInitialPage, LPCWSTR pszCaption, CWnd* pParentWnd,
                     const SShowSetupLayout& layout = ProgramShowSetupLayout());
