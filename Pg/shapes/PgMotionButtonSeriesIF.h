#pragma once
// A button series (type 10730): a push-button face that plays a list of motion buttons and
// show/hide buttons, together or one after another, with preparations before it starts and a
// rule for when it stops. The motion list holds and ticks a running series.

#include "Pg/shapes/PgElementIdList.h"
#include "Pg/shapes/PgButtonFaceIF.h"

// Flag bits of the low half of the flags word; the high half is the time in tenths of a second.
constexpr LONG kPgSeriesTogether = 0x1;
constexpr LONG kPgSeriesInOrder = 0x2;
constexpr LONG kPgSeriesDeselectAll = 0x10;
constexpr LONG kPgSeriesStopAll = 0x20;
constexpr LONG kPgSeriesClearTracks = 0x40;
constexpr LONG kPgSeriesStopWithLast = 0x100;
constexpr LONG kPgSeriesStopWithFirst = 0x200;
constexpr LONG kPgSeriesStopByTime = 0x400;
constexpr LONG kPgSeriesStopRules = kPgSeriesStopWithLast | kPgSeriesStopWithFirst | kPgSeriesStopByTime;
constexpr LONG kPgSeriesDefaultFlags = 0x161;
// The view command that clears every track.
constexpr UINT kPgCommandClearTracks = 35726;

class CPgMotionButtonSeriesIF : public CPgButtonFaceIF {
    DECLARE_DYNCREATE(CPgMotionButtonSeriesIF)
    DECLARE_OBJECT_TYPEID(10730)

public:
    LONG GetFlagsWord() const { return m_nFlags; }
    void SetFlagsWord(LONG nFlags) { m_nFlags = nFlags; }
    // Milliseconds of the time field.
    DWORD GetTimeMs() const { return static_cast<DWORD>((static_cast<DWORD>(m_nFlags) >> 16) * 100); }
    const PgElementIdList& Buttons() const { return m_buttons; }
    const std::vector<CPgBase*>& Started() const { return m_arrStarted; }

    int IsRunning() const;
    void Start();
    void Stop();
    void Tick();
    // A click starts or stops the series.
    void OnClick();

    FaceKind GetFaceKind() const override { return kFaceButtonSeries; }
    BOOL IsFacePressed() const override { return IsRunning(); }
    void GetName(CString& strOut) const override;

    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteButtonRecord(CEasyFile* pFile) const override;
    void ReadButtonRecord(CEasyFile* pFile, BOOL bDocument) override;

private:
    // Shows or hides, or starts the motion of, one button; it joins the started list.
    void StartButton(CPgBase* pButton);
    BOOL IsButtonMoving(const CPgBase* pButton) const;

    PgElementIdList m_buttons;
    LONG m_nFlags = kPgSeriesDefaultFlags;
    DWORD m_dwStartTime = 0;
    std::vector<CPgBase*> m_arrStarted;   // links
};
