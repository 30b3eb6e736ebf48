// The document record and the stream form of formula slots. Both end with the empty font size
// and the stream flags, announced by bit 31 of the stored layout width; the stream form then
// carries the spare font list.

#include "text/MulTextObj.h"

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "text/ArchiveBlocks.h"
#include "text/MathStyle.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextStorage.h"

namespace mul_text_serialize {

constexpr DWORD kTailFollows = 0x80000000u;
constexpr int32_t kSpareFontsFollow = 0x1;
constexpr UINT kMinObjectBytes = 6;
constexpr UINT kMinParagraphBytes = 4;
// Stream records up to this writer version hold single-byte text.
constexpr DWORD kLastSingleByteVersion = 0x03010407;

BOOL CanLoadSlotVersion(const CDocData* pData)
{
    if (pData == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    const int nFound = pData->LookupFileClassVersion(CMulTextObj::kTypeId, &dwVersion, nullptr);
    return nFound < 0 || (nFound == 1 && dwVersion != 0);
}

// The read failed on the data, not on its end: the slot answers FALSE instead of throwing.
BOOL IsDamage(CException* pException)
{
    auto* pArchive = dynamic_cast<CArchiveException*>(pException);
    return pArchive == nullptr || pArchive->m_cause != CArchiveException::endOfFile;
}

} // namespace mul_text_serialize

void CMulTextObj::WriteExtents(LONG* pExtents) const
{
    pExtents[0] = m_nLayoutHeight;
    pExtents[1] = static_cast<LONG>(static_cast<DWORD>(m_nLayoutWidth) | mul_text_serialize::kTailFollows);
    pExtents[2] = m_nContentHeight;
    pExtents[3] = m_nContentWidth;
}

void CMulTextObj::ResetToInvariants()
{
    ResetContent();
    m_listParagraphs.SetAt(0, new CParaInfo);
    CreateSingleRow(ROW_PARA_START | ROW_LAST | ROW_DIRTY);
    Relayout(0);
}

// ---- the document record

BOOL CMulTextObj::Save(CArchive& ar)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
    ar << kTypeId;
    (void)CDrawableObj::Save(ar);
    LONG arrExtents[4] = {};
    WriteExtents(arrExtents);
    for (LONG nValue : arrExtents)
        ar << nValue;
    m_text.Store(ar);
    SaveRunLists(ar);
    ar << static_cast<LONG>(m_listObjects.GetCount());
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        text_storage::WriteEmbeddedObject(*this, ar, dynamic_cast<CDrawableObj*>(pNode->pObject));
    }
    ar << static_cast<LONG>(m_listParagraphs.GetCount());
    for (IObNode* pNode = m_listParagraphs.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        (void)static_cast<CParaInfo*>(pNode->pObject)->Save(ar);
    }
    ar << static_cast<LONG>(m_nEmptyFontSize) << static_cast<LONG>(m_nStreamFlags);
    return TRUE;
}

BOOL CMulTextObj::Load(CArchive& ar)
{
    return LoadRecord(ar, nullptr);
}

BOOL CMulTextObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadRecord(ar, static_cast<CDocTables*>(pContext));
}

BOOL CMulTextObj::LoadRecord(CArchive& ar, CDocTables* pSource)
{
    if (!mul_text_serialize::CanLoadSlotVersion(GetDocData())) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        ReadRecordBody(ar, pSource);
    } catch (CException* pException) {
        ResetToInvariants();
        if (!mul_text_serialize::IsDamage(pException))
            throw;
        pException->Delete();
        return FALSE;
    }
    FinishSlotLoad();
    return TRUE;
}

void CMulTextObj::ReadRecordBody(CArchive& ar, CDocTables* pSource)
{
    WORD wTypeId = 0;
    ar >> wTypeId;
    if (!(pSource != nullptr ? CDrawableObj::LoadWithContext(ar, pSource) : CDrawableObj::Load(ar)))
        text_storage::ThrowDamage();
    LONG arrExtents[4] = {};
    for (LONG& nValue : arrExtents)
        ar >> nValue;
    m_nLayoutHeight = arrExtents[0];
    m_nLayoutWidth = arrExtents[1];
    m_nContentHeight = arrExtents[2];
    m_nContentWidth = arrExtents[3];
    ReadTextChars(ar);
    LoadRunLists(ar);
    if (pSource != nullptr)
        RepairAndConvertFonts(0, GetLength());
    ReadEmbeddedObjects(ar, pSource);
    ReadParagraphs(ar, pSource);
    if (pSource != nullptr)
        ImportDocTables(pSource);
    if ((static_cast<DWORD>(m_nLayoutWidth) & mul_text_serialize::kTailFollows) != 0) {
        LONG nEmptySize = 0;
        LONG nFlags = 0;
        ar >> nEmptySize >> nFlags;
        m_nEmptyFontSize = nEmptySize;
        m_nStreamFlags = nFlags;
        m_nLayoutWidth = static_cast<int>(static_cast<DWORD>(m_nLayoutWidth) & ~mul_text_serialize::kTailFollows);
    }
    CheckSlotInvariants();
}

void CMulTextObj::ReadEmbeddedObjects(CArchive& ar, CDocTables* pSource)
{
    LONG nObjects = 0;
    ar >> nObjects;
    // Each object stands at its own U+000F.
    if (nObjects < 0 || nObjects > GetLength())
        text_storage::ThrowDamage();
    RequireArchiveRecords(ar, static_cast<ULONGLONG>(nObjects), mul_text_serialize::kMinObjectBytes);
    for (LONG i = 0; i < nObjects; ++i) {
        LONG nPos = 0;
        ar >> nPos;
        CDrawableObj* pObject = text_storage::ReadEmbeddedObject(*this, ar, pSource);
        if (pObject == nullptr)
            text_storage::ThrowDamage();
        if (nPos < 0 || nPos >= GetLength() || GetObjectAt(nPos) != nullptr) {
            DestroyDrawableObject(pObject);
            text_storage::ThrowDamage();
        }
        SetObjectAt(nPos, pObject);
    }
}

void CMulTextObj::ReadParagraphs(CArchive& ar, CDocTables* pSource)
{
    LONG nParagraphs = 0;
    ar >> nParagraphs;
    // One record per mark and one at the end of the text at most.
    if (nParagraphs < 0 || nParagraphs > GetLength() + 1)
        text_storage::ThrowDamage();
    RequireArchiveRecords(ar, static_cast<ULONGLONG>(nParagraphs), mul_text_serialize::kMinParagraphBytes);
    for (LONG i = 0; i < nParagraphs; ++i) {
        LONG nPos = 0;
        ar >> nPos;
        if (nPos < 0 || nPos > GetLength() || m_listParagraphs.GetAt(nPos) != nullptr)
            text_storage::ThrowDamage();
        auto* pPara = new CParaInfo;
        m_listParagraphs.SetAt(nPos, pPara);
        const BOOL bRead = pSource != nullptr ? pPara->LoadWithContext(ar, pSource) : pPara->Load(ar);
        if (!bRead)
            text_storage::ThrowDamage();
    }
}

void CMulTextObj::CheckSlotInvariants()
{
    text_storage::CheckInvariants(*this, 0, GetLength());
    if (m_listParagraphs.GetCount() == 0)
        m_listParagraphs.SetAt(0, new CParaInfo);
}

void CMulTextObj::FinishSlotLoad()
{
    RebuildWordSegments();
    CreateSingleRow(ROW_PARA_START | ROW_DIRTY);
    Relayout(0);
}

// ---- the stream form

BOOL CMulTextObj::SaveToStream(CEasyFile* pFile)
{
    const WORD wTypeId = kTypeId;
    pFile->Write(&wTypeId, sizeof(wTypeId));
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        (void)CDrawableObj::Save(ar);
        ar.Close();
    }
    LONG arrExtents[4] = {};
    WriteExtents(arrExtents);
    pFile->Write(arrExtents, sizeof(arrExtents));
    m_text.WriteTo(pFile);
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        SaveRunLists(ar);
        ar.Close();
    }
    WriteObjectsToStream(pFile);
    const LONG nParagraphs = m_listParagraphs.GetCount();
    pFile->Write(&nParagraphs, sizeof(nParagraphs));
    WriteParagraphEntriesToStream(pFile);
    m_nStreamFlags |= mul_text_serialize::kSpareFontsFollow;
    const int32_t arrTail[2] = {m_nEmptyFontSize, m_nStreamFlags};
    pFile->Write(arrTail, sizeof(arrTail));
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)m_listSpareFonts.Save(ar);
    ar.Close();
    return TRUE;
}

BOOL CMulTextObj::LoadFromStream(CEasyFile* pFile)
{
    if (!mul_text_serialize::CanLoadSlotVersion(GetDocData())) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        ReadStreamBody(pFile);
    } catch (CException* pException) {
        ResetToInvariants();
        if (!mul_text_serialize::IsDamage(pException))
            throw;
        pException->Delete();
        return FALSE;
    }
    FinishSlotLoad();
    if (m_nEmptyFontSize == 0) {
        CFontInfo* pFont = GetLength() > 0 ? GetFontAt(0) : nullptr;
        if (pFont != nullptr) {
            pFont->Realize();
            m_nEmptyFontSize = pFont->GetLineHeight();
        }
    }
    return TRUE;
}

// The characters' stream form; unlike the editable text's, a slot's may be empty.
void CMulTextObj::ReadStreamChars(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nAt = pRaw->GetPosition();
    WORD wMarker = 0;
    LONG nCount = 0;
    if (pFile->Read(&wMarker, sizeof(wMarker)) != sizeof(wMarker) || pFile->ReadInt32(&nCount) != sizeof(nCount))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (nCount == 0) {
        m_text.SetLength(0);
        return;
    }
    pRaw->Seek(static_cast<LONGLONG>(nAt), CFile::begin);
    if (!m_text.ReadFrom(pFile))
        text_storage::ThrowDamage();
}

void CMulTextObj::ReadStreamBody(CEasyFile* pFile)
{
    const auto readLong = [pFile]() {
        LONG n = 0;
        if (pFile->ReadInt32(&n) != sizeof(n))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        return n;
    };
    CFile* pRaw = pFile->GetFile();
    const auto bytesLeft = [pRaw]() { return pRaw->GetLength() - pRaw->GetPosition(); };
    WORD wTypeId = 0;
    if (pFile->Read(&wTypeId, sizeof(wTypeId)) != sizeof(wTypeId))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    {
        CPoolArchive ar(pRaw, CArchive::load);
        if (!CDrawableObj::Load(ar))
            text_storage::ThrowDamage();
        ar.Close();
    }
    m_nLayoutHeight = readLong();
    m_nLayoutWidth = readLong();
    m_nContentHeight = readLong();
    m_nContentWidth = readLong();
    ReadStreamChars(pFile);
    const CDocData* pData = GetDocData();
    if (pData != nullptr && pData->GetWriterVersion() <= mul_text_serialize::kLastSingleByteVersion)
        m_text.ConvertDoubleByte(GetTextUICodePage());
    {
        CPoolArchive ar(pRaw, CArchive::load);
        LoadRunLists(ar);
        ar.Close();
    }
    RepairAndConvertFonts(0, GetLength());
    const LONG nObjects = readLong();
    if (nObjects < 0 || nObjects > GetLength() ||
        static_cast<ULONGLONG>(nObjects) > bytesLeft() / mul_text_serialize::kMinObjectBytes)
        text_storage::ThrowDamage();
    for (LONG i = 0; i < nObjects; ++i) {
        const LONG nPos = readLong();
        CDrawableObj* pObject = text_storage::ReadEmbeddedObjectFromStream(*this, pFile);
        if (pObject == nullptr)
            text_storage::ThrowDamage();
        if (nPos < 0 || nPos >= GetLength() || GetObjectAt(nPos) != nullptr) {
            DestroyDrawableObject(pObject);
            text_storage::ThrowDamage();
        }
        SetObjectAt(nPos, pObject);
    }
    const LONG nParagraphs = readLong();
    if (nParagraphs < 0 || nParagraphs > GetLength() + 1 ||
        static_cast<ULONGLONG>(nParagraphs) > bytesLeft() / mul_text_serialize::kMinParagraphBytes)
        text_storage::ThrowDamage();
    for (LONG i = 0; i < nParagraphs; ++i) {
        const LONG nPos = readLong();
        if (nPos < 0 || nPos > GetLength() || m_listParagraphs.GetAt(nPos) != nullptr)
            text_storage::ThrowDamage();
        auto* pPara = new CParaInfo;
        m_listParagraphs.SetAt(nPos, pPara);
        if (!pPara->ReadFromStream(*pFile))
            text_storage::ThrowDamage();
    }
    if ((static_cast<DWORD>(m_nLayoutWidth) & mul_text_serialize::kTailFollows) != 0) {
        m_nEmptyFontSize = readLong();
        m_nStreamFlags = readLong();
        m_nLayoutWidth = static_cast<int>(static_cast<DWORD>(m_nLayoutWidth) & ~mul_text_serialize::kTailFollows);
        if ((m_nStreamFlags & mul_text_serialize::kSpareFontsFollow) != 0) {
            m_listSpareFonts.RemoveAll();
            CPoolArchive ar(pRaw, CArchive::load);
            if (!m_listSpareFonts.Load(ar))
                text_storage::ThrowDamage();
            ar.Close();
        }
    }
    CheckSlotInvariants();
}
