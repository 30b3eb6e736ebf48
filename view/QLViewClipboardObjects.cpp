// Objects and text through the clipboard: the text selection's three blocks, the metafile of a
// single object, and the paste of an objects block into the page or the text under edit.

#include "view/QLViewClipboard.h"

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EnhMetaFileDC.h"
#include "platform/ui/OleDataSource.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "text/ObjectEmbedding.h"
#include "text/TextObj.h"
#include "text/TextState.h"
#include "view/ClipboardFormats.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/TableCellSite.h"

namespace qlview_clipboard_objects {

constexpr int kHimetricPerInch = 2540;
constexpr int kZoomFull = 1000;

BOOL IsFormula(WORD wTypeId)
{
    return wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast ? TRUE : FALSE;
}

BOOL IsTable(WORD wTypeId)
{
    return wTypeId == kTypeIdTable || wTypeId == kTypeIdTableAlt ? TRUE : FALSE;
}

void WriteCreatedRecord(CUndoRedo* pJournal, CDrawableObj* pObject)
{
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindCreated);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(pObject->GetObjectId());
    pObject->SaveUndoState(kUndoKindCreated);
    pJournal->CommitRecord();
}

} // namespace qlview_clipboard_objects

// ---- Copy of a text selection

BOOL CQLView::CacheTextSelection(COleDataSource& source, CDrawableObj* pText, int nStart, int nLength)
{
    using namespace qlview_clipboard_objects;
    CQLDoc* pDoc = GetQLDocument();
    if (pText == nullptr || pDoc == nullptr || g_cfText == 0)
        return FALSE;
    HGLOBAL hFragment = WriteClipboardTextBlock(pDoc, pText, kObjMsgCopyRange, nStart, nLength);
    if (hFragment == nullptr)
        return FALSE;
    source.CacheGlobalData(g_cfText, hFragment);
    if (HGLOBAL hAnsi = WriteClipboardTextBlock(pDoc, pText, kObjMsgWriteAnsiText, nStart, nLength))
        source.CacheGlobalData(CF_TEXT, hAnsi);
    if (HGLOBAL hUnicode = WriteClipboardTextBlock(pDoc, pText, kObjMsgWriteUnicodeText, nStart, nLength))
        source.CacheGlobalData(CF_UNICODETEXT, hUnicode);
    return TRUE;
}

// ---- The metafile of one object

HENHMETAFILE CQLView::RecordObjectMetaFile(CDrawableObj* pObject)
{
    using namespace qlview_clipboard_objects;
    if (pObject == nullptr || GetUnitMapper() == nullptr)
        return nullptr;
    // The object as drawn at 100 %, whatever the view's zoom.
    CUnitMapper mapper;
    mapper.Copy(*GetUnitMapper());
    mapper.SetZoom(kZoomFull);
    RECT rc = pObject->GetBoundsRect();
    mapper.LogicalToDeviceRects(&rc, 1);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return nullptr;
    const RECT rcFrame = {0, 0, MulDiv(rc.right - rc.left, kHimetricPerInch, mapper.GetDpiX()),
                          MulDiv(rc.bottom - rc.top, kHimetricPerInch, mapper.GetDpiY())};
    HDC hRecording = ::CreateEnhMetaFile(nullptr, nullptr, &rcFrame, nullptr);
    if (hRecording == nullptr)
        return nullptr;
    {
        CDC* pDC = CDC::FromHandle(hRecording);
        const BOOL bSuppressed = m_bSuppressSelection;
        m_bSuppressSelection = TRUE;
        pDC->SetViewportOrg(-rc.left, -rc.top);
        pObject->Draw(pDC, &mapper, 0);
        pDC->SetViewportOrg(0, 0);
        m_bSuppressSelection = bSuppressed;
    }
    return ::CloseEnhMetaFile(hRecording);
}

// ---- Paste of objects

CDrawableObj* CQLView::GetObjectPasteText()
{
    if (m_selectTool.GetSelectedTextTarget() == nullptr)
        return nullptr;
    CTextState* pState = GetEditedTextState();
    return pState != nullptr ? pState->GetOwner() : nullptr;
}

BOOL CQLView::PasteObjects(const std::vector<BYTE>& arrBlock)
{
    using namespace qlview_clipboard_objects;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr || m_pPageContainer == nullptr)
        return FALSE;
    CDrawableObj* pText = GetObjectPasteText();
    // A table whose cell is being edited takes pasted tables into its cells.
    CDrawableObj* pTargetTable = pText != nullptr ? m_selectTool.GetSelectedTextTarget() : nullptr;
    if (pTargetTable != nullptr && pTargetTable->GetTypeId() != kTypeIdTable)
        pTargetTable = nullptr;
    CDocObject* pParent = pText != nullptr ? static_cast<CDocObject*>(pText) : m_pPageContainer;
    // Everything is read before the page changes, so a block that breaks off pastes nothing.
    std::vector<CDrawableObj*> arrRead;
    int nCause = 0;
    if (!ReadClipboardObjectBlock(arrBlock.data(), arrBlock.size(), pDoc, pParent, &arrRead, &nCause)) {
        ReportClipboardBlockError(nCause);
        return FALSE;
    }
    if (arrRead.empty())
        return TRUE;
    m_selectTool.DeselectAll();
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    std::vector<CDrawableObj*> arrPasted;
    for (CDrawableObj* pObject : arrRead) {
        pObject->SetPageIndex(GetCurrentPageIndex());
        pObject->ModifyFlags(0, kObjStateSelected);
        const WORD wType = pObject->GetTypeId();
        if (IsTable(wType) && pText != nullptr) {
            // A table lives only on a page: into a table its cells merge into the table's,
            // which counts as pasted; into any other text it is dropped.
            const BOOL bMerged = pTargetTable != nullptr && GetTableCellSite()->PasteTable(pTargetTable, pObject);
            DestroyDrawableObject(pObject);
            if (bMerged && std::find(arrPasted.begin(), arrPasted.end(), pTargetTable) == arrPasted.end())
                arrPasted.push_back(pTargetTable);
            continue;
        }
        if (pText != nullptr && IsFormula(wType) && !CanEmbedObject(pText, pObject)) {
            // A formula that would nest past what a document may hold is dropped, as a table
            // is in a plain text.
            DestroyDrawableObject(pObject);
            continue;
        }
        if (pText != nullptr && IsFormula(wType)) {
            pObject->ModifyFlags(kObjStateSelected, kObjStateSelected);
            InsertObjectIntoText(pText, pObject);
        } else {
            pObject->ModifyFlags(0, kObjStateInTextFlow);
            WriteCreatedRecord(pJournal, pObject);
            AddObjectToContainer(m_pPageContainer, pObject);
        }
        arrPasted.push_back(pObject);
    }
    if (pJournal != nullptr)
        pJournal->EndGroup();
    if (!arrPasted.empty()) {
        CDrawableObj* pChanged = pText != nullptr ? pText : m_pPageContainer;
        pChanged->OnContentChanged(arrPasted.front());
    }
    for (CDrawableObj* pObject : arrPasted)
        m_selectTool.Select(pObject);
    return TRUE;
}
