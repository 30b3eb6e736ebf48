#pragma once
// The picture bullet selector "图片项目符号": the pictures of the BULLETS folder beside the
// program as a grid of three columns and four rows that scrolls by rows, and an import that
// copies a picture from elsewhere into that folder.

#include "platform/base/Array.h"
#include "platform/ui/Dialog.h"

class CDC;

constexpr int kPictureCells = 12;
constexpr int kPictureColumns = 3;
constexpr int kPictureRows = 4;

// The grid's scroll bar: a strip that is all vertical bar and hands its scroll requests to the
// dialog.
class CBulletScrollStrip : public CWnd {
protected:
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar* pBar);
    DECLARE_MESSAGE_MAP()
};

class CBulletPicSelDlg : public CDialog {
public:
    explicit CBulletPicSelDlg(CWnd* pParentWnd = nullptr);
    // The same over another folder (with a trailing separator).
    CBulletPicSelDlg(CWnd* pParentWnd, const CString& strFolder);

    BOOL OnInitDialog() override;

    const CString& GetChosenPath() const { return m_strChosen; }
    const CString& GetFolder() const { return m_strFolder; }
    int GetPictureCount() const { return static_cast<int>(m_arrPictures.GetSize()); }
    CString GetPicture(int i) const { return m_arrPictures[i]; }
    int GetFirstRow() const { return m_nFirstRow; }
    // The last row the grid can start at; 0 or less: nothing scrolls.
    int GetLastFirstRow() const { return (GetPictureCount() + 2) / kPictureColumns - kPictureRows; }
    void ScrollToRow(int nRow);

protected:
    void FillList();
    void UpdateScrollBar();
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar* pBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnImport();
    void DrawGrid(CDC* pDC, const CRect& rcArea);

    CString m_strFolder;
    CStringArray m_arrPictures;
    CString m_strChosen;
    int m_nFirstRow = 0;
    CRect m_arrCells[kPictureCells];
    CRect m_rcArea;
    CPoint m_ptClick;
    CBulletScrollStrip m_scrollStrip;

    DECLARE_MESSAGE_MAP()
};
