#pragma once
// The page setup sheet "页面设置" of a host engine's section: margins, gutter and orientation;
// paper; header and footer distances. The three pages share one page layout record and its
// apply-to entry, and each previews the page. They edit the record they are given as the user
// works; the export hands them a working copy.

#include <vector>

#include "dialoglib/PageLayout.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PAGE_MARGINS = 131;
constexpr UINT IDD_PAGE_PAPER = 232;
constexpr UINT IDD_PAGE_LAYOUT = 248;

// The margins page.
constexpr UINT IDC_PAGE_TOP = 1237;
constexpr UINT IDC_PAGE_BOTTOM = 1232;
constexpr UINT IDC_PAGE_LEFT = 1235;
constexpr UINT IDC_PAGE_RIGHT = 1236;
constexpr UINT IDC_PAGE_GUTTER = 1233;
constexpr UINT IDC_PAGE_GUTTER_POS = 1234;
constexpr UINT IDC_PAGE_PORTRAIT = 1257;
constexpr UINT IDC_PAGE_LANDSCAPE = 1256;
constexpr UINT IDC_PAGE_APPLY_TO = 1084;
constexpr UINT IDC_PAGE_DEFAULT = 44100;
constexpr UINT IDC_PAGE_MARGINS_PREVIEW = 1262;
constexpr UINT IDC_PAGE_RANGE = 44250;
// The paper page.
constexpr UINT IDC_PAGE_PAPER = 1259;
constexpr UINT IDC_PAGE_WIDTH = 1261;
constexpr UINT IDC_PAGE_HEIGHT = 1260;
constexpr UINT IDC_PAGE_PREVIEW = 1258;
constexpr UINT IDC_PAGE_PRINT_OPTIONS = 44100;
constexpr UINT IDC_PAGE_FIRST_TRAY = 44300;
constexpr UINT IDC_PAGE_OTHER_TRAY = 44302;
// The layout page.
constexpr UINT IDC_PAGE_HEADER = 1208;
constexpr UINT IDC_PAGE_FOOTER = 1147;
constexpr UINT IDC_PAGE_ODD_EVEN = 1255;
constexpr UINT IDC_PAGE_FIRST_PAGE = 1145;
constexpr UINT IDC_PAGE_SECTION_START = 1282;
constexpr UINT IDC_PAGE_NO_ENDNOTES = 44150;
constexpr UINT IDC_PAGE_VERTICAL_ALIGN = 44250;

// The orientation pictures: bitmap 237, portrait then landscape, 32 x 32, white transparent.
constexpr UINT IDB_PAGE_ORIENTATION = 237;
constexpr int kOrientationImageSize = 32;

// The papers the paper page offers: the default printer's, then four fixed entries, the
// custom size last. Sizes in tenths of a millimetre, portrait.
struct CPaperTable {
    static constexpr int kMaxEntries = 1024;
    // A printer that reports more papers than this gives none.
    static constexpr int kMaxPrinterPapers = 1020;
    static constexpr int kNameChars = 32;
    int nCount = 0;
    POINT arrSizes[kMaxEntries] = {};
    std::vector<CString> arrNames;

    // The default printer's papers (none without a default printer), then strings 5138-5141;
    // nothing at all when the printer reports no papers or more than 1020.
    void Fill();
    // The index of the first entry but the last whose size x 100 is (width, height), taken
    // landscape when bLandscape; the custom entry when none is.
    int FindEntry(int nWidth, int nHeight, BOOL bLandscape) const;
    BOOL IsCustom(int nIndex) const { return nIndex == nCount - 1; }

private:
    void Add(POINT ptSize, const CString& strName);
    // FALSE when the default printer reports a paper count the table does not take.
    BOOL AddPrinterPapers();
};

class CPagePageBorder : public CPropertyPage {
public:
    explicit CPagePageBorder(PAGE_LAYOUT* pLayout);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void InitPage();
    void OnMarginTyped(UINT nId);
    void OnTopChanged() { OnMarginTyped(IDC_PAGE_TOP); }
    void OnLeftChanged() { OnMarginTyped(IDC_PAGE_LEFT); }
    void OnRightChanged() { OnMarginTyped(IDC_PAGE_RIGHT); }
    void OnGutterChanged() { OnMarginTyped(IDC_PAGE_GUTTER); }
    void OnBottomChanged();
    void OnLengthLeft(UINT nId);
    void OnGutterPosChosen();
    void OnApplyToChosen();
    void OnPortraitClicked() { ChooseOrientation(0); }
    void OnLandscapeClicked() { ChooseOrientation(1); }
    void ChooseOrientation(int nOrientation);
    void OnDefault();
    void OnPaint();
    void PaintOrientation(CDC* pDC, UINT nId, int nImage);
    int* FieldOf(UINT nId);
    void ShowMargins();
    void RedrawPictures();

    PAGE_LAYOUT* m_pLayout;
    CImageList m_images;
    // While the page writes its edits their notifications are not the user's.
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CPagePageSet : public CPropertyPage {
public:
    CPagePageSet(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const CPaperTable& GetPaperTable() const { return m_papers; }

protected:
    void OnPaperChosen();
    void OnSizeTyped(UINT nId);
    void OnWidthChanged() { OnSizeTyped(IDC_PAGE_WIDTH); }
    void OnHeightChanged() { OnSizeTyped(IDC_PAGE_HEIGHT); }
    void OnSizeLeft(UINT nId);
    void OnApplyToChosen();
    void OnPaint();
    void SelectCurrentPaper();
    void ShowSize();

    PAGE_LAYOUT* m_pLayout;
    int* m_pOddEvenDiffer;
    int* m_pFirstPageDiffer;
    CPaperTable m_papers;
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CPagePageLayout : public CPropertyPage {
public:
    CPagePageLayout(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void ShowPage();
    void OnDistanceLeft(UINT nId);
    void OnFlagClicked(UINT nId);
    void OnApplyToChosen();
    void OnPaint();

    PAGE_LAYOUT* m_pLayout;
    int* m_pOddEvenDiffer;
    int* m_pFirstPageDiffer;

    DECLARE_MESSAGE_MAP()
};

class CPageSetSheet : public CPropertySheet {
public:
    CPageSetSheet(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer);

    CPagePageBorder m_pageBorder;
    CPagePageSet m_pageSet;
    CPagePageLayout m_pageLayout;
};

// The page templates.
const CDialogTemplate& PageMarginsTemplate();
const CDialogTemplate& PagePaperTemplate();
const CDialogTemplate& PageLayoutTemplate();
