#pragma once
// CScrollView: a view over a document larger than its window. It keeps the total size (in the
// units of its mapping mode), the page and line steps, drives both scroll bars, scrolls the
// window's pixels and offsets the DC's origin so OnDraw draws in document coordinates; in
// scale-to-fit mode it has no bars and the whole document fits the window.

#include "platform/ui/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // A page is a tenth and a line a hundredth of the total unless given.
    static const SIZE sizeDefault;

    CScrollView() = default;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    void SetScaleToFitSize(SIZE sizeTotal);
    // The scroll position in logical units, and in pixels.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Fills what lies beyond the document's right and bottom edges.
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    // Scrolls by pixels, held to the range; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    BOOL m_bCenter = FALSE;  // a document smaller than the window sits in its middle

protected:
    void UpdateBars();
    // The pixels of a logical size under the view's mapping mode.
    CSize ToDevice(SIZE sizeLogical) const;
    int ScrollLimit(int nBar) const;
    void ScrollAxis(int nBar, UINT nSBCode);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode = 0;  // 0 until SetScrollSizes
    BOOL m_bScaleToFit = FALSE;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bInsideUpdate = FALSE;

    DECLARE_MESSAGE_MAP()
};
