// The graphic library item the add command writes: the object's picture, the information block
// and the object's data.

#include "view/QLViewGraphicLibrary.h"

#include <cstring>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "framework/UnitMapper.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/EnhMetaFileDC.h"
#include "platform/gdi/GdiTypes.h"
#include "view/ObjCreateToolLibrary.h"
#include "view/QLView.h"
#include "view/SelectToolSites.h"

namespace qlview_graphic_library_item {

// The block's byte that the item previews take as the picture head's key.
constexpr size_t kPreviewKeyAt = 1108;
// Metafile frames are measured in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

// Copies the value's bytes in the machine's own order, at an offset that need not be aligned. The
// vector must already reach nAt + sizeof(T), as nothing is grown here. Callers name T outright so
// that the field's width does not depend on the expression passed.
template <class T>
void Put(std::vector<BYTE>& bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
}

template <class T>
void Append(std::vector<BYTE>& bytes, T value)
{
    // The old size is taken before growing, as it is the offset of the new value.
    const size_t nAt = bytes.size();
    bytes.resize(nAt + sizeof(value));
    Put(bytes, nAt, value);
}

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end, so the file is rewound before it is read back.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The object's data: text-format kinds as one archive of the tables and the object, the others
// as the tables' archive followed by the object's own fields.
BOOL WriteObjectData(CDrawableObj* pObject, CDocData* pDocData, std::vector<BYTE>* pData)
{
    // Lives until the function returns, so the tables and the object are both written while it is
    // in force, and each early return ends it too.
    CSelfContainedTablesScope tables(pDocData);
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        pDocData->WriteClipboardTables(ar);
        // A result of zero means that the object could not be written.
        if (IsTextFormatKind(pObject->GetTypeId()) && WriteObjectToArchive(pObject, &ar, nullptr) == 0)
            return FALSE;
        // Closing flushes the archive's buffer into the file. The object's own fields are then
        // written straight to the file, so without this step they would not follow the complete
        // tables.
        ar.Close();
        if (!IsTextFormatKind(pObject->GetTypeId())) {
            CEasyFile easy(&file);
            pObject->WriteState(&easy);
        }
    } catch (CException* e) {
        // Framework exceptions are caught by pointer and must free themselves. The failure becomes
        // FALSE, and *pData keeps its old contents.
        e->Delete();
        return FALSE;
    }
    *pData = BytesOf(file);
    return TRUE;
}

std::vector<BYTE> InfoBlock(WORD wTypeId, DWORD dwLength)
{
    // The block starts zeroed, so a field not set below reads as zero, including a version whose
    // lookup fails.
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
    // Must stay the same value as byKey in BuildLibraryItem, since this byte is what undoes the
    // scrambling.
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
    // Bounds without width or height give no picture, and the add command then stops before
    // writing.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return nullptr;
    // Converts device pixels to frame units: 192 pixels at 96 per inch give 192 * 2540 / 96 =
    // 5080, or 50.8 mm.
    const RECT rcFrame = {0, 0, MulDiv(rc.right - rc.left, kHimetricPerInch, pMapper->GetDpiX()),
                          MulDiv(rc.bottom - rc.top, kHimetricPerInch, pMapper->GetDpiY())};
    HDC hRecording = ::CreateEnhMetaFile(nullptr, nullptr, &rcFrame, nullptr);
    if (hRecording == nullptr)
        return nullptr;
    {
        CDC* pDC = CDC::FromHandle(hRecording);
        // The flag belongs to the view, not to this recording, so its old value is kept and put
        // back after drawing.
        const BOOL bSuppressed = pView->IsSuppressSelection();
        pView->SetSuppressSelection(TRUE);
        // Moves the object's top left corner to the frame's origin: bounds starting at (300, 200)
        // are recorded from (0, 0).
        pDC->SetViewportOrg(-rc.left, -rc.top);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rc);
        // The former pen and brush return before the object draws, so that it does not start with
        // the null ones, which show no outline or fill.
        if (pOldPen != nullptr)
            pDC->SelectObject(pOldPen);
        if (pOldBrush != nullptr)
            pDC->SelectObject(pOldBrush);
        pObject->Draw(pDC, pMapper, 0);
        pDC->SetViewportOrg(0, 0);
        pView->SetSuppressSelection(bSuppressed);
    }
    // Ends the recording and turns the DC into a metafile handle, which the caller must delete.
    return ::CloseEnhMetaFile(hRecording);
}

// The first call asks for the size, the second copies the bytes. An incomplete copy is dropped, so
// an empty result is the one sign of failure.
std::vector<BYTE> PictureBytes(HENHMETAFILE hEmf)
{
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hEmf, 0, nullptr));
    if (!bytes.empty() && GetEnhMetaFileBits(hEmf, static_cast<UINT>(bytes.size()), bytes.data()) != bytes.size())
        bytes.clear();
    return bytes;
}

} // namespace qlview_graphic_library_item

// Decides both the menu state and whether the add command runs. A new kind needs its own case
// here, as unlisted ones are refused.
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

// Puts the item together in a local vector in this order: picture, gap, tag, information block,
// data, gap, tag offset, gap. *pItem is assigned at the end, so a failure leaves it unchanged.
BOOL BuildLibraryItem(CDrawableObj* pObject, CDocData* pDocData, const std::vector<BYTE>& arrPicture,
                      std::vector<BYTE>* pItem)
{
    using namespace qlview_graphic_library_item;
    std::vector<BYTE> arrData;
    if (pObject == nullptr || pDocData == nullptr || pItem == nullptr || !WriteObjectData(pObject, pDocData, &arrData))
        return FALSE;
    const DWORD dwLength = static_cast<DWORD>(arrData.size());
    std::vector<BYTE> item = arrPicture;
    item.resize(item.size() + kLibraryItemGapSize, 0);
    // Counted from the start of the item: the picture's size plus one gap.
    const LONG nTagAt = static_cast<LONG>(item.size());
    item.insert(item.end(), std::begin(kLibraryItemTag), std::end(kLibraryItemTag));
    const std::vector<BYTE> block = InfoBlock(pObject->GetTypeId(), dwLength);
    item.insert(item.end(), block.begin(), block.end());
    item.insert(item.end(), arrData.begin(), arrData.end());
    item.resize(item.size() + kLibraryItemGapSize, 0);
    // The offset ends exactly one gap before the end of the item, so it can be found from there
    // without knowing the picture's size.
    Append<LONG>(item, nTagAt);
    item.resize(item.size() + kLibraryItemGapSize, 0);
    // The key is the low byte of the data length: 4660 is 0x1234 and gives 0x34. Applying the same
    // XOR again restores the bytes, for example 0x01 to 0x35 and back.
    const BYTE byKey = static_cast<BYTE>(dwLength & 0xFF);
    // The second condition keeps the loop inside an item shorter than the scrambled range.
    for (size_t i = 0; i < kLibraryItemScrambledBytes && i < item.size(); ++i)
        item[i] ^= byKey;
    *pItem = std::move(item);
    return TRUE;
}

BOOL AddObjectToGraphicLibrary(CQLView* pView, CDrawableObj* pObject, LPCWSTR pszItemPath)
{
    using namespace qlview_graphic_library_item;
    CQLDoc* pDoc = pView != nullptr ? pView->GetQLDocument() : nullptr;
    if (pDoc == nullptr || pObject == nullptr || pszItemPath == nullptr)
        return FALSE;
    HENHMETAFILE hEmf = RecordPicture(pView, pObject);
    if (hEmf == nullptr)
        return FALSE;
    const std::vector<BYTE> arrPicture = PictureBytes(hEmf);
    // The bytes are copied by now, so the metafile is released before the exits below.
    DeleteEnhMetaFile(hEmf);
    std::vector<BYTE> item;
    if (arrPicture.empty() || !BuildLibraryItem(pObject, pDoc->GetDocData(), arrPicture, &item))
        return FALSE;
    // The whole item is ready in memory before the file is touched, so a failed recording or build
    // changes nothing on disk.
    if (!lumora::WriteFileAtomically(lumora::NativePath(pszItemPath), item.data(), item.size())) {
        AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
        return FALSE;
    }
    return TRUE;
}
