/*
 * Keeps a measured variable up to date and carries it through naming, creation, files, the
 * clipboard and undo. Creation stores the kind and the parent links, chooses the variable kind and
 * unit flags from them, and ends in Recompute, which calls Measure and stores the result in
 * m_dValue. Records hold parent ids only, so ResolveParents has to find the elements again before
 * a measurement can use them. Each record is the base class's part followed by the measure's own,
 * and the reading methods depend on that order.
 */
#include "Pg/shapes/PgVarMeasureIF.h"

#include <unordered_set>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/shapes/PgVarStream.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"
#include "platform/base/MessageBox.h"

IMPLEMENT_DYNCREATE(CPgVarMeasureIF, CPgVarIF)

namespace pg_var_measure {

constexpr UINT kIdsMeasurePrefix = 7102;
constexpr UINT kIdsDisplayName = 35840;
constexpr UINT kIdsFamilyName = 35740;
constexpr UINT kIdsAngleSign = 35736;
constexpr UINT kIdsThreePointArea = 7150;
// An arc of this class has a fixed description that does not name its parent.
constexpr WORD kArcThroughThreePoints = 10306;

// The description string of each kind with one parent, and with a second one where it differs.
struct Description {
    UINT nOne;
    UINT nTwo;
};
// Indexed by the measure kind, so the order must follow PgMeasureKind. Only the arc angle and the
// ratio have a different text for two parents.
const Description kDescriptions[kPgMeasureLastKnown] = {
    {0, 0},       {7103, 7103}, {7104, 7104}, {7105, 7105}, {7106, 7106}, {7107, 7107}, {7108, 7109},
    {7110, 7110}, {7117, 7117}, {7112, 7113}, {7114, 7114}, {7115, 7115}, {7116, 7116},
};

// Shared by all measures and not reset, so a document with many damaged records raises one message
// box and not one for each.
BOOL g_bKindErrorShown = FALSE;
// The measures whose description is being written. A damaged record can make measures measure
// each other in a circle; a measure named again while its own description is being written is
// named without one, so the walk ends.
thread_local std::unordered_set<const CPgVarMeasureIF*> t_setDescribing;

// The full caption when bLabelled is set, otherwise the bare label, with the caption as fallback
// for an element without a label. A null handle gives an empty string, so a missing parent leaves
// a gap in the text.
CString CaptionOf(const CPgBase* pHandle, BOOL bLabelled)
{
    CString str;
    if (pHandle == nullptr)
        return str;
    if (bLabelled)
        pHandle->GetImpl()->GetCaption(str);
    else if (pHandle->GetImpl()->GetLabelText(str) == nullptr)
        pHandle->GetImpl()->GetCaption(str);
    return str;
}

CString FormatWith(UINT nId, const CString& a, const CString& b = CString())
{
    CString strFormat;
    strFormat.LoadString(nId);
    CString str;
    // Both strings are passed each time; a format with a single placeholder ignores the second.
    str.Format(static_cast<const WCHAR*>(strFormat), static_cast<const WCHAR*>(a), static_cast<const WCHAR*>(b));
    return str;
}

} // namespace pg_var_measure

void CPgVarMeasureIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_var_measure::kIdsDisplayName);
}

void CPgVarMeasureIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_var_measure::kIdsFamilyName);
}

void CPgVarMeasureIF::DescribeMeasure(CString& strOut) const
{
    using namespace pg_var_measure;
    const CString a = CaptionOf(GetParent(0), TRUE);
    const CString b = CaptionOf(GetParent(1), TRUE);
    const int nKind = m_wMeasureKind;
    // An angle is written as the angle sign and three bare labels, since full captions would not
    // read as the name of an angle.
    if (nKind == kPgMeasureAngle) {
        CString strAngle;
        strAngle.LoadString(kIdsAngleSign);
        CString strFormat;
        strFormat.LoadString(kDescriptions[nKind].nOne);
        strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<const WCHAR*>(strAngle),
                      static_cast<const WCHAR*>(CaptionOf(GetParent(0), FALSE)),
                      static_cast<const WCHAR*>(CaptionOf(GetParent(1), FALSE)),
                      static_cast<const WCHAR*>(CaptionOf(GetParent(2), FALSE)));
        return;
    }
    // A third parent means the area was measured from points, and the text then names the first
    // three parents.
    if (nKind == kPgMeasureArea && GetParent(2) != nullptr) {
        CString strFormat;
        strFormat.LoadString(kIdsThreePointArea);
        strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<const WCHAR*>(a), static_cast<const WCHAR*>(b),
                      static_cast<const WCHAR*>(CaptionOf(GetParent(2), TRUE)));
        return;
    }
    if (nKind == kPgMeasureArcLength && GetParent(0) != nullptr &&
        GetParent(0)->GetClassTypeId() == kArcThroughThreePoints) {
        strOut.LoadString(7111);
        return;
    }
    if (nKind == kPgMeasureSlope) {
        strOut = FormatWith(kDescriptions[nKind].nOne, CaptionOf(GetParent(0), FALSE));
        return;
    }
    // Guards the table lookup below. The lookups above need no guard because each runs for one
    // known kind; for other values strOut is left as it came in.
    if (nKind <= kPgMeasureNone || nKind >= kPgMeasureLastKnown)
        return;
    const BOOL bTwo = GetParent(1) != nullptr;
    strOut = FormatWith(bTwo ? kDescriptions[nKind].nTwo : kDescriptions[nKind].nOne, a, b);
}

void CPgVarMeasureIF::GetName(CString& strOut) const
{
    // A label is the whole name; the number and the description are used only when there is none.
    if (GetLabelText(strOut) != nullptr)
        return;
    CString strFormat;
    strFormat.LoadString(pg_var_measure::kIdsMeasurePrefix);
    strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<int>(GetObjectId()));
    using pg_var_measure::t_setDescribing;
    // The insertion fails when this measure is already being described further up the call chain;
    // the name then ends after the prefix.
    if (!t_setDescribing.insert(this).second)
        return;
    CString strDescription;
    try {
        DescribeMeasure(strDescription);
    } catch (...) {
        // If the entry stayed behind after an exception, this measure would be named without its
        // description on this thread from then on.
        t_setDescribing.erase(this);
        throw;
    }
    t_setDescribing.erase(this);
    strOut += strDescription;
}

// ---- Creation and dependencies

void CPgVarMeasureIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgVarIF::InitFromParams(pParams);
    // The kind travels in the low 16 bits of nOption. It is checked before the choices below are
    // made from it.
    m_wMeasureKind = pParams != nullptr ? static_cast<WORD>(pParams->nOption & 0xFFFF) : 0;
    CheckMeasureKind();
    const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr;
    for (int i = 0; i < kPgMeasureParents; ++i) {
        // Every link is cleared first, so a shorter list leaves the remaining links empty. Entries
        // beyond kPgMeasureParents are ignored.
        m_arrParents[i] = PgParentLink{};
        if (pParents != nullptr && i < pParents->GetSize())
            m_arrParents[i].Set(static_cast<CPgBase*>(pParents->GetAt(i)));
    }
    const PgDocUnits units = GetPgDocUnits(GetDocument());
    const int nKind = m_wMeasureKind;
    // Relies on the order of the enum: the kinds after the radius, from ratio to slope, are plain
    // numbers without a unit.
    if (nKind < kPgMeasureLength || nKind > kPgMeasureRadius) {
        m_byKind = kPgVarNumber;
        m_byFlags = static_cast<BYTE>((m_byFlags & 0xC0) | 0x4F);
    } else if (nKind == kPgMeasureAngle || nKind == kPgMeasureArcAngle) {
        m_byKind = kPgVarAngle;
        m_byFlags = units.byAngle;
    } else if (nKind == kPgMeasureArea) {
        m_byKind = kPgVarArea;
        // The top bit of the document's unit byte is cleared for areas and lengths but kept for
        // angles.
        m_byFlags = static_cast<BYTE>(units.byArea & 0x7F);
    } else {
        m_byKind = kPgVarLength;
        m_byFlags = static_cast<BYTE>(units.byLength & 0x7F);
    }
    const CPgCollect* pBoard = GetBoard();
    // With axes shown, lengths and areas come out in axis units, so a unit of length would be
    // wrong and they become plain numbers. The choice is made here at creation, and Recompute does
    // not repeat it.
    if (pBoard != nullptr && pBoard->IsShown() && (m_byKind == kPgVarLength || m_byKind == kPgVarArea)) {
        m_byKind = kPgVarNumber;
        m_byFlags = static_cast<BYTE>((m_byFlags & 0xC0) | 0x40);
    }
    // Comes last because it needs the kind, the parents and the flags, among them the one for
    // half-turn folding.
    Recompute();
}

void CPgVarMeasureIF::CheckMeasureKind()
{
    // The value 13 itself passes. It does no harm later: Measure answers 0 for it and
    // DescribeMeasure returns before its table.
    if (m_wMeasureKind <= kPgMeasureLastKnown)
        return;
    m_wMeasureKind = kPgMeasureNone;
    // The stored value is dropped along with the kind, as it no longer belongs to a known
    // measurement.
    m_dValue = 0.0;
    if (!pg_var_measure::g_bKindErrorShown) {
        pg_var_measure::g_bKindErrorShown = TRUE;
        AfxMessageBox(u"error measure type!", MB_OK);
    }
}

BOOL CPgVarMeasureIF::DependsOn(LONG nId) const
{
    for (const PgParentLink& link : m_arrParents) {
        // An id of 0 or less marks an empty link. The test covers the parent itself and whatever
        // it is built on.
        if (link.nId > 0 && link.IsOrBuiltOn(nId))
            return TRUE;
    }
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgVarMeasureIF::ResolveParents()
{
    BOOL bAll = TRUE;
    for (PgParentLink& link : m_arrParents) {
        // The loop goes on after a failure so that the other parents are still found. Empty links
        // do not count as failures.
        if (link.nId > 0 && !link.Resolve(GetBoard()))
            bAll = FALSE;
    }
    return bAll;
}

void CPgVarMeasureIF::Recompute()
{
    // The axis mapping must be current before measuring, or points would be converted with the old
    // one.
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    double dValue = Measure();
    // Folding is for the two angle kinds only; the flag bit is not looked at for others.
    if ((m_wMeasureKind == kPgMeasureAngle || m_wMeasureKind == kPgMeasureArcAngle) &&
        (m_byFlags & kPgHalfTurnFlag) != 0)
        dValue = PgFoldIntoHalfTurn(dValue);
    m_dValue = dValue;
    RecomputeBoundRect();
}

void CPgVarMeasureIF::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgVarIF::CopyAttributesFrom(pOther, bStyleOnly);
    // A style-only copy keeps this measure's own kind and parents.
    if (const auto* pMeasure = dynamic_cast<const CPgVarMeasureIF*>(pOther); pMeasure != nullptr && !bStyleOnly) {
        m_wMeasureKind = pMeasure->m_wMeasureKind;
        for (int i = 0; i < kPgMeasureParents; ++i)
            m_arrParents[i] = pMeasure->m_arrParents[i];
    }
}

// ---- Records

void CPgVarMeasureIF::ConvertFromOldRecord()
{
    constexpr double kPi = 3.14159265358979323846;
    switch (m_wMeasureKind) {
    // Digits beyond hundredths are cut: 45.678 becomes 4567 hundredths, or about 0.7971 radians.
    case kPgMeasureAngle:
        m_byKind = kPgVarAngle;
        SetUnitIndex(0);
        // Degrees, as whole hundredths, to radians.
        m_dValue = static_cast<double>(static_cast<long long>(m_dValue * 100.0)) * kPi / 18000.0;
        break;
    case kPgMeasureArcAngle:
        m_byKind = kPgVarAngle;
        SetUnitIndex(1);
        m_dValue /= kPi;
        break;
    case kPgMeasureArea:
        m_byKind = kPgVarArea;
        SetUnitIndex(1);
        break;
    // The stored number of these kinds is kept as it is; only the variable kind and the unit are
    // set.
    case kPgMeasureLength:
    case kPgMeasureDistance:
    case kPgMeasurePerimeter:
    case kPgMeasureArcLength:
    case kPgMeasureRadius:
        m_byKind = kPgVarLength;
        SetUnitIndex(1);
        break;
    default:
        CPgVarIF::ConvertFromOldRecord();
        break;
    }
}

void CPgVarMeasureIF::WriteMeasureRecord(CEasyFile* pFile) const
{
    // The layout is one word for the kind and then one long for each link, 0 when empty.
    // ReadMeasureRecord must read the same sequence.
    pFile->WriteWord(m_wMeasureKind);
    for (const PgParentLink& link : m_arrParents)
        pFile->WriteLong(link.nId > 0 ? link.nId : 0);
}

void CPgVarMeasureIF::ReadMeasureRecord(CEasyFile* pFile)
{
    m_wMeasureKind = pFile->ReadWord();
    for (PgParentLink& link : m_arrParents) {
        // Clearing the link also drops its old handle, which may not match the id read next.
        link = PgParentLink{};
        const LONG nId = pFile->ReadLong();
        // The 0 written for an empty link comes back as -1.
        link.nId = nId > 0 ? nId : -1;
    }
    // Checked only after the whole record is read, so a damaged kind does not leave the file
    // position in the middle of it.
    CheckMeasureKind();
}

BOOL CPgVarMeasureIF::LoadFromStream(CEasyFile* pFile)
{
    // The old form's conversion needs the kind, which follows the variable record.
    CPgInterface::LoadFromStream(pFile);
    const BOOL bOld = IsOldDocumentRecord();
    ReadVarRecord(pFile, bOld);
    // Fills in the ids only; the parents have no handles until ResolveParents runs.
    ReadMeasureRecord(pFile);
    if (bOld)
        ConvertFromOldRecord();
    m_rcLaidOut = m_rcBound;
    return TRUE;
}

BOOL CPgVarMeasureIF::SaveToStream(CEasyFile* pFile)
{
    // The variable record goes first, as LoadFromStream expects.
    CPgVarIF::SaveToStream(pFile);
    WriteMeasureRecord(pFile);
    return TRUE;
}

void CPgVarMeasureIF::SaveForCopy(CEasyFile* pFile)
{
    CPgVarIF::SaveForCopy(pFile);
    WriteMeasureRecord(pFile);
}

void CPgVarMeasureIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgVarIF::LoadForPaste(pFile, dwFlags);
    ReadMeasureRecord(pFile);
}

void CPgVarMeasureIF::SaveUndoState(int nRecordKind)
{
    CPgVarIF::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // RestoreUndoState tests the same condition. If the two differed, reading would fall out of
    // step with what was written.
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteMeasureRecord(pFile);
}

void CPgVarMeasureIF::SaveRedoState(int nRecordKind)
{
    CPgVarIF::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteMeasureRecord(pFile);
}

void CPgVarMeasureIF::RestoreUndoState(int nRecordKind)
{
    CPgVarIF::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind)) {
        // Reading has cleared the handles, so the parents are looked up again at once. A parent
        // that cannot be found is not treated as an error here.
        ReadMeasureRecord(pFile);
        (void)ResolveParents();
    }
}

void CPgVarMeasureIF::RestoreRedoState(int nRecordKind)
{
    CPgVarIF::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind)) {
        // As with undo, the links hold bare ids at this point and need their handles back.
        ReadMeasureRecord(pFile);
        (void)ResolveParents();
    }
}
