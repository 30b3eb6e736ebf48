// Dragging selected text with the selection tool: the drop position under the mouse, the caret
// bar that marks it while the mouse moves, and on release the move of the range there (or its
// copy with Ctrl) through the texts' fragments, recorded as one undo step.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/StatusIndicators.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/ObselMemFile.h"
#include "framework/PoolArchive.h"
#include "framework/UnitMapper.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/TableCellSite.h"

namespace select_text_drag {

// Cursor table entries while a drop would move or copy the text.
constexpr int kCursorTextMove = 22;
constexpr int kCursorTextCopy = 23;
constexpr int kDropCaretWidth = 2;

// Editable texts take drops; any other object under the mouse takes none.
CTextEditObj* AsDropText(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    const WORD wType = pObject->GetTypeId();
    if (wType != kTypeIdTextEdit && wType != kTypeIdXTextEdit)
        return nullptr;
    return dynamic_cast<CTextEditObj*>(pObject);
}

CTextState* TextStateOf(CDrawableObj* pObject)
{
    CTextState* pState = nullptr;
    if (pObject != nullptr)
        pObject->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    return pState;
}

CDrawableObj* InnermostActiveChild(CDrawableObj* pObject)
{
    // The chain of active children is short; the bound keeps a cycle from hanging the drag.
    constexpr int kMaxDepth = 64;
    for (int i = 0; i < kMaxDepth && pObject->GetActiveChild() != nullptr; ++i)
        pObject = pObject->GetActiveChild();
    return pObject;
}

BOOL IsBreakBefore(WCHAR ch)
{
    return ch >= 0x000C && ch <= 0x000E ? TRUE : FALSE;
}

void WriteLong(CEasyFile* pFile, LONG n)
{
    pFile->Write(&n, sizeof(n));
}

// The texts of these parents keep no records of their own edits, as when typing; a table
// cell's text is recorded with its table.
constexpr WORD kTypeNoRecordA = 30104;
constexpr WORD kTypeNoRecordB = 30105;

// A kind-3 record: the text's page and id, where, how many characters went and how many
// came; the characters that went follow, so that undo can put them back.
void RecordReplaced(CUndoRedo* pJournal, CTextEditObj* pText, int nPos, int nRemoved, int nInserted)
{
    const auto* pParent = dynamic_cast<const CDrawableObj*>(pText->GetParent());
    if (pParent == nullptr || pParent->GetTypeId() == kTypeNoRecordA || pParent->GetTypeId() == kTypeNoRecordB ||
        pParent->GetTypeId() == kTypeIdTableCellText)
        return;
    pJournal->BeginRecord(kUndoKindTyping);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    WriteLong(pFile, pText->GetPageIndex());
    WriteLong(pFile, pText->GetObjectId());
    WriteLong(pFile, nPos);
    WriteLong(pFile, nRemoved);
    WriteLong(pFile, nInserted);
    if (nRemoved > 0)
        pText->WriteFragmentToFile(pFile, nPos, nRemoved, kFragFull);
    pJournal->CommitRecord();
}

// The tables whose cells' texts a drop changes (the target's, and for a move the source's):
// each records itself whole before the change, with bRecord, and lays itself out after it.
class CDropTables {
public:
    CDropTables(CDrawableObj* pTarget, CDrawableObj* pSource, BOOL bRecord)
    {
        CTableCellSite* pTables = GetTableCellSite();
        m_arrTables[0] = pTables->TableOfCellText(pTarget);
        m_arrTables[1] = pTables->TableOfCellText(pSource);
        if (m_arrTables[1] == m_arrTables[0])
            m_arrTables[1] = nullptr;
        for (CDrawableObj* pTable : m_arrTables)
            if (pTable != nullptr && bRecord)
                pTables->BeginCellTextChange(pTable);
    }
    void Relayout() const
    {
        for (CDrawableObj* pTable : m_arrTables)
            if (pTable != nullptr)
                GetTableCellSite()->EndCellTextChange(pTable);
    }

private:
    CDrawableObj* m_arrTables[2] = {nullptr, nullptr};
};

} // namespace select_text_drag

// ---- Where a drop lands

BOOL CSelectTool::IsPointInSelectedText(int x, int y, CTextEditObj** ppText)
{
    using namespace select_text_drag;
    if (GetSelectedCount() != 1)
        return FALSE;
    CTextState* pState = TextStateOf(m_arrSelection.front());
    if (pState == nullptr || !pState->HasSelection())
        return FALSE;
    CTextEditObj* pText = AsDropText(pState->GetOwner());
    if (pText == nullptr)
        return FALSE;
    // The highlight keeps its rectangles in the pixels of the state's own converter.
    POINT ptPage = {x, y};
    if (const CUnitMapper* pMapper = pState->GetUnitMapper())
        pMapper->LogicalToDevicePoints(&ptPage, 1);
    if (!pState->m_sel.HitTest(ptPage))
        return FALSE;
    if (ppText != nullptr)
        *ppText = pText;
    return TRUE;
}

int CSelectTool::DropPositionAt(int x, int y, CDrawableObj** ppTarget)
{
    using namespace select_text_drag;
    CDrawableObj* pSavedHit = m_pHitObject;
    POINT pt = {x, y};
    HitTest(0, &pt, 0);
    CDrawableObj* pTarget = m_pHitObject != nullptr ? InnermostActiveChild(m_pHitObject) : m_pPageContainer;
    // A table takes the drop in the text of its cell under the point, and none on its lines.
    if (m_pHitObject != nullptr && m_pHitObject->GetTypeId() == kTypeIdTable) {
        CDrawableObj* pCellText = GetTableCellSite()->CellTextAt(m_pHitObject, POINT{x, y});
        pTarget = pCellText != nullptr ? pCellText : m_pHitObject;
    }
    m_pHitObject = pSavedHit;
    *ppTarget = pTarget;
    CTextEditObj* pText = AsDropText(pTarget);
    if (pText == nullptr || pText->GetRowCount() == 0)
        return -1;
    int nPos = pText->CharIndexFromPoint(-1, POINT{x, y}, nullptr);
    nPos = std::clamp(nPos, 0, std::max(pText->GetLength() - 1, 0));
    // At the caret after a page break or a paragraph mark the drop lands before the break.
    const CTextState* pState = pText->GetTextState();
    if (pState != nullptr && nPos > 0 && nPos == std::abs(pState->GetCaretIndex()) &&
        IsBreakBefore(pText->GetCharAt(nPos - 1)))
        --nPos;
    return nPos;
}

// ---- Feedback

void CSelectTool::InvertDropCaret(CDrawableObj* pText, int nPosition)
{
    CTextEditObj* pEdit = select_text_drag::AsDropText(pText);
    if (pEdit == nullptr || nPosition < 0 || m_pView == nullptr)
        return;
    std::unique_ptr<CClientDC> pDC = MakeFeedbackDC();
    if (!pDC)
        return;
    RECT rc = pEdit->GetCaretRect(nPosition, FALSE, -1);
    m_pView->LogicalToDeviceRects(&rc, 1);
    pDC->PatBlt(rc.left, rc.top, select_text_drag::kDropCaretWidth, rc.bottom - rc.top, DSTINVERT);
}

void CSelectTool::SetDropTarget(CDrawableObj* pText, int nPosition)
{
    InvertDropCaret(m_pDropText, m_nDropPosition);
    m_pDropText = pText;
    m_nDropPosition = pText != nullptr ? nPosition : -1;
    InvertDropCaret(m_pDropText, m_nDropPosition);
}

void CSelectTool::UpdateDropFeedback(UINT nFlags, int x, int y)
{
    using namespace select_text_drag;
    CDrawableObj* pTarget = nullptr;
    const int nPos = DropPositionAt(x, y, &pTarget);
    if (pTarget == nullptr)
        return;
    if (AsDropText(pTarget) == nullptr) {
        SetDropTarget(nullptr, -1);
        return;
    }
    if (nPos < 0)
        return;
    SetCursorFromTable((nFlags & kMouseFlagCtrl) != 0 ? kCursorTextCopy : kCursorTextMove);
    if (pTarget == m_pDropText && nPos == m_nDropPosition)
        return;
    SetDropTarget(pTarget, nPos);
}

BOOL CSelectTool::CancelTextDrag()
{
    if (m_nMouseMode != kMouseModeTextDrag || m_nMouseState != kMouseStateDown)
        return FALSE;
    SetDropTarget(nullptr, -1);
    m_nMouseMode = kMouseModeSelected;
    m_nMouseState = kMouseStateUp;
    ::ReleaseCapture();
    return TRUE;
}

// ---- The drop

void CSelectTool::DropText(UINT nFlags, int x, int y)
{
    using namespace select_text_drag;
    const BOOL bCopy = (nFlags & kMouseFlagCtrl) != 0 ? TRUE : FALSE;
    // The drop lands where the button came up; the bar goes before the texts change.
    UpdateDropFeedback(nFlags, x, y);
    CTextEditObj* pTarget = AsDropText(m_pDropText);
    const int nDropPos = m_nDropPosition;
    SetDropTarget(nullptr, -1);

    POINT pt = {x, y};
    CTextEditObj* pDragged = nullptr;
    if (!bCopy && IsPointInSelectedText(x, y, &pDragged)) {
        pDragged->SendObjectMessage(kMsgPlaceCaret, reinterpret_cast<WPARAM>(&pt), 0);
        return;
    }
    CDrawableObj* pHolder = GetSelectedCount() == 1 ? m_arrSelection.front()
                            : m_arrSelection.empty() ? m_pPageContainer
                                                     : nullptr;
    CTextState* pState = TextStateOf(pHolder);
    CTextEditObj* pSource = pState != nullptr ? AsDropText(pState->GetOwner()) : nullptr;
    int nStart = 0;
    int nLength = 0;
    const BOOL bRange = pSource != nullptr && pState->GetSelection(&nStart, &nLength) &&
                        pSource->ClipSelectionToText(&nStart, &nLength);
    if (pTarget == nullptr || nDropPos < 0 || !bRange) {
        POINT ptHit = pt;
        ClickSelect(nFlags, x, y, HitTest(nFlags, &ptHit, 0));
        return;
    }
    if (!bCopy && pTarget == pSource && nDropPos >= nStart && nDropPos <= nStart + nLength)
        return;
    if (MoveOrCopyText(nFlags, pSource, nStart, nLength, pTarget, nDropPos, pt))
        SetDocumentModified();
}

// The range goes through a fragment, as the clipboard carries it: written from the source,
// inserted at the drop, and for a move then deleted from the source. Both edits form one undo
// step.
BOOL CSelectTool::MoveOrCopyText(UINT nFlags, CTextEditObj* pSource, int nStart, int nLength, CTextEditObj* pTarget,
                                 int nDropPos, POINT pt)
{
    using namespace select_text_drag;
    const BOOL bMove = (nFlags & kMouseFlagCtrl) == 0 ? TRUE : FALSE;
    CUndoRedo* pJournal = GetJournal();
    int nInsertedAt = nDropPos;
    int nInserted = 0;
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    const CDropTables tables(pTarget, bMove ? pSource : nullptr, pJournal != nullptr);
    try {
        CObselMemFile file(kObselWindowLarge, kObselDefaultRatio, kObselDefaultRatio);
        {
            CPoolArchive ar(&file, CArchive::store);
            pSource->WriteFragment(ar, nStart, nLength);
            ar.Close();
        }
        file.SeekToBegin();
        CPoolArchive ar(&file, CArchive::load);
        LONG nCount = 0;
        LONG nStoredStart = 0;
        ar >> nCount >> nStoredStart;
        nInserted = nCount;
        if (pJournal != nullptr)
            RecordReplaced(pJournal, pTarget, nDropPos, 0, nInserted);
        int nRow = 0;
        {
            CTextLoadModeScope mode(pTarget->GetDocument(), kTextLoadModeNormal);
            nRow = pTarget->InsertFragment(nDropPos, 0, nInserted, ar);
        }
        ar.Close();
        pTarget->RelayoutFromRow(nRow, 0);
        if (bMove) {
            const int nFrom = pTarget == pSource && nDropPos < nStart ? nStart + nInserted : nStart;
            if (pJournal != nullptr)
                RecordReplaced(pJournal, pSource, nFrom, nInserted, 0);
            pSource->RelayoutFromRow(pSource->DeleteText(nFrom, nInserted), 0);
            if (pTarget == pSource && nDropPos > nStart)
                nInsertedAt -= nInserted;
        }
    } catch (CException* e) {
        tables.Relayout();
        if (pJournal != nullptr)
            pJournal->EndGroup();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    tables.Relayout();
    if (pJournal != nullptr)
        pJournal->EndGroup();
    SelectDroppedText(pTarget, nInsertedAt, nInserted, pt);
    return TRUE;
}

void CSelectTool::SelectDroppedText(CTextEditObj* pTarget, int nStart, int nLength, POINT pt)
{
    DeselectAll();
    auto* pContainer = dynamic_cast<CDrawableObj*>(pTarget->GetParent());
    if (CDrawableObj* pTable = GetTableCellSite()->TableOfCellText(pTarget))
        pContainer = pTable;
    if (pContainer != nullptr && pContainer != m_pPageContainer) {
        // The container takes the click as if the user had clicked into the dropped text.
        Select(pContainer);
        pContainer->OnLButtonDown(0, pt.x, pt.y);
        pContainer->OnLButtonUp(0, pt.x, pt.y);
    } else if (m_pPageContainer != nullptr) {
        ActivateObject(m_pPageContainer, m_pView, TRUE);
    }
    pTarget->MoveCaretTo(nStart, FALSE, 1);
    pTarget->ExtendSelectionTo(nStart + nLength, FALSE, 1);
    pTarget->RelayoutFromRow(pTarget->GetRowOfPosition(nStart, FALSE), 0);
}
