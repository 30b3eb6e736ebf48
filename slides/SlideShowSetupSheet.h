#pragma once
// The show setup dialog: a sheet with one page that edits a working copy of a container's show
// settings. Every control writes its field into the copy at once; only OK stores the copy in
// the caller's settings, so Cancel leaves them as they were.

#include "app/ColourPicker.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "slides/ShowSettings.h"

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

class CSlideShowSetupPage : public CPropertyPage {
public:
    explicit CSlideShowSetupPage(CShowSettings* pSettings);

    BOOL OnInitDialog() override;
    // Takes the fields that are written when their control loses the focus, so that OK
    // stores them also while their control still has it.
    BOOL OnApply() override;

protected:
    void ShowSettingsInControls();
    void FillCustomShowCombo();
    void EnableRangeEdits();
    void TakeRangeEdit(UINT nId, LONG* pnField);
    void TakeCustomShowChoice();
    void TakeCheck(UINT nId, LONG* pnField);

    void OnShowTypeSpeaker() { ChooseShowType(kShowTypeSpeaker); }
    void OnShowTypeWindow() { ChooseShowType(kShowTypeWindow); }
    void OnShowTypeKiosk() { ChooseShowType(kShowTypeKiosk); }
    void ChooseShowType(LONG nType);
    void OnStatusBar() { TakeCheck(kIdcShowStatusBar, &m_pSettings->nShowStatusBar); }
    void OnSlidesAll() { ChooseSlides(kShowSlidesAll); }
    void OnSlidesRange() { ChooseSlides(kShowSlidesRange); }
    void OnSlidesCustom() { ChooseSlides(kShowSlidesCustom); }
    void ChooseSlides(LONG nSlides);
    void OnFromLeft() { TakeRangeEdit(kIdcShowFrom, &m_pSettings->nFrom); }
    void OnToLeft() { TakeRangeEdit(kIdcShowTo, &m_pSettings->nTo); }
    void OnCustomComboLeft() { TakeCustomShowChoice(); }
    void OnLoop() { TakeCheck(kIdcShowLoop, &m_pSettings->nLoop); }
    void OnNoNarration() { TakeCheck(kIdcShowNoNarration, &m_pSettings->nNoNarration); }
    void OnNoAnimation() { TakeCheck(kIdcShowNoAnimation, &m_pSettings->nNoAnimation); }
    void OnPresenterView() { TakeCheck(kIdcShowPresenterView, &m_pSettings->nPresenterView); }
    void OnHardwareAcceleration() { TakeCheck(kIdcShowHardwareAcceleration, &m_pSettings->nHardwareAcceleration); }
    void OnAdvanceManually() { ChooseAdvance(kShowAdvanceManually); }
    void OnAdvanceTimings() { ChooseAdvance(kShowAdvanceTimings); }
    void ChooseAdvance(LONG nAdvance);
    void OnMonitorLeft();
    void OnResolutionLeft();
    LRESULT OnPenColourChosen(WPARAM wParam, LPARAM lParam);

    CShowSettings* m_pSettings;  // the sheet's working copy
    CColourPicker m_penColour;
    CComboBox m_customShows;
    CComboBox m_monitor;
    CComboBox m_resolution;

    DECLARE_MESSAGE_MAP()
};

class CSlideShowSetupSheet : public CPropertySheet {
public:
    // The working copy starts from the settings with the pens red.
    CSlideShowSetupSheet(const CShowSettings& settings, UINT nInitialPage, LPCWSTR pszCaption, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    const CShowSettings& GetWorkingCopy() const { return m_settings; }

private:
    CShowSettings m_settings;
    CSlideShowSetupPage m_page;
};

// Runs the setup dialog on the settings; TRUE when it closed with OK, and the settings then
// hold the edited values.
BOOL ShowSetupDialog(CShowSettings* pSettings, int nInitialPage, LPCWSTR pszCaption, CWnd* pParentWnd);
