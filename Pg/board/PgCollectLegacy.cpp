// The function graph of older documents (stored type 28000) read into a board: its
// coordinate settings, then each stored curve or point, whose class id maps onto the board's
// element classes. Every body is framed by its length, so the reader always goes on after it.

#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgInterface.h"
#include "Pg/PgStream.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"

namespace pg_collect_legacy {

constexpr UINT kIdsNewerCurveSkipped = 1393;
constexpr UINT kIdsNewerGeometry = 1394;
constexpr WORD kOldPoint = 28090;
constexpr WORD kOldPolygonFill = 28200;
constexpr int kClassShift = 3000;
// The common start of every body: object id, bounding rectangle, rotation, line style.
constexpr UINT kBodyHeadBytes = 4 + 16 + 4 + sizeof(LineAttr);
// The least a record takes: old class id and body length.
constexpr UINT kRecordHeadBytes = 2 + 4;

struct ClassMap {
    WORD wOld;
    WORD wNew;
};
constexpr ClassMap kReplacements[] = {{28090, 10101}, {28100, 10201}, {28150, 10501}, {28200, 10603}};
constexpr WORD kKnownOldClasses[] = {28030, 28090, 28100, 28120, 28131, 28140, 28150,
                                     28160, 28170, 28180, 28190, 28195, 28200};

BOOL IsKnownOldClass(WORD wOld)
{
    for (WORD w : kKnownOldClasses) {
        if (w == wOld)
            return TRUE;
    }
    return FALSE;
}

WORD NewClassOf(WORD wOld)
{
    for (const ClassMap& entry : kReplacements) {
        if (entry.wOld == wOld)
            return entry.wNew;
    }
    return static_cast<WORD>(wOld - kClassShift);
}

double ReadDouble(CEasyFile* pFile)
{
    double d = 0.0;
    if (pFile->Read(&d, sizeof(d)) != sizeof(d))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return std::isfinite(d) ? d : 0.0;
}

// The old kinds have no classes any more, only their versions: a record is read when the
// program's compatibility version of its kind reaches the version the file stored.
BOOL IsOldVersionReadable(const CDocData* pData, WORD wOld)
{
    if (pData == nullptr)
        return TRUE;
    DWORD dwStored = 0;
    const int nFound = pData->LookupFileClassVersion(wOld, nullptr, &dwStored);
    if (nFound < 0)
        return TRUE;
    if (nFound == 0)
        dwStored = 0;
    DWORD dwCompat = 0;
    (void)LookupTypeVersion2(wOld, &dwCompat);
    return dwCompat >= dwStored;
}

// An old origin offset (a double of 1/100 mm) as the settings keep it; one beyond any page is
// held at the page's reach.
LONG OffsetOf(double d)
{
    constexpr double kReach = 1e7;
    return static_cast<LONG>(std::clamp(d, -kReach, kReach));
}

} // namespace pg_collect_legacy

void CPgCollect::ResetLegacyElement(CPgInterface* pImpl)
{
    SFillStyle fill = *pImpl->GetFillStyle();
    fill.nType = kFillNone;
    fill.crColor = 0;
    fill.nValue = 0;
    pImpl->SetFillStyle(&fill);
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument()))
        *pImpl->GetLineStyle() = pDoc->GetDrawingDefaults().pgLineStyle;
    pImpl->SetFlags(0);
    pImpl->SetRotation(0);
    pImpl->SetSelectState(0, FALSE);
    pImpl->SetSelectState(1, FALSE);
}

// One stored record; FALSE when the import must fail.
BOOL CPgCollect::ReadLegacyRecord(CEasyFile* pFile, BOOL* pbSkippedPoint)
{
    using namespace pg_collect_legacy;
    const WORD wOld = pFile->ReadWord();
    const LONG nLength = PgReadCount(pFile, 1);
    const ULONGLONG nEnd = PgPosition(pFile) + static_cast<ULONGLONG>(nLength);
    if (wOld == kOldPolygonFill && *pbSkippedPoint)
        return FALSE;
    CDocData* pData = GetDocument() != nullptr ? GetDocument()->GetDocData() : nullptr;
    if (!IsOldVersionReadable(pData, wOld)) {
        AfxMessageBox(kIdsNewerCurveSkipped, MB_OK | MB_ICONWARNING);
        if (wOld == kOldPoint)
            *pbSkippedPoint = TRUE;
        PgSeekTo(pFile, nEnd);
        return TRUE;
    }
    if (!IsKnownOldClass(wOld))
        return FALSE;
    CPgBase* pHandle = CreatePgObject(NewClassOf(wOld), 0, GetDocument(), this);
    if (pHandle == nullptr || static_cast<ULONGLONG>(nLength) < kBodyHeadBytes) {
        // A kind this program does not build yet: its body is passed over by its length.
        DestroyDrawableObject(pHandle);
        PgSeekTo(pFile, nEnd);
        return TRUE;
    }
    CPgInterface* pImpl = pHandle->GetImpl();
    ResetLegacyElement(pImpl);
    pHandle->SetObjectIdDirect(pFile->ReadLong());
    RECT rc;
    rc.left = pFile->ReadLong();
    rc.top = pFile->ReadLong();
    rc.right = pFile->ReadLong();
    rc.bottom = pFile->ReadLong();
    pImpl->SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
    pImpl->SetRotation(pFile->ReadLong());
    if (pFile->ReadLineStyle(pImpl->GetLineStyle()) != sizeof(LineAttr)) {
        DestroyDrawableObject(pHandle);
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    AppendElement(pHandle);
    if (!pImpl->LoadLegacyBody(pFile, wOld, nEnd)) {
        DeleteObject(pHandle);
        PgSeekTo(pFile, nEnd);
        return TRUE;
    }
    PgSeekTo(pFile, nEnd);
    pImpl->Recompute();
    return TRUE;
}

BOOL CPgCollect::LoadLegacyGraph(CEasyFile* pFile)
{
    using namespace pg_collect_legacy;
    DeleteAll();
    BOOL bImported = FALSE;
    try {
        if (!CDrawableObj::LoadFromStream(pFile))
            return FALSE;
        PgCoordSettings s = m_settings;
        for (LineAttr& style : s.arrStyles) {
            if (pFile->ReadLineStyle(&style) != sizeof(LineAttr))
                AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        if (pFile->ReadLineEnd(&s.xArrow) != sizeof(QLArrow) || pFile->ReadLineEnd(&s.yArrow) != sizeof(QLArrow) ||
            pFile->Read(&s.byXAxisShown, 11) != 11)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        for (LONG* pValue : {&s.nXUnitLength, &s.nYUnitLength, &s.nTickLength, &s.nXSubdivisions, &s.nYSubdivisions})
            *pValue = pFile->ReadLong();
        s.nOriginOffsetX = OffsetOf(ReadDouble(pFile));
        s.nOriginOffsetY = OffsetOf(ReadDouble(pFile));
        s.dXScale = ReadDouble(pFile);
        s.dYScale = ReadDouble(pFile);
        if (s.dXScale == 0.0)
            s.dXScale = 1.0;
        if (s.dYScale == 0.0)
            s.dYScale = 1.0;
        for (char* pszName : s.szNames)
            PgReadShortName(pFile, pszName, kCoordNameCapacity);
        m_settings = s;
        SetRect(m_rcBounds);
        SetShown(TRUE);
        UpdateMapping();
        const LONG nCount = PgReadCount(pFile, kRecordHeadBytes);
        BOOL bSkippedPoint = FALSE;
        bImported = TRUE;
        for (LONG i = 0; i < nCount && bImported; ++i)
            bImported = ReadLegacyRecord(pFile, &bSkippedPoint);
    } catch (CException* e) {
        e->Delete();
        bImported = FALSE;
    }
    if (!bImported) {
        AfxMessageBox(kIdsNewerGeometry, MB_OK);
        DeleteAll();
        return FALSE;
    }
    m_arrDrawOrder = m_arrObjects;
    return TRUE;
}
