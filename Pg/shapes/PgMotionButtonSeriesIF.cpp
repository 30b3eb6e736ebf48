/*
 * Plays a list of motion and show/hide buttons and keeps its whole setup in one flags word, mode
 * bits low and time high. A click goes to the motion list, which also answers whether the series
 * is running. Start does the preparations and sets off the first button or all of them; Tick then
 * starts the later ones and asks the list to stop the series when its rule is met. The two share
 * m_arrStarted, whose size tells Tick which button comes next. The animation sheet and the records
 * read and write the same flags word.
 */
#include "Pg/shapes/PgMotionButtonSeriesIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgVarStream.h"
#include "platform/base/Array.h"
#include "platform/base/Time.h"

IMPLEMENT_DYNCREATE(CPgMotionButtonSeriesIF, CPgButtonFaceIF)

namespace pg_series {

constexpr UINT kIdsSeries = 7126;
constexpr UINT kIdsDisplayName = 35833;
constexpr UINT kIdsFamilyName = 35744;
constexpr int kKindSeries = 4;
constexpr LONG kLowBits = 0xFFFF;
constexpr int kTenthsPerMs = 100;

CPgMotionButtonIF* MotionButtonOf(const CPgBase* pButton)
{
    return dynamic_cast<CPgMotionButtonIF*>(PgImplOf(pButton));
}

CPgHideShowButtonIF* HideShowOf(const CPgBase* pButton)
{
    return dynamic_cast<CPgHideShowButtonIF*>(PgImplOf(pButton));
}

// Replaces the high half of the flags with the time in units of 100 ms, cutting off the remainder;
// negative times become 0. For 2590 ms the field holds 25, which GetTimeMs gives back as 2500.
LONG WithTime(LONG nFlags, int nMs)
{
    const LONG nTenths = nMs > 0 ? nMs / kTenthsPerMs : 0;
    return (nFlags & kLowBits) | (static_cast<LONG>(static_cast<DWORD>(nTenths & kLowBits) << 16));
}

} // namespace pg_series

int CPgMotionButtonSeriesIF::IsRunning() const
{
    return GetMotionList().IsSeriesRunning(this);
}

void CPgMotionButtonSeriesIF::OnClick()
{
    GetMotionList().ToggleSeries(this);
}

// A show/hide button is no motion button, so it counts as not moving from the moment it has been
// started.
BOOL CPgMotionButtonSeriesIF::IsButtonMoving(const CPgBase* pButton) const
{
    const CPgMotionButtonIF* pMotion = pg_series::MotionButtonOf(pButton);
    return pMotion != nullptr && GetMotionList().IsElementMoving(pMotion->GetElement()) ? TRUE : FALSE;
}

void CPgMotionButtonSeriesIF::StartButton(CPgBase* pButton)
{
    if (CPgHideShowButtonIF* pHideShow = pg_series::HideShowOf(pButton))
        pHideShow->RunAction();
    else if (CPgMotionButtonIF* pMotion = pg_series::MotionButtonOf(pButton))
        GetMotionList().StartMotion(pMotion);
    // Joins the list whatever its kind, because Tick takes the size of the list as the index of
    // the next button.
    m_arrStarted.push_back(pButton);
}

void CPgMotionButtonSeriesIF::Start()
{
    m_arrStarted.clear();
    m_dwStartTime = GetTickCount();
    CPgMotionSite* pSite = GetPgMotionSite();
    if ((m_nFlags & kPgSeriesClearTracks) != 0)
        pSite->SendViewCommand(kPgCommandClearTracks);
    if ((m_nFlags & kPgSeriesDeselectAll) != 0)
        pSite->DeselectAllInView();
    // Has to come before the buttons are started, or it would stop their motions too.
    if ((m_nFlags & kPgSeriesStopAll) != 0)
        GetMotionList().StopAll();
    for (CPgBase* pButton : m_buttons.arrHandles) {
        if (pButton == nullptr)
            continue;
        StartButton(pButton);
        if ((m_nFlags & kPgSeriesInOrder) != 0)
            break;
    }
}

// Takes the motions of the started buttons off the motion list; what show/hide buttons did stays
// as it is.
void CPgMotionButtonSeriesIF::Stop()
{
    for (CPgBase* pButton : m_arrStarted) {
        if (CPgMotionButtonIF* pMotion = pg_series::MotionButtonOf(pButton))
            GetMotionList().RemoveMotionsOf(pMotion);
    }
}

void CPgMotionButtonSeriesIF::Tick()
{
    MotionList& list = GetMotionList();
    const DWORD dwNow = GetTickCount();
    const DWORD dwTime = GetTimeMs();
    const std::vector<CPgBase*>& arrButtons = m_buttons.arrHandles;
    const BOOL bAllStarted = m_arrStarted.size() >= arrButtons.size();
    if (bAllStarted) {
        // Once no started button moves, the series ends under whatever rule is set. An empty list
        // ends here too, so front and back below have an element.
        const BOOL bAnyMoving = std::any_of(m_arrStarted.begin(), m_arrStarted.end(),
                                            [this](const CPgBase* p) { return IsButtonMoving(p); });
        if (arrButtons.empty() || !bAnyMoving) {
            list.StopSeries(this);
            return;
        }
    }
    if ((m_nFlags & kPgSeriesTogether) != 0) {
        BOOL bStop = FALSE;
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0.
        if ((m_nFlags & kPgSeriesStopByTime) != 0)
            bStop = dwNow - m_dwStartTime > dwTime;
        else if ((m_nFlags & kPgSeriesStopWithLast) != 0)
            bStop = bAllStarted && !IsButtonMoving(arrButtons.back());
        else if ((m_nFlags & kPgSeriesStopWithFirst) != 0)
            bStop = !IsButtonMoving(arrButtons.front());
        if (bStop)
            list.StopSeries(this);
        return;
    }
    if ((m_nFlags & kPgSeriesInOrder) == 0 || m_arrStarted.empty())
        return;
    // While the latest button moves, the start time is pushed along, so the pause is counted from
    // the last tick that saw it moving. With a pause of 2500 ms and that tick at 10000, the next
    // button starts at the first tick after 12500.
    if (IsButtonMoving(m_arrStarted.back())) {
        m_dwStartTime = dwNow;
        return;
    }
    if (m_arrStarted.size() >= arrButtons.size()) {
        m_dwStartTime = dwNow;
        return;
    }
    if (dwNow - m_dwStartTime > dwTime) {
        m_dwStartTime = dwNow;
        StartButton(arrButtons[m_arrStarted.size()]);
    }
}

void CPgMotionButtonSeriesIF::GetName(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr)
        return;
    strOut.LoadString(pg_series::kIdsSeries);
}

void CPgMotionButtonSeriesIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_series::kIdsDisplayName);
}

void CPgMotionButtonSeriesIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_series::kIdsFamilyName);
}

void CPgMotionButtonSeriesIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgButtonFaceIF::InitFromParams(pParams);
    if (const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr) {
        for (INT_PTR i = 0; i < pParents->GetSize(); ++i) {
            if (auto* pHandle = static_cast<CPgBase*>(pParents->GetAt(i)))
                m_buttons.Append(pHandle);
        }
    }
    SetEditMode2(TRUE);
}

BOOL CPgMotionButtonSeriesIF::DependsOn(LONG nId) const
{
    return m_buttons.DependsOn(nId) || PgOwnerRuleDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgMotionButtonSeriesIF::ResolveParents()
{
    return m_buttons.Resolve(GetBoard());
}

int CPgMotionButtonSeriesIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    FillSheetName(pParam);
    pParam->nKind = pg_series::kKindSeries;
    pParam->bSeriesInOrder = (m_nFlags & kPgSeriesTogether) == 0 ? 1 : 0;
    // Both time fields get the one stored time, since the mode picks which of them is read back.
    pParam->nPause = static_cast<int>(GetTimeMs());
    pParam->nElapsed = static_cast<int>(GetTimeMs());
    pParam->bDeselectAll = m_nFlags & kPgSeriesDeselectAll;
    pParam->bStopAllMotions = m_nFlags & kPgSeriesStopAll;
    pParam->bClearAllTracks = m_nFlags & kPgSeriesClearTracks;
    if ((m_nFlags & kPgSeriesStopWithFirst) != 0)
        pParam->nStopCondition = 1;
    else if ((m_nFlags & kPgSeriesStopByTime) != 0)
        pParam->nStopCondition = 2;
    else
        pParam->nStopCondition = 0;
    if (bFillOnly)
        return 0;
    return RunAnimationSheet(pRecord, kPgButtonSheetCaption);
}

// Builds the new flags in a local copy and stores them once. Turning on one mode clears the other,
// so a pass through here leaves exactly one of the two set.
int CPgMotionButtonSeriesIF::ApplySheetSettings(void* pRecord)
{
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LONG nFlags = m_nFlags;
    if (pParam->bSeriesInOrder != 0)
        nFlags = pg_series::WithTime((nFlags & ~kPgSeriesTogether) | kPgSeriesInOrder, pParam->nPause);
    else
        nFlags = pg_series::WithTime((nFlags & ~kPgSeriesInOrder) | kPgSeriesTogether, pParam->nElapsed);
    const auto SetBit = [&nFlags](LONG nBit, int bOn) { nFlags = bOn != 0 ? (nFlags | nBit) : (nFlags & ~nBit); };
    SetBit(kPgSeriesDeselectAll, pParam->bDeselectAll);
    SetBit(kPgSeriesStopAll, pParam->bStopAllMotions);
    SetBit(kPgSeriesClearTracks, pParam->bClearAllTracks);
    // Indexed by the sheet's stop condition: 0 last, 1 first, 2 time. Another value leaves the old
    // rule bits alone.
    constexpr LONG kRules[] = {kPgSeriesStopWithLast, kPgSeriesStopWithFirst, kPgSeriesStopByTime};
    if (pParam->nStopCondition >= 0 && pParam->nStopCondition <= 2)
        nFlags = (nFlags & ~kPgSeriesStopRules) | kRules[pParam->nStopCondition];
    m_nFlags = nFlags;
    const int nAnswer = StoreLabelDialogParams(this, pParam);
    RecomputeBoundRect();
    return nAnswer;
}

// ---- Records

void CPgMotionButtonSeriesIF::WriteButtonRecord(CEasyFile* pFile) const
{
    // The count goes first and the ids last, since the reader needs the count before it can take
    // the ids.
    pFile->WriteLong(static_cast<LONG>(m_buttons.arrIds.size()));
    pFile->WriteLong(m_nFlags);
    m_buttons.WriteIds(pFile);
}

void CPgMotionButtonSeriesIF::ReadButtonRecord(CEasyFile* pFile, BOOL /*bDocument*/)
{
    const LONG nCount = pFile->ReadLong();
    m_nFlags = pFile->ReadLong();
    m_buttons.ReadIds(pFile, nCount, FALSE);
    m_arrStarted.clear();
}
