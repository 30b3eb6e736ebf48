#pragma once
// A motion: one geometry element moved step by step (a point along its line, circle or
// polygon, a constant through its range, a free element by jitter, or any of them toward a
// target) while the motion list's timer runs. The board computes each step
// (CPgCollect::StepMotion); the motion keeps the driver, the speed, the direction and the end
// rules. A free-standing motion belongs to the motion list; a motion button carries its own.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgBase;

// Flag bits.
constexpr DWORD kPgMotionReversed = 0x1;
constexpr DWORD kPgMotionBackAndForth = 0x2;
constexpr DWORD kPgMotionModeBits = 0xF;
constexpr DWORD kPgMotionPaused = 0x80;
constexpr DWORD kPgMotionPassMask = 0xFF00;
constexpr DWORD kPgMotionHasTarget = 0x10000;
constexpr DWORD kPgMotionFollowsTarget = 0x100000;
// The passes counter of a finished or stopped motion.
constexpr int kPgMotionFinished = 255;

// The class ids of the drivers a motion tells apart.
constexpr int kPgClassPtOnLine = 10102;
constexpr int kPgClassPtOnCircle = 10104;
constexpr int kPgClassPtOnPolygon = 10108;
constexpr int kPgClassConstant = 10801;

// The run state, cleared as a whole by Reset.
struct PgMotionRunState {
    int nPasses = 0;
    int nStartEdge = 0;
    // 0 none, 1 the constant started at its minimum, 2 at its maximum.
    int nStartAtLimit = 0;
    double dStartValue = 0.0;
    // -1 for a point on a polygon until it has left its start edge, else 1.
    double dLeaveMarker = 0.0;
    POINT ptTarget = {0, 0};
};

class CPgMotion {
public:
    CPgMotion() = default;
    virtual ~CPgMotion() = default;
    CPgMotion(const CPgMotion&) = delete;
    CPgMotion& operator=(const CPgMotion&) = delete;

    // 1 for the motion part of a motion button, which the motion list never deletes.
    virtual int IsButtonMotion() const { return 0; }

    void Attach(CPgBase* pElement, CPgBase* pTarget);
    // Records the board for undo and starts the run from the element's current place.
    void Reset();
    // One tick; nonzero when a motion toward a target has arrived.
    int Step();
    void MarkStopped() { m_run.nPasses = kPgMotionFinished; }
    void ToggleDirection() { m_dwMotionFlags ^= kPgMotionReversed; }
    int FollowsTarget() const;
    void SetFollowsTarget(int bFollow);
    int Matches(const CPgBase* pElement, const CPgBase* pTarget) const;
    // The end rules, after the step moved the value; edge is -1 but for a point on a polygon.
    void ApplyLimits(double* pValue, double dUpper, double dLower, double dStep, int nEdge);
    // n below 256; 256 and above give 0, endless.
    void SetPassCount(int nCount);
    int GetPassCount() const { return static_cast<int>((m_dwMotionFlags & kPgMotionPassMask) >> 8); }

    DWORD GetMotionFlags() const { return m_dwMotionFlags; }
    void SetMotionFlags(DWORD dwFlags) { m_dwMotionFlags = dwFlags; }
    BOOL IsPaused() const { return (m_dwMotionFlags & kPgMotionPaused) != 0; }
    void SetPaused(BOOL bPaused);
    BOOL IsReversed() const { return (m_dwMotionFlags & kPgMotionReversed) != 0; }
    BOOL HasTarget() const { return (m_dwMotionFlags & kPgMotionHasTarget) != 0; }
    double GetSpeed() const { return m_dSpeed; }
    void SetSpeed(double dSpeed) { m_dSpeed = dSpeed; }
    CPgBase* GetElement() const { return m_pElement; }
    CPgBase* GetTarget() const { return m_pTarget; }
    LONG GetBoardId() const { return m_nBoardId; }
    LONG GetElementId() const { return m_nElementId; }
    LONG GetTargetId() const { return m_nTargetId; }
    const PgMotionRunState& RunState() const { return m_run; }
    PgMotionRunState& RunState() { return m_run; }

protected:
    DWORD m_dwMotionFlags = 0;
    double m_dSpeed = 1.0;
    LONG m_nBoardId = 0;
    LONG m_nElementId = 0;
    CPgBase* m_pElement = nullptr;   // link
    CPgBase* m_pTarget = nullptr;    // link
    LONG m_nTargetId = 0;
    PgMotionRunState m_run;
};

// The speed presets of the sheet's speed index, without and with a target.
double PgMotionSpeedPreset(int nIndex, BOOL bWithTarget);
// The index 0..3 of the factor among the presets, compared within 1e-7; else -1.
int PgMotionSpeedIndex(double dSpeed, BOOL bWithTarget);
