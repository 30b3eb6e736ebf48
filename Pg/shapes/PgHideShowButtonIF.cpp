/*
 * Hides, shows or toggles a set of target elements, with the mode, the shown state and the
 * selection choice packed in one flags word. Targets come in as handles at creation or as ids from
 * a record; ResolveParents looks the ids up on the board, and the action then walks the handles.
 * The shown bit is the action itself in the plain modes but the targets' state in toggle mode, so
 * the caption, the action and the settings sheet test the toggle bit first.
 */
#include "Pg/shapes/PgHideShowButtonIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgVarStream.h"
#include "platform/base/Array.h"

IMPLEMENT_DYNCREATE(CPgHideShowButtonIF, CPgButtonFaceIF)

namespace pg_hide_show {

constexpr UINT kIdsHide = 7122;
constexpr UINT kIdsShow = 7123;
constexpr UINT kIdsDisplayName = 35834;
constexpr UINT kIdsFamilyName = 35743;
constexpr int kKindShowHide = 1;
constexpr int kModeShow = 0;
constexpr int kModeHide = 1;
constexpr int kModeToggle = 2;

} // namespace pg_hide_show

void CPgHideShowButtonIF::GetName(CString& strOut) const
{
    using namespace pg_hide_show;
    if (GetLabelText(strOut) != nullptr)
        return;
    if ((m_nFlags & kPgHideShowToggle) != 0) {
        // The targets that all agree tell the toggle where it stands.
        int nShown = 0;
        int nHidden = 0;
        for (const CPgBase* pTarget : m_targets.arrHandles) {
            if (const CPgInterface* pImpl = PgImplOf(pTarget))
                ++(pImpl->IsHidden() ? nHidden : nShown);
        }
        // A mixed set, or one with no element behind its handles, leaves the bit alone: with two
        // shown and one hidden neither test holds, and the caption keeps the last known state.
        if (nShown > 0 && nHidden == 0)
            m_nFlags |= kPgHideShowShown;
        else if (nHidden > 0 && nShown == 0)
            m_nFlags &= ~kPgHideShowShown;
        // In toggle mode the caption names what the next click does, so shown targets give the
        // hide string. In the plain modes below the bit is the action, and the choice is reversed.
        strOut.LoadString((m_nFlags & kPgHideShowShown) != 0 ? kIdsHide : kIdsShow);
        return;
    }
    strOut.LoadString((m_nFlags & kPgHideShowShown) != 0 ? kIdsShow : kIdsHide);
}

void CPgHideShowButtonIF::RunAction()
{
    BOOL bHide = FALSE;
    if ((m_nFlags & kPgHideShowToggle) != 0) {
        // The state is read before the bit is flipped: with the bit set the targets are hidden and
        // the bit ends clear, so the next run shows them.
        bHide = (m_nFlags & kPgHideShowShown) != 0;
        m_nFlags ^= kPgHideShowShown;
    } else {
        bHide = (m_nFlags & kPgHideShowShown) == 0;
    }
    CPgCollect* pBoard = GetBoard();
    for (CPgBase* pTarget : m_targets.arrHandles) {
        CPgInterface* pImpl = PgImplOf(pTarget);
        if (pImpl == nullptr)
            continue;
        pImpl->SetHidden(bHide);
        if (pBoard == nullptr)
            continue;
        // The target's mark follows it. A target that is its own mark has been set above already.
        if (CPgInterface* pMark = pBoard->FindMarkOf(pTarget); pMark != nullptr && pMark != pImpl)
            pMark->SetHidden(bHide);
        // Hiding takes the target out of the selection whatever the flags say; showing selects it
        // only with the selects bit.
        if (bHide)
            pBoard->RemoveFromSelection(pTarget);
        else if ((m_nFlags & kPgHideShowSelects) != 0)
            pBoard->AddToSelection(pTarget);
    }
    RecomputeBoundRect();
}

void CPgHideShowButtonIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_hide_show::kIdsDisplayName);
}

void CPgHideShowButtonIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_hide_show::kIdsFamilyName);
}

void CPgHideShowButtonIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgButtonFaceIF::InitFromParams(pParams);
    // Without parameters or a parent list the button starts with no targets, and null entries in
    // the list are skipped.
    if (const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr) {
        for (INT_PTR i = 0; i < pParents->GetSize(); ++i) {
            if (auto* pHandle = static_cast<CPgBase*>(pParents->GetAt(i)))
                m_targets.Append(pHandle);
        }
    }
    SetEditMode2(TRUE);
}

BOOL CPgHideShowButtonIF::DependsOn(LONG nId) const
{
    return m_targets.DependsOn(nId) || PgOwnerRuleDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgHideShowButtonIF::ResolveParents()
{
    return m_targets.Resolve(GetBoard());
}

int CPgHideShowButtonIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    using namespace pg_hide_show;
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    FillSheetName(pParam);
    pParam->nKind = kKindShowHide;
    // The toggle bit is tested first because the shown bit is mere state in that mode: flags 0x11
    // give mode 2, 0x01 gives 0 and 0x00 gives 1.
    if ((m_nFlags & kPgHideShowToggle) != 0)
        pParam->nShowHideMode = kModeToggle;
    else
        pParam->nShowHideMode = (m_nFlags & kPgHideShowShown) == 0 ? kModeHide : kModeShow;
    pParam->nShowHideOption = m_nFlags & kPgHideShowSelects;
    if (bFillOnly)
        return 0;
    return RunAnimationSheet(pRecord, kPgButtonSheetCaption);
}

int CPgHideShowButtonIF::ApplySheetSettings(void* pRecord)
{
    using namespace pg_hide_show;
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    // Choosing the toggle keeps the shown bit, so 0x01 becomes 0x11, and GetName corrects it once
    // the targets agree. An unknown mode number changes neither bit.
    if (pParam->nShowHideMode == kModeToggle)
        m_nFlags |= kPgHideShowToggle;
    else if (pParam->nShowHideMode == kModeHide)
        m_nFlags &= ~(kPgHideShowToggle | kPgHideShowShown);
    else if (pParam->nShowHideMode == kModeShow)
        m_nFlags = (m_nFlags & ~kPgHideShowToggle) | kPgHideShowShown;
    m_nFlags = pParam->nShowHideOption != 0 ? (m_nFlags | kPgHideShowSelects) : (m_nFlags & ~kPgHideShowSelects);
    const int nAnswer = StoreLabelDialogParams(this, pParam);
    RecomputeBoundRect();
    return nAnswer;
}

// ---- Records

void CPgHideShowButtonIF::WriteButtonRecord(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nFlags);
    pFile->WriteLong(static_cast<LONG>(m_targets.arrIds.size()));
    m_targets.WriteIds(pFile);
}

void CPgHideShowButtonIF::ReadButtonRecord(CEasyFile* pFile, BOOL bDocument)
{
    // The fields are read in the order WriteButtonRecord writes them, since the count tells how
    // many ids follow.
    m_nFlags = pFile->ReadLong();
    const LONG nCount = pFile->ReadLong();
    m_targets.ReadIds(pFile, nCount, bDocument);
}
