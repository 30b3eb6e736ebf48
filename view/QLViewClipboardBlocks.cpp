// The clipboard blocks of objects and of text: written through a pooled archive into a shared
// global block, read back through a memory file over a copy of the block.

#include "view/QLViewClipboard.h"

#include <functional>
#include <memory>
#include <new>

#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocObject.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Memory.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Document.h"
#include "text/ArchiveBlocks.h"

namespace qlview_clipboard_blocks {

// The smallest object record: its type id.
constexpr ULONGLONG kMinObjectBytes = sizeof(WORD);

CDocument* AsDocument(CDocumentSite* pDoc)
{
    return dynamic_cast<CDocument*>(pDoc);
}

// Runs the writer over a store archive and gives the block, cut to the data's length.
HGLOBAL WriteBlock(CDocumentSite* pDoc, const std::function<void(CArchive&)>& fnWrite)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kClipboardBlockGrowBytes);
    try {
        CPoolArchive ar(&file, CArchive::store);
        ar.m_pDocument = AsDocument(pDoc);
        fnWrite(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    return file.DetachFitted();
}

void DestroyAll(std::vector<CDrawableObj*>* pObjects)
{
    for (CDrawableObj* pObject : *pObjects)
        DestroyDrawableObject(pObject);
    pObjects->clear();
}

// Reads the objects; throws what the archive or an object reader throws.
void ReadObjects(CArchive& ar, CDocData* pDocData, CDocObject* pParent, std::vector<CDrawableObj*>* pObjects)
{
    std::unique_ptr<CDocTables> pTables(pDocData->ReadClipboardTables(ar));
    LONG nCount = 0;
    ar >> nCount;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > GetArchiveBytesLeft(ar) / kMinObjectBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Onto a page every object must read: the reader gives null for an unknown type (whose
    // bytes it leaves unread) and for a record longer than the data. Into a text it also
    // gives null for an object that only lives on a page, which is then left out.
    const BOOL bOntoPage = pParent != nullptr && pParent->GetTypeId() == kTypeIdPageContainer;
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = ReadObjectFromArchive(&ar, nullptr, pParent, FALSE);
        if (pObject == nullptr && bOntoPage)
            AfxThrowArchiveException(CArchiveException::badClass);
        if (pObject == nullptr)
            continue;
        pObjects->push_back(pObject);
        if (pTables != nullptr)
            pObject->ImportDocTables(pTables.get());
    }
}

// Reads the tables, then hands the fragment to the text (message 770 with the tables).
void PasteFragment(CArchive& ar, CDocData* pDocData, CDocObject* pText)
{
    std::unique_ptr<CDocTables> pTables(pDocData->ReadClipboardTables(ar));
    if (PasteIntoObject(pText, &ar, pTables.get()) == 0)
        AfxThrowArchiveException(CArchiveException::genericException);
}

// Runs the reader over a load archive on a copy of the bytes; FALSE for anything thrown, with
// the archive's cause in *pnCause (an unexpected error for what is not an archive error).
BOOL ReadBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, const std::function<void(CArchive&)>& fnRead,
               int* pnCause)
{
    if (pnCause != nullptr)
        *pnCause = CArchiveException::none;
    const auto fail = [pnCause](int nCause) {
        if (pnCause != nullptr)
            *pnCause = nCause;
        return FALSE;
    };
    if (pDoc == nullptr || pDoc->GetDocData() == nullptr)
        return fail(CArchiveException::genericException);
    if (pData == nullptr || nSize == 0 || nSize > 0x7FFFFFFFu)
        return fail(CArchiveException::endOfFile);
    std::vector<BYTE> arrCopy(pData, pData + nSize);
    CMemFile file(arrCopy.data(), static_cast<UINT>(arrCopy.size()));
    try {
        CPoolArchive ar(&file, CArchive::load);
        ar.m_pDocument = AsDocument(pDoc);
        fnRead(ar);
        ar.Close();
    } catch (CException* e) {
        const auto* pArchiveError = dynamic_cast<CArchiveException*>(e);
        const int nCause = pArchiveError != nullptr ? pArchiveError->m_cause : CArchiveException::genericException;
        e->Delete();
        return fail(nCause);
    } catch (const std::bad_alloc&) {
        return fail(CArchiveException::genericException);
    }
    return TRUE;
}

// Keeps the journal from recording for a scope: what objects write goes to its scratch stream.
class CClipboardJournalPause {
public:
    explicit CClipboardJournalPause(CDocumentSite* pDoc) : m_pJournal(pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr)
    {
        if (m_pJournal != nullptr)
            m_pJournal->SuspendRecording();
    }
    ~CClipboardJournalPause()
    {
        if (m_pJournal != nullptr)
            m_pJournal->ResumeRecording();
    }
    CClipboardJournalPause(const CClipboardJournalPause&) = delete;
    CClipboardJournalPause& operator=(const CClipboardJournalPause&) = delete;

private:
    CUndoRedo* m_pJournal;
};

} // namespace qlview_clipboard_blocks

void ReportClipboardBlockError(int nCause)
{
    CArchiveException error(nCause);
    error.ReportError();
}

HGLOBAL WriteClipboardObjectBlock(CDocumentSite* pDoc, const std::vector<CDrawableObj*>& arrObjects)
{
    if (pDoc == nullptr || pDoc->GetDocData() == nullptr)
        return nullptr;
    return qlview_clipboard_blocks::WriteBlock(pDoc, [&](CArchive& ar) {
        pDoc->GetDocData()->WriteClipboardTables(ar);
        ar << static_cast<LONG>(arrObjects.size());
        for (CDrawableObj* pObject : arrObjects)
            WriteObjectToArchive(pObject, &ar, nullptr);
    });
}

HGLOBAL WriteClipboardTextBlock(CDocumentSite* pDoc, CDrawableObj* pText, UINT nMessage, int nStart, int nLength)
{
    if (pDoc == nullptr || pDoc->GetDocData() == nullptr || pText == nullptr)
        return nullptr;
    const LONG arrRange[2] = {nStart, nLength};
    BOOL bWritten = FALSE;
    HGLOBAL hBlock = qlview_clipboard_blocks::WriteBlock(pDoc, [&](CArchive& ar) {
        if (nMessage == kObjMsgCopyRange)
            pDoc->GetDocData()->WriteClipboardTables(ar);
        CArchive* pArchive = &ar;
        bWritten = pText->SendObjectMessage(nMessage, reinterpret_cast<WPARAM>(pArchive),
                                            reinterpret_cast<LPARAM>(arrRange)) != 0;
    });
    if (hBlock != nullptr && !bWritten) {
        ::GlobalFree(hBlock);
        return nullptr;
    }
    return hBlock;
}

BOOL ReadClipboardObjectBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, CDocObject* pParent,
                              std::vector<CDrawableObj*>* pObjects, int* pnCause)
{
    using namespace qlview_clipboard_blocks;
    if (pObjects == nullptr)
        return FALSE;
    pObjects->clear();
    const BOOL bRead = ReadBlock(pData, nSize, pDoc, [&](CArchive& ar) {
        ReadObjects(ar, pDoc->GetDocData(), pParent, pObjects);
    }, pnCause);
    if (!bRead)
        DestroyAll(pObjects);
    return bRead;
}

BOOL CheckClipboardTextBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, int* pnCause)
{
    using namespace qlview_clipboard_blocks;
    if (pnCause != nullptr)
        *pnCause = CArchiveException::genericException;
    if (pDoc == nullptr)
        return FALSE;
    CClipboardJournalPause pause(pDoc);
    CDrawableObj* pScratch = CreateTextEditObj(pDoc);
    if (pScratch == nullptr)
        return FALSE;
    const BOOL bRead = ReadBlock(pData, nSize, pDoc, [&](CArchive& ar) {
        PasteFragment(ar, pDoc->GetDocData(), pScratch);
    }, pnCause);
    DestroyDrawableObject(pScratch);
    return bRead;
}

BOOL PasteClipboardTextBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, CDocObject* pText, int* pnCause)
{
    using namespace qlview_clipboard_blocks;
    if (pText == nullptr || !CheckClipboardTextBlock(pData, nSize, pDoc, pnCause))
        return FALSE;
    return ReadBlock(pData, nSize, pDoc, [&](CArchive& ar) { PasteFragment(ar, pDoc->GetDocData(), pText); }, pnCause);
}
