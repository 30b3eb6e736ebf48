/*
 * Stores how an element was rotated about a centre point and turns its angle into radians or page
 * hundredths of a degree. InitRotate fills ids and handles together from creation parameters. A
 * loaded element instead goes through ReadRotateRecord, which leaves only ids, and then
 * ResolveRotateParents, which looks the handles up on the board. The dependency test works on both
 * ids and handles. StreamHasUnitByte and CopyHasUnitByte supply the layout flag that
 * ReadRotateRecord needs before it starts.
 */
#include "Pg/board/PgRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
// FIXME: the board reaches the variable element; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarIF.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "platform/base/Array.h"

namespace pg_rotate {

constexpr WORD kBoardTypeId = 10000;
constexpr int kSheetKindAngle = 14;
// The first board version whose rotations store their angle unit.
constexpr DWORD kFirstVersionWithUnit = 0x322;
constexpr unsigned kLastCopyVersionWithoutUnit = 0x321;

// Indexed by the low four bits of the unit byte, so sixteen entries cover any index. Entries 4 to
// 15 are zero and turn a constant angle into 0 radians.
constexpr double kUnitFactors[16] = {std::numbers::pi / 180.0, std::numbers::pi, 1.0, std::numbers::pi / 180.0};

// The stored id is compared first, so a direct parent is recognised even while its handle is still
// null after a read.
BOOL IsOrBuiltOn(const CPgBase* pParent, LONG nParentId, LONG nId)
{
    if (nParentId == nId)
        return TRUE;
    return PgElementDependsOn(pParent, nId);
}

CPgBase* ParentAt(const CPtrArray* pParents, int nIndex)
{
    return pParents != nullptr && nIndex < pParents->GetSize() ? static_cast<CPgBase*>(pParents->GetAt(nIndex)) : nullptr;
}

} // namespace pg_rotate

int PgPageTurnAngle(double dRadians)
{
    constexpr int kFullTurn = 36000;
    // fmod keeps the sign of its dividend, so the result lies strictly between -36000 and 36000
    // and one added turn is enough below. One radian gives about -5729.58, truncated to -5729 and
    // lifted to 30271.
    const double dHundredths = std::fmod(-dRadians * 18000.0 / std::numbers::pi, kFullTurn);
    // Converting NaN to int is undefined, so the test has to come before the cast.
    int nAngle = std::isfinite(dHundredths) ? static_cast<int>(dHundredths) : 0;
    if (nAngle < 0)
        nAngle += kFullTurn;
    return nAngle;
}

void CPgRotateBySelPtIF::InitRotate(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    const auto* pList = static_cast<const CPtrArray*>(pParams->pTransformParents != nullptr ? pParams->pTransformParents
                                                                                           : pParams->pParents);
    m_pSource = pg_rotate::ParentAt(pList, 0);
    m_pCentre = pg_rotate::ParentAt(pList, 1);
    m_nSourceId = m_pSource != nullptr ? m_pSource->GetObjectId() : -1;
    m_nCentreId = m_pCentre != nullptr ? m_pCentre->GetObjectId() : -1;
    // Without a variable value the angle stays as it was, while the unit is still taken from the
    // mode byte.
    if (pParams->pVarValue != nullptr)
        m_angle = *pParams->pVarValue;
    m_byUnit = pParams->byMode;
}

// A variable of the angle kind already holds radians, so its value skips the unit factor.
// Otherwise the factor applies: 0.5 with unit 1 gives pi/2, as does 90 with unit 0.
double CPgRotateBySelPtIF::GetAngleRadians() const
{
    if (PgFollowsVariableOfKind(m_angle, kPgVarAngle))
        return m_angle.GetValue();
    return m_angle.GetValue() * pg_rotate::kUnitFactors[m_byUnit & 0x0F];
}

void CPgRotateBySelPtIF::FillRotateSheet(ANIBTNPARAM* pRecord) const
{
    pRecord->nKind = pg_rotate::kSheetKindAngle;
    pRecord->dFirst = m_angle.GetValue();
    pRecord->pFirst = m_angle.GetVar();
    pRecord->nFirstUnit = m_byUnit;
}

void CPgRotateBySelPtIF::ApplyRotateSheet(const ANIBTNPARAM* pRecord)
{
    // A value that is not finite is replaced by the current one, so the variable can change
    // without spoiling the number.
    m_angle.Set(pRecord->pFirst, std::isfinite(pRecord->dFirst) ? pRecord->dFirst : m_angle.GetValue());
    m_byUnit = static_cast<BYTE>(pRecord->nFirstUnit & 0xFF);
}

BOOL CPgRotateBySelPtIF::RotateDependsOn(LONG nId) const
{
    return pg_rotate::IsOrBuiltOn(m_pSource, m_nSourceId, nId) || pg_rotate::IsOrBuiltOn(m_pCentre, m_nCentreId, nId) ||
                   m_angle.DependsOn(nId)
               ? TRUE
               : FALSE;
}

BOOL CPgRotateBySelPtIF::ResolveRotateParents(const CPgCollect* pBoard)
{
    // Both parents and the variable are looked up before the results are combined, so one failure
    // does not stop the others. An id is rewritten only from a found handle; after a failed lookup
    // it stays and a later call can try again.
    m_pCentre = FindPgObjectById(pBoard, m_nCentreId);
    m_pSource = FindPgObjectById(pBoard, m_nSourceId);
    if (m_pCentre != nullptr)
        m_nCentreId = m_pCentre->GetObjectId();
    if (m_pSource != nullptr)
        m_nSourceId = m_pSource->GetObjectId();
    const BOOL bVariable = m_angle.Reattach(pBoard);
    return m_pCentre != nullptr && m_pSource != nullptr && bVariable ? TRUE : FALSE;
}

void CPgRotateBySelPtIF::WriteRotateRecord(CEasyFile* pFile) const
{
    // The order must match ReadRotateRecord: centre, source, unit, then the angle with its
    // variable.
    pFile->WriteLong(m_nCentreId);
    pFile->WriteLong(m_nSourceId);
    pFile->Write(&m_byUnit, sizeof(m_byUnit));
    m_angle.Write(pFile);
}

void CPgRotateBySelPtIF::ReadRotateRecord(CEasyFile* pFile, BOOL bWithUnit)
{
    m_nCentreId = pFile->ReadLong();
    m_nSourceId = pFile->ReadLong();
    m_byUnit = 0;
    if (bWithUnit && pFile->Read(&m_byUnit, sizeof(m_byUnit)) != sizeof(m_byUnit))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_angle.Read(pFile);
    // Handles come back through ResolveRotateParents; until then nothing is dereferenced.
    m_pCentre = nullptr;
    m_pSource = nullptr;
}

BOOL CPgRotateBySelPtIF::StreamHasUnitByte(const CDocumentSite* pDoc)
{
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    const int nFound = pDoc->GetDocData()->LookupFileClassVersion(pg_rotate::kBoardTypeId, &dwVersion, nullptr);
    // A lookup that does not return 1 counts as the current layout. With a version found, 0x321
    // gives FALSE and 0x322 gives TRUE.
    return nFound != 1 || dwVersion >= pg_rotate::kFirstVersionWithUnit ? TRUE : FALSE;
}

BOOL CPgRotateBySelPtIF::CopyHasUnitByte()
{
    return static_cast<unsigned>(GetImportFormatVersion()) > pg_rotate::kLastCopyVersionWithoutUnit ? TRUE : FALSE;
}
