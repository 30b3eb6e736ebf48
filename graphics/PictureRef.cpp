/*
 * Ties an object to an entry of the active document's file store by index. AttachFile fills in the
 * index for a new file, and each path lookup asks the store again, so the index has meaning only
 * while its own document is active. The archive, stream, undo and redo forms all pass that index
 * through the file-reference functions, and each load works out the GIF state again from the
 * resulting path.
 */
#include "graphics/PictureRef.h"

#include <vector>

#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/TempFileList.h"
#include "framework/UndoRedo.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "graphics/GifPlayer.h"
#include "mathkit/NumberFields.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace picture_ref {

constexpr int kPictureUsage = 1;

CUniqueFileArray* ActiveStore()
{
    CDocData* pDocData = GetActiveDocData();
    return pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
}

} // namespace picture_ref

CPictureRef::CPictureRef() = default;

CPictureRef::~CPictureRef() = default;

void CPictureRef::AttachFile(LPCWSTR pszPath, int nUsage, BOOL bCreate)
{
    // Cleared first, so a missing store or a null path leaves no link to the previous picture.
    m_nIndex = -1;
    CUniqueFileArray* pStore = picture_ref::ActiveStore();
    if (pStore != nullptr && pszPath != nullptr)
        pStore->AddFile(&m_nIndex, pszPath, nUsage, bCreate);
}

void CPictureRef::SetFile(LPCWSTR pszPath)
{
    AttachFile(pszPath, picture_ref::kPictureUsage, /*bCreate=*/TRUE);
    RefreshGifState();
}

// The pointer leads into the store's own entry and is not owned by the caller. It is null when
// there is no active document.
LPCWSTR CPictureRef::GetFilePath() const
{
    const CUniqueFileArray* pStore = picture_ref::ActiveStore();
    const SUniqueFileInfo* pEntry = pStore != nullptr ? pStore->GetEntry(&m_nIndex) : nullptr;
    return pEntry != nullptr ? pEntry->szCopyPath : nullptr;
}

void CPictureRef::RefreshGifState()
{
    LPCWSTR pszPath = GetFilePath();
    m_bIsGif = pszPath != nullptr && HasFileExtension(pszPath, u"gif");
    // A player is made once and then kept, even if a later file is no GIF; test IsGif, not the
    // player pointer, to learn what the picture is.
    if (m_bIsGif && m_pGifPlayer == nullptr)
        m_pGifPlayer = std::make_unique<CGifPlayer>();
}

void CPictureRef::Save(CArchive& ar) const
{
    WriteFileRef(ar, GetActiveDocData(), m_nIndex, kFileRefStore);
}

void CPictureRef::Load(CArchive& ar)
{
    ReadFileRef(ar, GetActiveDocData(), &m_nIndex, kFileRefStore);
    RefreshGifState();
}

void CPictureRef::SaveToStream(CEasyFile* pFile) const
{
    WriteFileRef(pFile, GetActiveDocData(), m_nIndex, kFileRefStore);
}

void CPictureRef::LoadFromStream(CEasyFile* pFile)
{
    ReadFileRef(pFile, GetActiveDocData(), &m_nIndex, kFileRefStore);
    RefreshGifState();
}

void CPictureRef::SaveUndoState() const
{
    if (CEasyFile* pFile = GetUndoStateFile(GetCurrentDocument()))
        SaveToStream(pFile);
}

// Must read from the journal at the very place where SaveUndoState wrote, so the owner has to keep
// both calls at the same point in its own sequence of fields.
void CPictureRef::RestoreUndoState()
{
    if (CEasyFile* pFile = GetUndoStateFile(GetCurrentDocument()))
        LoadFromStream(pFile);
}

void CPictureRef::SaveRedoState() const
{
    if (CEasyFile* pFile = GetRedoStateFile(GetCurrentDocument()))
        SaveToStream(pFile);
}

void CPictureRef::RestoreRedoState()
{
    if (CEasyFile* pFile = GetRedoStateFile(GetCurrentDocument()))
        LoadFromStream(pFile);
}

void CPictureRef::LoadLegacyEmbedded(CEasyFile* pFile)
{
    CString strExtension;
    pFile->ReadCString(&strExtension);
    LONG nLength = 0;
    if (pFile->ReadInt32(&nLength) != sizeof(nLength))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const CFile* pSource = pFile->GetFile();
    // Taking the smaller of length and position keeps the unsigned subtraction from wrapping when
    // the position lies past the end; the result is then 0.
    const ULONGLONG nLeft = pSource->GetLength() - std::min(pSource->GetLength(), pSource->GetPosition());
    // Checked before the buffer is allocated, so a damaged length cannot ask for more memory than
    // the file has bytes left.
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > nLeft)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    if (nLength > 0 && pFile->Read(bytes.data(), static_cast<UINT>(nLength)) != static_cast<UINT>(nLength))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const CString strClean = CleanFileExtension(CString(u".") + strExtension);
    WCHAR szTemp[MAX_PATH] = {};
    CreateTempFile(szTemp, strClean.IsEmpty() ? nullptr : strClean.GetString());
    CFile file;
    if (!file.Open(szTemp, CFile::modeWrite | CFile::typeBinary)) {
        DeleteTempFile(szTemp);
        AfxThrowFileException(CFileException::genericException, -1, szTemp);
    }
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Closed before SetFile, so the store finds the complete file and no open handle when it takes
    // it.
    file.Close();
    // The store keeps its own copy.
    SetFile(szTemp);
    DeleteTempFile(szTemp);
}
