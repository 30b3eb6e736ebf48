/*
 * Creates, destroys, writes and reads drawable objects, mostly by sending them messages. Creation
 * runs from a type id through the instance's own veto and create message to a fresh id; reading
 * goes through the same creation before the object loads its data. The archive holds a type id
 * followed by one of two forms, inline or length-prefixed, and writer and reader pick the form
 * with the same predicate. Until an object is handed to the caller a smart pointer owns it, and
 * which deleter it has depends on whether creation was completed. A per-thread value tells loaders
 * where the current stored record ends.
 */
#include "framework/ObjCreate.h"

#include <memory>
#include <vector>

#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/ui/Document.h"

namespace obj_create {

// Fills the few fields that vary and leaves the rest zero from the record's initialisers. The same
// pDoc goes into the record and the call, which CreateDrawableObject requires.
CDrawableObj* CreateOfType(CDocumentSite* pDoc, WORD wTypeId, LPARAM lCreateParam, LONG nContainerKind)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    create.lCreateParam = lCreateParam;
    create.nContainerKind = nContainerKind;
    return CreateDrawableObject(pDoc, &create);
}

// For an object whose creation has not finished: it is deleted without the destroy message, since
// it never completed its create message.
struct CDrawableDeleter {
    void operator()(CDrawableObj* p) const { delete p; }
};
using DrawablePtr = std::unique_ptr<CDrawableObj, CDrawableDeleter>;
// An object that has been fully created is destroyed the one way: message 2, then deletion.
struct CDrawableDestroyer {
    void operator()(CDrawableObj* p) const { DestroyDrawableObject(p); }
};
using CreatedPtr = std::unique_ptr<CDrawableObj, CDrawableDestroyer>;

// The bytes a loading archive has left: what its file holds behind the last value read.
ULONGLONG ArchiveBytesLeft(CArchive& ar)
{
    // Flushing a loading archive gives the bytes it has buffered but not handed out back to the
    // file, so the file position matches what was really read.
    ar.Flush();
    const CFile* pFile = ar.GetFile();
    const ULONGLONG nLength = pFile->GetLength();
    const ULONGLONG nPosition = pFile->GetPosition();
    // The values are unsigned, so a position past the end has to be caught before subtracting.
    return nLength > nPosition ? nLength - nPosition : 0;
}

int WriteObject(CDrawableObj* pObject, CArchive* pArchive, void* pContext, BOOL bAsIs)
{
    if (pObject == nullptr || pArchive == nullptr)
        return 0;
    // With a context the object writes everything itself and its answer is the result; no type id
    // is put in front here.
    if (pContext != nullptr) {
        return pObject->SendObjectMessage(kObjMsgCopyRange, reinterpret_cast<WPARAM>(pArchive),
                                          reinterpret_cast<LPARAM>(pContext));
    }
    const WORD wTypeId = pObject->GetTypeId();
    // One flag picks both the id and the save routine, because the reader chooses the class by the
    // id: a slide text frame (35004) goes out as 30100 in the text frame's form, or as 35004 in
    // its own form when bAsIs is set.
    const BOOL bSlideFrame = !bAsIs && wTypeId == kTypeIdSlideTextFrame;
    *pArchive << (bSlideFrame ? kTypeIdTextFrame : wTypeId);
    if (IsTextFormatKind(wTypeId)) {
        const BOOL bSaved = bSlideFrame ? pObject->SaveAsTextFrame(*pArchive) : pObject->Save(*pArchive);
        return bSaved ? 1 : 0;
    }
    // The state is first written to a temporary stream because its length must precede it in the
    // archive. A state of 10 bytes takes 16 there: 2 for the type id, 4 for the length, 10 for the
    // data.
    CTempMemEasyFile stream;
    pObject->WriteState(&stream);
    CFile* pFile = stream.GetFile();
    const ULONGLONG nLength = pFile->GetLength();
    // The prefix is a 32-bit value, so a longer state cannot be described by it.
    if (nLength > 0xFFFFFFFFu)
        return 0;
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    pFile->SeekToBegin();
    if (nLength > 0 && pFile->Read(bytes.data(), static_cast<UINT>(nLength)) != nLength)
        return 0;
    *pArchive << static_cast<UINT>(nLength);
    if (nLength > 0)
        pArchive->Write(bytes.data(), static_cast<UINT>(nLength));
    return 1;
}

// The length-prefixed state form; null when it is not for a page container or is cut short.
CDrawableObj* ReadStateForm(CArchive& ar, CreatedPtr pObject, void* pContext, CDocObject* pParent)
{
    // pObject owns the object through this function, so each early return also sends it the
    // destroy message and deletes it.
    UINT nLength = 0;
    ar >> nLength;
    // A stored length is never trusted beyond the data that is really there.
    if (nLength > ArchiveBytesLeft(ar))
        return nullptr;
    std::vector<BYTE> bytes(nLength);
    if (nLength > 0 && ar.Read(bytes.data(), nLength) != nLength)
        return nullptr;
    // Tested only after the bytes are read, so that the archive already stands behind this object
    // when it is turned down and the next one can be read.
    if (!IsPageObject(pParent))
        return nullptr;
    CTempMemEasyFile stream;
    if (nLength > 0)
        stream.Write(bytes.data(), nLength);
    // Writing left the stream at its end; the object reads its state from the start.
    stream.GetFile()->SeekToBegin();
    pObject->ReadState(&stream, pContext);
    return pObject.release();
}

// Kinds in the state form all move. Of the inline kinds only text boxes and groups do; tables and
// formulas stay where they were.
BOOL IsOffsetOnPaste(WORD wTypeId)
{
    if (!IsTextFormatKind(wTypeId))
        return TRUE;
    return IsTextBoxTypeId(wTypeId) || wTypeId == kTypeIdGroup;
}

void OffsetPastedObject(CDrawableObj* pObject, CDocObject* pParent)
{
    // An object that is selected in its stored flags, or has no parent to ask for the current
    // page, keeps its position.
    if (pParent == nullptr || (pObject->GetStateFlags() & kObjStateSelected) != 0)
        return;
    if (pObject->GetPageIndex() != pParent->SendObjectMessage(kObjMsgCurrentPage, 0, 0))
        return;
    pObject->OffsetBy(kPasteOffset, kPasteOffset);
}

} // namespace obj_create

// The order matters: the instance may refuse before it hears the create message, and it gets its
// id only once that message has succeeded. The caller owns the returned object and ends it with
// DestroyDrawableObject.
CDrawableObj* CreateDrawableObject(CDocumentSite* pDoc, OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->pDoc != pDoc)
        return nullptr;
    CObjectEx* pCreated = CreateObjectByTypeId(pCreate->wTypeId);
    if (pCreated == nullptr)
        return nullptr;
    // The registry can make objects that are not drawable; those are deleted through the root
    // pointer, as there is no drawable one.
    CDrawableObj* pDrawable = DYNAMIC_DOWNCAST(CDrawableObj, pCreated);
    if (pDrawable == nullptr) {
        delete pCreated;
        return nullptr;
    }
    obj_create::DrawablePtr pObject(pDrawable);
    if (!pObject->OnPreCreate(pCreate))
        return nullptr;
    // Zero means success here, the reverse of the BOOL answer of OnPreCreate.
    if (pObject->SendObjectMessage(kObjMsgCreate, 0, reinterpret_cast<LPARAM>(pCreate)) != 0)
        return nullptr;
    pObject->SendObjectMessage(kObjMsgNewObjectId, 0, 0);
    return pObject.release();
}

int DestroyDrawableObject(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return 1;
    // The message goes out while the object is still whole, since virtual calls from a base
    // destructor no longer reach the derived class.
    pObject->SendObjectMessage(kObjMsgDestroy, 0, 0);
    delete pObject;
    return 1;
}

int ActivateObject(CDocObject* pObject, void* pView, BOOL bOn)
{
    if (pObject != nullptr)
        pObject->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(pView), bOn);
    return 1;
}

// The answer is 1 even without a container, in which case the object has been given to nobody and
// stays with the caller.
int AddObjectToContainer(CDocObject* pContainer, CDrawableObj* pObject)
{
    if (pContainer != nullptr)
        pContainer->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(pObject));
    return 1;
}

int InsertObjectIntoText(CDocObject* pText, CDrawableObj* pObject)
{
    if (pText != nullptr)
        pText->SendObjectMessage(kObjMsgInsertAtCaret, 0, reinterpret_cast<LPARAM>(pObject));
    return 1;
}

// Passes the object's own answer back, unlike the calls above that return 1 whatever happens; 0
// also stands for a missing object.
int PasteIntoObject(CDocObject* pObject, CArchive* pArchive, void* pContext)
{
    if (pObject == nullptr)
        return 0;
    return pObject->SendObjectMessage(kObjMsgPaste, reinterpret_cast<WPARAM>(pArchive),
                                      reinterpret_cast<LPARAM>(pContext));
}

int WriteTextRangeAnsi(CDocObject* pObject, CArchive* pArchive, void* pRange)
{
    if (pObject == nullptr)
        return 0;
    return pObject->SendObjectMessage(kObjMsgWriteAnsiText, reinterpret_cast<WPARAM>(pArchive),
                                      reinterpret_cast<LPARAM>(pRange));
}

int WriteTextRangeUnicode(CDocObject* pObject, CArchive* pArchive, void* pRange)
{
    if (pObject == nullptr)
        return 0;
    return pObject->SendObjectMessage(kObjMsgWriteUnicodeText, reinterpret_cast<WPARAM>(pArchive),
                                      reinterpret_cast<LPARAM>(pRange));
}

int CollectHitCandidates(CDocObject* pContainer, void* pArray, const void* pFurtherArgs)
{
    if (pContainer == nullptr)
        return 0;
    return pContainer->SendObjectMessage(kObjMsgCollectHits, reinterpret_cast<WPARAM>(pArray),
                                         reinterpret_cast<LPARAM>(pFurtherArgs));
}

BOOL IsPageObject(const CDocObject* pObject)
{
    return pObject != nullptr && pObject->GetTypeId() == kTypeIdPageContainer ? TRUE : FALSE;
}

// Decides the archive form for both WriteObject and ReadObjectFromArchive. Moving a kind in or out
// of this set changes how its bytes are laid out, so data written before the change would be read
// in the wrong form. Both ends of the formula range belong to it.
BOOL IsTextFormatKind(WORD wTypeId)
{
    if (wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast)
        return TRUE;
    switch (wTypeId) {
    case kTypeIdGroup:
    case kTypeIdTable:
    case kTypeIdTableAlt:
    case kTypeIdTextFrame:
    case kTypeIdNoteText:
    case kTypeIdSlideTextFrame:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsTextBoxTypeId(WORD wTypeId)
{
    return wTypeId == kTypeIdTextFrame || wTypeId == kTypeIdNoteText || wTypeId == kTypeIdSlideTextFrame ? TRUE
                                                                                                         : FALSE;
}

CDrawableObj* CreateTextEditObj(CDocumentSite* pDoc)
{
    return obj_create::CreateOfType(pDoc, kTypeIdTextEdit, 0, 0);
}

CDrawableObj* CreateXTextEditObj(CDocumentSite* pDoc)
{
    return obj_create::CreateOfType(pDoc, kTypeIdXTextEdit, 0, 0);
}

CDrawableObj* CreateMulTextObj(CDocumentSite* pDoc)
{
    return obj_create::CreateOfType(pDoc, kTypeIdMulText, 0, 0);
}

// The scale travels as the creation parameter, so 0 gives the same object as CreateMulTextObj.
CDrawableObj* CreateMulTextObjScaled(CDocumentSite* pDoc, int nScale)
{
    return obj_create::CreateOfType(pDoc, kTypeIdMulText, nScale, 0);
}

CDrawableObj* CreateTableCellText(CDocumentSite* pDoc)
{
    return obj_create::CreateOfType(pDoc, kTypeIdTableCellText, 0, 0);
}

CDrawableObj* CreatePageContainer(CDocumentSite* pDoc, int nKind)
{
    return obj_create::CreateOfType(pDoc, kTypeIdPageContainer, 0, nKind);
}

int WriteObjectToArchive(CDrawableObj* pObject, CArchive* pArchive, void* pContext)
{
    return obj_create::WriteObject(pObject, pArchive, pContext, /*bAsIs=*/FALSE);
}

int WriteObjectToArchiveAsIs(CDrawableObj* pObject, CArchive* pArchive, void* pContext)
{
    return obj_create::WriteObject(pObject, pArchive, pContext, /*bAsIs=*/TRUE);
}

// Reads the type id, builds an empty object of that type, then lets it load itself in the form its
// kind uses. The caller owns the result. A storing archive raises an exception instead of
// returning null.
CDrawableObj* ReadObjectFromArchive(CArchive* pArchive, void* pContext, CDocObject* pParent, BOOL bOffset)
{
    if (pArchive == nullptr)
        return nullptr;
    if (!pArchive->IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    WORD wTypeId = 0;
    *pArchive >> wTypeId;

    // The object joins the archive's document; an archive that names none reads into the
    // parent's document, or without a parent into the one being serialised.
    CDocumentSite* pDoc = dynamic_cast<CDocumentSite*>(pArchive->m_pDocument);
    // The cast also gives null when the archive's document is of another class, and the fallback
    // then applies as well.
    if (pDoc == nullptr)
        pDoc = pParent != nullptr ? pParent->GetDocument() : GetCurrentDocument();
    // Everything below reads in load mode 0, and the caller's mode comes back at the end.
    CLoadModeScope outer(pDoc, kLoadModeNormal);

    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    // From here on a failed or throwing load ends the object with the destroy message, because its
    // creation is complete.
    obj_create::CreatedPtr pObject(CreateDrawableObject(pDoc, &create));
    if (pObject == nullptr)
        return nullptr;
    // Set before either form loads, so the object already has its parent while it reads itself.
    pObject->SetParent(pParent);

    CDrawableObj* pRead = nullptr;
    if (IsTextFormatKind(wTypeId)) {
        if (!pObject->LoadWithContext(*pArchive, pContext))
            return nullptr;
        pRead = pObject.release();
    } else {
        // Ownership moves into the call; after it pObject is empty and a null result means the
        // object is already gone.
        pRead = obj_create::ReadStateForm(*pArchive, std::move(pObject), pContext, pParent);
        if (pRead == nullptr)
            return nullptr;
    }
    // Comes after loading, because the flags and page index it tests have to be those of the
    // loaded object.
    if (bOffset && obj_create::IsOffsetOnPaste(wTypeId))
        obj_create::OffsetPastedObject(pRead, pParent);
    return pRead;
}

namespace obj_create_record {

// Entries nest (a group's children), so each scope keeps the end it replaced.
thread_local ULONGLONG g_nStoredRecordEnd = 0;

} // namespace obj_create_record

// Each thread has its own value, so a load on one thread does not see the record end of another.
ULONGLONG GetStoredRecordEnd()
{
    return obj_create_record::g_nStoredRecordEnd;
}

// The old end is saved before the new one replaces it. With an entry ending at 500 and a child
// ending at 200 inside it, the value goes 0, 500, 200, then back to 500 and 0 as the scopes close.
CStoredRecordScope::CStoredRecordScope(ULONGLONG nEnd) : m_nSaved(obj_create_record::g_nStoredRecordEnd)
{
    obj_create_record::g_nStoredRecordEnd = nEnd;
}

// Scopes must close in the reverse order of their opening, as local objects do, or an outdated end
// would be restored.
CStoredRecordScope::~CStoredRecordScope()
{
    obj_create_record::g_nStoredRecordEnd = m_nSaved;
}
