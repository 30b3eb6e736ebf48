// The stroke's points and pen, and its record in every stored form.
#include "text/XStrokObj.h"

#include <vector>

#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

IMPLEMENT_DYNCREATE(CXStrokObj, CDrawableObj)

namespace stroke_record {

constexpr ULONGLONG kPointBytes = 2 * sizeof(LONG);

// A count is read before its points: more points than bytes left is damage, and nothing is
// allocated for it.
void CheckPointCount(LONG nCount, ULONGLONG nBytesLeft)
{
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nBytesLeft / kPointBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

LONG ReadFileLong(CEasyFile* pFile)
{
    LONG nValue = 0;
    if (pFile->ReadInt32(&nValue) != sizeof(nValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return nValue;
}

ULONGLONG FileBytesLeft(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nLength = pRaw->GetLength();
    const ULONGLONG nPosition = pRaw->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

} // namespace stroke_record

struct CXStrokObj::CStrokeFields {
    int nPenType = 0;
    COLORREF crColor = 0;
    std::vector<POINT> arrPoints;

    void ReadFrom(CArchive& ar)
    {
        int nPen = 0;
        UINT nColor = 0;
        int nCount = 0;
        ar >> nPen >> nColor >> nCount;
        stroke_record::CheckPointCount(nCount, ar.GetBytesLeft());
        nPenType = nPen;
        crColor = nColor;
        arrPoints.resize(static_cast<size_t>(nCount));
        for (POINT& pt : arrPoints) {
            int x = 0;
            int y = 0;
            ar >> x >> y;
            pt = POINT{x, y};
        }
    }

    void ReadFrom(CEasyFile* pFile)
    {
        nPenType = stroke_record::ReadFileLong(pFile);
        crColor = static_cast<COLORREF>(stroke_record::ReadFileLong(pFile));
        const LONG nCount = stroke_record::ReadFileLong(pFile);
        stroke_record::CheckPointCount(nCount, stroke_record::FileBytesLeft(pFile));
        arrPoints.resize(static_cast<size_t>(nCount));
        for (POINT& pt : arrPoints) {
            pt.x = stroke_record::ReadFileLong(pFile);
            pt.y = stroke_record::ReadFileLong(pFile);
        }
    }
};

CXStrokObj::CXStrokObj()
{
    m_nCapabilities = kStrokeCapabilities;
}

void CXStrokObj::SetPoints(const POINT* pPoints, int nCount)
{
    m_arrPoints.SetSize(nCount > 0 ? nCount : 0);
    for (int i = 0; i < nCount; ++i)
        m_arrPoints[i] = pPoints[i];
    UpdateBounds();
    CentreOnBounds();
}

void CXStrokObj::SetPen(int nPenType, COLORREF color)
{
    m_nPenType = nPenType;
    m_crColor = color;
}

void CXStrokObj::CentreOnBounds()
{
    m_ptRotationCentre = POINT{(m_rcBounds.left + m_rcBounds.right) / 2, (m_rcBounds.top + m_rcBounds.bottom) / 2};
}

void CXStrokObj::GetBounds(RECT* pRect)
{
    if (m_arrPoints.IsEmpty()) {
        *pRect = m_rcBounds;
        return;
    }
    BoundingRectOfPoints(m_arrPoints.GetData(), static_cast<int>(m_arrPoints.GetSize()), pRect);
}

void CXStrokObj::UpdateBounds()
{
    RECT rc{};
    GetBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CXStrokObj::CommitFields(CStrokeFields& fields)
{
    m_nPenType = fields.nPenType;
    m_crColor = fields.crColor;
    m_arrPoints.SetSize(static_cast<INT_PTR>(fields.arrPoints.size()));
    for (size_t i = 0; i < fields.arrPoints.size(); ++i)
        m_arrPoints[static_cast<INT_PTR>(i)] = fields.arrPoints[i];
}

// ---- the archive form (the stream form is the archive form over the stream)

BOOL CXStrokObj::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    ar << static_cast<int>(m_nPenType) << static_cast<UINT>(m_crColor) << static_cast<int>(m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i)
        ar << static_cast<int>(m_arrPoints[i].x) << static_cast<int>(m_arrPoints[i].y);
    return TRUE;
}

BOOL CXStrokObj::Load(CArchive& ar)
{
    // The base record as it stands, put back when the read fails before the end.
    BYTE before[kDrawableRecordSize];
    PackRecord(before);
    CStrokeFields fields;
    try {
        if (!CDrawableObj::Load(ar)) {
            UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
            return FALSE;
        }
        fields.ReadFrom(ar);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    CommitFields(fields);
    return TRUE;
}

// ---- the state form (copy and paste)

void CXStrokObj::WriteFields(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nPenType);
    pFile->WriteLong(static_cast<LONG>(m_crColor));
    pFile->WriteLong(static_cast<LONG>(m_arrPoints.GetSize()));
    for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i) {
        pFile->WriteLong(m_arrPoints[i].x);
        pFile->WriteLong(m_arrPoints[i].y);
    }
}

void CXStrokObj::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteFields(pFile);
}

void CXStrokObj::ReadState(CEasyFile* pFile, void* pContext)
{
    // The base record as it stands, put back when the read fails before the end.
    BYTE before[kDrawableRecordSize];
    PackRecord(before);
    CStrokeFields fields;
    try {
        CDrawableObj::ReadState(pFile, pContext);
        fields.ReadFrom(pFile);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    CommitFields(fields);
    if (CDocumentSite* pDoc = GetDocument()) {
        const LONG nId = pDoc->NewObjectId();
        if (nId != -1)
            m_nObjectId = nId;
    }
}

// ---- the journals

// Both journals take the drawable object's own state form (not this class's, which already
// carries the object's fields), then the fields.
void CXStrokObj::WriteJournal(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteFields(pFile);
}

void CXStrokObj::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    // The base record as it stands, put back when the read fails before the end.
    BYTE before[kDrawableRecordSize];
    PackRecord(before);
    CStrokeFields fields;
    try {
        if (bRedo)
            ReadRedoState(pFile, nRecordKind);
        else
            ReadUndoState(pFile, nRecordKind);
        fields.ReadFrom(pFile);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    CommitFields(fields);
}

void CXStrokObj::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile);
}

void CXStrokObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile);
}

void CXStrokObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CXStrokObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CXStrokObj::GetDisplayName(CString& strName) const
{
    CString strStroke;
    strStroke.LoadString(IDS_INK_STROKE_NAME);
    strName.Format(u"%s %d", strStroke.GetString(), GetObjectId());
}
