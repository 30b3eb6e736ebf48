/*
 * Gives a geometry element its default behaviour: storing itself, answering for its names,
 * settings sheet, movement, attachment and styles, and caching its drawing path. The stream, copy,
 * undo and redo routes share one base record, so WriteBaseRecord and ReadBaseRecord have to stay
 * mirror images. A geometry change goes through Recompute, which refreshes path, constrained
 * points, bounds and reference point in that order. MoveBy and RotateBy fill a drag record and run
 * the Begin, Step and End methods themselves, so a kind overrides those steps once. Board and
 * document are reached through m_pHandle, which has to be set before anything that depends on
 * them.
 */
#include "Pg/board/PgInterface.h"

#include <algorithm>
#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgElementSites.h"
#include "Pg/PgLabelDialogParams.h"
#include "app/DLLManager.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgInterface, CObjectEx)

namespace pg_interface {

constexpr UINT kIdsObjectName = 1853;
constexpr int kHitRectMargin = 100;
// Angles are whole hundredths of a degree: 9000 is a quarter turn.
constexpr int kFullTurn = 36000;
constexpr double kPi = 3.14159265358979323846;

struct FamilyName {
    int nFamily;
    UINT nStringId;
};
constexpr FamilyName kFamilyNames[] = {{kPgFamilyPoint, 35728}, {kPgFamilyLine, 35729},  {kPgFamilyCircle, 35730},
                                       {kPgFamilyPolygon, 35732}, {kPgFamilyTriangle, 35735}, {kPgFamilyEllipse, 35731}};

// The element parameter sheet of the dialog library, bound once by name.
PgAniBtnSheetFn g_pfnSheet = nullptr;
// Records that a lookup was tried, not that it succeeded.
BOOL g_bSheetBound = FALSE;

} // namespace pg_interface

PgAniBtnSheetFn GetPgAniBtnSheet()
{
    using namespace pg_interface;
    // The flag goes up before the lookup, so a missing manager or function is tried once and null
    // is returned from then on.
    if (!g_bSheetBound) {
        g_bSheetBound = TRUE;
        if (CDLLManager* pManager = GetDLLManager())
            g_pfnSheet = reinterpret_cast<PgAniBtnSheetFn>(pManager->GetFunction(u"Orvane", "DLGShowAniBtnShowSheet"));
    }
    return g_pfnSheet;
}

// Passing null also clears the flag, so the next GetPgAniBtnSheet looks the function up again; any
// other value replaces the lookup.
void SetPgAniBtnSheet(PgAniBtnSheetFn pfnSheet)
{
    pg_interface::g_pfnSheet = pfnSheet;
    pg_interface::g_bSheetBound = pfnSheet != nullptr ? TRUE : FALSE;
}

// Runtime creation uses this constructor, so the member initialisers in the class have to leave a
// usable empty element.
CPgInterface::CPgInterface() = default;

CPgInterface::~CPgInterface()
{
    // Only the path arrays are freed here; the handle is not deleted.
    FreePath();
}

// ---- Persistence

void CPgInterface::WriteBaseRecord(CEasyFile* pFile) const
{
    // The fields carry no tags, so ReadBaseRecord must take them in exactly this order. Adding or
    // moving one here means the same change there.
    pFile->WriteLineStyle(&m_lineStyle);
    pFile->WriteFillStyle(&m_fillStyle);
    pFile->WriteLong(m_nRotation);
    pFile->WriteLong(m_ptRef.x);
    pFile->WriteLong(m_ptRef.y);
    pFile->WriteLong(m_rcBound.left);
    pFile->WriteLong(m_rcBound.top);
    pFile->WriteLong(m_rcBound.right);
    pFile->WriteLong(m_rcBound.bottom);
    pFile->WriteLong(static_cast<LONG>(m_dwFlags));
}

void CPgInterface::ReadBaseRecord(CEasyFile* pFile)
{
    // A short style read throws instead of returning a failure, so LoadFromStream either answers
    // TRUE or leaves by exception.
    if (pFile->ReadLineStyle(&m_lineStyle) != sizeof(LineAttr) || pFile->ReadFillStyle(&m_fillStyle) != sizeof(SFillStyle))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nRotation = pFile->ReadLong();
    // Coordinates are held within the reach as they come in: 30000000 becomes 20000000. Rotation
    // and flags are taken as stored.
    m_ptRef.x = PgClampCoordinate(pFile->ReadLong());
    m_ptRef.y = PgClampCoordinate(pFile->ReadLong());
    RECT rc;
    rc.left = PgClampCoordinate(pFile->ReadLong());
    rc.top = PgClampCoordinate(pFile->ReadLong());
    rc.right = PgClampCoordinate(pFile->ReadLong());
    rc.bottom = PgClampCoordinate(pFile->ReadLong());
    m_rcBound = rc;
    m_dwFlags = static_cast<DWORD>(pFile->ReadLong());
}

// The archive route is refused in both directions; the element's data travels through CEasyFile
// instead.
BOOL CPgInterface::Load(CArchive& /*ar*/)
{
    return FALSE;
}

BOOL CPgInterface::Save(CArchive& /*ar*/)
{
    return FALSE;
}

BOOL CPgInterface::LoadFromStream(CEasyFile* pFile)
{
    ReadBaseRecord(pFile);
    return TRUE;
}

BOOL CPgInterface::SaveToStream(CEasyFile* pFile)
{
    WriteBaseRecord(pFile);
    return TRUE;
}

void CPgInterface::SaveForCopy(CEasyFile* pFile)
{
    WriteBaseRecord(pFile);
}

void CPgInterface::LoadForPaste(CEasyFile* pFile, DWORD /*dwFlags*/)
{
    ReadBaseRecord(pFile);
}

// The record kind is ignored here and the same base record is written for each. A kind that writes
// more must read it back in the same order when restoring. Without a state file nothing is saved.
void CPgInterface::SaveUndoState(int /*nRecordKind*/)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteBaseRecord(pFile);
}

void CPgInterface::SaveRedoState(int /*nRecordKind*/)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteBaseRecord(pFile);
}

void CPgInterface::RestoreUndoState(int /*nRecordKind*/)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadBaseRecord(pFile);
}

void CPgInterface::RestoreRedoState(int /*nRecordKind*/)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadBaseRecord(pFile);
}

LONG CPgInterface::GetObjectId() const
{
    // -1 stands for an element that has no handle yet.
    return m_pHandle != nullptr ? m_pHandle->GetObjectId() : -1;
}

// ---- Fields and flags

POINT* CPgInterface::GetRefPoint(POINT* pOut) const
{
    *pOut = m_ptRef;
    return pOut;
}

void CPgInterface::ResetRefPoint()
{
    // Halves round toward zero: sides at 10 and 15 give 12.
    m_ptRef = POINT{PgMid(m_rcBound.left, m_rcBound.right), PgMid(m_rcBound.top, m_rcBound.bottom)};
}

RECT* CPgInterface::GetBoundRect(RECT* pOut) const
{
    *pOut = m_rcBound;
    return pOut;
}

// Corners may come in any order. (50, 10) and (20, 40) are stored as left 20, top 10, right 50,
// bottom 40.
void CPgInterface::SetBoundRect(int x1, int y1, int x2, int y2)
{
    x1 = PgClampCoordinate(x1);
    y1 = PgClampCoordinate(y1);
    x2 = PgClampCoordinate(x2);
    y2 = PgClampCoordinate(y2);
    m_rcBound = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

RECT* CPgInterface::GetHitRect(RECT* pOut) const
{
    *pOut = m_rcBound;
    ::InflateRect(pOut, pg_interface::kHitRectMargin, pg_interface::kHitRectMargin);
    return pOut;
}

void CPgInterface::SetBit(DWORD dwBit, BOOL bOn)
{
    // Clearing first lets any nonzero bOn work and leaves the other flags as they were.
    m_dwFlags &= ~dwBit;
    if (bOn)
        m_dwFlags |= dwBit;
}

// The mode is a number held in bits 8 to 11, not a bit of its own, so the whole field is cleared
// first: mode 3 stores 0x300 and replaces any earlier mode. Switching one mode off clears
// whichever was set. A mode of 16 or more would spill into kPgRotatable.
void CPgInterface::SetEditMode(int nMode, BOOL bOn)
{
    m_dwFlags &= ~kPgEditModeMask;
    if (bOn)
        m_dwFlags |= static_cast<DWORD>(nMode) << 8;
}

void CPgInterface::SetSelectState(int nMode, BOOL bOn)
{
    // Both sets go first, so switching off drops all handles whatever nMode says.
    m_dwFlags &= ~(kPgCornerHandles | kPgEdgeHandles);
    if (!bOn)
        return;
    if (nMode == 0)
        m_dwFlags |= kPgCornerHandles;
    else if (nMode == 2)
        m_dwFlags |= kPgCornerHandles | kPgEdgeHandles;
    else
        m_dwFlags |= kPgEdgeHandles;
}

void CPgInterface::SetHidden(BOOL bOn)
{
    SetBit(kPgHidden, bOn);
    if (!bOn)
        return;
    // A hidden element leaves the board's selection; showing it again does not select it again.
    if (CPgCollect* pBoard = GetBoard())
        pBoard->RemoveFromSelection(m_pHandle);
}

void CPgInterface::SetHighlighted(BOOL bOn)
{
    // Asked before the bit is cleared, so an override of CanHighlight still sees the old state.
    const BOOL bCan = CanHighlight();
    SetBit(kPgHighlighted, FALSE);
    CPgCollect* pBoard = GetBoard();
    if (bOn && bCan) {
        SetBit(kPgHighlighted, TRUE);
        if (pBoard != nullptr)
            pBoard->AddToHighlight(m_pHandle);
    } else if (pBoard != nullptr) {
        // Reached also when highlighting was requested but the element cannot take it, which keeps
        // the board's list in step with the cleared bit.
        pBoard->RemoveFromHighlight(m_pHandle);
    }
}

// ---- Handle, board, document

CDocObject* CPgInterface::GetHandleOwner() const
{
    return m_pHandle != nullptr ? m_pHandle->GetOwner() : nullptr;
}

CPgCollect* CPgInterface::GetBoard() const
{
    return FindPgCollect(m_pHandle);
}

CDocumentSite* CPgInterface::GetDocument() const
{
    return m_pHandle != nullptr ? m_pHandle->GetDocument() : nullptr;
}

int CPgInterface::GetBoardViewContext() const
{
    return ::GetBoardViewContext(m_pHandle);
}

// ---- Construction

BOOL CPgInterface::CanRotateAboutPoint() const
{
    // Decided by family id, so a derived kind that reports one of these families is accepted too.
    // CanShiftOrScale gives the same answer unless overridden.
    switch (GetFamilyId()) {
    case kPgFamilyPoint:
    case kPgFamilyLine:
    case kPgFamilyCircle:
    case kPgFamilyPolygon:
    case kPgFamilyTriangle:
    case kPgFamilyRectangle:
    case kPgFamilyEllipse:
        return TRUE;
    default:
        return FALSE;
    }
}

void CPgInterface::InitFromParams(const PgCreateParams* /*pParams*/)
{
    m_fillStyle.nType = kFillNone;
    m_fillStyle.crColor = 0;
    m_fillStyle.nValue = 0;
    // The default line style needs a handle whose document is a CQLDoc; otherwise the element
    // keeps the line style it has.
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument()))
        m_lineStyle = pDoc->GetDrawingDefaults().pgLineStyle;
    SetFlags(0);
    m_nRotation = 0;
    SetSelectState(0, FALSE);
    SetSelectState(1, FALSE);
    FreePath();
}

// The order matters. The path comes first so that constrained points and the extent can rely on
// it, and the reference point comes last because it is the centre of the new bounds. A reference
// point placed elsewhere is therefore reset by this call.
void CPgInterface::Recompute()
{
    ComputePath();
    UpdateConstrainedPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgInterface::RecomputeBoundRect()
{
    // Left unset, so an override of ComputeExtent must fill all four sides. An extent shrunk to
    // the point (5, 5) still gets bounds from (4, 4) to (6, 6).
    RECT rc;
    ComputeExtent(&rc);
    // One unit around the extent; an extent at the coordinate limits stays at them.
    SetBoundRect(PgSaturate(rc.left - 1LL), PgSaturate(rc.top - 1LL), PgSaturate(rc.right + 1LL),
                 PgSaturate(rc.bottom + 1LL));
}

void CPgInterface::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    m_lineStyle = pOther->m_lineStyle;
    m_fillStyle = pOther->m_fillStyle;
    if (bStyleOnly)
        return;
    // The virtual setters are used so that a kind can react to each value. The cached path is not
    // copied.
    SetRotation(pOther->GetRotation());
    SetRefPoint(pOther->m_ptRef.x, pOther->m_ptRef.y);
    SetBoundRect(pOther->m_rcBound.left, pOther->m_rcBound.top, pOther->m_rcBound.right, pOther->m_rcBound.bottom);
    SetFlags(pOther->m_dwFlags);
}

// The first sub-object hit wins, in the order CollectSubObjects lists them. With none hit the
// answer is the element's own handle, so a non-null result does not prove that the point touched
// anything.
CPgBase* CPgInterface::FindSubObjectAt(POINT pt)
{
    std::vector<CPgBase*> arrSubObjects;
    CollectSubObjects(&arrSubObjects);
    for (CPgBase* pSub : arrSubObjects) {
        if (pSub != nullptr && pSub->HitTest(pt) != 0)
            return pSub;
    }
    return m_pHandle;
}

// An unknown id also yields the element's own handle; a caller that needs an exact match must
// compare ids.
CPgBase* CPgInterface::FindSubObjectById(LONG nId)
{
    std::vector<CPgBase*> arrSubObjects;
    CollectSubObjects(&arrSubObjects);
    for (CPgBase* pSub : arrSubObjects) {
        if (pSub != nullptr && pSub->GetObjectId() == nId)
            return pSub;
    }
    return m_pHandle;
}

// ---- Names

CPgBase* CPgInterface::GetLabelText(CString& strOut) const
{
    // Emptied first, so a null return comes with an empty string.
    strOut.Empty();
    CPgCollect* pBoard = GetBoard();
    CPgInterface* pMark = pBoard != nullptr ? pBoard->FindMarkOf(m_pHandle) : nullptr;
    auto* pSite = dynamic_cast<CPgMarkSite*>(pMark);
    if (pSite == nullptr)
        return nullptr;
    pSite->GetMarkText(strOut);
    return pMark->GetHandle();
}

void CPgInterface::GetDisplayName(CString& strOut) const
{
    CString strName;
    strName.LoadString(pg_interface::kIdsObjectName);
    strOut.Format(u"%s %d", static_cast<const WCHAR*>(strName), static_cast<int>(GetObjectId()));
}

// A family without a table entry leaves strOut as the caller passed it.
void CPgInterface::GetFamilyName(CString& strOut) const
{
    for (const auto& entry : pg_interface::kFamilyNames) {
        if (entry.nFamily == GetFamilyId()) {
            strOut.LoadString(entry.nStringId);
            return;
        }
    }
}

void CPgInterface::GetCaption(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr)
        return;
    // The qualified call bypasses overrides, so an unlabelled element is captioned with the
    // generic word and its id even if its kind has a display name of its own.
    CPgInterface::GetDisplayName(strOut);
}

// ---- Sheets

int CPgInterface::ShowAnimationSheet(void* pRecord, BOOL bNoDialog)
{
    if (pRecord == nullptr)
        return 0;
    auto* pSheet = static_cast<ANIBTNPARAM*>(pRecord);
    LoadLabelDialogParams(pSheet, this);
    // An element without settings of its own still has its label to edit.
    pSheet->bGeometryCaller = 1;
    // The record is already filled at this point, yet the answer is 0; ShowFilledSheet answers 1
    // in the same situation.
    if (bNoDialog)
        return 0;
    return RunAnimationSheet(pRecord, kPgElementSheetCaption);
}

int CPgInterface::ShowFilledSheet(void* pRecord, BOOL bFillOnly, const char* pszCaption)
{
    if (pRecord == nullptr)
        return 0;
    LoadLabelDialogParams(static_cast<ANIBTNPARAM*>(pRecord), this);
    if (bFillOnly)
        return 1;
    return RunAnimationSheet(pRecord, pszCaption);
}

int CPgInterface::RunAnimationSheet(void* pRecord, const char* pszCaption)
{
    PgAniBtnSheetFn pfnShow = GetPgAniBtnSheet();
    // A missing sheet function looks the same to the caller as a cancelled sheet.
    if (pfnShow == nullptr)
        return 0;
    // The sheet may name another element to take the result.
    if (pfnShow(pRecord, GetBoard(), m_pHandle, 0, pszCaption, nullptr) == 0)
        return 0;
    // Read only after the sheet returns, since the sheet may have set it. A target without an
    // implementation falls back to this element.
    const CPgBase* pTarget = static_cast<const ANIBTNPARAM*>(pRecord)->pTarget;
    CPgInterface* pApplier = pTarget != nullptr && pTarget->GetImpl() != nullptr ? pTarget->GetImpl() : this;
    return pApplier->ApplySheetSettings(pRecord);
}

int CPgInterface::ApplySheetSettings(void* pRecord)
{
    return StoreLabelDialogParams(this, static_cast<const ANIBTNPARAM*>(pRecord));
}

// ---- Moving

void CPgInterface::BeginMove(PgDragRecord* /*pRecord*/)
{
    // MoveStep starts from this copy, so it must be taken before the first step.
    m_rcSaved = m_rcBound;
}

void CPgInterface::MoveStep(PgDragRecord* pRecord)
{
    // The total offset is applied to the saved bounds, not the step to the current ones, so
    // repeated steps do not add up. With left at 10, totals of 5 and then 8 give 15 and then 18.
    RECT rc = m_rcSaved;
    ::OffsetRect(&rc, pRecord->szTotal.cx, pRecord->szTotal.cy);
    m_rcBound = rc;
}

// Plays a whole drag from (0, 0) to (dx, dy) in a single step.
void CPgInterface::MoveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const RECT rcBefore = m_rcBound;
    PgDragRecord record;
    // Set before BeginMove so that overrides can tell from the start that no mouse is involved.
    record.nProgrammatic = 1;
    BeginMove(&record);
    record.ptCurrent = POINT{dx, dy};
    record.szTotal = SIZE{dx, dy};
    record.szStep = SIZE{dx, dy};
    MoveStep(&record);
    // The previous point catches up and the step drops to zero, so an EndMove that looks at the
    // step does not apply the movement twice. The total is kept.
    record.ptPrevious = POINT{dx, dy};
    record.szStep = SIZE{0, 0};
    EndMove(&record);
    // Computed from the bounds before the move, so they end up shifted by exactly dx and dy,
    // within the coordinate reach, whatever the steps did to them.
    SetBoundRect(rcBefore.left + dx, rcBefore.top + dy, rcBefore.right + dx, rcBefore.bottom + dy);
}

void CPgInterface::RotateBy(int nAngle, int cx, int cy)
{
    PgDragRecord record;
    record.ptCentre = POINT{cx, cy};
    record.nProgrammatic = 1;
    // The centre is known here but both angles are still zero.
    BeginRotate(&record);
    // The remainder keeps the sign of nAngle, so negative turns are brought into 0 to 35999: -9000
    // becomes 27000, about 4.712 radians.
    int nNormal = nAngle % pg_interface::kFullTurn;
    if (nNormal < 0)
        nNormal += pg_interface::kFullTurn;
    const double dRadians = nNormal * pg_interface::kPi / 18000.0;
    record.dStepAngle = dRadians;
    record.dTotalAngle = dRadians;
    // The base steps do nothing, so a kind that turns must update its geometry and m_nRotation in
    // its own overrides.
    RotateStep(&record);
    EndRotate(&record);
}

// ---- Attachment

CPgBase* CPgInterface::FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord)
{
    if (nMode != kGPAttachPoint)
        return nullptr;
    CPgBase* pTarget = nullptr;
    if (GetFamilyId() == kPgFamilyPoint) {
        pTarget = HitTest(pt, 0, 0) != 0 ? m_pHandle : nullptr;
    } else {
        CPgBase* pSub = m_pHandle != nullptr ? m_pHandle->GetImpl()->FindSubObjectAt(pt) : nullptr;
        // FindSubObjectAt may hand back the element itself, so the family check is what limits the
        // answer to real points.
        if (pSub != nullptr && pSub->GetImpl() != nullptr && pSub->GetImpl()->GetFamilyId() == kPgFamilyPoint)
            pTarget = pSub;
    }
    // The target fills the record, not this element, because it may compute its position
    // differently.
    if (pTarget != nullptr && pRecord != nullptr)
        pTarget->GetImpl()->GetAttachDirection(pRecord);
    return pTarget;
}

void CPgInterface::GetAttachDirection(GPAttachRecord* pRecord) const
{
    POINT pt;
    // Virtual, so a kind that overrides only GetAttachPoint gets matching x and y here. The
    // record's other words are left alone.
    GetAttachPoint(&pt);
    (*pRecord)[kGPAttachXWord] = pt.x;
    (*pRecord)[kGPAttachYWord] = pt.y;
}

// The centre of the bounds, not m_ptRef, which can be placed elsewhere.
POINT* CPgInterface::GetAttachPoint(POINT* pOut) const
{
    *pOut = POINT{PgMid(m_rcBound.left, m_rcBound.right), PgMid(m_rcBound.top, m_rcBound.bottom)};
    return pOut;
}

BOOL CPgInterface::GetClipRect(RECT* pOut) const
{
    // The last element before the board: the element itself, or the line, circle or apparatus
    // that owns this sub-point.
    const CPgBase* pTop = m_pHandle;
    // Climbs until the owner is no longer an element: a point owned by a line on the board stops
    // at the line and gets the line's bounds.
    while (pTop != nullptr) {
        auto* pOwner = dynamic_cast<CPgBase*>(pTop->GetOwner());
        if (pOwner == nullptr)
            break;
        pTop = pOwner;
    }
    *pOut = pTop != nullptr && pTop->GetImpl() != nullptr ? pTop->GetImpl()->BoundRect() : m_rcBound;
    ::InflateRect(pOut, 1, 1);
    return TRUE;
}

// ---- Styles

// A record not given keeps the element's own: elements without a fill pass none.
void CPgInterface::SetStyles(const LineAttr* pLine, const SFillStyle* pFill)
{
    if (pLine != nullptr)
        m_lineStyle = *pLine;
    if (pFill != nullptr)
        m_fillStyle = *pFill;
    // Done here because an extent may depend on the style.
    RecomputeBoundRect();
}

void CPgInterface::CopyStylesFrom(CPgBase* pOther)
{
    if (pOther != nullptr && pOther->GetImpl() != nullptr)
        SetStyles(pOther->GetImpl()->GetLineStyle(), pOther->GetImpl()->GetFillStyle());
}

// How pValue is read depends on nKind: 0 and 1 need a valid pointer to the value, while 2 and 3
// carry the number itself in the pointer. The bounds are not recomputed, unlike in SetStyles.
void CPgInterface::SetStyleItem(int nKind, const void* pValue)
{
    switch (nKind) {
    case 0:
        m_fillStyle = *static_cast<const SFillStyle*>(pValue);
        break;
    case 1:
        m_lineStyle.crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        m_lineStyle.nWidth = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pValue));
        break;
    case 3:
        m_lineStyle.byDashType = static_cast<BYTE>(reinterpret_cast<UINT_PTR>(pValue));
        break;
    default:
        break;
    }
}

// ---- Path cache

void CPgInterface::AllocPath(int nCount)
{
    // An unchanged count keeps the arrays with their old contents. After a real change the caller
    // must fill every point and type.
    if (nCount == m_nPathCount)
        return;
    FreePath();
    if (nCount <= 0)
        return;
    m_pPathPoints = new DPOINT[static_cast<size_t>(nCount)];
    m_pPathTypes = new BYTE[static_cast<size_t>(nCount)];
    m_nPathCount = nCount;
}

void CPgInterface::ResizePath(int nCount)
{
    if (nCount == m_nPathCount)
        return;
    if (nCount <= 0) {
        FreePath();
        return;
    }
    // The new arrays are made before the old ones go, because the common front is copied across.
    // Going from 5 to 3 keeps the first three; going from 3 to 5 leaves the last two for the
    // caller to fill.
    auto* pPoints = new DPOINT[static_cast<size_t>(nCount)];
    auto* pTypes = new BYTE[static_cast<size_t>(nCount)];
    const int nKept = std::min(nCount, m_nPathCount);
    for (int i = 0; i < nKept; ++i) {
        pPoints[i] = m_pPathPoints[i];
        pTypes[i] = m_pPathTypes[i];
    }
    // This zeroes the count as well, so nKept is worked out earlier and the new count is stored
    // afterwards.
    FreePath();
    m_pPathPoints = pPoints;
    m_pPathTypes = pTypes;
    m_nPathCount = nCount;
}

void CPgInterface::FreePath()
{
    delete[] m_pPathPoints;
    delete[] m_pPathTypes;
    // Resetting the pointers and the count makes a second call, or the destructor's, harmless.
    m_pPathPoints = nullptr;
    m_pPathTypes = nullptr;
    m_nPathCount = 0;
}

void CPgInterface::CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const
{
    *ppPoints = nullptr;
    *ppTypes = nullptr;
    *pCount = 0;
    // The outputs are already cleared, so an early return gives a consistent empty result.
    if (m_nPathCount <= 0 || m_pPathPoints == nullptr || m_pPathTypes == nullptr)
        return;
    const auto n = static_cast<size_t>(m_nPathCount);
    *ppPoints = new DPOINT[n];
    *ppTypes = new BYTE[n];
    // A deep copy, so the caller's arrays outlast any later change to the cached path.
    std::copy(m_pPathPoints, m_pPathPoints + n, *ppPoints);
    std::copy(m_pPathTypes, m_pPathTypes + n, *ppTypes);
    *pCount = m_nPathCount;
}

// Taking the pointers by reference lets the caller's own variables be nulled, so freeing the same
// pair again does nothing.
void CPgInterface::FreePathCopy(DPOINT*& pPoints, BYTE*& pTypes)
{
    delete[] pPoints;
    delete[] pTypes;
    pPoints = nullptr;
    pTypes = nullptr;
}
