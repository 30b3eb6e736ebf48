#pragma once
// The motion console (template 499, "运动控制台"): a small modeless tool window with which the
// author starts, pauses, reverses, stops and speeds up the motions of the selected geometry
// elements and picks which moving elements are selected. It holds the program's motion list;
// the main frame makes it with its window and keeps it to the end.

#include "Pg/shapes/MotionList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"

class CMainFrame;
class CPgBase;
struct NMHDR;

constexpr UINT kIddMotionControl = 499;
constexpr UINT kIdcMotionTarget = 44100;
constexpr UINT kIdcMotionStart = 44101;
constexpr UINT kIdcMotionStop = 44102;
constexpr UINT kIdcMotionReverse = 44103;
constexpr UINT kIdcMotionPause = 44104;
constexpr UINT kIdcMotionSpeed = 44050;
constexpr UINT kIdcMotionSpeedSpin = 44400;
constexpr UINT kIdMotionTargetAll = 36000;
constexpr UINT kIdMotionTargetLast = 36200;

// The pause button: drawn pushed while every selected moving element is paused.
class CButtonP : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    int m_nPushed = 0;
};

// The target button: its text at the left and a triangle that is black while motions run.
class CButtonMC : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
};

class CDlgMotionControl : public CDialog {
public:
    explicit CDlgMotionControl(CMainFrame* pFrame);
    ~CDlgMotionControl() override;

    MotionList& GetList() { return m_motionList; }
    double GetSpeed() const { return m_dSpeed; }
    const CButtonP& PauseButton() const { return m_btnPause; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The controls from the selection and the list, and the commands' state.
    void UpdateControls();
    void RefreshUnlessPlaying();

    // The speed after one up-down step: x 1.25 up, x 0.8 down, held to [0.00001, 100000] and
    // cut to six decimals.
    static double StepSpeed(double dSpeed, int nDelta);
    // "对象: 圆上点 12": the element's kind and object id.
    static CString DescribeMotionTarget(const CPgBase* pElement);

    void OnTarget();
    void OnStart();
    void OnStop();
    void OnReverse();
    void OnPause();
    void OnSpeedDeltaPos(NMHDR* pNotify, LRESULT* pResult);
    void OnTargetMenu(UINT nId);

private:
    void EnableControl(UINT nId, BOOL bOn);
    void SetTargetText(const CString& strText);

    CMainFrame* m_pFrame;   // link
    CButtonP m_btnPause;
    CButtonMC m_btnTarget;
    double m_dSpeed = 1.0;
    MotionList m_motionList;

    DECLARE_MESSAGE_MAP()
};

// The program's motion site: the active view's selection and window for the motion list.
void BindMotionConsoleSite(CDlgMotionControl* pConsole);
