/*
 * Runs the slide show setup dialog as a property sheet with one page that edits a working copy of
 * the show settings. ShowSetupDialog hands the settings to the sheet, the page writes through a
 * pointer to the sheet's copy, and that copy is assigned back only when the dialog ends with IDOK.
 * ShowSettingsInControls fills the controls once; after that TakeNotification sends clicks and
 * focus losses to handlers that each update their setting, and OnApply reads the edits and two of
 * the combos a last time. Control ids come from an SShowSetupLayout, and each radio group needs
 * consecutive ids in the order of its setting's values.
 */
#include "slides/SlideShowSetupSheet.h"

#include <algorithm>

#include "platform/base/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SpinButton.h"
#include "app/ColorPopupPalettes.h"
#include "slides/LayoutTemplate.h"
#include "slides/ShowSettingsStrings.h"

namespace slide_show_setup {

// Built on the first call and kept for the life of the program, because both the template
// registration and the layout hold its address.
const CDialogTemplate& SetupPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置放映方式", 320, 226, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"放映类型", IDC_STATIC, 7, 7, 150, 72);
        d.AddRadioButton(u"演讲者放映(全屏幕)(&P)", kIdcShowTypeSpeaker, 14, 20, 136, 10, /*bGroup=*/true);
        d.AddRadioButton(u"观众自行浏览(窗口)(&B)", kIdcShowTypeWindow, 14, 34, 136, 10);
        // This id has to lie outside the show type range: TakeNotification tests that range first
        // and would take a click here for a choice of show type.
        d.AddCheckBox(u"显示状态栏(&H)", kIdcShowStatusBar, 26, 47, 120, 10);
        d.AddRadioButton(u"在展台浏览(全屏幕)(&K)", kIdcShowTypeKiosk, 14, 61, 136, 10);
        d.AddGroupBox(u"放映幻灯片", IDC_STATIC, 163, 7, 150, 72);
        d.AddRadioButton(u"全部(&A)", kIdcShowSlidesAll, 170, 20, 100, 10, /*bGroup=*/true);
        d.AddRadioButton(u"从(&F):", kIdcShowSlidesRange, 170, 35, 38, 10);
        d.AddEdit(kIdcShowFrom, 209, 33, 30, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kIdcShowFromSpin);
        d.AddLabel(u"到(&T):", IDC_STATIC, 247, 35, 32, 10);
        d.AddEdit(kIdcShowTo, 279, 33, 24, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kIdcShowToSpin);
        d.AddRadioButton(u"自定义放映(&C):", kIdcShowSlidesCustom, 170, 50, 100, 10);
        d.AddComboBox(kIdcShowCustomCombo, 182, 62, 124, 80);
        d.AddGroupBox(u"放映选项", IDC_STATIC, 7, 84, 150, 84);
        d.AddCheckBox(u"循环放映，按 ESC 键终止(&L)", kIdcShowLoop, 14, 97, 136, 10);
        d.AddCheckBox(u"放映时不加旁白(&N)", kIdcShowNoNarration, 14, 111, 136, 10);
        d.AddCheckBox(u"放映时不加动画(&S)", kIdcShowNoAnimation, 14, 125, 136, 10);
        d.AddLabel(u"绘图笔颜色(&E):", IDC_STATIC, 14, 144, 60, 10);
        d.AddPushButton(u"", kIdcShowPenColour, 78, 141, 50, 14);
        d.AddGroupBox(u"换片方式", IDC_STATIC, 163, 84, 150, 40);
        d.AddRadioButton(u"手动(&M)", kIdcShowAdvanceManually, 170, 97, 136, 10, /*bGroup=*/true);
        d.AddRadioButton(u"如果存在排练时间，则使用它(&U)", kIdcShowAdvanceTimings, 170, 110, 136, 10);
        d.AddGroupBox(u"多监视器", IDC_STATIC, 163, 128, 150, 40);
        d.AddComboBox(kIdcShowMonitor, 170, 140, 136, 60);
        d.AddCheckBox(u"显示演示者视图(&W)", kIdcShowPresenterView, 170, 155, 136, 10);
        d.AddGroupBox(u"性能", IDC_STATIC, 7, 172, 306, 48);
        d.AddCheckBox(u"使用硬件图形加速(&G)", kIdcShowHardwareAcceleration, 14, 185, 150, 10);
        d.AddLabel(u"幻灯片放映分辨率(&R):", IDC_STATIC, 14, 202, 90, 10);
        d.AddComboBox(kIdcShowResolution, 106, 200, 150, 80);
        return d;
    }();
    return t;
}

// The initialiser registers the template during start-up; the flag only gives it a place to run.
// SetupPageTemplate builds its static on demand, so the order in which files are initialised does
// not matter.
const bool g_bSetupTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_SLIDE_SHOW_SETUP, &SetupPageTemplate());
    return true;
}();

// Any nonzero setting shows as checked; TakeCheck later writes back plain 1 or 0.
UINT CheckOf(LONG nValue) { return nValue != 0 ? BST_CHECKED : BST_UNCHECKED; }

} // namespace slide_show_setup

const SShowSetupLayout& ProgramShowSetupLayout()
{
    static const SShowSetupLayout layout = [] {
        // Fields not assigned below keep what the empty braces give them. A pen text id of 0 means
        // that the layout has no such text, which ShowPenColour and OnPenColourChosen both test.
        SShowSetupLayout l{};
        l.pTemplate = &slide_show_setup::SetupPageTemplate();
        l.nTemplateId = IDD_SLIDE_SHOW_SETUP;
        l.nShowTypeFirst = kIdcShowTypeSpeaker;
        l.nStatusBar = kIdcShowStatusBar;
        l.nSlidesFirst = kIdcShowSlidesAll;
        l.nFrom = kIdcShowFrom;
        l.nTo = kIdcShowTo;
        l.nFromSpin = kIdcShowFromSpin;
        l.nToSpin = kIdcShowToSpin;
        l.nCustomCombo = kIdcShowCustomCombo;
        l.nLoop = kIdcShowLoop;
        l.nNoNarration = kIdcShowNoNarration;
        l.nNoAnimation = kIdcShowNoAnimation;
        l.nPresenterView = kIdcShowPresenterView;
        l.nHardwareAcceleration = kIdcShowHardwareAcceleration;
        l.nPenColour = kIdcShowPenColour;
        l.nAdvanceFirst = kIdcShowAdvanceManually;
        l.nMonitor = kIdcShowMonitor;
        l.nResolution = kIdcShowResolution;
        l.nTitleString = IDS_SHOW_SETUP_TITLE;
        l.nResolutionFirstString = IDS_SHOW_RESOLUTION_FIRST;
        l.bPensStartRed = true;
        return l;
    }();
    (void)slide_show_setup::g_bSetupTemplateRegistered;
    return layout;
}

BEGIN_MESSAGE_MAP(CSlideShowSetupPage, CPropertyPage)
    ON_MESSAGE(CPN_SELENDOK, OnPenColourChosen)
END_MESSAGE_MAP()

CSlideShowSetupPage::CSlideShowSetupPage(CShowSettings* pSettings, const SShowSetupLayout& layout)
    : CPropertyPage(layout.nTemplateId), m_pSettings(pSettings), m_layout(layout)
{
    UseLayoutTemplate(this, layout.pTemplate);
}

BOOL CSlideShowSetupPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, and only what it leaves unhandled is matched against the layout's
    // ids. The low word is the control id, the high word the notification code.
    if (CPropertyPage::OnCommand(wParam, lParam))
        return TRUE;
    return TakeNotification(LOWORD(wParam), HIWORD(wParam));
}

// Returns TRUE only for a control of the layout with a code it acts on, so that everything else
// stays unhandled for the caller.
BOOL CSlideShowSetupPage::TakeNotification(UINT nId, UINT nCode)
{
    const SShowSetupLayout& l = m_layout;
    CShowSettings& s = *m_pSettings;
    // The numbers are taken when the edit loses focus, not at each key, so a half-typed value is
    // not stored.
    if (nCode == EN_KILLFOCUS && (nId == l.nFrom || nId == l.nTo)) {
        TakeRangeEdit(nId, nId == l.nFrom ? &s.nFrom : &s.nTo);
        return TRUE;
    }
    // Notification codes overlap between control classes, so an id that is none of the three
    // combos is left unhandled even though the code matches.
    if (nCode == CBN_KILLFOCUS) {
        if (nId == l.nCustomCombo)
            TakeCustomShowChoice();
        else if (nId == l.nMonitor)
            OnMonitorLeft();
        else if (nId == l.nResolution)
            OnResolutionLeft();
        else
            return FALSE;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return FALSE;
    // The offset from the first id is the setting's value: if the group began at 1000, a click on
    // 1001 would choose type 1. A new type therefore needs its radio button id at the matching
    // place in the range.
    if (nId >= l.nShowTypeFirst && nId <= l.nShowTypeFirst + kShowTypeKiosk)
        ChooseShowType(static_cast<LONG>(nId - l.nShowTypeFirst));
    else if (nId >= l.nSlidesFirst && nId <= l.nSlidesFirst + kShowSlidesCustom)
        ChooseSlides(static_cast<LONG>(nId - l.nSlidesFirst));
    else if (nId >= l.nAdvanceFirst && nId <= l.nAdvanceFirst + kShowAdvanceTimings)
        ChooseAdvance(static_cast<LONG>(nId - l.nAdvanceFirst));
    else if (nId == l.nStatusBar)
        TakeCheck(nId, &s.nShowStatusBar);
    else if (nId == l.nLoop)
        TakeCheck(nId, &s.nLoop);
    else if (nId == l.nNoNarration)
        TakeCheck(nId, &s.nNoNarration);
    else if (nId == l.nNoAnimation)
        TakeCheck(nId, &s.nNoAnimation);
    else if (nId == l.nPresenterView)
        TakeCheck(nId, &s.nPresenterView);
    else if (nId == l.nHardwareAcceleration)
        TakeCheck(nId, &s.nHardwareAcceleration);
    else
        return FALSE;
    return TRUE;
}

BOOL CSlideShowSetupPage::OnInitDialog()
{
    // The controls must exist before they can be subclassed, and ShowSettingsInControls works
    // through the subclassed members, so this order has to stay.
    CPropertyPage::OnInitDialog();
    m_penColour.SubclassDlgItem(m_layout.nPenColour, this);
    m_customShows.SubclassDlgItem(m_layout.nCustomCombo, this);
    m_monitor.SubclassDlgItem(m_layout.nMonitor, this);
    m_resolution.SubclassDlgItem(m_layout.nResolution, this);
    ShowSettingsInControls();
    return TRUE;
}

void CSlideShowSetupPage::ShowSettingsInControls()
{
    using slide_show_setup::CheckOf;
    const SShowSetupLayout& l = m_layout;
    const CShowSettings& settings = *m_pSettings;
    // The clamp only picks the button to check. An out-of-range value stays in the settings until
    // the user clicks a button of the group.
    const LONG nType = std::clamp<LONG>(settings.nShowType, kShowTypeSpeaker, kShowTypeKiosk);
    CheckRadioButton(l.nShowTypeFirst, l.nShowTypeFirst + kShowTypeKiosk, static_cast<int>(l.nShowTypeFirst + nType));
    CheckDlgButton(l.nStatusBar, CheckOf(settings.nShowStatusBar));
    if (CWnd* pStatusBar = GetDlgItem(l.nStatusBar))
        pStatusBar->EnableWindow(settings.nShowType == kShowTypeWindow);
    const LONG nSlides = std::clamp<LONG>(settings.nSlides, kShowSlidesAll, kShowSlidesCustom);
    CheckRadioButton(l.nSlidesFirst, l.nSlidesFirst + kShowSlidesCustom, static_cast<int>(l.nSlidesFirst + nSlides));
    // Comes after the radio buttons are set, because it reads the state of the range button rather
    // than the setting.
    EnableRangeEdits();
    FillCustomShowCombo();
    // The fields are written as unsigned numbers, so a negative setting is shown as 0 instead of a
    // huge value.
    SetDlgItemInt(l.nFrom, static_cast<UINT>(std::max<LONG>(settings.nFrom, 0)), /*bSigned=*/FALSE);
    SetDlgItemInt(l.nTo, static_cast<UINT>(std::max<LONG>(settings.nTo, 0)), /*bSigned=*/FALSE);
    CheckDlgButton(l.nLoop, CheckOf(settings.nLoop));
    CheckDlgButton(l.nNoNarration, CheckOf(settings.nNoNarration));
    CheckDlgButton(l.nNoAnimation, CheckOf(settings.nNoAnimation));
    CheckDlgButton(l.nHardwareAcceleration, CheckOf(settings.nHardwareAcceleration));
    CheckDlgButton(l.nPresenterView, CheckOf(settings.nPresenterView));
    const LONG nAdvance = std::clamp<LONG>(settings.nAdvance, kShowAdvanceManually, kShowAdvanceTimings);
    CheckRadioButton(l.nAdvanceFirst, l.nAdvanceFirst + kShowAdvanceTimings, static_cast<int>(l.nAdvanceFirst + nAdvance));
    m_monitor.EnableWindow(FALSE);
    if (CWnd* pPresenter = GetDlgItem(l.nPresenterView))
        pPresenter->EnableWindow(FALSE);
    // String ids run on from the first one, and an item's position is the value kept in
    // nResolution. A combo that sorted its items would break that link.
    for (int i = 0; i < kShowResolutionCount; ++i) {
        CString strItem;
        strItem.LoadString(l.nResolutionFirstString + static_cast<UINT>(i));
        m_resolution.AddString(strItem);
    }
    // A stored value outside the list leaves the combo without a selection, which OnApply checks
    // for.
    m_resolution.SetCurSel(static_cast<int>(settings.nResolution));
    ShowPenColour();
    // The range limits the arrows only; a typed number is not held to it, and TakeRangeEdit just
    // cuts off negatives.
    for (UINT nSpin : {l.nFromSpin, l.nToSpin}) {
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(nSpin))))
            pSpin->SetRange32(1, kShowSlideNumberMax);
    }
}

void CSlideShowSetupPage::ShowPenColour()
{
    CString strAutomatic, strOther;
    // Without an automatic text the button gets an empty default text, while the text for other
    // colours is replaced only if its string loads.
    if (m_layout.nPenAutomaticString != 0)
        strAutomatic.LoadString(m_layout.nPenAutomaticString);
    m_penColour.SetDefaultText(strAutomatic);
    if (m_layout.nPenOtherString != 0 && strOther.LoadString(m_layout.nPenOtherString))
        m_penColour.SetCustomText(strOther);
    m_penColour.SetSelectedColour(m_pSettings->crPen);
}

void CSlideShowSetupPage::FillCustomShowCombo()
{
    m_customShows.ResetContent();
    const CCustomShowList* pList = m_pSettings->pList.get();
    if (pList == nullptr)
        return;
    // Items are added in the order of m_arrShows, so TakeCustomShowChoice can use the selected
    // position as an index into the same array.
    for (const SCUSTOMSHOWINFO& show : pList->m_arrShows)
        m_customShows.AddString(show.szName);
    // The settings keep a show's number, not its position, so the position is looked up again
    // here.
    m_customShows.SetCurSel(pList->FindShowIndex(pList->m_nSelectedNumber));
}

void CSlideShowSetupPage::EnableRangeEdits()
{
    // Asks the button itself, so callers must have checked the right radio button beforehand.
    const BOOL bRange = IsDlgButtonChecked(m_layout.nSlidesFirst + kShowSlidesRange) == BST_CHECKED;
    for (UINT nId : {m_layout.nFrom, m_layout.nTo}) {
        if (CWnd* pEdit = GetDlgItem(static_cast<int>(nId)))
            pEdit->EnableWindow(bRange);
    }
}

void CSlideShowSetupPage::ChooseShowType(LONG nType)
{
    m_pSettings->nShowType = nType;
    CheckRadioButton(m_layout.nShowTypeFirst, m_layout.nShowTypeFirst + kShowTypeKiosk,
                     static_cast<int>(m_layout.nShowTypeFirst + nType));
    // The status bar box can be used only with the window type. Disabling it leaves both its check
    // mark and the stored setting alone.
    if (CWnd* pStatusBar = GetDlgItem(m_layout.nStatusBar))
        pStatusBar->EnableWindow(nType == kShowTypeWindow);
}

void CSlideShowSetupPage::ChooseSlides(LONG nSlides)
{
    m_pSettings->nSlides = nSlides;
    // Has to happen before EnableRangeEdits, which would otherwise see the previous choice and
    // leave the edits in the wrong state.
    CheckRadioButton(m_layout.nSlidesFirst, m_layout.nSlidesFirst + kShowSlidesCustom,
                     static_cast<int>(m_layout.nSlidesFirst + nSlides));
    EnableRangeEdits();
}

void CSlideShowSetupPage::ChooseAdvance(LONG nAdvance)
{
    m_pSettings->nAdvance = nAdvance;
    CheckRadioButton(m_layout.nAdvanceFirst, m_layout.nAdvanceFirst + kShowAdvanceTimings,
                     static_cast<int>(m_layout.nAdvanceFirst + nAdvance));
}

// Stores exactly 1 or 0; an indeterminate box would count as 0.
void CSlideShowSetupPage::TakeCheck(UINT nId, LONG* pnField)
{
    *pnField = IsDlgButtonChecked(static_cast<int>(nId)) == BST_CHECKED ? 1 : 0;
}

void CSlideShowSetupPage::TakeRangeEdit(UINT nId, LONG* pnField)
{
    // Text that is not a number reads as 0, and the signed reading lets a minus sign through to
    // the clamp: an empty field gives 0, "-3" gives 0 and "12" gives 12.
    const int nValue = static_cast<int>(GetDlgItemInt(static_cast<int>(nId), nullptr, /*bSigned=*/TRUE));
    *pnField = std::max(nValue, 0);
}

void CSlideShowSetupPage::TakeCustomShowChoice()
{
    CCustomShowList* pList = m_pSettings->pList.get();
    if (pList == nullptr || pList->m_arrShows.empty())
        return;
    // Without a choice the stored number stays: it may name a show that was deleted since.
    const int nChoice = m_customShows.GetCurSel();
    // GetCurSel answers -1 when nothing is selected.
    if (nChoice < 0 || nChoice >= static_cast<int>(pList->m_arrShows.size()))
        return;
    // The show's number is stored because positions shift when shows are removed. With shows
    // numbered 4 and 7, choosing position 1 stores 7.
    pList->m_nSelectedNumber = pList->m_arrShows[static_cast<size_t>(nChoice)].nNumber;
}

void CSlideShowSetupPage::OnMonitorLeft()
{
    m_pSettings->nMonitor = m_monitor.GetCurSel();
}

void CSlideShowSetupPage::OnResolutionLeft()
{
    m_pSettings->nResolution = m_resolution.GetCurSel();
}

LRESULT CSlideShowSetupPage::OnPenColourChosen(WPARAM wParam, LPARAM /*lParam*/)
{
    // The automatic entry stands for its colour.
    const COLORREF crChosen = static_cast<COLORREF>(wParam);
    // kColourDefault is a marker, not a colour to draw with. If the layout has an automatic entry,
    // its crAutomatic is stored instead; without one, the chosen value is stored unchanged.
    m_pSettings->crPen = crChosen == kColourDefault && m_layout.nPenAutomaticString != 0 ? m_layout.crAutomatic : crChosen;
    return 0;
}

BOOL CSlideShowSetupPage::OnApply()
{
    // Pressing Enter can confirm the sheet while an edit or combo still has the focus, so no focus
    // loss has reported its last value. Reading them again here catches that.
    TakeRangeEdit(m_layout.nFrom, &m_pSettings->nFrom);
    TakeRangeEdit(m_layout.nTo, &m_pSettings->nTo);
    TakeCustomShowChoice();
    // Without a selection the stored resolution is kept instead of being replaced by -1.
    if (m_resolution.GetCurSel() >= 0)
        OnResolutionLeft();
    return CPropertyPage::OnApply();
}

CSlideShowSetupSheet::CSlideShowSetupSheet(const CShowSettings& settings, UINT nInitialPage, LPCWSTR pszCaption,
                                           CWnd* pParentWnd, const SShowSetupLayout& layout)
    : CPropertySheet(pszCaption, pParentWnd, nInitialPage), m_settings(settings), m_page(&m_settings, layout)
{
    // The colour passed in is overridden in the working copy before any control is filled, so such
    // a layout opens with the default pen each time. Confirming without picking a colour hands
    // that default back to the caller.
    if (layout.bPensStartRed)
        m_settings.crPen = kDefaultShowPenColour;
    // Without an Apply button the page's OnApply runs when the sheet is confirmed, not in between.
    // The flag must be in place before the sheet window is created.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_page);
}

BOOL CSlideShowSetupSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    CString strTitle;
    // The title from the layout's string replaces the caption given to the constructor once the
    // window exists.
    strTitle.LoadString(m_page.GetLayout().nTitleString);
    SetTitle(strTitle);
    return bResult;
}

BOOL ShowSetupDialog(CShowSettings* pSettings, int nInitialPage, LPCWSTR pszCaption, CWnd* pParentWnd,
                     const SShowSetupLayout& layout)
{
    if (pSettings == nullptr)
        return FALSE;
    // A negative page index is raised to 0 first, since converting -1 to unsigned would ask for
    // page 4294967295.
    CSlideShowSetupSheet sheet(*pSettings, static_cast<UINT>(std::max(nInitialPage, 0)), pszCaption, pParentWnd, layout);
    // Any other way out discards the working copy and answers FALSE, so callers can take TRUE as
    // the sign that the settings were confirmed, though not that they differ.
    if (sheet.DoModal() != IDOK)
        return FALSE;
    *pSettings = sheet.GetWorkingCopy();
    return TRUE;
}
