#pragma once
// What an animation button does: show or hide objects (kind 1), play an animation (kinds 2
// and 6), move an object (kind 3) or run a series of actions (kind 4).

#include "legacydialogs/AniBtnPage.h"

constexpr UINT kAniBtnShowTemplate = 213;
constexpr UINT kAniBtnAnimateTemplate = 214;
constexpr UINT kAniBtnMoveTemplate = 215;
constexpr UINT kAniBtnSeriesTemplate = 216;

class CAniBtnShowPage : public CAniBtnPage {
public:
    CAniBtnShowPage() : CAniBtnPage(kAniBtnShowTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnActionClicked(UINT nID);
    void OnSelectAfterClicked();
    void OnFadeClicked();
    DECLARE_MESSAGE_MAP()
};

// The animate and move pages' speed box: four named speeds, or a number typed as a custom speed.
class CAniBtnSpeedPage : public CAniBtnPage {
public:
    using CAniBtnPage::CAniBtnPage;

protected:
    // bNegativeAsZero: a negative custom speed is shown as 0.
    void FillSpeed(UINT nID, BOOL bNegativeAsZero);
    void ReadSpeed(UINT nID);
};

class CAniBtnAnimatePage : public CAniBtnSpeedPage {
public:
    CAniBtnAnimatePage() : CAniBtnSpeedPage(kAniBtnAnimateTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnDirectionChanged();
    void OnDirectionLeft();
    void OnSpeedLeft();
    void OnOnceClicked();
    DECLARE_MESSAGE_MAP()
};

class CAniBtnMovePage : public CAniBtnSpeedPage {
public:
    CAniBtnMovePage() : CAniBtnSpeedPage(kAniBtnMoveTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnSpeedLeft();
    void OnTargetClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CAniBtnSeriesPage : public CAniBtnPage {
public:
    CAniBtnSeriesPage() : CAniBtnPage(kAniBtnSeriesTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnExecutionClicked(UINT nID);
    void OnStopClicked(UINT nID);
    void OnBeforeClicked(UINT nID);
    void OnPauseLeft();
    void OnElapsedLeft();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyExecutionState(BOOL bOneByOne);
    // Edit nID read as seconds and shown again: the milliseconds to store.
    int ReadSeconds(UINT nID);
};
