#pragma once
// The up-down control of a toolbar spin box: each arrow click steps the decimal number in its
// buddy edit box within a range, writes it back with the set number of decimals and sends the
// box's command to the main window. It draws its two halves pressed and hot.

#include "platform/ui/SpinButton.h"

class CToolbarSpinEditBoxButton;

class CToolbarSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CToolbarSpinButtonCtrl)
public:
    CToolbarSpinButtonCtrl() = default;

    void SetOwnerButton(CToolbarSpinEditBoxButton* pButton) { m_pOwner = pButton; }
    // Stores the smaller bound as the minimum and the larger as the maximum.
    void SetRange(double dMin, double dMax, double dStep, int nDecimals);
    void GetRange(double& dMin, double& dMax, double& dStep, int& nDecimals) const;
    // One step of the buddy's number: a negative delta (the up arrow) adds the step, any other
    // subtracts it; the command follows.
    void Step(int iDelta);
    // The value after a step from a text (not a number: 0).
    double StepValue(const CString& strText, int iDelta) const;
    CString FormatValue(double dValue) const;

    // The state bits the halves are drawn with: 1 upper pressed, 2 lower pressed, 4 upper hot,
    // 8 lower hot, 16 disabled.
    UINT GetDrawState() const;

    static constexpr UINT_PTR kLeaveTimerId = 1;
    static constexpr UINT kLeaveTimerMs = 100;

protected:
    void OnDeltaPos(NMHDR* pNotify, LRESULT* pResult);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    BOOL IsUpperHalf(CPoint point) const;
    void ClearStates();

    double m_dMin = -2147483648.0;
    double m_dMax = 2147483647.0;
    double m_dStep = 1.0;
    int m_nDecimals = 0;
    CToolbarSpinEditBoxButton* m_pOwner = nullptr;
    int m_bUpperPressed = 0;
    int m_bLowerPressed = 0;
    int m_bUpperHot = 0;
    int m_bLowerHot = 0;
    BOOL m_bTrackingLeave = FALSE;

    DECLARE_MESSAGE_MAP()
};
