// Filling a content placeholder: the new object takes the placeholder's place, fitted into its
// rectangle, and one undo brings the placeholder back.

#include <algorithm>
#include <fstream>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgPictureBoard.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "graphics/LibraryItemInfo.h"
#include "mathkit/PictureDialog.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/ui/Document.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateToolLibrary.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLViewGraphicLibrary.h"

namespace rich_text_fill {

constexpr LPARAM kHintInserted = 6;

CRichTextObj::CPlaceholderFillSite g_defaultSite;
// Overrides the default site while it is not null. The pointer is only stored, so whoever sets it
// keeps the object alive until it is replaced or set back to null.
CRichTextObj::CPlaceholderFillSite* g_pSite = nullptr;

// Sizes and moves the object into the placeholder's rectangle: a larger object (and every
// table) takes the rectangle's size, and the object's centre goes to the rectangle's.
void FitIntoRect(CDrawableObj* pObject, const RECT& rcPlace)
{
    RECT rcObject{};
    pObject->GetBounds(&rcObject);
    const int cxPlace = rcPlace.right - rcPlace.left;
    const int cyPlace = rcPlace.bottom - rcPlace.top;
    // One side being too large is enough to set both: a 400 by 100 object in a 300 by 200 place is
    // asked to become 300 by 200. A smaller object keeps its size, unless it is a table.
    if (rcObject.right - rcObject.left > cxPlace || rcObject.bottom - rcObject.top > cyPlace ||
        pObject->GetTypeId() == kTypeIdTable) {
        pObject->SetSize(cxPlace, cyPlace);
        // The centre below is worked out from the bounds after resizing, not from the old ones.
        pObject->GetBounds(&rcObject);
    }
    // Both centres are rounded the same way. A place from 100 to 300 has its centre at 200, an
    // object from 0 to 50 at 25, so the object moves by 175 and lies from 175 to 225.
    const int xCentre = (rcPlace.left + rcPlace.right + 1) / 2;
    const int yCentre = (rcPlace.top + rcPlace.bottom + 1) / 2;
    pObject->OffsetBy(xCentre - (rcObject.left + rcObject.right + 1) / 2,
                      yCentre - (rcObject.top + rcObject.bottom + 1) / 2);
}

// Opens the file only to see that it can be read; the stream closes again at once. On failure the
// user has been told, so callers just return.
BOOL FileOpens(const CString& strPath)
{
    if (std::ifstream(lumora::NativePath(strPath), std::ios::binary))
        return TRUE;
    AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
    return FALSE;
}

} // namespace rich_text_fill

CDrawableObj* CRichTextObj::CPlaceholderFillSite::MakePictureBoard(CRichTextObj* pContainer, LPCWSTR pszPath)
{
    if (pContainer == nullptr)
        return nullptr;
    // A current page index below zero falls back to the first page.
    const int nPage = std::max(pContainer->GetCurPageIndex(), 0);
    return MakePgPictureBoard(pContainer->GetDocument(), pContainer, nPage, pszPath, POINT{0, 0});
}

BOOL CRichTextObj::CPlaceholderFillSite::AskPicturePath(CString* pstrPath)
{
    WCHAR szPath[MAX_PATH] = {};
    // On cancel *pstrPath keeps what it held.
    if (!BrowseForPicture(szPath, MAX_PATH))
        return FALSE;
    *pstrPath = szPath;
    return TRUE;
}

void CRichTextObj::CPlaceholderFillSite::StartTableEditing(CRichTextObj* pContainer, CDrawableObj* pTable)
{
    if (pContainer != nullptr && pContainer->m_pView != nullptr)
        pContainer->m_pView->SelectOnly(pTable);
    GetCreateTableSite()->Relayout(pTable);
    GetCreateTableSite()->EditCurrentCell(pTable);
}

BOOL CRichTextObj::CPlaceholderFillSite::AskLibraryItemPath(CString* pstrPath)
{
    return GetGraphicLibraryDialogs()->AskItemPath(nullptr, /*bOpen=*/TRUE, pstrPath);
}

CRichTextObj::CPlaceholderFillSite* CRichTextObj::GetPlaceholderFillSite()
{
    return rich_text_fill::g_pSite != nullptr ? rich_text_fill::g_pSite : &rich_text_fill::g_defaultSite;
}

void CRichTextObj::SetPlaceholderFillSite(CPlaceholderFillSite* pSite)
{
    rich_text_fill::g_pSite = pSite;
}

// The new object is made first and the placeholder removed only once there is one, so a cancelled
// dialog or a bad file leaves the page as it was. The journal group opens before the object is
// made and takes in the removal and the insertion, so they undo as one step.
void CRichTextObj::InsertIntoPlaceholder(CDrawableObj* pPlaceholder, int nButton)
{
    CDocumentSite* pDoc = GetDocument();
    if (pPlaceholder == nullptr || pDoc == nullptr)
        return;
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    CDrawableObj* pObject = nullptr;
    if (nButton == kFillTable)
        pObject = GetPlaceholderFillSite()->InsertTable(this);
    else if (nButton == kFillPicture)
        pObject = InsertPictureFromFile();
    else if (nButton == kFillLibraryItem)
        pObject = InsertGraphicLibraryItem();
    // Also reached for a button that is none of the three. The group is already open, so this exit
    // has to close it as well.
    if (pObject == nullptr) {
        if (pJournal != nullptr)
            pJournal->EndGroup();
        return;
    }
    // Place and page are taken while the placeholder is still on its page; after the deletion
    // below it is not used again.
    RECT rcPlace{};
    pPlaceholder->GetBounds(&rcPlace);
    const int nPage = pPlaceholder->GetPageIndex();

    // The placeholder goes as the view's Clear takes a selected one: with its animations, in
    // one entry that gives it back.
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    DeleteObjectsRecorded(nPage, {pPlaceholder});

    // Size, position, page and parent are settled before SaveUndoState, so the recorded state is
    // that of the object in its final place.
    rich_text_fill::FitIntoRect(pObject, rcPlace);
    pObject->SetPageIndex(nPage);
    pObject->SetParent(this);
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindInserted);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(pObject->GetPageIndex());
        pFile->WriteLong(pObject->GetObjectId());
        pObject->SaveUndoState(kUndoKindInserted);
        pJournal->CommitRecord();
    }
    AddObjectToContainer(this, pObject);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    if (auto* pDocument = dynamic_cast<CDocument*>(pDoc))
        pDocument->SetModifiedFlag();
    // Editing starts after the group is closed, so what it does is not part of the step that
    // undoes the insertion.
    if (pObject->GetTypeId() == kTypeIdTable) {
        if (m_pView != nullptr)
            m_pView->DeselectAll();
        GetPlaceholderFillSite()->StartTableEditing(this, pObject);
    }
    pDoc->UpdateViews(nullptr, rich_text_fill::kHintInserted, nullptr);
}

CDrawableObj* CRichTextObj::InsertPictureFromFile()
{
    CString strPath;
    // A cancelled dialog ends the test before FileOpens, so no message about a missing file
    // appears.
    if (!GetPlaceholderFillSite()->AskPicturePath(&strPath) || !rich_text_fill::FileOpens(strPath))
        return nullptr;
    return InsertFileObject(strPath);
}

CDrawableObj* CRichTextObj::InsertGraphicLibraryItem()
{
    CString strPath;
    if (!GetPlaceholderFillSite()->AskLibraryItemPath(&strPath) || !rich_text_fill::FileOpens(strPath))
        return nullptr;
    return InsertFileObject(strPath);
}

// Pictures become a board made by the site; anything else must be a library item that can be read,
// parsed and used in its version. Each refusal of a library item shows its own message and returns
// null, which InsertIntoPlaceholder takes as nothing to insert.
CDrawableObj* CRichTextObj::InsertFileObject(LPCWSTR pszPath)
{
    // std::clamp needs an upper bound not below the lower one, hence the inner max: with no pages
    // the range is 0 to 0 instead of 0 to -1.
    const int nPage = std::clamp(GetCurPageIndex(), 0, std::max(GetPageCount() - 1, 0));
    if (IsLibraryPictureFile(pszPath)) {
        CDrawableObj* pBoard = GetPlaceholderFillSite()->MakePictureBoard(this, pszPath);
        if (pBoard != nullptr)
            pBoard->SetPageIndex(nPage);
        return pBoard;
    }
    if (!IsLibraryItemFile(pszPath)) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return nullptr;
    }
    std::vector<BYTE> arrFile;
    LIBRARYITEMPARTS parts;
    if (!ReadLibraryItemBytes(pszPath, &arrFile) || !ParseLibraryItem(arrFile.data(), arrFile.size(), &parts)) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return nullptr;
    }
    // The result is itself the id of the message to show, with 0 meaning that the version is
    // accepted.
    if (const UINT nMessage = CheckLibraryItemVersion(parts)) {
        AfxMessageBox(nMessage);
        return nullptr;
    }
    CDrawableObj* pObject = ReadLibraryItemObject(arrFile.data(), arrFile.size(), LibraryItemFormatOfPath(pszPath), this);
    if (pObject == nullptr) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return nullptr;
    }
    pObject->SetParent(this);
    // The current page serves for now; InsertIntoPlaceholder then sets the page of the placeholder
    // it replaces.
    pObject->SetPageIndex(nPage);
    pObject->ModifyFlags(kObjStateGroupNormal | kObjStateNormal, kObjStateGroupNormal | kObjStateNormal);
    ActivateObject(pObject, nullptr, TRUE);
    return pObject;
}
