/*
 * Implements a drawable picture made of four corner points and a reference to the picture itself.
 * Save and Load handle the archive form, WriteState and ReadState the state form, and WriteJournal
 * and ReadJournal the undo and redo records. In each form the base class part comes first, then
 * the corners, then the reference, and a reader must follow its writer's order exactly. Bounds are
 * derived from the corners, and the rotation centre from the bounds.
 */
#include "graphics/Picture.h"

#include <algorithm>
#include <iterator>

#include "framework/CmdObject.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPicture, CDrawableObj)
BIND_OBJECT_TYPE(CPicture);

namespace picture_obj {

constexpr UINT kPointBytes = 2 * sizeof(LONG);

// One switch shared by all pictures, not a property of a single object.
BOOL g_bPictureDisplayOn = TRUE;

LONG ReadStreamLong(CEasyFile* pFile)
{
    LONG nValue = 0;
    // A short read throws, so callers can use the result without checking for the end of the
    // stream.
    if (pFile->ReadInt32(&nValue) != sizeof(nValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return nValue;
}

} // namespace picture_obj

// The editing view's command 33180 ("显示图片(&P)") sets this switch.
BOOL IsPictureDisplayOn()
{
    return picture_obj::g_bPictureDisplayOn;
}

void SetPictureDisplayOn(BOOL bOn)
{
    picture_obj::g_bPictureDisplayOn = bOn ? TRUE : FALSE;
}

CPicture::CPicture()
{
    m_nCapabilities = kPictureCapabilities;
}

void CPicture::SetFile(LPCWSTR pszPath)
{
    m_picture.SetFile(pszPath);
}

void CPicture::CentreOnBounds()
{
    // Integer division drops the half: edges at 10 and 21 give a centre of 15. The bounds must be
    // up to date before this runs.
    m_ptRotationCentre = POINT{(m_rcBounds.left + m_rcBounds.right) / 2, (m_rcBounds.top + m_rcBounds.bottom) / 2};
}

void CPicture::SetCorners(const POINT pCorners[4])
{
    std::copy(pCorners, pCorners + 4, m_ptCorners);
    // Must come before CentreOnBounds, which reads the bounds set here and not the corners.
    UpdateBounds();
    CentreOnBounds();
}

void CPicture::GetBounds(RECT* pRect)
{
    BoundingRectOfPoints(m_ptCorners, 4, pRect);
    // The edges are put in order, so callers get left <= right and top <= bottom.
    if (pRect->left > pRect->right)
        std::swap(pRect->left, pRect->right);
    if (pRect->top > pRect->bottom)
        std::swap(pRect->top, pRect->bottom);
}

void CPicture::UpdateBounds()
{
    RECT rc{};
    GetBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CPicture::SaveCorners()
{
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), m_ptSavedCorners);
    // The fifth point repeats the first, so the saved corners form a closed outline.
    m_ptSavedCorners[4] = m_ptCorners[0];
}

// ---- the stream forms

BOOL CPicture::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    for (const POINT& pt : m_ptCorners)
        ar << static_cast<LONG>(pt.x) << static_cast<LONG>(pt.y);
    m_picture.Save(ar);
    return TRUE;
}

BOOL CPicture::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    // Read into a local array first: if the data ends early or loading the reference throws, the
    // object's corners keep their old values.
    POINT ptCorners[4] = {};
    for (POINT& pt : ptCorners) {
        LONG xy[2] = {};
        if (ar.Read(xy, picture_obj::kPointBytes) != picture_obj::kPointBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        pt = POINT{xy[0], xy[1]};
    }
    m_picture.Load(ar);
    std::copy(std::begin(ptCorners), std::end(ptCorners), m_ptCorners);
    return TRUE;
}

void CPicture::WriteCorners(CEasyFile* pFile) const
{
    for (const POINT& pt : m_ptCorners) {
        pFile->WriteLong(pt.x);
        pFile->WriteLong(pt.y);
    }
}

void CPicture::ReadCorners(CEasyFile* pFile)
{
    // The member is replaced only after all eight numbers have arrived, because ReadStreamLong
    // throws on a short stream.
    POINT ptCorners[4] = {};
    for (POINT& pt : ptCorners) {
        pt.x = picture_obj::ReadStreamLong(pFile);
        pt.y = picture_obj::ReadStreamLong(pFile);
    }
    std::copy(std::begin(ptCorners), std::end(ptCorners), m_ptCorners);
}

// The drawable record's archive over the stream carries the whole form: Save and Load write
// and read the corners and the reference too.
BOOL CPicture::SaveToStream(CEasyFile* pFile)
{
    // Writing the corners here as well would put them in the stream twice and leave the reader out
    // of step.
    return CDrawableObj::SaveToStream(pFile);
}

BOOL CPicture::LoadFromStream(CEasyFile* pFile)
{
    return CDrawableObj::LoadFromStream(pFile);
}

void CPicture::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteCorners(pFile);
    m_picture.WriteState(pFile);
}

void CPicture::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadCorners(pFile);
    m_picture.ReadState(pFile);
    // The object takes a fresh id from its document, so it does not share one with the object
    // whose state was written. Without a document, or when -1 comes back, it keeps the id it has.
    if (CDocumentSite* pDoc = GetDocument()) {
        const LONG nId = pDoc->NewObjectId();
        if (nId != -1)
            m_nObjectId = nId;
    }
}

// ---- the journals

void CPicture::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    // The corners and the reference are written alike for undo and redo; only the base part
    // differs. The reference uses its stream form here, not the one WriteState uses, so the two
    // kinds of record cannot be exchanged.
    WriteCorners(pFile);
    m_picture.SaveToStream(pFile);
}

void CPicture::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    // The direction and record kind must match those used for writing, or the base part may be
    // read wrongly and the corners after it as well.
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    ReadCorners(pFile);
    m_picture.LoadFromStream(pFile);
}

void CPicture::SaveUndoState(int nRecordKind)
{
    // When the document gives no undo file, nothing is recorded; the other three journal methods
    // skip their work in the same way.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CPicture::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CPicture::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CPicture::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CPicture::GetDisplayName(CString& strName) const
{
    CString strPicture;
    strPicture.LoadString(IDS_PICTURE_NAME);
    // The name is the resource text followed by the object's id, so id 7 gives that text, a space
    // and 7.
    strName.Format(u"%s %d", strPicture.GetString(), GetObjectId());
}
