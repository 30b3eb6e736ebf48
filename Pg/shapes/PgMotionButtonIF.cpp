/*
 * Turns a motion into a button on the board: a click starts or stops the motion, and the face
 * shows whether it runs. The button is its own motion, so it hands itself to the shared motion
 * list and reads its face from the pause flag and the passes counter. Its settings travel through
 * the sheet by FillSheet and ApplySheetSettings, and through records by the write and read pair.
 * After a read only ids are known, and ResolveParents must turn them into links before the motion
 * can run.
 */
#include "Pg/shapes/PgMotionButtonIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgVarStream.h"

IMPLEMENT_DYNCREATE(CPgMotionButtonIF, CPgButtonFaceIF)

namespace pg_motion_button {

constexpr UINT kIdsMovePoint = 7124;
constexpr UINT kIdsAnimateObject = 7125;
constexpr UINT kIdsOnLine = 7131;
constexpr UINT kIdsOnCircle = 7132;
constexpr UINT kIdsOnPolygon = 7133;
constexpr UINT kIdsConstant = 7134;
constexpr UINT kIdsFreeMotion = 7135;
constexpr UINT kIdsDisplayName = 35832;
constexpr UINT kIdsFamilyName = 35742;
constexpr int kKindMotion = 2;
constexpr int kKindMove = 3;
constexpr int kSubKindCircle = 1;
constexpr int kSubKindConstant = 2;
constexpr int kClassBoard = 10000;

} // namespace pg_motion_button

// Covers the handle itself and, through its implementation's DependsOn, whatever that is built on.
BOOL PgHandleDependsOn(const CPgBase* pHandle, LONG nId)
{
    if (pHandle == nullptr)
        return FALSE;
    if (pHandle->GetObjectId() == nId)
        return TRUE;
    const CPgInterface* pImpl = pHandle->GetImpl();
    return pImpl != nullptr && pImpl->DependsOn(nId) ? TRUE : FALSE;
}

BOOL PgOwnerRuleDependsOn(const CPgInterface* pImpl, LONG nId)
{
    CDocObject* pOwner = pImpl->GetHandleOwner();
    // Lying directly on the board, or owning itself, does not count as a dependency.
    if (pOwner == nullptr || pOwner == pImpl->GetHandle() || pOwner->GetTypeId() == pg_motion_button::kClassBoard)
        return FALSE;
    if (pOwner->GetObjectId() == nId)
        return TRUE;
    // An owner that is not a CPgBase casts to null here, which gives FALSE.
    return PgHandleDependsOn(dynamic_cast<const CPgBase*>(pOwner), nId);
}

BOOL CPgMotionButtonIF::IsFacePressed() const
{
    // A run that ends by its pass count leaves the pause flag clear and only sets the passes to
    // 255, so both are tested for the face to come up again.
    return !IsPaused() && m_run.nPasses != kPgMotionFinished ? TRUE : FALSE;
}

void CPgMotionButtonIF::GetName(CString& strOut) const
{
    // A label text, when there is one, wins over the generated names.
    if (GetLabelText(strOut) != nullptr)
        return;
    if (HasTarget()) {
        strOut.LoadString(pg_motion_button::kIdsMovePoint);
        return;
    }
    CString strCaption;
    if (const CPgInterface* pImpl = PgImplOf(m_pElement))
        pImpl->GetCaption(strCaption);
    CString strFormat;
    strFormat.LoadString(pg_motion_button::kIdsAnimateObject);
    strOut.Format(strFormat.GetString(), strCaption.GetString());
}

void CPgMotionButtonIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_motion_button::kIdsDisplayName);
}

void CPgMotionButtonIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_motion_button::kIdsFamilyName);
}

void CPgMotionButtonIF::OnClick()
{
    MotionList& list = GetMotionList();
    CPgMotion* pListed = list.FindMotionOf(m_pElement);
    // A listed motion with the same element and target turns the click into a stop, even if it is
    // not this button's own.
    if (pListed != nullptr && pListed->Matches(m_pElement, m_pTarget)) {
        SetPaused(TRUE);
        list.RemoveMotionsOf(this);
        return;
    }
    // Another motion of the element has to leave first, or two would drive it together. pListed is
    // not used after the removal, since the list may have deleted it.
    if (pListed != nullptr)
        list.RemoveMotionsOf(pListed);
    SetPaused(FALSE);
    list.StartMotion(this);
}

void CPgMotionButtonIF::InitFromParams(const PgCreateParams* pParams)
{
    // The base's defaults, then the face's place above the board's last button.
    CPgButtonFaceIF::InitFromParams(pParams);
    // Two general slots of the creation record are borrowed: pTransformParents carries the element
    // and pVarValue the target, null for a plain motion.
    auto* pElement = static_cast<CPgBase*>(pParams != nullptr ? pParams->pTransformParents : nullptr);
    auto* pTarget = reinterpret_cast<CPgBase*>(pParams != nullptr ? pParams->pVarValue : nullptr);
    // A console motion of the element stops when a button is made for it.
    MotionList& list = GetMotionList();
    // Matching against a null target picks out a motion without one; a listed motion toward a
    // target stays.
    if (CPgMotion* pConsole = list.FindMotionOf(pElement); pConsole != nullptr && pConsole->Matches(pElement, nullptr))
        list.RemoveMotionsOf(pConsole);
    Attach(pElement, pTarget);
    SetEditMode2(TRUE);
    m_rcLaidOut = BoundRect();
    // The passes are still 0 in a new button, so the pause flag is what keeps its face up until
    // the first click.
    SetPaused(TRUE);
}

BOOL CPgMotionButtonIF::DependsOn(LONG nId) const
{
    // The stored ids are tested besides the links, because the links are null between
    // ReadButtonRecord and ResolveParents.
    if (nId == m_nElementId || PgHandleDependsOn(m_pElement, nId))
        return TRUE;
    if (HasTarget() && (nId == m_nTargetId || PgHandleDependsOn(m_pTarget, nId)))
        return TRUE;
    return PgOwnerRuleDependsOn(this, nId);
}

// Looks both objects up by their stored ids, then copies the ids back from what was found, so that
// a later record names those objects. The answer is FALSE when the element is missing, or when the
// flags promise a target that cannot be found.
BOOL CPgMotionButtonIF::ResolveParents()
{
    CPgCollect* pBoard = GetBoard();
    m_pElement = FindPgObjectById(pBoard, m_nElementId);
    if (m_pElement != nullptr) {
        m_nElementId = m_pElement->GetObjectId();
        if (const CPgCollect* pOwnBoard = FindPgCollect(m_pElement))
            m_nBoardId = pOwnBoard->GetObjectId();
    }
    if (HasTarget()) {
        m_pTarget = FindPgObjectById(pBoard, m_nTargetId);
        if (m_pTarget != nullptr)
            m_nTargetId = m_pTarget->GetObjectId();
    }
    return m_pElement != nullptr && (!HasTarget() || m_pTarget != nullptr) ? TRUE : FALSE;
}

// ---- The sheet

void CPgMotionButtonIF::FillSheet(ANIBTNPARAM* pParam)
{
    using namespace pg_motion_button;
    FillSheetName(pParam);
    pParam->dSpeed = m_dSpeed;
    // A speed outside the presets, such as 1.5, gives -1. ApplySheetSettings then takes dSpeed as
    // it stands, so the odd value survives the sheet.
    pParam->nSpeedIndex = PgMotionSpeedIndex(m_dSpeed, HasTarget());
    if (HasTarget()) {
        pParam->nKind = kKindMove;
        // The sheet's choice is the opposite of the flag: following the target shows as 0.
        pParam->bToStartPosition = FollowsTarget() == 0 ? 1 : 0;
        return;
    }
    const CPgInterface* pImpl = PgImplOf(m_pElement);
    UINT nDescription = 0;
    switch (pImpl != nullptr ? pImpl->GetTypeId() : 0) {
    case kPgClassPtOnLine:
        nDescription = kIdsOnLine;
        break;
    case kPgClassPtOnCircle:
        nDescription = kIdsOnCircle;
        pParam->nSubKind = kSubKindCircle;
        break;
    case kPgClassPtOnPolygon:
        nDescription = kIdsOnPolygon;
        break;
    case kPgClassConstant:
        nDescription = kIdsConstant;
        pParam->nSubKind = kSubKindConstant;
        break;
    default:
        // Another kind keeps an empty description: the commands make buttons only for drivers.
        nDescription = pImpl != nullptr && pImpl->IsDraggableMode() ? kIdsFreeMotion : 0;
        break;
    }
    CString strDescription;
    if (nDescription != 0)
        strDescription.LoadString(nDescription);
    CopyDialogText(pParam->szMotion, strDescription);
    // Tested before the direction, because ApplyLimits toggles the reversed bit during a
    // back-and-forth run and the bit then says nothing about the mode.
    if ((m_dwMotionFlags & kPgMotionBackAndForth) != 0)
        pParam->nMotionMode = 2;
    else
        pParam->nMotionMode = IsReversed() ? 1 : 0;
    pParam->bRunOnce = GetPassCount() == 1 ? 1 : 0;
    pParam->nKind = kKindMotion;
}

int CPgMotionButtonIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillSheet(static_cast<ANIBTNPARAM*>(pRecord));
    if (bFillOnly)
        return 0;
    return RunAnimationSheet(pRecord, kPgButtonSheetCaption);
}

int CPgMotionButtonIF::ApplySheetSettings(void* pRecord)
{
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    // The index is read in the row for this kind of motion: 3 means 4.0 without a target and 1e30
    // with one.
    const double dSpeed = pParam->nSpeedIndex == -1 ? pParam->dSpeed : PgMotionSpeedPreset(pParam->nSpeedIndex, HasTarget());
    if (HasTarget()) {
        SetFollowsTarget(pParam->bToStartPosition == 0 ? 1 : 0);
        m_dSpeed = dSpeed;
    } else {
        switch (pParam->nMotionMode) {
        case 0:
            // Clears the low four bits together, so neither reversed nor back-and-forth remains;
            // the pause, pass count and target bits lie above them and are kept.
            m_dwMotionFlags &= ~kPgMotionModeBits;
            break;
        case 1:
            m_dwMotionFlags = (m_dwMotionFlags & ~kPgMotionModeBits) | kPgMotionReversed;
            break;
        case 2:
            // The reversed bit goes too, so a back-and-forth motion sets out forward.
            m_dwMotionFlags = (m_dwMotionFlags & ~kPgMotionModeBits) | kPgMotionBackAndForth;
            break;
        default:
            break;
        }
        m_dSpeed = dSpeed;
        SetPassCount(pParam->bRunOnce != 0 ? 1 : 0);
    }
    const int nAnswer = StoreLabelDialogParams(this, pParam);
    // Comes after the label fields are stored, so that the bounds can take in the new text.
    RecomputeBoundRect();
    return nAnswer;
}

// ---- Records

void CPgMotionButtonIF::WriteButtonRecord(CEasyFile* pFile) const
{
    // The flags go first because ReadButtonRecord needs them to know whether a target id ends the
    // record. Both methods must keep the same order.
    pFile->WriteLong(static_cast<LONG>(m_dwMotionFlags));
    PgWriteDouble(pFile, m_dSpeed);
    pFile->WriteLong(m_nBoardId);
    pFile->WriteLong(m_nElementId);
    if (HasTarget())
        pFile->WriteLong(m_nTargetId);
}

void CPgMotionButtonIF::ReadButtonRecord(CEasyFile* pFile, BOOL bDocument)
{
    m_dwMotionFlags = static_cast<DWORD>(pFile->ReadLong());
    m_dSpeed = PgReadDouble(pFile);
    m_nBoardId = pFile->ReadLong();
    m_nElementId = pFile->ReadLong();
    // HasTarget already answers from the flags just read. Reading an id that was not written would
    // swallow the data that follows.
    m_nTargetId = HasTarget() ? pFile->ReadLong() : 0;
    // Links held from before the read may belong to other objects, so they are dropped until
    // ResolveParents runs.
    m_pElement = nullptr;
    m_pTarget = nullptr;
    m_run = PgMotionRunState{};
    // Buttons of a loaded document come up at rest, even if saved while running; other reads keep
    // the stored pause flag.
    if (bDocument)
        SetPaused(TRUE);
}
