#pragma once
// The two pages of the colour scheme dialog. Both edit one working copy of a slide's eight
// scheme colours: the standard page picks one of the current design's schemes from a grid,
// the custom page sets the colours one by one. Applying either page sends the copy to the
// main window as a slide action that applies the scheme to the selected slides.

#include "app/ColourPicker.h"
#include "platform/ui/PropertySheet.h"
#include "slides/PageRecords.h"
#include "slides/TaskpanSlideSchemesCtrl.h"

class CDC;

// The templates, the caption and the controls of the dialog.
constexpr UINT IDD_SGDI_COLOR_STANDARD = 475;
constexpr UINT IDD_SGDI_COLOR_CUSTOM = 1557;
constexpr UINT IDS_EDIT_COLOR_SCHEME = 35567;
constexpr UINT IDC_SCHEME_AREA = 44000;          // the scheme grid's place; the custom sample
constexpr UINT IDC_SCHEME_BUTTON = 44100;        // delete / add a scheme: nothing handles it
constexpr UINT IDC_SCHEME_COLOR_FIRST = 44104;   // the custom page's colour buttons, 0..7
constexpr UINT IDC_SCHEME_GRID = 44200;

// Both pages: the slide action that applies the copy, then the page's own commit.
class CSGDIColorPage : public CPropertyPage {
public:
    CSGDIColorPage(UINT nIDTemplate, SXCOLORSCHEME* pScheme);
    BOOL OnApply() override;
    SXCOLORSCHEME* GetScheme() const { return m_pScheme; }

protected:
    // The rectangle of a control of the template, client coordinates.
    CRect ControlRect(UINT nID) const;

    SXCOLORSCHEME* m_pScheme;   // link: the dialog's working copy
    BOOL m_bActivated = FALSE;
};

// "标准": the current design's schemes.
class CSGDIColorPage1 : public CSGDIColorPage {
public:
    enum { IDD = IDD_SGDI_COLOR_STANDARD };
    explicit CSGDIColorPage1(SXCOLORSCHEME* pScheme);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    CTaskpanSlideSchemesCtrl& GetSchemeGrid() { return m_wndSchemes; }

protected:
    // The grid tells of a choice with a mouse move of wParam -1.
    void OnMouseMove(UINT nFlags, CPoint point);
    void TakeChosenScheme();

    CTaskpanSlideSchemesCtrl m_wndSchemes;

    DECLARE_MESSAGE_MAP()
};

// "自定义": the eight colours, with a sample of the scheme.
class CSGDIColorPage2 : public CSGDIColorPage {
public:
    enum { IDD = IDD_SGDI_COLOR_CUSTOM };
    static constexpr int kColorCount = kColorSchemeColors;
    explicit CSGDIColorPage2(SXCOLORSCHEME* pScheme);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    CColourPicker& GetColorButton(int i) { return m_arrButtons[i]; }
    CRect GetSampleRect() const { return ControlRect(IDC_SCHEME_AREA); }

protected:
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void DrawPage(CDC* pDC);

    CColourPicker m_arrButtons[kColorCount];

    DECLARE_MESSAGE_MAP()
};

// Edits the scheme of the active editing view's current page; nothing without one. After OK
// the main window gets the apply request once more. IDOK, IDCANCEL, or 0 without a view.
INT_PTR EditSlideColorScheme();
// The registered forms of the two pages.
void RegisterSGDIColorTemplates();
