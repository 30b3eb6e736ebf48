#pragma once
// The header and footer options sheet: which of the date, footer, header and number the slide
// master (first page) and the notes and handout masters (second page) show, with the date
// updated automatically in one of twelve patterns or a fixed text. The pages carry their own
// buttons; the sheet's button row is cut off.

#include <memory>

#include "platform/base/String.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/PropertySheet.h"

class CDC;

// One part of the record: the slides part, or the notes-and-handouts part.
struct HFSETTINGSPART {
    LONG bAppliedToAll = 0;       // 1 after "全部应用(&Y)", 0 after "应用(&A)"
    LONG bDateShown = 1;
    LONG bAutoUpdate = 1;         // the date follows the clock (1) or is fixed text (0)
    LONG bFooterShown = 0;
    LONG bHiddenOnTitleSlide = 0;
    LONG bHeaderShown = 0;
    LONG bNumberShown = 0;        // slide number (slides part), page number (notes part)
    // Automatic: "1,1,1,<pattern>"; fixed: the text itself.
    WCHAR szDateText[1024] = {};
};
static_assert(sizeof(HFSETTINGSPART) == 2076);
struct HFSETTINGS {
    HFSETTINGSPART slides;
    HFSETTINGSPART notes;
};
static_assert(sizeof(HFSETTINGS) == 4152);

constexpr int kHFDatePatterns = 12;
// The date patterns of the date-format box, in its order ("date@time").
extern const LPCWSTR kHFDatePatternTexts[kHFDatePatterns];
// "1,1,1,<pattern>" for the pattern.
CString MakeHFDateSpec(LPCWSTR pszPattern);
// The pattern of a specification "n,n,n,<pattern>" (up to white space); empty when it has none.
CString ParseHFDatePattern(LPCWSTR pszSpec);

constexpr UINT IDD_HF_SLIDE_PAGE = 261;
constexpr UINT IDD_HF_NOTE_PAGE = 265;
constexpr UINT IDC_HF_DATE = 44150;
constexpr UINT IDC_HF_AUTO_UPDATE = 44200;
constexpr UINT IDC_HF_FIXED = 44201;
constexpr UINT IDC_HF_DATE_FORMAT = 44250;
constexpr UINT IDC_HF_LANGUAGE = 44251;
constexpr UINT IDC_HF_CALENDAR = 44252;
constexpr UINT IDC_HF_FIXED_TEXT = 44050;
constexpr UINT IDC_HF_ITEM_1 = 44151;     // slide: number; notes: header
constexpr UINT IDC_HF_ITEM_2 = 44152;     // slide: footer; notes: page number
constexpr UINT IDC_HF_ITEM_3 = 44153;     // slide: not on the title slide; notes: footer
constexpr UINT IDC_HF_APPLY_ALL = 44101;
constexpr UINT IDC_HF_BUTTON_2 = 44102;   // slide: "应用(&A)" (hidden); notes: "取消"
constexpr UINT IDC_HF_BUTTON_3 = 44103;   // slide: "取消"
constexpr UINT IDC_HF_PREVIEW = 44000;

class CHFOptionSheet;

// What both pages share: the date controls and their enabling, the preview's off-screen
// drawing, and the storing of the date text.
class CHFDatePage : public CPropertyPage {
public:
    CHFDatePage(const CDialogTemplate* pTemplate, UINT nIDTemplate, CHFOptionSheet* pSheet);

    BOOL OnInitDialog() override;
    // Reads the controls into the part's date text (only while the window exists).
    void StoreDateText();

protected:
    virtual HFSETTINGSPART& Part() = 0;
    virtual void DrawPreview(CDC* pDC, int cx, int cy) = 0;
    // The item check boxes from the part's flags.
    virtual void ShowItems() = 0;

    void ApplyEnabling();
    void OnDateShown();
    void OnAutoUpdate();
    void OnFixed();
    void OnFixedTextLeft();
    void OnPaint();
    void RepaintPreview();
    BOOL IsChecked(UINT nID) const;
    // Marks applied-to-all, lets the other page store its text, sets the sheet's applied flag,
    // stores this page's and posts the sheet's close.
    void ApplyToAll(CHFDatePage* pOther);
    void CloseSheet();
    static void DrawBox(CDC* pDC, const CRect& rc, int nWidth, BOOL bDashed);
    // 2 pixels wide when the item is shown, else 1.
    static void DrawItemBox(CDC* pDC, const CRect& rc, LONG bShown);

    CHFOptionSheet* m_pSheet;
    CString m_strFixedText;

    DECLARE_MESSAGE_MAP()
};

class CHFSlidePage : public CHFDatePage {
public:
    explicit CHFSlidePage(CHFOptionSheet* pSheet);

protected:
    HFSETTINGSPART& Part() override;
    void DrawPreview(CDC* pDC, int cx, int cy) override;
    void ShowItems() override;
    void OnNumber();
    void OnFooter();
    void OnTitleSlide();
    void OnApplyAll();
    void OnApplyButton();
    void OnCancelButton();

    DECLARE_MESSAGE_MAP()
};

class CHFNotePage : public CHFDatePage {
public:
    explicit CHFNotePage(CHFOptionSheet* pSheet);

protected:
    HFSETTINGSPART& Part() override;
    void DrawPreview(CDC* pDC, int cx, int cy) override;
    void ShowItems() override;
    void OnHeader();
    void OnPageNumber();
    void OnFooter();
    void OnApplyAll();
    void OnCancelButton();

    DECLARE_MESSAGE_MAP()
};

class CHFOptionSheet : public CPropertySheet {
public:
    CHFOptionSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    BOOL SetSettings(const HFSETTINGS* pSettings);
    BOOL GetSettings(HFSETTINGS* pSettings) const;
    BOOL IsApplied() const { return m_bApplied; }
    void SetApplied() { m_bApplied = TRUE; }
    HFSETTINGS& Settings() { return m_settings; }
    CHFSlidePage* GetSlidePage() const { return m_pSlidePage.get(); }
    CHFNotePage* GetNotePage() const { return m_pNotePage.get(); }

    BOOL OnInitDialog() override;

private:
    std::unique_ptr<CHFSlidePage> m_pSlidePage;
    std::unique_ptr<CHFNotePage> m_pNotePage;
    HFSETTINGS m_settings;
    BOOL m_bApplied = FALSE;
};

// The sheet "Header And Footer" on its first page over the record; TRUE when the user applied
// it, the record then holding the choice.
BOOL RunHeaderFooterOptions(HFSETTINGS* pSettings);
