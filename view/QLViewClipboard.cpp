// The editing view's Copy, Cut, Paste, Paste Special and Undo commands.

#include "view/QLViewClipboard.h"

#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/OleDataSource.h"
#include "platform/ui/PasteFormatDialog.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextObj.h"
#include "text/TextState.h"
#include "view/ClipboardFormats.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "view/SelectTool.h"
#include "view/TableCellSite.h"

namespace qlview_clipboard {

constexpr UINT kIdsOleCreateFailed = 102;
constexpr UINT kIdsUnformattedText = 61591;
constexpr UINT kIdsProgramObjects = 1452;
constexpr UINT kIdsProgramText = 1453;
constexpr UINT kCmdCopy = 57634;
constexpr UINT kCmdCut = 57635;
constexpr UINT kCmdPaste = 57637;
// Objects that never go to the clipboard; a selection holding one copies nothing.
constexpr WORD kUncopiableTypes[] = {30101, 30102, 30105};

// The embedded-file write mode for a scope: both switches off (inline records without file
// content), as the clipboard blocks are written and read.
class CInlineRecordScope {
public:
    explicit CInlineRecordScope(CDocData* pData) : m_pData(pData)
    {
        if (m_pData == nullptr)
            return;
        m_nByReference = m_pData->GetSaveFlag(kSaveFlagIndex);
        m_nWithContent = m_pData->GetSaveFlag(kSaveFlagInline);
        m_pData->SetSaveFlag(kSaveFlagIndex, 0);
        m_pData->SetSaveFlag(kSaveFlagInline, 0);
    }
    ~CInlineRecordScope()
    {
        if (m_pData == nullptr)
            return;
        m_pData->SetSaveFlag(kSaveFlagIndex, m_nByReference);
        m_pData->SetSaveFlag(kSaveFlagInline, m_nWithContent);
    }
    CInlineRecordScope(const CInlineRecordScope&) = delete;
    CInlineRecordScope& operator=(const CInlineRecordScope&) = delete;

private:
    CDocData* m_pData;
    int m_nByReference = 0;
    int m_nWithContent = 0;
};

BOOL IsUncopiable(const CDrawableObj* pObject)
{
    for (WORD wType : kUncopiableTypes) {
        if (pObject->GetTypeId() == wType)
            return TRUE;
    }
    return FALSE;
}

// The block of a format as bytes; empty when the clipboard has none.
std::vector<BYTE> ReadBlock(COleDataObject& data, UINT nFormat)
{
    std::vector<BYTE> arrBytes;
    HGLOBAL hBlock = data.GetGlobalData(nFormat);
    if (hBlock == nullptr)
        return arrBytes;
    if (const auto* pBytes = static_cast<const BYTE*>(::GlobalLock(hBlock))) {
        arrBytes.assign(pBytes, pBytes + ::GlobalSize(hBlock));
        ::GlobalUnlock(hBlock);
    }
    ::GlobalFree(hBlock);
    return arrBytes;
}

UINT FirstOffered(COleDataObject& data, std::initializer_list<UINT> formats)
{
    for (UINT nFormat : formats) {
        if (data.IsDataAvailable(nFormat))
            return nFormat;
    }
    return 0;
}

} // namespace qlview_clipboard

// ---- Copy

BOOL CQLView::IsPageCommandTarget()
{
    if (GetViewMode() == kPageViewModeBrowse)
        return GetPageCount() > 0;
    return IsPageListFocused() && GetPageCount() > 0;
}

void CQLView::OnEditCopy()
{
    if (IsPageCommandTarget()) {
        // Pages are the slide family's.
        GetViewCommandFamilies()->OnCommand(ViewCommandFamily::Slides, this, qlview_clipboard::kCmdCopy);
        return;
    }
    CopySelectionToClipboard();
}

BOOL CQLView::CopySelectionToClipboard()
{
    using namespace qlview_clipboard;
    if (m_selectTool.GetSelectedCount() == 0)
        return FALSE;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return FALSE;
    CInlineRecordScope inlineRecords(pDoc->GetDocData());
    COleDataSource source;
    BOOL bHasFormat = FALSE;
    CTextState* pState = GetEditedTextState();
    int nStart = 0, nLength = 0;
    if (pState != nullptr && pState->GetSelection(&nStart, &nLength) && nLength > 0) {
        // The range belongs to the text that owns the edit state, inside the target object.
        bHasFormat = CacheTextSelection(source, pState->GetOwner(), nStart, nLength);
    } else {
        bHasFormat = CacheSelectedObjects(source);
    }
    if (!bHasFormat) {
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        return FALSE;
    }
    return source.SetClipboard(m_hWnd);
}

BOOL CQLView::CacheSelectedObjects(COleDataSource& source)
{
    using namespace qlview_clipboard;
    const std::vector<CDrawableObj*>& arrSelection = m_selectTool.GetSelection();
    for (const CDrawableObj* pObject : arrSelection) {
        if (IsUncopiable(pObject))
            return FALSE;
    }
    HGLOBAL hBlock = WriteClipboardObjectBlock(GetQLDocument(), arrSelection);
    if (hBlock == nullptr || g_cfObject == 0) {
        if (hBlock != nullptr)
            ::GlobalFree(hBlock);
        return FALSE;
    }
    if (arrSelection.size() == 1) {
        STGMEDIUM medium;
        medium.tymed = TYMED_ENHMF;
        medium.hEnhMetaFile = RecordObjectMetaFile(arrSelection.front());
        if (medium.hEnhMetaFile != nullptr && !source.CacheData(CF_ENHMETAFILE, &medium))
            ::DeleteEnhMetaFile(medium.hEnhMetaFile);
    }
    source.CacheGlobalData(g_cfObject, hBlock);
    return TRUE;
}

// ---- Cut

void CQLView::OnEditCut()
{
    if (IsPageCommandTarget()) {
        // As Copy: pages are the slide family's.
        GetViewCommandFamilies()->OnCommand(ViewCommandFamily::Slides, this, qlview_clipboard::kCmdCut);
        return;
    }
    CopySelectionToClipboard();
    if (m_selectTool.GetSelectedCount() > 0) {
        if (CDrawableObj* pTarget = m_selectTool.GetSelectedTextTarget()) {
            CTextState* pState = GetEditedTextState();
            if (pState != nullptr && pState->HasSelection() && pState->GetOwner() != nullptr)
                pState->GetOwner()->SendObjectMessage(kObjMsgDeleteAtCaret, 0, 0);
            else if (pTarget->GetTypeId() == kTypeIdTable)
                GetTableCellSite()->ClearSelectedCells(pTarget);  // may delete the table
        } else {
            m_selectTool.HandleSelectionKey(VK_DELETE, 1, 0, /*bForceDelete=*/TRUE);
        }
    } else if (m_pPageContainer != nullptr) {
        m_pPageContainer->SendObjectMessage(kObjMsgDeleteAtCaret, 0, 0);
    }
    MarkDocumentModified();
    RefreshSizeStatus();
    Invalidate(/*bErase=*/FALSE);
}

// ---- Undo

void CQLView::OnEditUndo()
{
    // A text drag under way ends first: the undo may read anew the texts it points at.
    m_selectTool.CancelTextDrag();
    CloseTypingEntry();
    CQLDoc* pDoc = GetQLDocument();
    CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
    if (pJournal == nullptr || !pJournal->CanUndo())
        return;
    pJournal->Undo();
    // The document now differs from what was saved: a save after the undo writes it.
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}

// ---- Paste

void CQLView::OnEditPaste()
{
    COleDataObject data;
    if (!data.AttachClipboard(m_hWnd))
        return;
    const BOOL bPages = data.IsDataAvailable(g_cfSlidePage) || data.IsDataAvailable(g_cfMasterPage);
    if (bPages && IsPageCommandTarget()) {
        // Pages are the slide family's.
        GetViewCommandFamilies()->OnCommand(ViewCommandFamily::Slides, this, qlview_clipboard::kCmdPaste);
        return;
    }
    PasteFromClipboard(data);
}

BOOL CQLView::PasteFromClipboard(COleDataObject& data)
{
    using namespace qlview_clipboard;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return FALSE;
    CInlineRecordScope inlineRecords(pDoc->GetDocData());
    const auto offered = [&](std::initializer_list<UINT> formats) { return FirstOffered(data, formats); };
    BOOL bPasted = FALSE;
    if (const UINT nFormat = offered({g_cfObject, g_cfQxObject, g_cfQxObject550}); nFormat != 0) {
        CPasteFormatScope pasting(nFormat);
        bPasted = PasteObjects(ReadBlock(data, nFormat));
    } else if (const UINT nText = offered({g_cfText, g_cfQxText, g_cfQxText550}); nText != 0) {
        CPasteFormatScope pasting(nText);
        bPasted = PasteTextBlock(ReadBlock(data, nText));
    } else if (offered({CF_UNICODETEXT}) != 0) {
        bPasted = PasteUnicodeText();
    } else if (offered({CF_TEXT}) != 0) {
        return FALSE;  // text the program cannot read in its own form is not pasted
    } else if (const UINT nPicture = offered({CF_DIB, CF_BITMAP, CF_ENHMETAFILE, CF_METAFILEPICT}); nPicture != 0) {
        CPasteFormatScope pasting(nPicture);
        bPasted = PastePicture(data, nPicture);
    } else if (!data.GetFormats().empty()) {
        PasteOleItem();
        return FALSE;
    }
    RefreshSizeStatus();
    if (bPasted)
        MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
    return bPasted;
}

BOOL CQLView::PasteTextBlock(const std::vector<BYTE>& arrBlock)
{
    int nCause = 0;
    CDrawableObj* pTarget = m_selectTool.GetSelectedTextTarget();
    if (pTarget != nullptr && pTarget->GetTypeId() == kTypeIdTable && GetTableCellSite()->HasSelectedCells(pTarget)) {
        // Every selected cell takes the text.
        if (GetTableCellSite()->PasteTextIntoSelectedCells(pTarget, arrBlock.data(), arrBlock.size(), &nCause))
            return TRUE;
        ReportClipboardBlockError(nCause);
        return FALSE;
    }
    CTextState* pState = pTarget != nullptr ? GetEditedTextState() : nullptr;
    CDocObject* pText = pState != nullptr && pState->GetOwner() != nullptr ? static_cast<CDocObject*>(pState->GetOwner())
                                                                          : m_pPageContainer;
    if (pText == nullptr)
        return FALSE;
    if (!PasteClipboardTextBlock(arrBlock.data(), arrBlock.size(), GetQLDocument(), pText, &nCause)) {
        ReportClipboardBlockError(nCause);
        return FALSE;
    }
    RestoreCaret();
    return TRUE;
}

void CQLView::PasteOleItem()
{
    // No OLE server can be started here, so an item cannot be made from the clipboard's data.
    AfxMessageBox(qlview_clipboard::kIdsOleCreateFailed);
}

// ---- Paste Special

void CQLView::OnEditPasteSpecial()
{
    using namespace qlview_clipboard;
    CPasteFormatDialog dlg;
    dlg.AddFormat(CF_TEXT, kIdsUnformattedText);
    dlg.AddFormat(g_cfObject, kIdsProgramObjects);
    dlg.AddFormat(g_cfText, kIdsProgramText);
    if (dlg.DoModal(m_hWnd) != IDOK)
        return;
    COleDataObject data;
    if (!data.AttachClipboard(m_hWnd))
        return;
    // Each of the listed formats is one the paste order reads, so the paste takes its course.
    PasteFromClipboard(data);
}
