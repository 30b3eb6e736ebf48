#pragma once
// The motion-button sheet's own pages. None keeps a copy of the element's settings: each reads
// the sheet's working record when it is made and writes every change into it at once, so that
// a page opened after another shows what that one changed.

#include "app/ColourPicker.h"
#include "platform/ui/PropertySheet.h"

struct ANIBTNPARAM;

class CAniBtnPage : public CPropertyPage {
public:
    explicit CAniBtnPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}
    // The sheet's working record, which the page edits.
    void Attach(ANIBTNPARAM* pWorking) { m_pWorking = pWorking; }

protected:
    ANIBTNPARAM& Working() { return *m_pWorking; }
    CString ItemText(int nID) const;
    void SetItemNumber(int nID, const char16_t* pszFormat, double d);
    // The item's text read as a number: 0 for text that is no number.
    double ItemNumber(int nID) const;
    // A speed list: the four speeds, or the custom speed as its number.
    void FillSpeedList(int nID);
    void TakeSpeed(int nID);

private:
    ANIBTNPARAM* m_pWorking = nullptr; // a link: the sheet owns the record
};

// The element's label: its text, whether it is hidden, its font, text and background colour.
class CAniBtnObjPage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 212;
    CAniBtnObjPage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLabelLeft();
    void OnHideClicked();
    void OnFontClicked();
    LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CColourPicker m_colour;
};

// What a show/hide button does.
class CAniBtnShowPage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 213;
    CAniBtnShowPage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnActionClicked(UINT nID);
    void OnOptionClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// A motion's direction, whether it plays once, and its speed.
class CAniBtnAnimatePage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 214;
    CAniBtnAnimatePage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnDirectionChanged();
    void OnSpeedLeft();
    void OnPlayOnceClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnablePlayOnce();
};

// A move button's speed and where it moves to.
class CAniBtnMovePage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 215;
    CAniBtnMovePage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnSpeedLeft();
    void OnTargetClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// A series: together or one after another, the pause between, what is done first and when the
// series stops.
class CAniBtnSeriesPage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 216;
    CAniBtnSeriesPage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnOrderClicked(UINT nID);
    void OnFirstClicked(UINT nID);
    void OnStopClicked(UINT nID);
    void OnPauseLeft();
    void OnStopTimeLeft();
    DECLARE_MESSAGE_MAP()

private:
    void EnableByOrder();
};

// A measure's unit, decimals and fold of angles.
class CAniBtnValuePage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 13042;
    CAniBtnValuePage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnPrecisionChosen();
    void OnUnitChosen();
    void OnAtMost180Clicked();
    DECLARE_MESSAGE_MAP()
};

// A track's sample count and whether it is drawn as a curve or as points.
class CAniBtnTrackPage : public CAniBtnPage {
public:
    static constexpr UINT IDD = 13041;
    CAniBtnTrackPage() : CAniBtnPage(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void OnCountLeft();
    void OnFormClicked(UINT nID);
    void OnPointsClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnablePointsCheck();
};
