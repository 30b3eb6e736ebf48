// The content placeholder's record in its stored forms, its messages and its creation from a
// layout placeholder.
#include "text/XContentObj.h"

#include <cstring>

#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "plugins/layouts/LayoutDef.h"

IMPLEMENT_DYNCREATE(CXContentObj, CDrawableObj)

BEGIN_OBJECT_MESSAGE_MAP(CXContentObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kObjMsgCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kObjMsgDestroy, kObjSig_l_v, OnDestroyPlaceholder)
    ON_OBJECT_MESSAGE(kObjMsgActivate, kObjSig_l_v, OnActivatePlaceholder)
END_OBJECT_MESSAGE_MAP()

namespace content_record {

// The stored bytes are the struct's own memory image, so the order, size and packing of its fields
// are the file format. Changing the struct makes records saved before unreadable.
void Pack(const XCONTENTRECORD& record, BYTE* pBytes)
{
    std::memcpy(pBytes, &record, kContentRecordSize);
}

XCONTENTRECORD Unpack(const BYTE* pBytes)
{
    // Copying into a local record, not casting the pointer, lets the bytes start at any alignment.
    XCONTENTRECORD record;
    std::memcpy(&record, pBytes, kContentRecordSize);
    return record;
}

LONG Scaled(int nExtent, std::int32_t nTenThousandths)
{
    // The product is formed in 64 bits and divided last, so neither a large page nor the scale can
    // overflow it. An extent of 7201 at half the scale gives 3600, because the division drops the
    // fraction.
    return static_cast<LONG>(static_cast<long long>(nExtent) * nTenThousandths / kPlaceholderScale);
}

} // namespace content_record

CXContentObj::CXContentObj()
{
    m_nCapabilities = kPlaceholderCapabilities;
}

LONG CXContentObj::OnCreate(LPARAM lParam)
{
    (void)CDrawableObj::OnCreate(lParam);
    return 0;
}

void CXContentObj::SetLayoutPlaceholder(const LayoutPlaceholder& placeholder)
{
    // The edges are kept as the layout's fractions, not as page units; CreatePlaceholderObject
    // scales the same values separately for the object's bounds.
    m_record.nKind = placeholder.kind;
    m_record.nLeft = placeholder.left;
    m_record.nTop = placeholder.top;
    m_record.nRight = placeholder.right;
    m_record.nBottom = placeholder.bottom;
}

// ---- the archive form (the stream form is the archive form over the stream)

BOOL CXContentObj::Save(CArchive& ar)
{
    // The common drawable record goes first, and Load depends on that order.
    if (!CDrawableObj::Save(ar))
        return FALSE;
    BYTE bytes[kContentRecordSize];
    content_record::Pack(m_record, bytes);
    ar.Write(bytes, kContentRecordSize);
    return TRUE;
}

BOOL CXContentObj::Load(CArchive& ar)
{
    // The common record as it stands, put back when the record cannot be read whole.
    BYTE before[kDrawableRecordSize];
    // The base class overwrites the common fields before this class's own record is read, so a
    // copy is needed to undo that when the rest is cut short.
    PackRecord(before);
    BYTE bytes[kContentRecordSize];
    try {
        if (!CDrawableObj::Load(ar))
            return FALSE;
        if (ar.Read(bytes, kContentRecordSize) != kContentRecordSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    // The fields are assigned only after a full read, so a failed load leaves the old ones in
    // place.
    m_record = content_record::Unpack(bytes);
    return TRUE;
}

// ---- the state form and the journals

void CXContentObj::WriteRecord(CEasyFile* pFile) const
{
    BYTE bytes[kContentRecordSize];
    content_record::Pack(m_record, bytes);
    pFile->Write(bytes, kContentRecordSize);
}

void CXContentObj::ReadRecordFrom(CEasyFile* pFile)
{
    BYTE bytes[kContentRecordSize];
    // A short read throws before m_record is touched; the callers put back only the common record
    // and rely on this.
    if (pFile->Read(bytes, kContentRecordSize) != kContentRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_record = content_record::Unpack(bytes);
}

void CXContentObj::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteRecord(pFile);
}

void CXContentObj::ReadState(CEasyFile* pFile, void* pContext)
{
    BYTE before[kDrawableRecordSize];
    PackRecord(before);
    try {
        CDrawableObj::ReadState(pFile, pContext);
        ReadRecordFrom(pFile);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    // The state just read carries the id of the object it was written from, so this object asks
    // the document for one of its own. It does so after the read has succeeded, so a failed read
    // uses up no id. An answer of -1 means none was given, and the id that was read stays.
    if (CDocumentSite* pDoc = GetDocument()) {
        const LONG nId = pDoc->NewObjectId();
        if (nId != -1)
            m_nObjectId = nId;
    }
}

// Both journals take the drawable object's own state form (not this class's, which already
// carries the object's fields), then the fields.
void CXContentObj::WriteJournal(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteRecord(pFile);
}

void CXContentObj::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    BYTE before[kDrawableRecordSize];
    PackRecord(before);
    try {
        // The base part is read by the undo or redo reader and must come before the fields, in the
        // order WriteJournal wrote them. Unlike ReadState, no new id is requested here, so the
        // step back or forward does not turn the object into a new one.
        if (bRedo)
            ReadRedoState(pFile, nRecordKind);
        else
            ReadUndoState(pFile, nRecordKind);
        // The record kind matters only to the base part; the placeholder's fields are read whole
        // for every kind.
        ReadRecordFrom(pFile);
    } catch (...) {
        UnpackRecord(before, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
}

void CXContentObj::SaveUndoState(int nRecordKind)
{
    // Without an undo file nothing is recorded. The redo journal has the same layout in a file of
    // its own.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile);
}

void CXContentObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile);
}

void CXContentObj::RestoreUndoState(int nRecordKind)
{
    // With no undo file the object simply stays as it is.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CXContentObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

// ---- creation

CDrawableObj* CreatePlaceholderObject(WORD wTypeId, const LayoutPlaceholder& placeholder, CDrawableObj* pContainer,
                                      int nPageIndex)
{
    // The document is reached through the container, so a null container, or one outside a
    // document, gives null before anything is created.
    CDocumentSite* pDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return nullptr;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    CDrawableObj* pObject = CreateDrawableObject(pDoc, &create);
    if (pObject == nullptr)
        return nullptr;
    pObject->SetOwner(pContainer);
    pObject->SetPageIndex(nPageIndex);
    // The page size stays zero when the container is not a page container or has no layout for its
    // kind. Every edge then scales to zero and the object starts with empty bounds at the origin,
    // but it is still created.
    int nWidth = 0;
    int nHeight = 0;
    auto* pPages = dynamic_cast<CDocPageContainer*>(pContainer);
    CDocData* pData = pDoc->GetDocData();
    if (pPages != nullptr && pData != nullptr) {
        if (const PAGESETUPINFO* pLayout = pData->GetPageLayout(pPages->GetContainerKind())) {
            nWidth = pLayout->nWidth;
            nHeight = pLayout->nHeight;
        }
    }
    using content_record::Scaled;
    // Horizontal edges are scaled by the page width and vertical ones by its height. On a page
    // 8000 wide, a left edge at a quarter of the scale lands at 2000.
    pObject->SetBounds(Scaled(nWidth, placeholder.left), Scaled(nHeight, placeholder.top),
                       Scaled(nWidth, placeholder.right), Scaled(nHeight, placeholder.bottom));
    return pObject;
}

CXContentObj* CreateContentPlaceholder(const LayoutPlaceholder& placeholder, CDrawableObj* pContainer, int nPageIndex)
{
    CDrawableObj* pObject = CreatePlaceholderObject(CXContentObj::kTypeId, placeholder, pContainer, nPageIndex);
    // The factory returns the base type, so the class is checked before the layout fields are set.
    // The caller gets either a placeholder with its bounds and its layout record both filled in,
    // or null.
    auto* pContent = dynamic_cast<CXContentObj*>(pObject);
    if (pContent == nullptr) {
        DestroyDrawableObject(pObject);
        return nullptr;
    }
    pContent->SetLayoutPlaceholder(placeholder);
    return pContent;
}
