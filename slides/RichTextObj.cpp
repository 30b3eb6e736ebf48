#include "slides/RichTextObj.h"

#include <cstring>
#include <vector>

#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"

namespace rich_text_obj_msg {
// Asked of page containers; they answer 1.
constexpr UINT kObjMsgIsPageContainer = 2324;
} // namespace rich_text_obj_msg

IMPLEMENT_DYNCREATE(CRichTextObj, CDrawableObj)
BIND_OBJECT_TYPE(CRichTextObj);

BEGIN_OBJECT_MESSAGE_MAP(CRichTextObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kObjMsgWritePreview, kObjSig_l_l, OnWritePreview)
    ON_OBJECT_MESSAGE(kObjMsgTakeChild, kObjSig_l_l, OnTakeChild)
    ON_OBJECT_MESSAGE(kObjMsgContainsObject, kObjSig_l_w, OnContainsObject)
    ON_OBJECT_MESSAGE(kObjMsgGetBounds, kObjSig_l_l, OnGetPageRect)
    ON_OBJECT_MESSAGE(rich_text_obj_msg::kObjMsgIsPageContainer, kObjSig_l_v, OnIsPageContainer)
    ON_OBJECT_MESSAGE(kObjMsgCurrentPage, kObjSig_l_v, OnCurrentPage)
END_OBJECT_MESSAGE_MAP()

namespace rich_text_obj {

inline constexpr WCHAR kTagDataStart[] = u"RichText Data Start";
inline constexpr WCHAR kTagPageInfo[] = u"PageInfo";
inline constexpr WCHAR kTagRichText[] = u"RichText";
inline constexpr WCHAR kTagDataEnd[] = u"RichTextObj Data End";
inline constexpr WCHAR kPreviewStart[] = u"Lumora Preview jpg";
inline constexpr WCHAR kPreviewEnd[] = u"Lumora Preview jpg end";
constexpr UINT kTagCapacity = 64;
constexpr DWORD kWhitePixel = 0xFFFFFFFFu;
// More pages than this in one container is damage.
constexpr LONG kMaxPages = 65535;

const BYTE kZeroBlock[kRichTextZeroBlock] = {};

[[noreturn]] void ThrowDamaged(CEasyFile* pFile, int nCause)
{
    AfxThrowArchiveException(nCause, pFile->GetFile()->GetFilePath());
}

void ReadExactly(CEasyFile* pFile, void* pBuffer, UINT nCount)
{
    if (pFile->Read(pBuffer, nCount) != nCount)
        ThrowDamaged(pFile, CArchiveException::endOfFile);
}

// The preview of an empty first page: a white picture of the preview size.
std::vector<BYTE> EncodeBlankPreview()
{
    CImageData image;
    std::vector<BYTE> bytes;
    if (!image.Create(kPreviewWidth, kPreviewHeight))
        return bytes;
    for (DWORD& pixel : image.m_arrFrames[0].m_arrPixels)
        pixel = kWhitePixel;
    if (WriteJpeg(image, kPreviewJpegQuality, bytes) != ImageError::None)
        bytes.clear();
    return bytes;
}

} // namespace rich_text_obj

BOOL CRichTextObj::OnPreCreate(OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->nContainerKind < kPageKindSlides || pCreate->nContainerKind > kPageKindCount)
        return FALSE;
    m_nKind = pCreate->nContainerKind;
    return TRUE;
}

BOOL CRichTextObj::IsProgressWanted() const
{
    return m_pDocData != nullptr && m_pDocData->GetProgressFlag() == 1 ? TRUE : FALSE;
}

void CRichTextObj::SaveContent(CEasyFile* pFile)
{
    const LONG nPages = GetPageCount();
    pFile->WriteStringW(rich_text_obj::kTagDataStart);
    pFile->Write(&nPages, sizeof(nPages));
    pFile->WriteStringW(rich_text_obj::kTagPageInfo);
    pFile->WriteStringW(rich_text_obj::kTagRichText);
    pFile->WriteStringW(rich_text_obj::kTagDataEnd);
}

BOOL CRichTextObj::SaveToStream(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    const WORD wClassId = kTypeId;
    pFile->Write(&wClassId, sizeof(wClassId));
    const ULONGLONG nLengthAt = pStream->GetPosition();
    DWORD dwLength = 0;
    pFile->Write(&dwLength, sizeof(dwLength));
    pFile->Write(rich_text_obj::kZeroBlock, sizeof(rich_text_obj::kZeroBlock));
    SaveContent(pFile);
    const ULONGLONG nEnd = pStream->GetPosition();
    dwLength = static_cast<DWORD>(nEnd - nLengthAt - sizeof(dwLength));
    pFile->WriteAt(static_cast<int>(nLengthAt), &dwLength, sizeof(dwLength));
    return TRUE;
}

void CRichTextObj::LoadContent(CEasyFile* pFile, ULONGLONG /*nRecordEnd*/)
{
    BYTE zeros[kRichTextZeroBlock];
    rich_text_obj::ReadExactly(pFile, zeros, sizeof(zeros));
    WCHAR szTag[rich_text_obj::kTagCapacity] = {};
    pFile->ReadStringW(szTag);
    if (CString(szTag) != rich_text_obj::kTagDataStart)
        rich_text_obj::ThrowDamaged(pFile, CArchiveException::badClass);
    LONG nPages = 0;
    rich_text_obj::ReadExactly(pFile, &nPages, sizeof(nPages));
    if (nPages < 0 || nPages > rich_text_obj::kMaxPages)
        rich_text_obj::ThrowDamaged(pFile, CArchiveException::badIndex);
    for (auto& pPage : m_arrPages) {
        for (CDrawableObj* pObject : pPage->arrObjects)
            DestroyDrawableObject(pObject);
    }
    m_arrPages.clear();
    for (LONG i = 0; i < nPages; ++i)
        InsertEmptyPage(static_cast<int>(i) - 1);
}

BOOL CRichTextObj::LoadFramed(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    WORD wClassId = 0;
    DWORD dwLength = 0;
    rich_text_obj::ReadExactly(pFile, &wClassId, sizeof(wClassId));
    if (wClassId != kTypeId)
        rich_text_obj::ThrowDamaged(pFile, CArchiveException::badClass);
    rich_text_obj::ReadExactly(pFile, &dwLength, sizeof(dwLength));
    const ULONGLONG nStart = pStream->GetPosition();
    if (dwLength > pStream->GetLength() - nStart)
        rich_text_obj::ThrowDamaged(pFile, CArchiveException::endOfFile);
    const ULONGLONG nEnd = nStart + dwLength;
    LoadContent(pFile, nEnd);
    if (pStream->GetPosition() > nEnd)
        rich_text_obj::ThrowDamaged(pFile, CArchiveException::endOfFile);
    pStream->Seek(static_cast<LONGLONG>(nEnd), CFile::begin);
    return TRUE;
}

BOOL CRichTextObj::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bProgress = IsProgressWanted();
    if (bProgress)
        pFile->BeginProgress();
    try {
        const BOOL bLoaded = LoadFramed(pFile);
        if (bProgress)
            pFile->EndProgress();
        return bLoaded;
    } catch (...) {
        if (bProgress)
            pFile->EndProgress();
        throw;
    }
}

BOOL CRichTextObj::LoadOldFromStream(CEasyFile* pFile)
{
    // FIXME: the older record keeps the same framing; its page data is skipped until pages
    // are held.
    return LoadFromStream(pFile);
}

LONG CRichTextObj::OnWritePreview(LPARAM lParam)
{
    CEasyFile* pFile = reinterpret_cast<CEasyFile*>(lParam);
    if (pFile == nullptr)
        return 0;
    CFile* pStream = pFile->GetFile();
    pFile->WriteCString(CString(rich_text_obj::kPreviewStart));
    const ULONGLONG nLengthAt = pStream->GetPosition();
    LONG nLength = 0;
    pFile->Write(&nLength, sizeof(nLength));
    const std::vector<BYTE> jpeg = rich_text_obj::EncodeBlankPreview();
    if (!jpeg.empty())
        pFile->Write(jpeg.data(), static_cast<UINT>(jpeg.size()));
    nLength = static_cast<LONG>(jpeg.size());
    pFile->WriteAt(static_cast<int>(nLengthAt), &nLength, sizeof(nLength));
    pFile->WriteCString(CString(rich_text_obj::kPreviewEnd));
    pFile->Write(rich_text_obj::kZeroBlock, sizeof(rich_text_obj::kZeroBlock));
    return nLength;
}
