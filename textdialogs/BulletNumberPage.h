/*
 * Declares two windows that work on numbering settings: a page whose cells pair a style with a
 * format text, and a dialog that holds one setting in public fields. LoadFromLevel takes a
 * LISTLEVEL as the source for that dialog. The page counts its cells from 0, the no-numbering
 * cell, so its arrays run one behind the cell number.
 */
#pragma once
// The number page "编号(&N)" of the bullets-and-numbering sheet: a no-numbering cell and seven
// numbering styles over the sheet's number level, and the define dialog "自定义编号列表"
// (format text, style, start number, alignment and positions).

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/ListStyleRecords.h"

class CBulletsAndNumSheet;
class CDC;

constexpr int kNumberCells = 7;

class CBulletNumberDefDlg : public CDialog {
public:
    explicit CBulletNumberDefDlg(CWnd* pParentWnd = nullptr);

    void LoadFromLevel(const LISTLEVEL& level);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strFormat;
    int m_nStyle = 0;
    int m_nStart = 1;
    int m_nAlignment = 0;
    LOGFONTW m_lfFont{};
    COLORREF m_crColor = 0;
    float m_fNumberPosition = 0.0f;
    float m_fTextPosition = 0.0f;
    float m_fTextIndent = 0.0f;
    BOOL m_bInitialized = FALSE;

protected:
    void OnFormatChanged();
    void OnStartChanged();
    void OnStyleChosen();
    void OnAlignmentChosen();
    void OnPositionLeft(UINT nID);
    void OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult);
    float* PositionOf(UINT nEdit);
    void OnPaint();
    void DrawPreview(CDC* pDC, const CRect& rc);

    DECLARE_MESSAGE_MAP()
};

class CBulletNumberPage : public CPropertyPage {
public:
    explicit CBulletNumberPage(CBulletsAndNumSheet* pSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    int GetSelectedCell() const { return m_nSelected; }
    // nCell must lie in 1 to kNumberCells: cell 1 reads entry 0 and cell 7 entry 6, while cell 0
    // has no entry and would index -1.
    int GetCellStyle(int nCell) const { return m_arrStyles[nCell - 1]; }
    const CString& GetCellFormat(int nCell) const { return m_arrFormats[nCell - 1]; }
    void ChooseCell(int nCell);
    // The three sample texts of a cell.
    CString CellSample(int nCell, int nItem) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCustomize();
    void OnRestart();
    void OnContinue();
    void DrawCell(CDC* pDC, int nCell, const CRect& rc);

    CBulletsAndNumSheet* m_pSheet;
    int m_nSelected = 0;
    CPoint m_ptClick;
    // Cell 6, for example, begins with style 9. A larger kNumberCells would still compile, with
    // the added cells getting style 0.
    int m_arrStyles[kNumberCells] = {0, 1, 2, 3, 4, 9, 10};
    CString m_arrFormats[kNumberCells];

    DECLARE_MESSAGE_MAP()
};
