#pragma once
// The multi-level page "多级符号(&U)" of the bullets-and-numbering sheet: a no-list cell and
// seven nine-level numberings over the sheet's multi-level list, and the customise dialog
// "自定义多级符号列表" that edits every level of that list.

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/ListStyleRecords.h"

class CBulletsAndNumSheet;
class CDC;

constexpr int kMultiPresets = 7;

// Preset nPreset (1..7) of the multi-level page into the list: each level's format, style and
// positions, numbered, the list on; its other fields stay. FALSE for another preset.
BOOL FillMultiLevelPreset(int nPreset, LISTSTYLE* pList);

class CBulletMultiSymbolDefDlg : public CDialog {
public:
    explicit CBulletMultiSymbolDefDlg(CWnd* pParentWnd = nullptr, const BulletDialogLayout& layout = kProgramBulletLayout);

    void LoadLevels(const LISTLEVEL (&arrLevels)[kListLevelCount]);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The user picks level nLevel (0-based) in the level list.
    void ChooseLevel(int nLevel);

    LISTLEVEL m_arrLevels[kListLevelCount];
    int m_nCurrent = 0;
    CString m_strFormat;
    int m_nStart = 1;
    float m_fNumberPosition = 0.0f;
    float m_fTextPosition = 0.0f;
    float m_fTextIndent = 0.0f;
    WCHAR m_wSymbol = u'1';
    int m_nAlignment = 0;
    int m_nStyle = 0;
    COLORREF m_crColor = 0;
    CSize m_sizeFull;
    CSize m_sizeCompact;
    BOOL m_bInitialized = FALSE;

protected:
    BulletDialogLayout m_layout;

    void StoreControls(LISTLEVEL& level);
    void LoadControls(const LISTLEVEL& level);
    void ReadControls();
    void OnLevelChosen();
    void OnFormatChanged();
    void OnStyleChosen();
    void OnStartChanged();
    void OnPreviousLevelChosen();
    void OnAlignmentChosen();
    void OnPositionLeft(UINT nID);
    void OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult);
    float* PositionOf(UINT nEdit);
    void OnPaint();
    void DrawPreview(CDC* pDC, const CRect& rc);

    DECLARE_MESSAGE_MAP()
};

class CBulletMultiSymbolPage : public CPropertyPage {
public:
    explicit CBulletMultiSymbolPage(CBulletsAndNumSheet* pSheet, const BulletDialogLayout& layout = kProgramBulletLayout);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    int GetSelectedCell() const { return m_nSelected; }
    // The user clicks a cell (0 the no-list cell, 1..7 the presets).
    void ChooseCell(int nCell);
    // The text of level nLevel (0..2) in a preset cell.
    CString CellText(int nCell, int nLevel) const;

    // Presets [preset][level].
    int m_arrStyles[kMultiPresets][kListLevelCount] = {};
    float m_arrNumberPositions[kMultiPresets][kListLevelCount] = {};
    float m_arrTextPositions[kMultiPresets][kListLevelCount] = {};
    float m_arrTextIndents[kMultiPresets][kListLevelCount] = {};
    CString m_arrFormats[kMultiPresets][kListLevelCount];

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCustomize();
    void OnRestart();
    void OnContinue();
    void DrawCell(CDC* pDC, int nCell, const CRect& rc);

    CBulletsAndNumSheet* m_pSheet;
    BulletDialogLayout m_layout;
    int m_nSelected = 0;
    CPoint m_ptClick;

    DECLARE_MESSAGE_MAP()
};
