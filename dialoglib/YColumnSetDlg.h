#pragma once
// The columns dialog "分栏" of a section: the number of columns, their widths and spacings
// (three rows at a time, scrolled through up to 45), equal widths, a separator line with its
// style, the scope, five presets and a preview. It edits the layout record and line style it
// is given as the user works; the export hands it working copies.

#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

struct PAGE_LAYOUT;
struct LineAttr;
class CDialogTemplate;
class CScrollBar;

constexpr UINT IDD_COLUMN_SET = 292;
constexpr UINT IDC_COLUMN_APPLY_TO = 1304;
constexpr UINT IDC_COLUMN_EQUAL = 1305;
constexpr UINT IDC_COLUMN_SCROLL = 1306;
constexpr UINT IDC_COLUMN_SEPARATOR = 1307;
constexpr UINT IDC_COLUMN_COUNT = 1308;
constexpr UINT IDC_COLUMN_PRESET_FIRST = 1309;
constexpr UINT IDC_COLUMN_PRESET_LAST = 1313;
constexpr UINT IDC_COLUMN_SPACING = 1314;    // 1314..1316, one a row
constexpr UINT IDC_COLUMN_ROW_LABEL = 1317;  // 1317..1319
constexpr UINT IDC_COLUMN_WIDTH = 1320;      // 1320..1322
constexpr UINT IDC_COLUMN_PREVIEW = 1303;
constexpr UINT IDC_COLUMN_LINE_STYLE = 44100;
// The preset pictures: bitmap 228, five 19 x 19 images, white transparent.
constexpr UINT IDB_COLUMN_PRESETS = 228;
constexpr int kColumnPresetImageSize = 19;

class CYColumnSetDlg : public CDialog {
public:
    static constexpr int kShownRows = 3;

    CYColumnSetDlg(PAGE_LAYOUT* pLayout, LineAttr* pLine, DWORD dwEngineContext);

    BOOL OnInitDialog() override;
    int GetPreset() const { return m_nPreset; }
    int GetFirstShown() const { return m_nFirstShown; }

protected:
    int TextWidth() const;
    int Count() const;
    void RunCountStep();
    void UpdateScrollBar(int n);
    void RefreshRows();
    void RefreshRow(int nRow);
    void RedrawPreview();
    void OnCountLeft();
    void OnWidthLeft(UINT nId);
    void OnSpacingLeft(UINT nId);
    void OnPresetClicked(UINT nId);
    void OnApplyToChosen();
    void OnEqualClicked();
    void OnSeparatorClicked();
    void OnLineStyle();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    void PaintPreset(CDC* pDC, int nPreset);

    PAGE_LAYOUT* m_pLayout;
    LineAttr* m_pLine;
    DWORD m_dwEngineContext;
    int m_nPreset = 0;      // 0 none, 1..5
    int m_nFirstShown = 0;  // the column of the first row
    CImageList m_presets;
    // While the dialog writes its edits their notifications are not the user's.
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};

const CDialogTemplate& ColumnSetTemplate();
