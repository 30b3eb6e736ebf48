/*
 * Writes and reads the objects embedded in an editable text, reads its character and run blocks,
 * and checks the result. Each embedded object starts with its type id; that id alone decides
 * whether its record follows inline or as a block of bytes behind a length, so the writers and
 * readers must agree on it. Lengths and counts from the data are compared with what is left before
 * memory is taken for them, and damage is reported as an archive exception. CheckInvariants then
 * compares the characters with the paragraph and object lists, and the two remap functions carry
 * font and colour indexes over from another document's tables.
 */
#include "text/TextStorage.h"

#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ILongArray.h"
#include "framework/ILongList.h"
#include "framework/ObjCreate.h"
#include "framework/ObjectNesting.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/ArchiveBlocks.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_storage {

constexpr UINT kLengthPrefixBytes = 4;

// This list is part of the stored layout. Moving a type in or out of it changes whether a length
// stands before its record, and data written earlier would then be read out of step.
BOOL IsSelfContainedType(WORD wTypeId)
{
    return (wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast) || wTypeId == kTypeIdGroup ||
           wTypeId == kTypeIdTable || wTypeId == kTypeIdTableAlt || wTypeId == kTypeIdTextFrame ||
           wTypeId == kTypeIdNoteText || wTypeId == kTypeIdSlideTextFrame;
}

[[noreturn]] void ThrowDamage()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

namespace {

BOOL IsDocumentLoadMode(CTextEditObj& text)
{
    return text.GetDocument() != nullptr && GetTextDocSite()->GetLoadMode(text.GetDocument()) != kTextLoadModeNormal;
}

// The document's load mode picks between the stream form and the state form. LoadObjectBytes makes
// the same choice, so bytes written in one mode must be read back in the same mode.
std::vector<BYTE> SaveObjectBytes(CTextEditObj& text, CDrawableObj* pObject)
{
    CTempMemEasyFile temp;
    if (IsDocumentLoadMode(text)) {
        if (!pObject->SaveToStream(&temp))
            AfxThrowArchiveException(CArchiveException::genericException);
    } else {
        pObject->WriteState(&temp);
    }
    CMemFile* pMem = temp.GetMemFile();
    std::vector<BYTE> bytes(static_cast<size_t>(pMem->GetLength()));
    // Writing left the position at the end, so without this the read would find nothing.
    pMem->SeekToBegin();
    if (!bytes.empty())
        pMem->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadObjectBytes(CTextEditObj& text, CDrawableObj* pObject, const std::vector<BYTE>& bytes, void* pContext)
{
    CTempMemEasyFile temp;
    CMemFile* pMem = temp.GetMemFile();
    if (!bytes.empty())
        pMem->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    pMem->SeekToBegin();
    if (IsDocumentLoadMode(text)) {
        if (!pObject->LoadFromStream(&temp))
            ThrowDamage();
    } else {
        pObject->ReadState(&temp, pContext);
    }
}

CDrawableObj* CreateEmbedded(CTextEditObj& text, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = text.GetDocument();
    create.wTypeId = wTypeId;
    // The parent is set before any of the object's data is read, so the object already knows its
    // text while it loads.
    CDrawableObj* pObject = CreateDrawableObject(text.GetDocument(), &create);
    if (pObject != nullptr)
        pObject->SetParent(&text);
    return pObject;
}

// Reads, or drops, the object and keeps it alive only when the read succeeds.
template <class Read>
CDrawableObj* ReadInto(CDrawableObj* pObject, Read read)
{
    try {
        read(pObject);
    } catch (...) {
        // The half-read object has no other holder yet, so it is destroyed here before the
        // exception goes on to the caller.
        DestroyDrawableObject(pObject);
        throw;
    }
    return pObject;
}

} // namespace

void WriteEmbeddedObject(CTextEditObj& text, CArchive& ar, CDrawableObj* pObject)
{
    const WORD wTypeId = pObject->GetTypeId();
    ar << wTypeId;
    if (IsSelfContainedType(wTypeId)) {
        if (!pObject->Save(ar))
            AfxThrowArchiveException(CArchiveException::genericException);
        return;
    }
    // The object is saved to memory first because its length has to be written ahead of its bytes.
    const std::vector<BYTE> bytes = SaveObjectBytes(text, pObject);
    ar << static_cast<LONG>(bytes.size());
    if (!bytes.empty())
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Same layout as WriteEmbeddedObject, but a self-contained object writes its stream form here
// instead of its archive form.
void WriteEmbeddedObjectToStream(CTextEditObj& text, CEasyFile* pFile, CDrawableObj* pObject)
{
    const WORD wTypeId = pObject->GetTypeId();
    pFile->Write(&wTypeId, sizeof(wTypeId));
    if (IsSelfContainedType(wTypeId)) {
        if (!pObject->SaveToStream(pFile))
            AfxThrowArchiveException(CArchiveException::genericException);
        return;
    }
    const std::vector<BYTE> bytes = SaveObjectBytes(text, pObject);
    const LONG nLength = static_cast<LONG>(bytes.size());
    pFile->Write(&nLength, sizeof(nLength));
    if (!bytes.empty())
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

CDrawableObj* ReadEmbeddedObject(CTextEditObj& text, CArchive& ar, CDocTables* pSource)
{
    const CObjectNestingScope nesting;
    WORD wTypeId = 0;
    ar >> wTypeId;
    CDrawableObj* pObject = CreateEmbedded(text, wTypeId);
    if (IsSelfContainedType(wTypeId)) {
        // An inline record of an unknown type cannot be skipped.
        if (pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        // With source tables the object loads through LoadWithContext, which receives them;
        // without them the plain load is used.
        return ReadInto(pObject, [&](CDrawableObj* p) {
            const BOOL bRead = pSource != nullptr ? p->LoadWithContext(ar, pSource) : p->Load(ar);
            if (!bRead)
                ThrowDamage();
        });
    }
    // The object is freed however the length or the bytes behind it fail to read.
    std::vector<BYTE> bytes;
    try {
        LONG nLength = 0;
        ar >> nLength;
        // The sign is tested before the cast, and the length is held against the bytes left before
        // resize, so a damaged length cannot ask for a huge buffer.
        if (nLength < 0 || static_cast<ULONGLONG>(nLength) > GetArchiveBytesLeft(ar))
            ThrowDamage();
        bytes.resize(static_cast<size_t>(nLength));
        ReadArchiveExact(ar, bytes.data(), static_cast<UINT>(nLength));
    } catch (...) {
        DestroyDrawableObject(pObject);
        throw;
    }
    // An unknown type is skipped, not refused. Its bytes were read above, so the archive already
    // stands at the next record when null is returned.
    if (pObject == nullptr)
        return nullptr;
    return ReadInto(pObject, [&](CDrawableObj* p) { LoadObjectBytes(text, p, bytes, pSource); });
}

CDrawableObj* ReadEmbeddedObjectFromStream(CTextEditObj& text, CEasyFile* pFile)
{
    const CObjectNestingScope nesting;
    WORD wTypeId = 0;
    if (pFile->Read(&wTypeId, sizeof(wTypeId)) != sizeof(wTypeId))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CDrawableObj* pObject = CreateEmbedded(text, wTypeId);
    if (IsSelfContainedType(wTypeId)) {
        if (pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        return ReadInto(pObject, [&](CDrawableObj* p) {
            if (!p->LoadFromStream(pFile))
                ThrowDamage();
        });
    }
    LONG nLength = 0;
    CFile* pRaw = pFile->GetFile();
    // The remaining size is taken from the underlying file. With 10 bytes left, a length of 12 is
    // damage and a length of 10 passes.
    if (pFile->Read(&nLength, sizeof(nLength)) != sizeof(nLength) || nLength < 0 ||
        static_cast<ULONGLONG>(nLength) > pRaw->GetLength() - pRaw->GetPosition()) {
        DestroyDrawableObject(pObject);
        ThrowDamage();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    if (nLength > 0 && pFile->Read(bytes.data(), static_cast<UINT>(nLength)) != static_cast<UINT>(nLength)) {
        DestroyDrawableObject(pObject);
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    if (pObject == nullptr)
        return nullptr;
    // This path has no source tables, so the object's state is read with a null context.
    return ReadInto(pObject, [&](CDrawableObj* p) { LoadObjectBytes(text, p, bytes, nullptr); });
}

void ReadUnits(CArchive& ar, BOOL bUnicode, std::u16string* pOut)
{
    LONG nCount = 0;
    ar >> nCount;
    const ULONGLONG nUnitBytes = bUnicode ? sizeof(WCHAR) : 1;
    // Dividing the bytes left, not multiplying the count, keeps a large count from overflowing.
    // With 9 bytes left, 4 Unicode units pass and 5 are refused.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > GetArchiveBytesLeft(ar) / nUnitBytes)
        ThrowDamage();
    if (bUnicode) {
        pOut->resize(static_cast<size_t>(nCount));
        ReadArchiveExact(ar, pOut->data(), static_cast<UINT>(nCount) * sizeof(WCHAR));
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(nCount));
    ReadArchiveExact(ar, bytes.data(), static_cast<UINT>(nCount));
    pOut->resize(static_cast<size_t>(nCount));
    // The buffer starts with one unit for each byte and is then cut to what was decoded; in a
    // double-byte code page 4 bytes may become 2 units. A count of zero skips the call, which
    // Windows treats as an error, and a failed conversion leaves an empty string.
    const int nUnits = nCount > 0 ? ::MultiByteToWideChar(GetTextUICodePage(), 0, bytes.data(), nCount, pOut->data(), nCount) : 0;
    pOut->resize(static_cast<size_t>(std::max(nUnits, 0)));
}

void LoadRunRangeAt(CArchive& ar, CILongList& list, int nTarget, int nCount)
{
    LONG nPosition = 0;
    LONG nStoredCount = 0;
    ar >> nPosition >> nStoredCount;
    CILongArray runs;
    runs.Load(ar);
    // An empty block changes nothing, and its stored count is not checked.
    if (runs.GetSize() == 0)
        return;
    if (nStoredCount != nCount || nCount <= 0)
        ThrowDamage();
    // Runs are stored with the positions of the text they came from and are moved to the target.
    // For stored position 100, target 40 and count 10, a run at 105 goes to 45, while one at 110
    // would land on 50, just past the range, and is refused. The 64-bit sum keeps damaged
    // positions from wrapping into the range.
    const long long nShift = static_cast<long long>(nTarget) - nPosition;
    for (int i = 0; i < runs.GetSize(); ++i) {
        const long long nStart = runs[i].nStart + nShift;
        if (nStart < nTarget || nStart >= static_cast<long long>(nTarget) + nCount)
            ThrowDamage();
        runs[i].nStart = static_cast<LONG>(nStart);
    }
    if (!list.ReplaceRuns(nTarget, nCount, &runs))
        ThrowDamage();
}

void CheckInvariants(CTextEditObj& text, int nFrom, int nTo)
{
    const int nLength = text.GetLength();
    nTo = std::min(nTo, nLength);
    // Characters and list nodes are walked side by side, and the node moves on only when its index
    // matches the current character. A mark without a record and a record without a mark therefore
    // both fail at the first place where they differ.
    IObNode* pNode = nullptr;
    text.GetParagraphList().FindNodeAtOrAfter(nFrom, &pNode);
    for (int i = nFrom; i < nTo; ++i) {
        const WCHAR ch = text.GetCharAt(i);
        const BOOL bMark = ch >= 0x000C && ch <= 0x000E;
        const BOOL bHasRecord = pNode != nullptr && pNode->nIndex == i;
        // A node that holds null or an object of another class fails here too, since the cast
        // gives null for both.
        if (bHasRecord && dynamic_cast<CParaInfo*>(pNode->pObject) == nullptr)
            ThrowDamage();
        if (bMark != bHasRecord)
            ThrowDamage();
        if (bHasRecord)
            pNode = pNode->pNext;
    }
    // A text without a final mark keeps the record of its open paragraph at its end.
    const BOOL bOpenParagraph = text.GetCaretLimit() == nLength;
    // Only a range that reaches the end of the text can judge leftover nodes. In an open text of
    // length 5, one last record at 5 is accepted; a record at 6, or a second one behind it, is
    // damage.
    if (nTo >= nLength && pNode != nullptr && !(bOpenParagraph && pNode->nIndex == nLength && pNode->pNext == nullptr))
        ThrowDamage();
    text.GetObjectList().FindNodeAtOrAfter(nFrom, &pNode);
    for (int i = nFrom; i < nTo; ++i) {
        const BOOL bHasObject = pNode != nullptr && pNode->nIndex == i;
        if (bHasObject && dynamic_cast<CDrawableObj*>(pNode->pObject) == nullptr)
            ThrowDamage();
        if ((text.GetCharAt(i) == kObjectMark) != bHasObject)
            ThrowDamage();
        if (bHasObject)
            pNode = pNode->pNext;
    }
    // Objects get no such allowance: a node left over at the end of the text is damage.
    if (nTo >= nLength && pNode != nullptr)
        ThrowDamage();
}

// A range of the text, cut to it.
void ClampRange(int nLength, int* pStart, int* pCount)
{
    *pStart = std::clamp(*pStart, 0, nLength);
    *pCount = std::clamp(*pCount, 0, nLength - *pStart);
}

void RemapFontRuns(CILongList* pList, int nPos, int nCount, CDocData* pData, CDocTables* pSource)
{
    if (pList == nullptr || nCount <= 0)
        return;
    // The runs are copied out, translated and put back in one step, so each index is translated
    // just once. If source font 2 becomes 5 and source font 5 becomes 7, the first run ends as 5
    // and is not taken for a source 5 and moved on to 7.
    CILongArray runs;
    const int nRuns = pList->GetRuns(nPos, nCount, &runs);
    for (int i = 0; i < nRuns; ++i) {
        int nIndex = runs[i].nValue;
        pData->ImportFontIndex(&nIndex, pSource);
        runs[i].nValue = nIndex;
    }
    if (nRuns > 0)
        pList->ReplaceRuns(nPos, nCount, &runs);
}

// Works as RemapFontRuns does, but through the colour tables and on a list that must exist.
void RemapColorRuns(CILongList& list, int nPos, int nCount, CDocData* pData, CDocTables* pSource)
{
    if (nCount <= 0)
        return;
    CILongArray runs;
    const int nRuns = list.GetRuns(nPos, nCount, &runs);
    for (int i = 0; i < nRuns; ++i) {
        int nIndex = runs[i].nValue;
        pData->ImportColorIndex(&nIndex, pSource);
        runs[i].nValue = nIndex;
    }
    if (nRuns > 0)
        list.ReplaceRuns(nPos, nCount, &runs);
}

} // namespace text_storage
