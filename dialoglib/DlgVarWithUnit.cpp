/*
 * Combines a number-or-variable choice and a unit choice into one record. Init keeps only a
 * pointer to the caller's record, which must stay valid until OnInitDialog has passed it to m_var
 * during the creation.
 */
#include "dialoglib/DlgVarWithUnit.h"

#include "dialoglib/ValueText.h"
#include "platform/ui/WinUser.h"

namespace dlg_var_with_unit {

constexpr UINT kVarPlaceholder = 1800;
constexpr UINT kUnitPlaceholder = 13002;

} // namespace dlg_var_with_unit

// A listed variable yields the enumerator's whole record, not the working one with its typed
// number. Otherwise the typed number is returned, with variable and flags cleared.
PGVARPARAM LookUpVarResult(const CDlgVar& var)
{
    const PGVARPARAM plain = var.GetPlainResult();
    if (plain.pVariable != nullptr)
        if (const PGVARPARAM* pListed = var.FindListed(plain.pVariable))
            return *pListed;
    PGVARPARAM result = plain;
    result.pVariable = nullptr;
    result.byFlags = 0;
    return result;
}

BEGIN_MESSAGE_MAP(CDlgVarWithUnit, CDialog)
    ON_MESSAGE(kVarChangedMessage, OnChildChanged)
END_MESSAGE_MAP()

BOOL CDlgVarWithUnit::Init(CWnd* pParent, UINT nIDPlaceholder, void* pBoard, BYTE byUnitFormat, int nKind,
                           const PGVARPARAM* pRecord, void* pCurrent)
{
    m_pBoard = pBoard;
    m_byUnitFormat = byUnitFormat;
    m_nKind = nKind;
    m_pRecord = pRecord;
    m_pCurrent = pCurrent;
    return CreateChildAtPlaceholder(*this, IDD, pParent, nIDPlaceholder);
}

BOOL CDlgVarWithUnit::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_var.Init(this, dlg_var_with_unit::kVarPlaceholder, m_pBoard, m_pRecord, m_pCurrent);
    m_unit.Init(this, dlg_var_with_unit::kUnitPlaceholder, m_nKind, m_byUnitFormat & kUnitMask);
    return TRUE;
}

// Changes of the two children go on to the page.
LRESULT CDlgVarWithUnit::OnChildChanged(WPARAM, LPARAM lParam)
{
    // The page receives the inner child in lParam, not this dialog.
    if (CWnd* pParent = GetParent())
        ::SendMessageW(pParent->GetSafeHwnd(), kVarChangedMessage, 0, lParam);
    return 0;
}

PGVARPARAM CDlgVarWithUnit::GetResult() const
{
    PGVARPARAM result = LookUpVarResult(m_var);
    // Only the bits under kUnitMask come from the unit choice; the others keep their value from
    // the looked-up record.
    result.byUnit = static_cast<BYTE>((result.byUnit & ~kUnitMask) | (m_unit.GetUnit() & kUnitMask));
    return result;
}
