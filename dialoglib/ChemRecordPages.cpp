/*
 * Moves values between the host's element records and the members that the pages inherit from
 * their dialog classes. LoadRecord has to run before a page is shown and StoreRecord after it
 * closes; both name the fields by hand, so a new record field needs a place in each. The bond page
 * also steps into two dialog events: start-up, to have the object types registered, and leaving
 * the first edit field, to limit the line width.
 */
#include "dialoglib/ChemRecordPages.h"

#include "chemistry/structures/ChemPageIds.h"
#include "dialoglib/ChemValueEntry.h"
#include "framework/TypeRegistration.h"
#include "platform/ui/WinUser.h"

void CChemBondRecordPage::LoadRecord(const BONDATTRIBDATA& record)
{
    // Kept whole for the sake of wUnused, the one field with no page member, so that StoreRecord
    // hands it back unchanged.
    m_record = record;
    m_record.dwChanged = 0;
    m_crColour = record.crColor;
    m_nLineWidth = record.nLineWidth;
    m_nWideWidth = record.nWideWidth;
    m_nFirstSpacing = record.nHorzSpacing;
    m_nSecondSpacing = record.nVertSpacing;
    m_nStyle = record.nBondType;
    m_bRounded = record.bRounded;
    m_bReversed = record.bReversed;
    m_nBracketHeight = record.nBracketHeight;
    m_nBracketArm = record.nBracketHead;
    m_nChanged = 0;
}

void CChemBondRecordPage::StoreRecord(BONDATTRIBDATA* pRecord) const
{
    BONDATTRIBDATA record = m_record;
    record.crColor = m_crColour;
    record.nLineWidth = m_nLineWidth;
    record.nWideWidth = m_nWideWidth;
    record.nHorzSpacing = m_nFirstSpacing;
    record.nVertSpacing = m_nSecondSpacing;
    record.nBondType = static_cast<BYTE>(m_nStyle);
    record.bRounded = static_cast<BYTE>(m_bRounded);
    record.bReversed = m_bReversed;
    record.nBracketHeight = m_nBracketHeight;
    record.nBracketHead = m_nBracketArm;
    record.dwChanged = m_nChanged;
    *pRecord = record;
}

BOOL CChemBondRecordPage::OnInitDialog()
{
    // The bond type list draws its pictures with the structure's own elements, whose types a
    // host that has not started the program has not registered.
    if (!AreObjectTypesRegistered())
        RegisterObjectTypes();
    return CCDBondPropertyDlg::OnInitDialog();
}

BOOL CChemBondRecordPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base goes first because the check below compares against the m_nLineWidth it has read.
    const BOOL bHandled = CCDBondPropertyDlg::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == EN_KILLFOCUS && LOWORD(wParam) == IDC_CHEM_EDIT_FIRST && m_hWnd != nullptr) {
        // The library's rule on what the page has just read from the field.
        WCHAR szText[kChemEntryTextUnits] = {};
        ::GetDlgItemTextW(m_hWnd, static_cast<int>(IDC_CHEM_EDIT_FIRST), szText, kChemEntryTextUnits);
        // For example "123.45" reads as 123450 thousandths, becomes 12345 after the division by 10
        // and is kept as 10000. The fields are shown again only if the kept width differs from the
        // page's.
        const int nKept = ClampBondLineWidth(ChemEntryValue(szText, kChemEntryHundredths));
        if (nKept != m_nLineWidth) {
            m_nLineWidth = nKept;
            ShowFields();
        }
    }
    return bHandled;
}

void CChemTextRecordPage::LoadRecord(const CDTEXTATTRIBDATA& record)
{
    m_record = record;
    m_record.dwChanged = 0;
    m_crText = record.crText;
    m_crBack = record.crBack;
    m_nPlacement = record.nArrangement;
    m_nOrder = record.nAlignment;
    m_nChanged = 0;
}

void CChemTextRecordPage::StoreRecord(CDTEXTATTRIBDATA* pRecord) const
{
    CDTEXTATTRIBDATA record = m_record;
    record.crText = m_crText;
    record.crBack = m_crBack;
    record.nArrangement = static_cast<BYTE>(m_nPlacement);
    record.nAlignment = static_cast<BYTE>(m_nOrder);
    record.dwChanged = m_nChanged;
    *pRecord = record;
}

void CChemPointRecordPage::LoadRecord(const CDPOINTATTRIBDATA& record)
{
    m_x = record.x;
    m_y = record.y;
    m_nRadius = record.nRadius;
    m_nChanged = 0;
}

// The record is rebuilt by position, so the values must follow the field order of
// CDPOINTATTRIBDATA. No copy is kept, since the members cover the whole record.
void CChemPointRecordPage::StoreRecord(CDPOINTATTRIBDATA* pRecord) const
{
    *pRecord = {m_x, m_y, m_nRadius, m_nChanged};
}

void CChemEllipseRecordPage::LoadRecord(const CDELLIPSEATTRIBDATA& record)
{
    m_rc = {record.nLeft, record.nTop, record.nRight, record.nBottom};
    m_nAngle = record.nAngle;
    m_nMark = record.nType;
    m_nChanged = 0;
}

void CChemEllipseRecordPage::StoreRecord(CDELLIPSEATTRIBDATA* pRecord) const
{
    *pRecord = {static_cast<int>(m_rc.left), static_cast<int>(m_rc.top), static_cast<int>(m_rc.right),
                static_cast<int>(m_rc.bottom), m_nAngle, m_nMark, m_nChanged};
}
