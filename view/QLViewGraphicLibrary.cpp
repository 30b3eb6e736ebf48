// The graphic library commands of the editing view and the item file they write.

#include "view/QLViewGraphicLibrary.h"

#include <cstring>
#include <fstream>
#include <string>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "graphics/DlgLibrary.h"
#include "graphics/GraphicLibraryFolder.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/EnhMetaFileDC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolLibrary.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_graphic_library {

constexpr UINT IDS_LIBRARY_FILTER = 405;
constexpr UINT IDS_OPEN_TITLE = 1818;
constexpr UINT IDS_SAVE_TITLE = 33955;
// The block's byte that the item previews take as the picture head's key.
constexpr size_t kPreviewKeyAt = 1108;
constexpr int kHimetricPerInch = 2540;

const WCHAR* const kPictureExtensions[] = {u"bmp", u"jpg", u"jpeg", u"gif", u"png", u"ico",
                                           u"tiff", u"tif", u"tga", u"pcx", u"emf"};
const WCHAR* const kItemExtensions[] = {u"qvh", u"lqh", u"kvh"};

template <class T>
void Put(std::vector<BYTE>& bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
}

template <class T>
void Append(std::vector<BYTE>& bytes, T value)
{
    const size_t nAt = bytes.size();
    bytes.resize(nAt + sizeof(value));
    Put(bytes, nAt, value);
}

CString ExtensionOf(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return CString();
    const CString strPath(pszPath);
    const int nDot = strPath.ReverseFind(u'.');
    CString strExtension = nDot < 0 ? strPath : strPath.Mid(nDot + 1);
    strExtension.MakeLower();
    return strExtension;
}

template <size_t N>
BOOL IsOneOf(LPCWSTR pszPath, const WCHAR* const (&arrExtensions)[N])
{
    const CString strExtension = ExtensionOf(pszPath);
    for (const WCHAR* pszExtension : arrExtensions) {
        if (strExtension == pszExtension)
            return TRUE;
    }
    return FALSE;
}

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The object's data: text-format kinds as one archive of the tables and the object, the others
// as the tables' archive followed by the object's own fields.
BOOL WriteObjectData(CDrawableObj* pObject, CDocData* pDocData, std::vector<BYTE>* pData)
{
    CSelfContainedTablesScope tables(pDocData);
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        pDocData->WriteClipboardTables(ar);
        if (IsTextFormatKind(pObject->GetTypeId()) && WriteObjectToArchive(pObject, &ar, nullptr) == 0)
            return FALSE;
        ar.Close();
        if (!IsTextFormatKind(pObject->GetTypeId())) {
            CEasyFile easy(&file);
            pObject->WriteState(&easy);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    *pData = BytesOf(file);
    return TRUE;
}

std::vector<BYTE> InfoBlock(WORD wTypeId, DWORD dwLength)
{
    std::vector<BYTE> block(kLibraryItemInfoSize, 0);
    Put<WORD>(block, 0, static_cast<WORD>(kLibraryItemInfoSize));
    Put<WORD>(block, kLibraryItemTypeAt, wTypeId);
    DWORD dwVersion = 0;
    if (LookupTypeVersion(wTypeId, &dwVersion))
        Put<DWORD>(block, kLibraryItemFormatVersionAt, dwVersion);
    DWORD dwReaderVersion = 0;
    if (LookupTypeVersion2(wTypeId, &dwReaderVersion))
        Put<DWORD>(block, kLibraryItemReaderVersionAt, dwReaderVersion);
    block[kLibraryItemWideNameFlag] = 1;
    Put<DWORD>(block, kLibraryItemTablesFlagAt, kLibraryItemWriterVersion);
    Put<DWORD>(block, kLibraryItemDataLengthAt, dwLength);
    block[kPreviewKeyAt] = static_cast<BYTE>(dwLength & 0xFF);
    return block;
}

// The object's picture as the view draws it, without selection marks: an invisible rectangle
// of its bounds first, so the picture always covers them, then the object. Null when no
// recording DC can be made.
HENHMETAFILE RecordPicture(CQLView* pView, CDrawableObj* pObject)
{
    CUnitMapper* pMapper = pView->GetUnitMapper();
    if (pMapper == nullptr)
        return nullptr;
    RECT rc = pObject->GetBoundsRect();
    pMapper->LogicalToDeviceRects(&rc, 1);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return nullptr;
    const RECT rcFrame = {0, 0, MulDiv(rc.right - rc.left, kHimetricPerInch, pMapper->GetDpiX()),
                          MulDiv(rc.bottom - rc.top, kHimetricPerInch, pMapper->GetDpiY())};
    HDC hRecording = ::CreateEnhMetaFile(nullptr, nullptr, &rcFrame, nullptr);
    if (hRecording == nullptr)
        return nullptr;
    {
        CDC* pDC = CDC::FromHandle(hRecording);
        const BOOL bSuppressed = pView->IsSuppressSelection();
        pView->SetSuppressSelection(TRUE);
        pDC->SetViewportOrg(-rc.left, -rc.top);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rc);
        if (pOldPen != nullptr)
            pDC->SelectObject(pOldPen);
        if (pOldBrush != nullptr)
            pDC->SelectObject(pOldBrush);
        pObject->Draw(pDC, pMapper, 0);
        pDC->SetViewportOrg(0, 0);
        pView->SetSuppressSelection(bSuppressed);
    }
    return ::CloseEnhMetaFile(hRecording);
}

std::vector<BYTE> PictureBytes(HENHMETAFILE hEmf)
{
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hEmf, 0, nullptr));
    if (!bytes.empty() && GetEnhMetaFileBits(hEmf, static_cast<UINT>(bytes.size()), bytes.data()) != bytes.size())
        bytes.clear();
    return bytes;
}

CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

BOOL ArmLibraryItem(CQLView* pView, LPCWSTR pszPath)
{
    std::vector<BYTE> arrFile;
    LIBRARYITEMPARTS parts;
    if (!ReadLibraryItemBytes(pszPath, &arrFile) || !ParseLibraryItem(arrFile.data(), arrFile.size(), &parts)) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return FALSE;
    }
    if (const UINT nMessage = CheckLibraryItemVersion(parts)) {
        AfxMessageBox(nMessage);
        return FALSE;
    }
    CObjCreateTool* pTool = pView->GetCreateTool();
    pView->SetCurrentTool(pTool, 0);
    pTool->Reset();
    pTool->SetMode(kCreateModeLibraryItem);
    WCHAR* pszItem = pTool->GetGeometryRecord().szItemPath;
    const size_t nLength = std::min<size_t>(std::char_traits<WCHAR>::length(pszPath), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(pszItem, pszPath, nLength);
    pszItem[nLength] = 0;
    return TRUE;
}

// The picture is placed by the geometry board's picture element, which takes its file from
// the creation record when the user has dragged its rectangle.
void ArmPicture(CQLView* pView, LPCWSTR pszPath)
{
    pView->ArmTool(kTypeIdPgPicture, static_cast<int>(ID_CREATE_PICTURE), /*bToggle=*/FALSE);
    PgCreateParams& record = pView->GetCreateTool()->GetGeometryRecord();
    record.nKind = kPgCreateElement;
    record.nClass = kTypeIdPgPicture;
    const size_t nLength = std::min<size_t>(std::char_traits<WCHAR>::length(pszPath), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(record.szItemPath, pszPath, nLength);
    record.szItemPath[nLength] = 0;
}

CDrawableObj* SingleSelection(CQLView* pView)
{
    CSelectTool* pSelect = pView != nullptr ? pView->GetSelectTool() : nullptr;
    return pSelect != nullptr && pSelect->GetSelectedCount() == 1 ? pSelect->GetPrimary() : nullptr;
}

void RunAdd(CQLView* pView)
{
    CDrawableObj* pObject = SingleSelection(pView);
    if (!CanAddToGraphicLibrary(pObject))
        return;
    CString strPath;
    if (!GetGraphicLibraryDialogs()->AskItemPath(pView, /*bOpen=*/FALSE, &strPath))
        return;
    (void)AddObjectToGraphicLibrary(pView, pObject, strPath);
}

void RunImport(CQLView* pView)
{
    CString strPath;
    if (!GetGraphicLibraryDialogs()->AskItemPath(pView, /*bOpen=*/TRUE, &strPath))
        return;
    ImportLibraryFile(pView, strPath, /*bCancelFirst=*/FALSE, /*bCheckExists=*/FALSE);
}

class CGraphicLibraryCommands : public CViewCommandFamilyHandler {
public:
    BOOL HasCommand(UINT nID) override { return nID >= ID_LIBRARY_MANAGE && nID <= ID_LIBRARY_ADD ? TRUE : FALSE; }
    BOOL OnCommand(CQLView* pView, UINT nID) override
    {
        if (pView == nullptr || !HasCommand(nID))
            return FALSE;
        if (nID == ID_LIBRARY_ADD)
            RunAdd(pView);
        else if (nID == ID_LIBRARY_IMPORT)
            RunImport(pView);
        else
            GetGraphicLibraryDialogs()->RunManager(pView);
        return TRUE;
    }
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override
    {
        if (pCmdUI == nullptr || !HasCommand(pCmdUI->m_nID))
            return FALSE;
        if (pCmdUI->m_nID == ID_LIBRARY_ADD) {
            pCmdUI->Enable(CanAddToGraphicLibrary(SingleSelection(pView)));
        } else if (pCmdUI->m_nID == ID_LIBRARY_IMPORT) {
            const BOOL bPlacing = pView != nullptr && pView->GetCurrentTool() == pView->GetCreateTool() &&
                                  pView->GetCreateTool()->GetMode() == kCreateModeLibraryItem;
            pCmdUI->SetCheck(bPlacing ? 1 : 0);
        } else {
            pCmdUI->Enable(TRUE);
        }
        return TRUE;
    }
};

CGraphicLibraryCommands g_commands;
CGraphicLibraryDialogs g_defaultDialogs;
CGraphicLibraryDialogs* g_pDialogs = nullptr;

// The family answers from the start of the program.
const struct CCommandsRegistrar {
    CCommandsRegistrar() { SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, &g_commands); }
} g_registrar;

} // namespace qlview_graphic_library

BOOL CanAddToGraphicLibrary(const CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    switch (pObject->GetTypeId()) {
    case kTypeIdGroup:
    case kTypeIdGeometryBoard:
    case kTypeIdChemStructure:
    case kTypeIdLegacyGraph:
    case kTypeIdTextFrame:
    case kTypeIdNoteText:
    case kTypeIdSlideTextFrame:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL BuildLibraryItem(CDrawableObj* pObject, CDocData* pDocData, const std::vector<BYTE>& arrPicture,
                      std::vector<BYTE>* pItem)
{
    using namespace qlview_graphic_library;
    std::vector<BYTE> arrData;
    if (pObject == nullptr || pDocData == nullptr || pItem == nullptr || !WriteObjectData(pObject, pDocData, &arrData))
        return FALSE;
    const DWORD dwLength = static_cast<DWORD>(arrData.size());
    std::vector<BYTE> item = arrPicture;
    item.resize(item.size() + kLibraryItemGapSize, 0);
    const LONG nTagAt = static_cast<LONG>(item.size());
    item.insert(item.end(), std::begin(kLibraryItemTag), std::end(kLibraryItemTag));
    const std::vector<BYTE> block = InfoBlock(pObject->GetTypeId(), dwLength);
    item.insert(item.end(), block.begin(), block.end());
    item.insert(item.end(), arrData.begin(), arrData.end());
    item.resize(item.size() + kLibraryItemGapSize, 0);
    Append<LONG>(item, nTagAt);
    item.resize(item.size() + kLibraryItemGapSize, 0);
    const BYTE byKey = static_cast<BYTE>(dwLength & 0xFF);
    for (size_t i = 0; i < kLibraryItemScrambledBytes && i < item.size(); ++i)
        item[i] ^= byKey;
    *pItem = std::move(item);
    return TRUE;
}

BOOL AddObjectToGraphicLibrary(CQLView* pView, CDrawableObj* pObject, LPCWSTR pszItemPath)
{
    using namespace qlview_graphic_library;
    CQLDoc* pDoc = pView != nullptr ? pView->GetQLDocument() : nullptr;
    if (pDoc == nullptr || pObject == nullptr || pszItemPath == nullptr)
        return FALSE;
    HENHMETAFILE hEmf = RecordPicture(pView, pObject);
    if (hEmf == nullptr)
        return FALSE;
    const std::vector<BYTE> arrPicture = PictureBytes(hEmf);
    DeleteEnhMetaFile(hEmf);
    std::vector<BYTE> item;
    if (arrPicture.empty() || !BuildLibraryItem(pObject, pDoc->GetDocData(), arrPicture, &item))
        return FALSE;
    if (!lumora::WriteFileAtomically(lumora::NativePath(pszItemPath), item.data(), item.size())) {
        AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
        return FALSE;
    }
    return TRUE;
}

BOOL IsLibraryPictureFile(LPCWSTR pszPath)
{
    return qlview_graphic_library::IsOneOf(pszPath, qlview_graphic_library::kPictureExtensions);
}

BOOL IsLibraryItemFile(LPCWSTR pszPath)
{
    return qlview_graphic_library::IsOneOf(pszPath, qlview_graphic_library::kItemExtensions);
}

void ImportLibraryFile(CQLView* pView, LPCWSTR pszPath, BOOL bCancelFirst, BOOL bCheckExists)
{
    using namespace qlview_graphic_library;
    if (pView == nullptr || pszPath == nullptr)
        return;
    if (bCancelFirst)
        pView->ArmTool(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    if (bCheckExists && !std::ifstream(lumora::NativePath(pszPath), std::ios::binary)) {
        AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
        return;
    }
    if (IsLibraryPictureFile(pszPath)) {
        ArmPicture(pView, pszPath);
        return;
    }
    if (IsLibraryItemFile(pszPath)) {
        (void)ArmLibraryItem(pView, pszPath);
        return;
    }
    AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
}

CViewCommandFamilyHandler* GetGraphicLibraryCommands()
{
    return &qlview_graphic_library::g_commands;
}

BOOL CGraphicLibraryDialogs::AskItemPath(CQLView* pView, BOOL bOpen, CString* pstrPath)
{
    using namespace qlview_graphic_library;
    const CString strFilter = bOpen ? CString(u"*.kvh;*.qvh;*.lqh|*.kvh;*.qvh;*.lqh||")
                                    : LoadText(IDS_LIBRARY_FILTER) + u"(*.lqh)|*.lqh||";
    const CString strTitle = LoadText(bOpen ? IDS_OPEN_TITLE : IDS_SAVE_TITLE);
    const CString strFolder = GetGraphicLibraryFolder(AfxGetApp());
    CFileDialog dlg(bOpen, bOpen ? nullptr : u"lqh", nullptr,
                    bOpen ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                    pView);
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrPath = dlg.GetPathName();
    return !pstrPath->IsEmpty();
}

void CGraphicLibraryDialogs::RunManager(CQLView* /*pView*/)
{
    CString strTitle = qlview_graphic_library::LoadText(ID_LIBRARY_MANAGE);
    const int nBreak = strTitle.Find(u'\n');
    if (nBreak >= 0)
        strTitle = strTitle.Left(nBreak);
    WCHAR szPath[MAX_PATH] = {};
    (void)OpenGraphicLibraryDialog(szPath, strTitle, kLibraryDialogManage);
}

CGraphicLibraryDialogs* GetGraphicLibraryDialogs()
{
    using namespace qlview_graphic_library;
    return g_pDialogs != nullptr ? g_pDialogs : &g_defaultDialogs;
}

void SetGraphicLibraryDialogs(CGraphicLibraryDialogs* pDialogs)
{
    qlview_graphic_library::g_pDialogs = pDialogs;
}
