// The text frame's records: the archive, stream, raw-state, undo and redo forms, which all
// hold the same fields in the same order, and the two forms of older files.

#include "text/TextRectObj.h"

#include <cstring>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/TypeTable.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_rect_serialize {

constexpr UINT kCornerBytes = 32;
constexpr UINT kMarginBytes = 16;
constexpr UINT kLineBytes = 36;
constexpr UINT kFillBytes = 20;
static_assert(kCornerBytes + kMarginBytes + kLineBytes + kFillBytes == kTextFrameFieldBytes);
static_assert(sizeof(LineAttr) == kLineBytes && sizeof(SFillStyle) == kFillBytes);

// Undo kinds whose records carry the inner text's own record.
constexpr int kUndoKindInsert2 = 2;
constexpr int kUndoKindInsert9 = 9;
constexpr int kUndoKindDelete = 10;
constexpr int kUndoKindModify = 11;

// The fields after the common record, in the order they are stored.
struct FrameFields {
    LONG arrCorners[8] = {};
    LONG arrMargins[4] = {};
    LineAttr line;
    SFillStyle fill;
};

void Pack(const FrameFields& fields, BYTE* pOut, BOOL bWithMargins, BOOL bWithStyles)
{
    std::memcpy(pOut, fields.arrCorners, kCornerBytes);
    pOut += kCornerBytes;
    if (bWithMargins) {
        std::memcpy(pOut, fields.arrMargins, kMarginBytes);
        pOut += kMarginBytes;
    }
    if (bWithStyles) {
        std::memcpy(pOut, &fields.line, kLineBytes);
        std::memcpy(pOut + kLineBytes, &fields.fill, kFillBytes);
    }
}

void Unpack(FrameFields* pFields, const BYTE* pIn, BOOL bWithMargins, BOOL bWithStyles)
{
    std::memcpy(pFields->arrCorners, pIn, kCornerBytes);
    pIn += kCornerBytes;
    if (bWithMargins) {
        std::memcpy(pFields->arrMargins, pIn, kMarginBytes);
        pIn += kMarginBytes;
    }
    if (bWithStyles) {
        std::memcpy(&pFields->line, pIn, kLineBytes);
        std::memcpy(&pFields->fill, pIn + kLineBytes, kFillBytes);
    }
}

UINT FieldBytes(BOOL bWithMargins, BOOL bWithStyles)
{
    return kCornerBytes + (bWithMargins ? kMarginBytes : 0) + (bWithStyles ? kLineBytes + kFillBytes : 0);
}

// 1 may load, 0 the file's record of the class is newer, -1 the class is unknown.
int CanLoadClassVersion(CDocumentSite* pDoc, WORD wTypeId)
{
    const TypeTableEntry* pEntry = FindTypeTableEntry(wTypeId);
    if (pEntry == nullptr)
        return -1;
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    if (pData == nullptr)
        return 1;
    DWORD dwStored = 0;
    DWORD dwStored2 = 0;
    const int nFound = pData->LookupFileClassVersion(wTypeId, &dwStored, &dwStored2);
    if (nFound < 0)
        return 1;
    if (nFound == 0)
        dwStored2 = 0;
    return pEntry->dwCompatVersion >= dwStored2 ? 1 : 0;
}

} // namespace text_rect_serialize

using namespace text_rect_serialize;

// ---- the fields

namespace {

FrameFields FieldsOf(const POINT* pCorners, const LONG* pMargins, const LineAttr& line, const SFillStyle& fill)
{
    FrameFields fields;
    for (int i = 0; i < 4; ++i) {
        fields.arrCorners[2 * i] = pCorners[i].x;
        fields.arrCorners[2 * i + 1] = pCorners[i].y;
    }
    std::memcpy(fields.arrMargins, pMargins, kMarginBytes);
    fields.line = line;
    fields.fill = fill;
    return fields;
}

} // namespace

void CTextRectObj::WriteFrameFields(CArchive& ar) const
{
    BYTE bytes[kTextFrameFieldBytes];
    Pack(FieldsOf(m_arrCorners, m_arrMargins, m_line, m_fill), bytes, TRUE, TRUE);
    ar.Write(bytes, kTextFrameFieldBytes);
}

void CTextRectObj::WriteFrameFields(CEasyFile* pFile) const
{
    BYTE bytes[kTextFrameFieldBytes];
    Pack(FieldsOf(m_arrCorners, m_arrMargins, m_line, m_fill), bytes, TRUE, TRUE);
    pFile->Write(bytes, kTextFrameFieldBytes);
}

namespace {

void ApplyFields(const FrameFields& fields, POINT* pCorners, LONG* pMargins, LineAttr* pLine, SFillStyle* pFill,
                 BOOL bWithMargins, BOOL bWithStyles)
{
    for (int i = 0; i < 4; ++i)
        pCorners[i] = POINT{fields.arrCorners[2 * i], fields.arrCorners[2 * i + 1]};
    if (bWithMargins)
        std::memcpy(pMargins, fields.arrMargins, kMarginBytes);
    if (bWithStyles) {
        *pLine = fields.line;
        *pFill = fields.fill;
    }
}

} // namespace

BOOL CTextRectObj::ReadFrameFields(CArchive& ar)
{
    BYTE bytes[kTextFrameFieldBytes];
    if (ar.Read(bytes, kTextFrameFieldBytes) != kTextFrameFieldBytes)
        return FALSE;
    FrameFields fields;
    Unpack(&fields, bytes, TRUE, TRUE);
    ApplyFields(fields, m_arrCorners, m_arrMargins, &m_line, &m_fill, TRUE, TRUE);
    return TRUE;
}

BOOL CTextRectObj::ReadFrameFields(CEasyFile* pFile)
{
    BYTE bytes[kTextFrameFieldBytes];
    if (pFile->Read(bytes, kTextFrameFieldBytes) != kTextFrameFieldBytes)
        return FALSE;
    FrameFields fields;
    Unpack(&fields, bytes, TRUE, TRUE);
    ApplyFields(fields, m_arrCorners, m_arrMargins, &m_line, &m_fill, TRUE, TRUE);
    return TRUE;
}

BOOL CTextRectObj::FailLoad()
{
    DestroyInnerText();
    return FALSE;
}

// ---- the archive form

BOOL CTextRectObj::Save(CArchive& ar)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !CDrawableObj::Save(ar))
        return FALSE;
    WriteFrameFields(ar);
    return pText->Save(ar);
}

BOOL CTextRectObj::LoadFrameRecord(CArchive& ar)
{
    if (CanLoadClassVersion(GetDocument(), GetTypeId()) != 1)
        return FALSE;
    BYTE backup[kDrawableRecordSize];
    PackRecord(backup);
    if (!CDrawableObj::Load(ar) || !ReadFrameFields(ar)) {
        // A record that stops short leaves the common part as it was.
        UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CTextRectObj::Load(CArchive& ar)
{
    return LoadArchive(ar, nullptr);
}

BOOL CTextRectObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadArchive(ar, pContext);
}

BOOL CTextRectObj::LoadArchive(CArchive& ar, void* pContext)
{
    try {
        if (!LoadFrameRecord(ar))
            return FailLoad();
        CTextEditObj* pText = GetInnerText();
        const BOOL bText = pText != nullptr && (pContext != nullptr ? pText->LoadWithContext(ar, pContext) : pText->Load(ar));
        if (!bText)
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        throw;
    }
    Relayout(TRUE);
    return TRUE;
}

// ---- the stream form

BOOL CTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return FALSE;
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar.Close();
    }
    WriteFrameFields(pFile);
    return pText->SaveToStream(pFile);
}

BOOL CTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    try {
        if (CanLoadClassVersion(GetDocument(), GetTypeId()) != 1)
            return FailLoad();
        BYTE backup[kDrawableRecordSize];
        PackRecord(backup);
        {
            CPoolArchive ar(pFile->GetFile(), CArchive::load);
            if (!CDrawableObj::Load(ar))
                return FailLoad();
            // Gives the buffered bytes back, so the stream stands just behind the record.
            ar.Close();
        }
        if (!ReadFrameFields(pFile)) {
            UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
            return FailLoad();
        }
        CTextEditObj* pText = GetInnerText();
        if (pText == nullptr || !pText->LoadFromStream(pFile))
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        throw;
    }
    Relayout(TRUE);
    return TRUE;
}

// ---- the raw state

void CTextRectObj::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteFrameFields(pFile);
    if (CTextEditObj* pText = GetInnerText())
        (void)pText->SaveToStream(pFile);
}

void CTextRectObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    CTextEditObj* pText = ReadFrameFields(pFile) ? GetInnerText() : nullptr;
    if (pText == nullptr || !pText->LoadFromStream(pFile)) {
        FailLoad();
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    Relayout(TRUE);
}

// ---- the journals

void CTextRectObj::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    WriteFrameFields(pFile);
    const BOOL bWithText = bRedo ? nRecordKind == kUndoKindInsert2 || nRecordKind == kUndoKindInsert9
                                 : nRecordKind == kUndoKindDelete;
    CTextEditObj* pText = bWithText ? GetInnerText() : nullptr;
    if (pText == nullptr)
        return;
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)pText->Save(ar);
    ar.Close();
}

void CTextRectObj::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    if (!ReadFrameFields(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const BOOL bWithText = bRedo ? nRecordKind == kUndoKindInsert2 || nRecordKind == kUndoKindInsert9
                                 : nRecordKind == kUndoKindDelete;
    CTextEditObj* pText = GetInnerText();
    if (bWithText && pText != nullptr) {
        // The journal's objects keep their stored ids.
        CTextLoadModeScope loadMode(GetDocument(), kTextLoadModeDocument);
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!pText->Load(ar))
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.Close();
    }
    if (nRecordKind == kUndoKindModify)
        MarkRowsForRelayout();
    Relayout(TRUE);
}

void CTextRectObj::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CTextRectObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CTextRectObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CTextRectObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

// ---- the forms of older files

BOOL CTextRectObj::LoadOlderForm(CEasyFile* pFile, BOOL bWithStyles)
{
    DestroyInnerText();
    try {
        {
            CPoolArchive ar(pFile->GetFile(), CArchive::load);
            if (!CDrawableObj::Load(ar))
                return FailLoad();
            ar.Close();
        }
        const UINT nBytes = FieldBytes(/*bWithMargins=*/FALSE, bWithStyles);
        BYTE bytes[kTextFrameFieldBytes];
        if (pFile->Read(bytes, nBytes) != nBytes)
            return FailLoad();
        FrameFields fields;
        Unpack(&fields, bytes, /*bWithMargins=*/FALSE, bWithStyles);
        ApplyFields(fields, m_arrCorners, m_arrMargins, &m_line, &m_fill, /*bWithMargins=*/FALSE, bWithStyles);
        CTextEditObj* pText = GetInnerText();
        if (pText == nullptr || !pText->LoadFromStream(pFile))
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        throw;
    }
    Relayout(TRUE);
    return TRUE;
}

BOOL CTextRectObj::LoadWithoutMarginsFromStream(CEasyFile* pFile)
{
    return LoadOlderForm(pFile, /*bWithStyles=*/TRUE);
}

BOOL CTextRectObj::LoadOldestFromStream(CEasyFile* pFile)
{
    return LoadOlderForm(pFile, /*bWithStyles=*/FALSE);
}
