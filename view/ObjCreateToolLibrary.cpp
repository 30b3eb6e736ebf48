// Mode 1 of the creation tool: a click places a graphic library item.

#include "view/ObjCreateToolLibrary.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace library_item {

// Turns a graphic library file into an object on the page. The path's extension picks a clipboard
// format, the file's bytes are parsed into parts, and the object is read while the import version,
// paste format and table switches are set for that item. The release in mode 1 then moves the
// object to the click, records and inserts it, and selects it. Within the data, document tables
// precede the object, so they are read first and handed to the object once it exists.
CDrawableObj* ReadObject(const LIBRARYITEMPARTS& parts, CMemFile* pData, CRichTextObj* pContainer)
{
    CDocumentSite* pDoc = pContainer->GetDocument();
    CDocData* pDocData = pDoc->GetDocData();
    std::unique_ptr<CDocTables> pTables;
    CDrawableObj* pObject = nullptr;
    // Text kinds keep tables and object in one archive, so both reads go through the same open
    // archive, in this order.
    if (IsTextFormatKind(parts.wTypeId)) {
        CPoolArchive ar(pData, CArchive::load);
        pTables.reset(pDocData->ReadClipboardTables(ar));
        pObject = ReadObjectFromArchive(&ar, nullptr, pContainer, FALSE);
        ar.Close();
    } else {
        // For other types the object's state is read from the same memory file after the tables,
        // so the archive is closed before the second reader starts.
        if (parts.bHasTables) {
            CPoolArchive ar(pData, CArchive::load);
            pTables.reset(pDocData->ReadClipboardTables(ar));
            ar.Close();
        }
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = parts.wTypeId;
        pObject = CreateDrawableObject(pDoc, &create);
        if (pObject == nullptr)
            return nullptr;
        try {
            CEasyFile file(pData);
            pObject->ReadState(&file, nullptr);
        } catch (...) {
            // No container holds the object yet, so it is destroyed here before the exception goes
            // on to the caller.
            DestroyDrawableObject(pObject);
            throw;
        }
    }
    if (pObject != nullptr && pTables != nullptr)
        pObject->ImportDocTables(pTables.get());
    return pObject;
}

} // namespace library_item

CSelfContainedTablesScope::CSelfContainedTablesScope(CDocData* pDocData) : m_pDocData(pDocData)
{
    if (m_pDocData == nullptr)
        return;
    // Both old values are saved before either switch changes; the destructor restores these rather
    // than fixed defaults, so scopes can nest.
    m_nIndex = m_pDocData->GetSaveFlag(kSaveFlagIndex);
    m_nInline = m_pDocData->GetSaveFlag(kSaveFlagInline);
    m_pDocData->SetSaveFlag(kSaveFlagIndex, 0);
    m_pDocData->SetSaveFlag(kSaveFlagInline, 1);
}

CSelfContainedTablesScope::~CSelfContainedTablesScope()
{
    if (m_pDocData == nullptr)
        return;
    m_pDocData->SetSaveFlag(kSaveFlagIndex, m_nIndex);
    m_pDocData->SetSaveFlag(kSaveFlagInline, m_nInline);
}

UINT LibraryItemFormatOfPath(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return 0;
    std::u16string strPath(pszPath);
    // The last dot of the whole path counts: "a.b.kvh" gives "kvh", while "lib.v2/item" gives
    // "v2/item", which matches nothing and ends in 0.
    const size_t nDot = strPath.rfind(u'.');
    if (nDot == std::u16string::npos)
        return 0;
    std::u16string strExt = strPath.substr(nDot + 1);
    for (char16_t& ch : strExt) {
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    if (strExt == u"qvh")
        return GetProgramClipboardFormat(ProgramClipboardFormat::OldKvh);
    if (strExt == u"kvh")
        return GetProgramClipboardFormat(ProgramClipboardFormat::QxKvh);
    if (strExt == u"lqh")
        return GetProgramClipboardFormat(ProgramClipboardFormat::LmrKvh);
    return 0;
}

CDrawableObj* ReadLibraryItemObject(const BYTE* pFile, size_t nSize, UINT nFormat, CRichTextObj* pContainer)
{
    LIBRARYITEMPARTS parts;
    // The data length means something only after the parse has succeeded, so it is tested last.
    if (pContainer == nullptr || pContainer->GetDocument() == nullptr || !ParseLibraryItem(pFile, nSize, &parts) ||
        parts.nDataLength == 0)
        return nullptr;
    CImportFormatVersionScope version(parts.nFormatVersion);
    CPasteFormatScope paste(nFormat);
    CSelfContainedTablesScope tables(pContainer->GetDocument()->GetDocData());
    // Offset 100 and length 40 copy bytes 100 to 139. The memory file works on this copy, which is
    // declared first and so outlives it.
    std::vector<BYTE> arrData(pFile + parts.nDataOffset, pFile + parts.nDataOffset + parts.nDataLength);
    CMemFile data(arrData.data(), static_cast<UINT>(arrData.size()));
    try {
        return library_item::ReadObject(parts, &data, pContainer);
    } catch (CException* e) {
        // The exception arrives by pointer and is deleted by its catcher; the item then counts as
        // unreadable and null is returned.
        e->Delete();
    }
    return nullptr;
}

// ---- The tool's release in mode 1

void CObjCreateTool::ReleaseLibraryItem(POINT pt)
{
    const LPCWSTR pszPath = m_geometry.szItemPath;
    const UINT nFormat = LibraryItemFormatOfPath(pszPath);
    CDrawableObj* pObject = nullptr;
    std::vector<BYTE> arrFile;
    // An unknown extension skips the file read; that, a failed read and a failed parse all leave
    // the object null and share one message.
    if (nFormat != 0 && ReadLibraryItemBytes(pszPath, &arrFile))
        pObject = ReadLibraryItemObject(arrFile.data(), arrFile.size(), nFormat, GetPageContainer());
    // Tracking ends and the mouse is released before the message box can open.
    m_nMode = kCreateModeNormal;
    ReleaseMouse();
    m_nTrackState = kCreateTrackDone;
    if (pObject == nullptr) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return;
    }
    pObject->ModifyFlags(kObjStateGroupNormal | kObjStateNormal, kObjStateGroup | kObjStateNormal | kObjStateSelected);
    RECT rc = {0, 0, 0, 0};
    pObject->GetBounds(&rc);
    // The top left corner of the bounds lands on the release point: bounds starting at (30, 20)
    // and a release at (100, 80) move the object by (70, 60).
    pObject->OffsetBy(pt.x - rc.left, pt.y - rc.top);
    pObject->SetPageIndex(m_nPageIndex);
    WriteInsertRecord(kUndoKindCreated, pObject);
    AddObjectToContainer(GetPageContainer(), pObject);
    ActivateObject(pObject, m_pView, TRUE);
    ReturnToSelectionTool();
    // Selecting comes after insertion and the tool switch, and drops the earlier selection first.
    if (CSelectTool* pSelect = GetSelectTool()) {
        pSelect->DeselectAll();
        pSelect->Select(pObject);
    }
    UpdateAllViews(kHintObjectInserted);
}
