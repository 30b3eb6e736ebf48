/*
 * Keeps the track of one element as another drives it: a set of sample elements made from a free
 * template copy of the traced element. Recompute has the board compute the track, then takes the
 * bounding rectangle from the samples; drawing, hit-testing and the joined line all work on that
 * sample list. Style and property changes go to the template and reach the samples through the
 * next Recompute. Records hold the parents' ids, the count, the flags and the template but no
 * samples, so after a read the parents must be resolved and the samples are made anew.
 */
#include "Pg/shapes/PgTrackIF.h"

#include <climits>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVarStream.h"
#include "Pg/PgView.h"
#include "app/DLLManager.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgTrackIF, CPgInterface)

namespace pg_track {

// A hash of a sample's bounds (samples without an implementation share one key).
std::uint64_t BoundsKey(CPgBase* pSample)
{
    const CPgInterface* pImpl = pSample->GetImpl();
    if (pImpl == nullptr)
        return 0;
    const RECT& rc = pImpl->BoundRect();
    // Equal bounds always give equal keys, but the reverse doesn't hold, so AddSample still
    // compares the geometry. The cast to 32 bits keeps a negative coordinate from setting the
    // upper half of the key.
    std::uint64_t nKey = 0;
    for (const LONG n : {rc.left, rc.top, rc.right, rc.bottom})
        nKey = (nKey ^ static_cast<std::uint32_t>(n)) * 0x100000001b3ULL;
    return nKey;
}

// The dialog library's sample-count dialog, bound once by name.
PgTrackSampleNumFn g_pfnSampleNumDlg = nullptr;
BOOL g_bSampleNumDlgBound = FALSE;

constexpr UINT kIdsTrack = 35836;
constexpr int kClassFreePoint = 10101;
constexpr int kKindTrack = 8;
constexpr int kTemplateClasses[] = {10101, 10201, 10301, 10411, 10501};

// Keeps the board's undo recording off while the samples are made.
class CUndoOff {
public:
    // Suspends only a journal that is still recording, and remembers having done so. Nested inside
    // another suspension, it leaves the recording off at its end, as the outer one expects.
    explicit CUndoOff(CDocumentSite* pDoc) : m_pJournal(GetUndoRedo(pDoc))
    {
        if (m_pJournal != nullptr && !m_pJournal->IsSuspended()) {
            m_pJournal->SuspendRecording();
            m_bSuspended = TRUE;
        }
    }
    ~CUndoOff()
    {
        if (m_bSuspended)
            m_pJournal->ResumeRecording();
    }
    // A copy would resume the same journal a second time from its own destructor.
    CUndoOff(const CUndoOff&) = delete;
    CUndoOff& operator=(const CUndoOff&) = delete;

private:
    CUndoRedo* m_pJournal;
    BOOL m_bSuspended = FALSE;
};

} // namespace pg_track

PgTrackSampleNumFn GetPgTrackSampleNumDlg()
{
    using namespace pg_track;
    if (!g_bSampleNumDlgBound) {
        // Set before the lookup, so a missing manager or function is not looked for again; later
        // calls return null until a dialog is set by hand.
        g_bSampleNumDlgBound = TRUE;
        if (CDLLManager* pManager = GetDLLManager())
            g_pfnSampleNumDlg =
                reinterpret_cast<PgTrackSampleNumFn>(pManager->GetFunction(u"Orvane", "KRVDLGGetTrackSampleNum"));
    }
    return g_pfnSampleNumDlg;
}

void SetPgTrackSampleNumDlg(PgTrackSampleNumFn pfnDialog)
{
    pg_track::g_pfnSampleNumDlg = pfnDialog;
    // Setting null clears the bound mark, so the next GetPgTrackSampleNumDlg looks the function up
    // in the library again.
    pg_track::g_bSampleNumDlgBound = pfnDialog != nullptr ? TRUE : FALSE;
}

BOOL AskPgTrackSampleCount(int* pnCount)
{
    PgTrackSampleNumFn pfnDialog = GetPgTrackSampleNumDlg();
    if (pfnDialog == nullptr || pnCount == nullptr)
        return FALSE;
    // The dialog works on a local count that starts at the offered number; the caller's value is
    // written only when the dialog answers nonzero.
    int nCount = kPgTrackOfferedSamples;
    if (pfnDialog(&nCount) == 0)
        return FALSE;
    *pnCount = nCount;
    return TRUE;
}

BOOL IsPgTrackTemplateClass(int nClass)
{
    for (int n : pg_track::kTemplateClasses) {
        if (n == nClass)
            return TRUE;
    }
    return FALSE;
}

// The samples and the template are owned here. The driver and the traced element are only referred
// to and must not be destroyed with the track.
CPgTrackIF::~CPgTrackIF()
{
    ClearSamples();
    if (m_pTemplate != nullptr)
        DestroyDrawableObject(m_pTemplate);
}

BOOL CPgTrackIF::IsPointTrack() const
{
    // Judged by the template, not the traced element, so the answer holds even while the parents
    // are unresolved. Without a template it is FALSE.
    const CPgInterface* pTemplate = PgImplOf(m_pTemplate);
    return pTemplate != nullptr && pTemplate->GetTypeId() == pg_track::kClassFreePoint ? TRUE : FALSE;
}

// Takes over the sample in every case: it is either stored or, as a duplicate of a stored one,
// destroyed at once. The caller must not use the pointer afterwards without knowing which
// happened.
void CPgTrackIF::AddSample(CPgBase* pSample)
{
    if (pSample == nullptr)
        return;
    const std::uint64_t nKey = pg_track::BoundsKey(pSample);
    // Only samples with the same bounds key are compared, which spares a run through the whole
    // list for each new sample.
    const auto [itFirst, itEnd] = m_mapSamplesByBounds.equal_range(nKey);
    for (auto it = itFirst; it != itEnd; ++it) {
        if (it->second->IsSameGeometry(pSample)) {
            DestroyDrawableObject(pSample);
            return;
        }
    }
    m_arrSamples.push_back(pSample);
    m_mapSamplesByBounds.emplace(nKey, pSample);
}

void CPgTrackIF::ClearSamples()
{
    for (CPgBase* pSample : m_arrSamples)
        DestroyDrawableObject(pSample);
    m_arrSamples.clear();
    // The map holds the same pointers as the list, so both must be emptied together; a leftover
    // entry would have AddSample compare against a destroyed sample.
    m_mapSamplesByBounds.clear();
}

void CPgTrackIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_track::kIdsTrack);
}

// When no sample contributes, the starting rectangle comes back inverted, left at INT_MAX and
// right at INT_MIN; callers must test for that before using it.
RECT* CPgTrackIF::ComputeExtent(RECT* pOut)
{
    RECT rc = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (CPgBase* pSample : m_arrSamples) {
        const RECT& rcSample = pSample->GetImpl()->BoundRect();
        // A sample without width or height is left out, so an unset {0, 0, 0, 0} can't pull the
        // extent to the origin.
        if (rcSample.right <= rcSample.left || rcSample.bottom <= rcSample.top)
            continue;
        rc.left = std::min(rc.left, rcSample.left);
        rc.top = std::min(rc.top, rcSample.top);
        rc.right = std::max(rc.right, rcSample.right);
        rc.bottom = std::max(rc.bottom, rcSample.bottom);
    }
    *pOut = rc;
    return pOut;
}

void CPgTrackIF::RecomputeBoundRect()
{
    RECT rc;
    ComputeExtent(&rc);
    // Turns the inverted rectangle of an empty track into a plain empty one before it is stored.
    if (rc.left > rc.right)
        rc = RECT{0, 0, 0, 0};
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

// Makes the copy once only. Later calls keep the existing template, and with it the styles set on
// the track, even when the traced element has changed since.
void CPgTrackIF::MakeTemplate()
{
    if (m_pTemplate != nullptr || m_pTraced == nullptr)
        return;
    m_pTemplate = m_pTraced->CopyAsFree(FALSE);
}

// Needs two parents, the driver at 0 and the traced element at 1, and takes the sample count from
// the option word. The template must exist before IsPointTrack is asked, and the flags must stand
// before the first Recompute. Missing parents or a failed template copy end in an exception.
void CPgTrackIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr;
    if (pParents == nullptr || pParents->GetSize() < 2)
        AfxThrowInvalidArgException();
    m_nSampleCount = pParams->nOption;
    m_pDriver = static_cast<CPgBase*>(pParents->GetAt(0));
    m_pTraced = static_cast<CPgBase*>(pParents->GetAt(1));
    if (m_pDriver == nullptr || m_pTraced == nullptr)
        AfxThrowInvalidArgException();
    // The ids are what the records store and what ResolveParents looks up; the handles serve only
    // while the program runs.
    m_nDriverId = m_pDriver->GetObjectId();
    m_nTracedId = m_pTraced->GetObjectId();
    MakeTemplate();
    // A traced element of a family without a free form gives no track.
    if (m_pTemplate == nullptr)
        AfxThrowInvalidArgException();
    // A new point track starts as a bare line: joined, with its points hidden.
    if (IsPointTrack())
        m_nFlags |= kPgTrackJoined | kPgTrackNoPoints;
    SetEditMode4(TRUE);
    Recompute();
}

BOOL CPgTrackIF::DependsOn(LONG nId) const
{
    // The stored ids are tested beside the handles, so a direct parent is still recognised while
    // its handle is null.
    if (nId == m_nTracedId || nId == m_nDriverId || PgHandleDependsOn(m_pTraced, nId) || PgHandleDependsOn(m_pDriver, nId))
        return TRUE;
    return PgOwnerRuleDependsOn(this, nId);
}

void CPgTrackIF::Recompute()
{
    MakeTemplate();
    if (CPgCollect* pBoard = GetBoard()) {
        // The inner block ends the suspension as soon as the track is computed, also when
        // ComputeTrack throws.
        pg_track::CUndoOff undoOff(GetDocument());
        pBoard->ComputeTrack(this);
    }
    RecomputeBoundRect();
}

// Must follow a read, which leaves both handles null. A parent that isn't found keeps its stored
// id, so a later call can try again.
BOOL CPgTrackIF::ResolveParents()
{
    CPgCollect* pBoard = GetBoard();
    m_pTraced = FindPgObjectById(pBoard, m_nTracedId);
    m_pDriver = FindPgObjectById(pBoard, m_nDriverId);
    if (m_pTraced != nullptr)
        m_nTracedId = m_pTraced->GetObjectId();
    if (m_pDriver != nullptr)
        m_nDriverId = m_pDriver->GetObjectId();
    return m_pTraced != nullptr && m_pDriver != nullptr ? TRUE : FALSE;
}

int CPgTrackIF::ShowProperties(int x, int y, UINT nFlags)
{
    CPgInterface* pTemplate = PgImplOf(m_pTemplate);
    if (pTemplate == nullptr)
        return 0;
    // The dialog belongs to the template, which stands for all samples; a nonzero answer makes
    // them anew from it.
    const int nAnswer = pTemplate->ShowProperties(x, y, nFlags);
    if (nAnswer != 0)
        Recompute();
    return nAnswer;
}

int CPgTrackIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The bounding rectangle is a quick refusal before each sample is asked. Any sample's hit is
    // reported as -1, not as the sample's own code, so the track answers as a whole.
    if (!::PtInRect(&m_rcBound, pt))
        return kPgHitMiss;
    for (CPgBase* pSample : m_arrSamples) {
        if (CPgInterface* pImpl = pSample->GetImpl(); pImpl != nullptr && pImpl->HitTest(pt, lFirst, lSecond) != 0)
            return -1;
    }
    return kPgHitMiss;
}

void CPgTrackIF::SetStyleItem(int nKind, const void* pValue)
{
    if (CPgInterface* pTemplate = PgImplOf(m_pTemplate))
        pTemplate->SetStyleItem(nKind, pValue);
    Recompute();
}

// Needs at least one sample, since front() is taken unchecked; DrawShape returns earlier when the
// list is empty. Line width and colour both come from the first point.
void CPgTrackIF::DrawJoinedLine(CDC* pDC) const
{
    const auto* pFirst = dynamic_cast<const CPgPointIFBase*>(PgImplOf(m_arrSamples.front()));
    if (pFirst == nullptr)
        return;
    const RECT& rcFirst = pFirst->BoundRect();
    const int nWidth = std::max(1, PgDocLengthToDevice(static_cast<int>(rcFirst.right - rcFirst.left) / 2, 1));
    std::vector<POINT> arrPoints;
    for (CPgBase* pSample : m_arrSamples) {
        if (const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(pSample->GetImpl()))
            arrPoints.push_back(pPoint->Pos());
    }
    // Polyline doesn't close a figure itself, so the first point is repeated at the end. The list
    // can't be empty here because the first sample has passed the same cast.
    if ((m_nFlags & kPgTrackClosed) != 0)
        arrPoints.push_back(arrPoints.front());
    PgDocToDevice(arrPoints.data(), static_cast<int>(arrPoints.size()), GetBoardViewContext());
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, nWidth, pFirst->GetFillStyle()->crColor);
    pDC->SelectObject(&pen);
    pDC->Polyline(arrPoints.data(), static_cast<int>(arrPoints.size()));
}

void CPgTrackIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // A track just read from a record has no samples yet, so the first drawing makes them. If
    // there are still none, nothing is drawn.
    if (m_arrSamples.empty())
        Recompute();
    if (m_arrSamples.empty())
        return;
    const BOOL bPointTrack = IsPointTrack();
    // The samples are skipped only when the line replaces them. With the points hidden but the
    // line off, they are still drawn, or the track would vanish.
    const BOOL bLineOnly = bPointTrack && (m_nFlags & kPgTrackJoined) != 0 && (m_nFlags & kPgTrackNoPoints) != 0;
    if (!bLineOnly) {
        for (CPgBase* pSample : m_arrSamples)
            pSample->DrawElement(pDC, pMapper, nFlags);
    }
    // Drawn after the samples, so the line lies over the points.
    if (bPointTrack && (m_nFlags & kPgTrackJoined) != 0)
        DrawJoinedLine(pDC);
}

void CPgTrackIF::DrawDragOutline(CDC* pDC)
{
    for (CPgBase* pSample : m_arrSamples)
        (void)pSample->DrawDragOutline(pDC);
}

int CPgTrackIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LoadLabelDialogParams(pParam, this);
    pParam->nTrackSamples = m_nSampleCount;
    // The sheet's field has the opposite sense of the flag: a joined track gives 0.
    // ApplySheetSettings turns it back.
    pParam->bTrackNotJoined = (m_nFlags & kPgTrackJoined) == 0 ? 1 : 0;
    pParam->bTrackTracesPoint = IsPointTrack();
    pParam->bTrackPointsShown = (m_nFlags & kPgTrackNoPoints) == 0 ? 1 : 0;
    pParam->nKind = pg_track::kKindTrack;
    // With bFillOnly the record is filled and no sheet is shown.
    if (bFillOnly)
        return 0;
    return RunAnimationSheet(pRecord, kPgButtonSheetCaption);
}

int CPgTrackIF::ApplySheetSettings(void* pRecord)
{
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    if (IsPointTrack()) {
        // Clears just these two bits, so kPgTrackClosed survives the sheet. Tracks of other
        // elements skip the block and keep their flags.
        m_nFlags &= ~(kPgTrackJoined | kPgTrackNoPoints);
        if (pParam->bTrackNotJoined == 0)
            m_nFlags |= kPgTrackJoined;
        if (pParam->bTrackPointsShown == 0)
            m_nFlags |= kPgTrackNoPoints;
    }
    m_nSampleCount = pParam->nTrackSamples;
    Recompute();
    return StoreLabelDialogParams(this, pParam);
}

// ---- Records

void CPgTrackIF::WriteTrackRecord(CEasyFile* pFile) const
{
    // ReadTrackRecord reads these fields in the same order; a change here needs the same change
    // there. The class word precedes the template's record because the reader must create the
    // object before it can load it.
    pFile->WriteLong(m_nTracedId);
    pFile->WriteLong(m_nDriverId);
    pFile->WriteLong(m_nSampleCount);
    pFile->WriteLong(m_nFlags);
    const CPgInterface* pTemplate = PgImplOf(m_pTemplate);
    pFile->WriteWord(static_cast<WORD>(pTemplate != nullptr ? pTemplate->GetTypeId() : 0));
    if (m_pTemplate != nullptr)
        (void)m_pTemplate->SaveToStream(pFile);
}

void CPgTrackIF::ReadTrackRecord(CEasyFile* pFile)
{
    m_nTracedId = pFile->ReadLong();
    m_nDriverId = pFile->ReadLong();
    m_nSampleCount = pFile->ReadLong();
    m_nFlags = pFile->ReadLong();
    // Checked before the samples and the old template are destroyed, so a record of a wrong class
    // leaves those in place.
    const WORD wClass = pFile->ReadWord();
    // Only a free element of a traceable family can be a template.
    if (!IsPgTrackTemplateClass(wClass))
        AfxThrowArchiveException(CArchiveException::badClass);
    ClearSamples();
    if (m_pTemplate != nullptr) {
        DestroyDrawableObject(m_pTemplate);
        m_pTemplate = nullptr;
    }
    // The template takes its id from its record: making it hands out no id of the document.
    CDocData* pData = GetDocument() != nullptr ? GetDocument()->GetDocData() : nullptr;
    // Creating the object may advance the document's id counter, so the counter is noted here and
    // put back afterwards.
    const LONG nNextId = pData != nullptr ? pData->GetNextObjectId() : 0;
    CPgBase* pTemplate = CreatePgObject(wClass, 0, GetDocument(), GetBoard());
    if (pData != nullptr)
        pData->SetNextObjectId(nNextId);
    if (pTemplate == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    // Stored before loading, so that the destructor frees the template if the load fails and
    // throws.
    m_pTemplate = pTemplate;
    if (!m_pTemplate->LoadFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
    // The old handles may not match the ids just read; they stay null until ResolveParents looks
    // the new ones up.
    m_pTraced = nullptr;
    m_pDriver = nullptr;
}

BOOL CPgTrackIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadTrackRecord(pFile);
    return TRUE;
}

BOOL CPgTrackIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteTrackRecord(pFile);
    return TRUE;
}

void CPgTrackIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteTrackRecord(pFile);
}

void CPgTrackIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadTrackRecord(pFile);
}

// The journal's part: the whole record for an undone delete or a redone insert (nWholeKind),
// the count, the flags and the template's change for a change.
void CPgTrackIF::WriteJournalPart(CEasyFile* pFile, int nRecordKind, int nWholeKind, BOOL bRedo)
{
    if (pFile == nullptr)
        return;
    // Undo passes the deleted kind and redo the inserted kind, since those two bring back a track
    // that is gone and so need the whole record. Other kinds, apart from a change, add nothing
    // here.
    if (nRecordKind == nWholeKind) {
        WriteTrackRecord(pFile);
    } else if (nRecordKind == kUndoKindChanged) {
        pFile->WriteLong(m_nSampleCount);
        pFile->WriteLong(m_nFlags);
        // The template writes its state after the count and flags; ReadJournalPart restores it in
        // that order.
        if (m_pTemplate != nullptr)
            bRedo ? m_pTemplate->SaveRedoState(nRecordKind) : m_pTemplate->SaveUndoState(nRecordKind);
    }
}

void CPgTrackIF::ReadJournalPart(CEasyFile* pFile, int nRecordKind, int nWholeKind, BOOL bRedo)
{
    if (pFile == nullptr)
        return;
    if (nRecordKind == nWholeKind) {
        // No Recompute is needed on this path: the read emptied the sample list, and the next
        // drawing fills it.
        ReadTrackRecord(pFile);
        (void)ResolveParents();
    } else if (nRecordKind == kUndoKindChanged) {
        m_nSampleCount = pFile->ReadLong();
        m_nFlags = pFile->ReadLong();
        if (m_pTemplate != nullptr)
            bRedo ? m_pTemplate->RestoreRedoState(nRecordKind) : m_pTemplate->RestoreUndoState(nRecordKind);
        // The old samples still show the former count and template style, so they are remade here.
        Recompute();
    }
}

void CPgTrackIF::SaveUndoState(int nRecordKind)
{
    // The base part goes first here and in the three methods below, so each restore reads the
    // journal in the order it was written.
    CPgInterface::SaveUndoState(nRecordKind);
    WriteJournalPart(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted, FALSE);
}

void CPgTrackIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    WriteJournalPart(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted, TRUE);
}

void CPgTrackIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    ReadJournalPart(GetUndoStateFile(GetDocument()), nRecordKind, kUndoKindDeleted, FALSE);
}

void CPgTrackIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    ReadJournalPart(GetRedoStateFile(GetDocument()), nRecordKind, kUndoKindInserted, TRUE);
}
