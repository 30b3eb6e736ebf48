/*
 * Implements the common part of an apparatus on a board: a list of owned child points and an
 * optional attachment to a point it doesn't own. The attachment is a flag, an id, a pointer and a
 * record of words; files hold all but the pointer, which ResolveParents finds again from the id.
 * During a drag, BeginAttachDrag notes the start, SnapAttachment looks for a new point at each
 * step and RedrawAttachment reports what has to be redrawn. Documents, copies and journals share
 * WriteChildren and ReadChildren, which must keep the same order.
 */
#include "Pg/board/GPIFBase.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgSnapSite.h"
#include "Pg/PgView.h"
#include "framework/ObjCreate.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CGPIFBase, CPgInterface)

namespace gp_base {

constexpr WORD kFreePointClass = 10101;
// The least bytes a child's record takes: its handle's id and a point's base record.
constexpr UINT kLeastChildBytes = 4 + 88;
constexpr COLORREF kAttachDiscColor = RGB(255, 0, 0);
constexpr int kAttachDiscRadius = 2;
// Positions of the words in the attach record: kind, x, y and snap kind. A kind of 0 switches
// attachment off.
constexpr int kKindWord = 0;
constexpr int kPositionX = 1;
constexpr int kPositionY = 2;
constexpr int kSnapKindWord = 3;
constexpr int kHandleSquareHalfSize = 5;
constexpr SIZE kSmallMarkSize = {8, 8};
constexpr SIZE kLargeMarkSize = {15, 15};

} // namespace gp_base

CGPIFBase::~CGPIFBase()
{
    DeleteChildren();
}

// The list owns its points, so they are destroyed here. Emptying it afterwards lets the call be
// repeated without harm, as when children are created anew.
void CGPIFBase::DeleteChildren()
{
    for (CPgBase* pChild : m_arrChildren)
        DestroyDrawableObject(pChild);
    m_arrChildren.clear();
}

// Replaces the existing children with new points whose contents the caller then reads from a
// record. The count must not be negative, because the cast would turn it into a huge reserve;
// ReadChildCount ensures that.
void CGPIFBase::CreateChildren(int nCount)
{
    DeleteChildren();
    m_arrChildren.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        m_arrChildren.push_back(CreateOwnedPoint(this, gp_base::kFreePointClass, FALSE));
}

RECT* CGPIFBase::GetFrameRect(RECT* pOut) const
{
    return GetBoundRect(pOut);
}

// Rebuilds the hit region by recording the outline as a path, but only if the path or its origins
// differ from those of the last region.
void CGPIFBase::UpdateHitRegionFromOutline(CDC* pDC)
{
    if (pDC == nullptr)
        pDC = PgTrackingDC();
    // Declared outside the branch so that it outlives every use of pDC below. If it can't be
    // created, the previous region stays.
    CDC memoryDC;
    if (pDC == nullptr) {
        if (!memoryDC.CreateCompatibleDC(nullptr))
            return;
        pDC = &memoryDC;
    }
    pDC->BeginPath();
    DrawHitPath(pDC);
    pDC->EndPath();
    // The region stands for the path's points; an outline drawn again unchanged keeps it.
    const int nPoints = std::max(0, pDC->GetPath(nullptr, nullptr, 0));
    // The call with size 0 only asks for the number of points, and a failure of -1 has been
    // clamped to 0. The second call fills both arrays.
    std::vector<POINT> arrPoints(static_cast<size_t>(nPoints));
    std::vector<BYTE> arrTypes(static_cast<size_t>(nPoints));
    if (nPoints > 0 && pDC->GetPath(arrPoints.data(), arrTypes.data(), nPoints) != nPoints)
        arrPoints.clear(), arrTypes.clear();
    // The origins the path was mapped with belong to the key as well.
    arrPoints.push_back(pDC->GetViewportOrg());
    arrPoints.push_back(pDC->GetWindowOrg());
    // A path of four points gives a key of six points, the last two being the origins, and four
    // types. Without an existing region nothing counts as the same, so the first call builds one.
    const BOOL bSame = m_rgnHit.GetSafeHandle() != nullptr && arrTypes == m_arrHitPathTypes &&
                       std::equal(arrPoints.begin(), arrPoints.end(), m_arrHitPathPoints.begin(), m_arrHitPathPoints.end(),
                                  [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; });
    // The recorded path is dropped here so that it doesn't stay behind in a context the caller
    // goes on using.
    if (bSame) {
        (void)pDC->AbortPath();
        return;
    }
    // The old region has to go first, as the object is about to receive a new one.
    m_rgnHit.DeleteObject();
    (void)PathToRegionAtOrigin(pDC, &m_rgnHit);
    m_arrHitPathPoints = std::move(arrPoints);
    m_arrHitPathTypes = std::move(arrTypes);
}

int GetHandleSquareHalfSize()
{
    return gp_base::kHandleSquareHalfSize;
}

SIZE* GetSmallMarkSize(SIZE* pOut)
{
    *pOut = gp_base::kSmallMarkSize;
    return pOut;
}

SIZE* GetLargeMarkSize(SIZE* pOut)
{
    *pOut = gp_base::kLargeMarkSize;
    return pOut;
}

// Returns null for an index outside the list: with three children, 0 to 2 are valid.
CPgInterface* CGPIFBase::GetChildPoint(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrChildren.size()))
        return nullptr;
    return m_arrChildren[static_cast<size_t>(nIndex)]->GetImpl();
}

// m_nChildCount is an input here, with a negative value taken as zero, and it equals the list's
// size afterwards. The new element starts unattached.
void CGPIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    DeleteChildren();
    for (int i = 0; i < std::max(0, m_nChildCount); ++i) {
        CPgBase* pChild = CreateOwnedPoint(this, gp_base::kFreePointClass, TRUE);
        m_arrChildren.push_back(pChild);
        CPgInterface* pImpl = pChild->GetImpl();
        pImpl->SetEditMode4(TRUE);
        PgPointOf(pChild)->SetRadius(0);
        pImpl->SetSelectState(0, FALSE);
        pImpl->SetRotatable(FALSE);
        pImpl->SetRefPointMovable(FALSE);
        pImpl->RecomputeBoundRect();
    }
    m_nChildCount = static_cast<int>(m_arrChildren.size());
    m_byAttached = 0;
    m_attach = {};
    m_pAttachedPoint = nullptr;
}

// A null point detaches but keeps the last id; the record is stored in both cases.
void CGPIFBase::AttachTo(CPgBase* pPoint, const GPAttachRecord& record)
{
    m_pAttachedPoint = pPoint;
    m_byAttached = pPoint != nullptr ? 1 : 0;
    if (pPoint != nullptr)
        m_nAttachedPointId = pPoint->GetObjectId();
    m_attach = record;
}

// The id and the record stay, since Reattach needs both to find the point and attach to it again.
void CGPIFBase::ClearAttachment()
{
    m_pAttachedPoint = nullptr;
    m_byAttached = 0;
}

// Checks the attached point itself first and then whatever that point depends on. After a read the
// pointer is null until ResolveParents has run, so the id is compared before the pointer is used.
BOOL CGPIFBase::DependsOn(LONG nId) const
{
    if (m_byAttached != 1)
        return FALSE;
    if (nId == m_nAttachedPointId)
        return TRUE;
    return PgElementDependsOn(m_pAttachedPoint, nId);
}

// A point the board cannot find is never followed: the apparatus stays detached with the id
// kept, and the page-wide re-attachment may find the point on another board.
BOOL CGPIFBase::ResolveParents()
{
    if (m_byAttached != 1)
        return TRUE;
    m_pAttachedPoint = FindPgObjectById(GetBoard(), m_nAttachedPointId);
    if (m_pAttachedPoint == nullptr) {
        m_byAttached = 0;
        return TRUE;
    }
    m_nAttachedPointId = m_pAttachedPoint->GetObjectId();
    return TRUE;
}

void CGPIFBase::Reattach()
{
    if (m_byAttached != 1 && m_pAttachedPoint == nullptr && m_nAttachedPointId < 0)
        return;
    // Has to be read before ClearAttachment resets the flag.
    const BOOL bWasAttached = m_byAttached == 1;
    ClearAttachment();
    if (!bWasAttached)
        return;
    CPgSnapSite* pSite = GetPgSnapSite();
    // The snap site is searched first and the own board second. If neither knows the id, the
    // apparatus stays detached.
    CPgBase* pPoint = pSite != nullptr ? pSite->FindGeometryElement(m_nAttachedPointId, GetBoardViewContext()) : nullptr;
    if (pPoint == nullptr)
        pPoint = FindPgObjectById(GetBoard(), m_nAttachedPointId);
    if (pPoint != nullptr) {
        const GPAttachRecord copy = m_attach;
        AttachTo(pPoint, copy);
    }
}

void CGPIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    pHandles->insert(pHandles->end(), m_arrChildren.begin(), m_arrChildren.end());
}

// ---- Drags

BOOL CGPIFBase::IsAttachDragOff(const PgDragRecord* pRecord) const
{
    // A move made by the program must not change the attachment, so it is treated like a record of
    // kind 0. Begin, snap and redraw all ask here and thus agree on when to do nothing.
    return m_attach[gp_base::kKindWord] == 0 || pRecord->nProgrammatic == 1;
}

void CGPIFBase::MarkAttachPoint() const
{
    POINT pt;
    GetAttachPoint(&pt);
    DrawPointMarker(pt, GetBoardViewContext(), 0);
}

int CGPIFBase::BeginAttachDrag(PgDragRecord* pRecord)
{
    if (IsAttachDragOff(pRecord))
        return 0;
    // Kept so that RedrawAttachment can also report the point that was left. Null when there was
    // none, which clears the value of an earlier drag.
    m_pPreviousPoint = m_byAttached == 1 ? m_pAttachedPoint : nullptr;
    GetAttachPoint(&m_ptDragStartAttach);
    if (m_byAttached == 1)
        MarkAttachPoint();
    return 1;
}

int CGPIFBase::SnapAttachment(PgDragRecord* pRecord)
{
    using namespace gp_base;
    if (IsAttachDragOff(pRecord))
        return 0;
    // Marks the old place before the attachment is cleared, because the flag that decides it is
    // gone afterwards.
    if (m_byAttached == 1)
        MarkAttachPoint();
    ClearAttachment();
    // Measured from the start of the drag, so earlier snaps don't add up: a start at x = 100 and a
    // total of 30 give 130, even if the last step snapped to 124.
    POINT pt = {m_ptDragStartAttach.x + pRecord->szTotal.cx, m_ptDragStartAttach.y + pRecord->szTotal.cy};
    CPgSnapSite* pSite = GetPgSnapSite();
    SnapResult result;
    // The search works on a copy, so m_attach keeps its values when no point is found.
    GPAttachRecord copy = m_attach;
    result.pAttachRecord = &copy;
    CPgBase* pPoint = pSite != nullptr ? pSite->SnapToConnectionPoint(GetBoardViewContext(), GetHandle(), m_attach[kKindWord], &pt, 0, &result)
                                       : nullptr;
    if (pPoint == nullptr)
        return 0;
    copy[kPositionX] = result.x;
    copy[kPositionY] = result.y;
    // A rod keeps the direction word as the record had it; a point snap names its kind there.
    if (copy[kKindWord] != kGPAttachRod)
        copy[kSnapKindWord] = result.nKind;
    AttachTo(pPoint, copy);
    // Recompute comes after attaching, so that the marker is drawn where the apparatus ends up.
    Recompute();
    MarkAttachPoint();
    return 1;
}

// Runs a whole move as a drag with a single step, so step and total are equal: for dx = 40 and dy
// = -10 both are (40, -10). The programmatic mark is set before BeginMove so that the attachment
// code stays out from the start.
void CGPIFBase::PlayProgrammaticMove(int dx, int dy)
{
    PgDragRecord record;
    record.nProgrammatic = 1;
    BeginMove(&record);
    record.ptCurrent = POINT{dx, dy};
    record.szStep = SIZE{dx, dy};
    record.szTotal = SIZE{dx, dy};
    MoveStep(&record);
    EndMove(&record);
}

// Reports the apparatus, the point it left and the point it now holds. The last two can be the
// same, which is then added twice. Without a snap site the answer is still 1, as the drag does
// concern the attachment.
int CGPIFBase::RedrawAttachment(PgDragRecord* pRecord)
{
    if (IsAttachDragOff(pRecord))
        return 0;
    CPgSnapSite* pSite = GetPgSnapSite();
    if (pSite == nullptr)
        return 1;
    if (m_byAttached == 1)
        pSite->AddMovedElement(GetHandle());
    if (m_pPreviousPoint != nullptr)
        pSite->AddMovedElement(m_pPreviousPoint);
    if (m_byAttached == 1 && m_pAttachedPoint != nullptr)
        pSite->AddMovedElement(m_pAttachedPoint);
    return 1;
}

// Moves the apparatus so that its attach point meets the target's. With the target at (300, 200)
// and the own point at (280, 210) the move is (20, -10). TRUE means that there is a target, even
// if no move was needed.
BOOL CGPIFBase::FollowAttachTarget()
{
    CPgInterface* pTarget = m_byAttached == 1 && m_pAttachedPoint != nullptr ? m_pAttachedPoint->GetImpl() : nullptr;
    if (pTarget == nullptr)
        return FALSE;
    // The target writes its position into a copy, leaving the stored record as it was.
    GPAttachRecord record = m_attach;
    pTarget->GetAttachDirection(&record);
    POINT ptOwn;
    GetAttachPoint(&ptOwn);
    // The subtraction is done in 64 bits, where two LONG values can't overflow, and only then
    // brought back to LONG.
    const LONG dx = PgSaturate(static_cast<long long>(record[kGPAttachXWord]) - ptOwn.x);
    const LONG dy = PgSaturate(static_cast<long long>(record[kGPAttachYWord]) - ptOwn.y);
    if (dx != 0 || dy != 0)
        MoveBy(dx, dy);
    return TRUE;
}

// ---- Drawing

void CGPIFBase::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    for (CPgBase* pChild : m_arrChildren)
        pChild->DrawElement(pDC, pMapper, nFlags);
}

void CGPIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace gp_base;
    for (CPgBase* pChild : m_arrChildren)
        pChild->DrawElement(pDC, pMapper, nFlags);
    // The disc is a screen aid: it is left out in print, when hidden points are not shown, and for
    // kind 0.
    if (pDC->IsPrinting() || !GetObjectViewLink()->AreHiddenPointsShown() || m_attach[kKindWord] == 0)
        return;
    POINT pt;
    GetAttachPoint(&pt);
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    CPen pen(PS_SOLID, 1, kAttachDiscColor);
    CBrush brush(kAttachDiscColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    // The centre is already in device pixels, so the disc keeps its size at any zoom: a centre of
    // (50, 60) gives the box from (48, 58) to (52, 62).
    pDC->Ellipse(pt.x - kAttachDiscRadius, pt.y - kAttachDiscRadius, pt.x + kAttachDiscRadius, pt.y + kAttachDiscRadius);
    // The old objects must be selected again before the local pen and brush are destroyed, because
    // GDI can't delete an object that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// ---- Records

int CGPIFBase::ReadChildCount(CEasyFile* pFile) const
{
    // Checks the count against the bytes left before anything is allocated. A child takes at least
    // 92 bytes, so 920 bytes left allow 10 children and 11 throw. Without a raw file nothing
    // counts as left, and only a count of 0 passes.
    const LONG nCount = pFile->ReadLong();
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nLength = pRaw != nullptr ? pRaw->GetLength() : 0;
    const ULONGLONG nAt = pRaw != nullptr ? pRaw->GetPosition() : 0;
    const ULONGLONG nLeft = nLength > nAt ? nLength - nAt : 0;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) * gp_base::kLeastChildBytes > nLeft)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return static_cast<int>(nCount);
}

// Writes the count, then each child, then the attachment. The record kind matters to the two
// journal forms only.
void CGPIFBase::WriteChildren(CEasyFile* pFile, ChildForm form, int nRecordKind)
{
    pFile->WriteLong(static_cast<LONG>(m_arrChildren.size()));
    for (CPgBase* pChild : m_arrChildren) {
        switch (form) {
        case ChildForm::Stream:
            (void)pChild->SaveToStream(pFile);
            break;
        case ChildForm::Copy:
            pChild->SaveForCopy(pFile);
            break;
        case ChildForm::Undo:
            // The journal calls are not given pFile, so the order holds only if the child writes
            // to the same journal.
            pChild->SaveUndoState(nRecordKind);
            break;
        case ChildForm::Redo:
            pChild->SaveRedoState(nRecordKind);
            break;
        }
    }
    WriteAttachment(pFile);
}

void CGPIFBase::ReadChildren(CEasyFile* pFile, ChildForm form, int nRecordKind, DWORD dwFlags)
{
    const int nCount = ReadChildCount(pFile);
    // Undoing or redoing a change keeps the child objects and refills them, so pointers to them
    // stay valid. The other cases build new ones.
    const BOOL bInPlace = (form == ChildForm::Undo || form == ChildForm::Redo) && nRecordKind == kUndoKindChanged;
    if (bInPlace) {
        // A change record restores the children the apparatus has; its count never changes.
        if (nCount != static_cast<int>(m_arrChildren.size()))
            AfxThrowArchiveException(CArchiveException::badIndex);
    } else {
        CreateChildren(nCount);
    }
    m_nChildCount = nCount;
    for (CPgBase* pChild : m_arrChildren) {
        switch (form) {
        case ChildForm::Stream:
            // A child that fails to load ends the whole read, since the position of the next
            // record would be unknown.
            if (!pChild->LoadFromStream(pFile))
                AfxThrowArchiveException(CArchiveException::badIndex);
            break;
        case ChildForm::Copy:
            pChild->LoadForPaste(pFile, dwFlags);
            break;
        case ChildForm::Undo:
            pChild->RestoreUndoState(nRecordKind);
            break;
        case ChildForm::Redo:
            pChild->RestoreRedoState(nRecordKind);
            break;
        }
    }
    ReadAttachment(pFile);
}

void CGPIFBase::WriteAttachment(CEasyFile* pFile) const
{
    pFile->Write(&m_byAttached, 1);
    pFile->WriteLong(m_nAttachedPointId);
    for (LONG nWord : m_attach)
        pFile->WriteLong(nWord);
}

// Reads the whole record into locals first, so an exception on the way leaves the members
// unchanged. A flag other than 1 counts as detached, and the pointer stays null until
// ResolveParents looks up the id.
void CGPIFBase::ReadAttachment(CEasyFile* pFile)
{
    BYTE byAttached = 0;
    if (pFile->Read(&byAttached, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const LONG nId = pFile->ReadLong();
    GPAttachRecord record = {};
    for (LONG& nWord : record)
        nWord = pFile->ReadLong();
    m_byAttached = byAttached == 1 ? 1 : 0;
    m_nAttachedPointId = nId;
    m_attach = record;
    m_pAttachedPoint = nullptr;
}

BOOL CGPIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadChildren(pFile, ChildForm::Stream, 0, 0);
    return TRUE;
}

BOOL CGPIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteChildren(pFile, ChildForm::Stream, 0);
    return TRUE;
}

void CGPIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteChildren(pFile, ChildForm::Copy, 0);
}

void CGPIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadChildren(pFile, ChildForm::Copy, 0, dwFlags);
}

// Children are journalled for changes and where a restore has to build the element again: undoing
// a deletion or redoing an insertion. In the opposite cases the element goes away and needs no
// children.
BOOL CGPIFBase::JournalsChildren(int nRecordKind, BOOL bRedo) const
{
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

// Null means that this kind has no block in the journal, or that there is no journal file.
CEasyFile* CGPIFBase::GetBlockJournal(int nRecordKind, BOOL bRedo) const
{
    if (!JournalsChildren(nRecordKind, bRedo))
        return nullptr;
    return bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
}

void CGPIFBase::SaveJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile != nullptr && JournalsChildren(nRecordKind, bRedo))
        WriteChildren(pFile, bRedo ? ChildForm::Redo : ChildForm::Undo, nRecordKind);
}

void CGPIFBase::RestoreJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    // The same test as in SaveJournal; if the two differed, a restore would read bytes that were
    // never written.
    if (pFile != nullptr && JournalsChildren(nRecordKind, bRedo))
        ReadChildren(pFile, bRedo ? ChildForm::Redo : ChildForm::Undo, nRecordKind, 0);
}

// The base's part comes first and the children follow; RestoreUndoState keeps this order, as does
// the redo pair.
void CGPIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    SaveJournal(nRecordKind, FALSE);
}

void CGPIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    SaveJournal(nRecordKind, TRUE);
}

void CGPIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    RestoreJournal(nRecordKind, FALSE);
}

void CGPIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    RestoreJournal(nRecordKind, TRUE);
}
