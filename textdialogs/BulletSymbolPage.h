#pragma once
// The symbol bullet page "项目符号(&B)" of the bullets-and-numbering sheet: a no-bullet cell
// and seven Wingdings bullets over the sheet's symbol level, and the define dialog
// "自定义项目符号列表" (six sample characters, a picture, three positions).

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/ListStyleRecords.h"

class CBulletsAndNumSheet;
class CDC;

constexpr int kSymbolCells = 7;
constexpr int kSymbolSamples = 6;

class CBulletSymbolDefDlg : public CDialog {
public:
    explicit CBulletSymbolDefDlg(CWnd* pParentWnd = nullptr);

    void LoadFromLevel(const LISTLEVEL& level);
    BOOL OnInitDialog() override;

    WCHAR m_arrSamples[kSymbolSamples] = {0x6C, 0x6E, 0x75, 0xB2, 0xFC, 0xD8};
    WCHAR m_wChar = 0x6C;
    CString m_strPicture;
    COLORREF m_crColor = 0;
    LOGFONTW m_lfFont{};
    CPoint m_ptClick;
    float m_fBulletPosition = 0.0f;
    float m_fTextPosition = 0.0f;
    float m_fTextIndent = 0.0f;
    BOOL m_bInitialized = FALSE;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPicture();
    void OnPositionLeft(UINT nID);
    void OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult);
    float* PositionOf(UINT nEdit);
    void ShowPositions();
    void DrawPreview(CDC* pDC, const CRect& rc);

    DECLARE_MESSAGE_MAP()
};

class CBulletSymbolPage : public CPropertyPage {
public:
    explicit CBulletSymbolPage(CBulletsAndNumSheet* pSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    int GetSelectedCell() const { return m_nSelected; }
    WCHAR GetCellChar(int nCell) const { return m_arrChars[nCell - 1]; }
    // The user clicks a cell (0 the no-bullet cell).
    void ChooseCell(int nCell);

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCustomize();
    void DrawCell(CDC* pDC, int nCell, const CRect& rc);

    CBulletsAndNumSheet* m_pSheet;
    int m_nSelected = 0;
    CPoint m_ptClick;
    WCHAR m_arrChars[kSymbolCells] = {0x6C, 0x6E, 0x75, 0x6C, 0xFC, 0xD8, 0xB2};
    CString m_arrPictures[kSymbolCells];

    DECLARE_MESSAGE_MAP()
};
