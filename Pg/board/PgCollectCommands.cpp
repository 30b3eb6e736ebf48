// The board's commands that the editing view forwards: showing the axes, the analytic sheet of
// one element and the animation settings of one element.

#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <memory>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgBoardSites.h"
// FIXME: the board reaches the coordinate axes; needs an axis interface the board declares (what the coordinate system asks of its axes).
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/PgStream.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

namespace pg_collect_commands {

// Runs three board commands as journaled edits; without a journal the same edits still happen,
// unrecorded. Showing the axes scans the object list for those present, then makes and lists the
// absent ones, logging each in a record whose element count is filled in last. The two sheet
// commands need exactly one selected element and open their record before the sheet appears, so it
// captures the state before the edit. The sheet's answer then decides whether that record is
// committed.
constexpr int kSheetCancelled = 0;
constexpr int kSheetLabelChanged = 2;
constexpr int kUndoKindFirstElements = 9;
constexpr LPARAM kHintBoardChanged = 4;
constexpr int kFamilyAnalyticPolyline = 25195;

struct AxesFound {
    BOOL bHorizontal = FALSE;
    BOOL bVertical = FALSE;
};

// Reports which axes the board already holds. Any selector other than kPgAxisY counts as
// horizontal, and elements that are not axes fail the cast and are skipped.
AxesFound FindAxes(const std::vector<CPgBase*>& arrObjects)
{
    AxesFound found;
    for (CPgBase* pHandle : arrObjects) {
        const auto* pAxis = dynamic_cast<const CPgCoordAxisIF*>(pHandle->GetImpl());
        if (pAxis == nullptr)
            continue;
        if (pAxis->GetAxisSelector() == kPgAxisY)
            found.bVertical = TRUE;
        else
            found.bHorizontal = TRUE;
    }
    return found;
}

} // namespace pg_collect_commands

// ---- Show axes

CPgBase* CPgCollect::MakeAxis(WORD wSelector)
{
    // The selector goes into both nOption and the first class data byte. The empty parent list
    // means an axis depends on no other element.
    PgCreateParams axis;
    axis.wImplClass = kPgClassCoordAxis;
    axis.nOption = wSelector;
    axis.classData1[0] = static_cast<BYTE>(wSelector);
    return MakeElement(&axis, {});
}

CPgBase* CPgCollect::InsertNewAxis(WORD wSelector)
{
    CPgBase* pAxis = MakeAxis(wSelector);
    if (pAxis == nullptr)
        return nullptr;
    // The front position keeps the list's dependency order, since elements may depend on an axis.
    // InsertObjectAt leaves the draw order alone, so the axis is added there separately, at the
    // end.
    InsertObjectAt(0, pAxis);
    AddUniquePtr(m_arrDrawOrder, pAxis);
    pAxis->GetImpl()->Recompute();
    return pAxis;
}

void CPgCollect::ShowAxes(BOOL bShow)
{
    using namespace pg_collect_commands;
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        // Taken before anything changes. When hiding, this is the only record in the group.
        RecordBoardUndo();
    }
    if (bShow) {
        CEasyFile* pFile = nullptr;
        ULONGLONG nCountAt = 0;
        if (pJournal != nullptr) {
            pJournal->BeginRecord(kUndoKindBoardChanged);
            pFile = pJournal->GetCurrentFile();
            pFile->WriteLong(m_nPageIndex);
            pFile->WriteLong(m_nObjectId);
            SaveUndoState(kUndoKindBoardChanged);
            // The number of new axes is not known yet, so a zero holds its place and its position
            // is remembered for the WriteAt below.
            nCountAt = PgPosition(pFile);
            pFile->WriteLong(0);
        }
        const AxesFound found = FindAxes(m_arrObjects);
        if (!found.bHorizontal && !found.bVertical)
            SetRect(m_rcBounds);
        LONG nMade = 0;
        auto make = [&](WORD wSelector) {
            CPgBase* pAxis = InsertNewAxis(wSelector);
            if (pAxis == nullptr)
                return;
            ++nMade;
            // The states follow the count in the order the axes are made, so count and states must
            // stay in step.
            if (pFile != nullptr)
                pAxis->SaveUndoState(kUndoKindFirstElements);
        };
        // Each axis goes to index 0, so the later one ends up first. With neither present, the
        // object list becomes horizontal, vertical, then the rest, and nMade is 2. If both exist,
        // nothing is made and the count stays 0.
        if (!found.bVertical)
            make(kPgAxisY);
        if (!found.bHorizontal)
            make(kPgAxisX);
        if (pJournal != nullptr) {
            pFile->WriteAt(static_cast<int>(nCountAt), &nMade, sizeof(nMade));
            pJournal->CommitRecord();
        }
    }
    // Hiding only changes the shown flag; the axes stay in the object list, so a later show finds
    // them again.
    SetShown(bShow);
    if (pJournal != nullptr)
        pJournal->EndGroup();
}

// ---- Analytic properties

BOOL CPgCollect::CanEditAnalyticProperties() const
{
    using namespace pg_collect_commands;
    if (m_arrSelection.size() != 1 || !IsShown())
        return FALSE;
    const CPgInterface* pImpl = m_arrSelection.front()->GetImpl();
    const int nFamily = pImpl->GetFamilyId();
    if (nFamily == kPgFamilyPoint || nFamily == kPgFamilyLine || nFamily == kPgFamilyCircle ||
        nFamily == kPgFamilyEllipse)
        return TRUE;
    return pImpl->IsAxisCurve() && nFamily != kFamilyAnalyticPolyline ? TRUE : FALSE;
}

void CPgCollect::EditAnalyticProperties()
{
    using namespace pg_collect_commands;
    if (m_arrSelection.size() != 1)
        return;
    // Opened before the sheet runs, because the sheet edits the element directly.
    CUndoRedo* pJournal = BeginChangeRecord();
    CPgInterface* pImpl = m_arrSelection.front()->GetImpl();
    CPgAnalyticSheetSite* pSheets = GetPgAnalyticSheetSite();
    int nAnswer = 0;
    switch (pImpl->GetFamilyId()) {
    case kPgFamilyPoint: nAnswer = pSheets->ShowPointSheet(pImpl); break;
    case kPgFamilyLine: nAnswer = pSheets->ShowLineSheet(pImpl); break;
    case kPgFamilyCircle: nAnswer = pSheets->ShowCircleSheet(pImpl); break;
    case kPgFamilyEllipse: nAnswer = pSheets->ShowEllipseSheet(pImpl); break;
    // Families without an analytic sheet of their own, such as the axis curves, show their
    // ordinary property sheet instead.
    default: nAnswer = pImpl->ShowProperties(0, 0, 0); break;
    }
    if (CDocumentSite* pDoc = GetDocument())
        pDoc->UpdateViews(nullptr, kHintBoardChanged, nullptr);
    // A cancelled sheet leaves the record open; the journal reuses it for the next one.
    if (nAnswer != 0 && pJournal != nullptr)
        pJournal->CommitRecord();
}

// ---- Animation settings

int CPgCollect::EditAnimationSettings()
{
    using namespace pg_collect_commands;
    if (m_arrSelection.size() != 1)
        return 0;
    CPgBase* pElement = m_arrSelection.front();
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    (void)BeginChangeRecord();
    // The whole record, zeroed: the elements and the sheet write every part of it.
    const auto pRecord = std::make_unique<ANIBTNPARAM>();
    const int nAnswer = pElement->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE);
    if (nAnswer == kSheetCancelled) {
        if (pJournal != nullptr)
            pJournal->EndGroup();
        return 0;
    }
    // Committed before the label is made, because EnsureMarkFor writes its own record. The
    // surrounding group keeps both as one undo step.
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    // The sheet asked for a label the element does not have: the new mark takes the sheet's
    // name, font, text colour and fill value.
    if (nAnswer == kSheetLabelChanged && FindMarkOf(pElement) == nullptr && EnsureMarkFor(pElement) != nullptr)
        (void)StoreLabelDialogParams(pElement->GetImpl(), pRecord.get());
    if (pJournal != nullptr)
        pJournal->EndGroup();
    // The element is recomputed first, then the whole board, so that everything depending on it
    // follows the new settings.
    pElement->GetImpl()->Recompute();
    RecomputeAll();
    return 1;
}
