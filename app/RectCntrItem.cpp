/*
 * Keeps an OLE item and the drawable object that places it on a page in step. Reports from the
 * item (state, change, close, new position) go through CQXOleCntrItem to its owner, which turns
 * them into undo records and new bounds; bounds set on the page go back to the item while it is
 * in-place active. The stored bytes are carried through archives, page streams and undo or redo
 * states, and each way of reading builds a fresh item and hands it to AttachItem. Reader and
 * writer of a form must agree on whether a byte count precedes the bytes.
 */
#include "app/RectCntrItem.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/ui/OleDocument.h"
#include "view/PageView.h"
#include "view/SelectTrackRecord.h"

IMPLEMENT_DYNAMIC(CQXOleCntrItem, COleClientItem)
IMPLEMENT_DYNCREATE(CRectCntrItem, CDrawableObj)
BIND_OBJECT_TYPE(CRectCntrItem);

namespace rect_cntr_item {

// Resize handles 0..8 with move (bit 4) where the frame allows it: corners and centre.
constexpr UINT kCapabilities = 0x155;
// An item without an owner answers this place.
constexpr RECT kOwnerlessPosition = {10, 10, 210, 210};
// The item's state code and the state it reports when it becomes UI-active.
constexpr int kChangeCodeState = 4;
constexpr DWORD kStateUIActive = 4;
constexpr int kChangeCodeChanged = 0;
constexpr int kChangeCodeClosed = 2;
// Hit answers of the selection tool.
constexpr int kHitItemBody = -1;
constexpr int kHitItemMoveZone = 0x500000;
// An item inserted here without an extent of its own takes this one (hundredths of a mm).
constexpr SIZE kDefaultExtent = {5080, 5080};

// The bytes between the file position and its end. The comparison comes first because the values
// are unsigned: at position 120 of a 100-byte file a plain subtraction would wrap to a huge
// number, while this answers 0.
ULONGLONG BytesLeft(CEasyFile* pFile)
{
    const ULONGLONG nLength = pFile->GetFile()->GetLength();
    const ULONGLONG nPosition = pFile->GetFile()->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

// Left and top belong to the rectangle, right and bottom do not: with left 10 and right 20, x = 10
// is inside and x = 20 is outside. An empty or reversed rectangle contains no point.
BOOL ContainsPoint(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? TRUE : FALSE;
}

CPageView* ActiveView()
{
    return GetActivePageView();
}

} // namespace rect_cntr_item

// ---- CQXOleCntrItem

BOOL CQXOleCntrItem::DoVerb(LONG nVerb, CView* pView)
{
    if (COleClientItem::DoVerb(nVerb, pView))
        return TRUE;
    AfxMessageBox(IDS_OLE_CREATE_FAILED);
    return FALSE;
}

// The owner is told before the base class and the views, so its flags and its undo record are up
// to date by the time the views are asked to redraw. An item without a container document updates
// no view.
void CQXOleCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnItemChange(nCode, dwParam);
    COleClientItem::OnChange(nCode, dwParam);
    if (COleDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr);
}

BOOL CQXOleCntrItem::OnChangeItemPosition(const RECT& rcPosition)
{
    if (m_pOwner != nullptr)
        m_pOwner->SetPositionFromItem(rcPosition);
    if (!COleClientItem::OnChangeItemPosition(rcPosition))
        return FALSE;
    if (COleDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr);
    return TRUE;
}

void CQXOleCntrItem::OnGetItemPosition(RECT& rcPosition)
{
    if (m_pOwner == nullptr) {
        rcPosition = rect_cntr_item::kOwnerlessPosition;
        return;
    }
    // The owner's bounds are logical, so they pass through two conversions: logical to device,
    // then page to client. The second call treats the RECT as two POINTs, (left, top) and (right,
    // bottom). Without an active view the logical bounds are answered unconverted.
    rcPosition = m_pOwner->GetBoundsRect();
    if (CPageView* pView = rect_cntr_item::ActiveView()) {
        pView->LogicalToDeviceRects(&rcPosition, 1);
        pView->PageToClientPoints(reinterpret_cast<POINT*>(&rcPosition), 2);
    }
}

// ---- CRectCntrItem

CRectCntrItem::CRectCntrItem()
{
    m_nCapabilities = rect_cntr_item::kCapabilities;
}

CRectCntrItem::~CRectCntrItem() = default;

// Deletes the earlier item, if there is one, and sets the back pointer of the new one. Items must
// come in through here: without SetOwner their reports would not reach this object. A null pointer
// leaves the object without an item, which the other methods allow for.
void CRectCntrItem::AttachItem(std::unique_ptr<CQXOleCntrItem> pItem)
{
    m_pItem = std::move(pItem);
    if (m_pItem)
        m_pItem->SetOwner(this);
}

void CRectCntrItem::LinkItem(void* pItem)
{
    // Ownership passes to this object, so the caller must not delete the item afterwards. The
    // pointer must have been a CQXOleCntrItem* when it became void*, since the cast back checks
    // nothing.
    AttachItem(std::unique_ptr<CQXOleCntrItem>(static_cast<CQXOleCntrItem*>(pItem)));
}

SIZE CRectCntrItem::GetItemExtent() const
{
    SIZE size = rect_cntr_item::kDefaultExtent;
    // The result is ignored on purpose: without an item the default extent set above is the
    // answer.
    if (m_pItem)
        (void)m_pItem->GetExtent(&size);
    return size;
}

void CRectCntrItem::ShowItem(LONG nVerb)
{
    // The verb's result can be dropped because CQXOleCntrItem::DoVerb shows the failure message
    // itself.
    if (m_pItem)
        (void)m_pItem->DoVerb(nVerb, nullptr);
}

CUndoRedo* CRectCntrItem::GetJournal() const
{
    return GetUndoRedo(GetDocument());
}

// Follows one in-place editing from activation to close. Activation opens the undo record and
// clears the changed flag, a change report sets the flag, and closing commits the record only if
// both flags are set. Activated, changed, closed gives one undo step; activated, closed gives
// none. Other codes, and state changes to anything but UI-active, do nothing.
void CRectCntrItem::OnItemChange(int nCode, DWORD dwParam)
{
    using namespace rect_cntr_item;
    if (nCode == kChangeCodeState && dwParam == kStateUIActive) {
        m_bActivated = 1;
        m_bChanged = 0;
        if (CUndoRedo* pJournal = GetJournal()) {
            // The state must be written now, while the item still holds its bytes from before the
            // editing. The page index and the object id go ahead of the state, in the same order
            // as in SetPositionFromItem.
            pJournal->BeginRecord(kUndoKindOleEdit);
            CEasyFile* pFile = pJournal->GetCurrentFile();
            pFile->WriteLong(GetPageIndex());
            pFile->WriteLong(GetObjectId());
            SaveUndoState(kUndoKindOleEdit);
        }
        return;
    }
    if (nCode == kChangeCodeChanged) {
        m_bChanged = 1;
        return;
    }
    if (nCode != kChangeCodeClosed)
        return;
    // A record left open is dropped by the next one: an editing without changes leaves none.
    if (m_bActivated && m_bChanged) {
        if (CUndoRedo* pJournal = GetJournal())
            pJournal->CommitRecord();
    }
    m_bActivated = 0;
    m_bChanged = 0;
}

// Takes a position reported by the item, records the old bounds for undo, limits the width and
// sets the new bounds in logical units.
void CRectCntrItem::SetPositionFromItem(const RECT& rcDevice)
{
    // During an editing the record opened in OnItemChange is still open, and beginning another one
    // here would drop it. So only a move outside an editing gets a record of its own, written
    // before the bounds change.
    if (!m_bActivated) {
        if (CUndoRedo* pJournal = GetJournal()) {
            pJournal->BeginRecord(kUndoKindChanged);
            CEasyFile* pFile = pJournal->GetCurrentFile();
            pFile->WriteLong(GetPageIndex());
            pFile->WriteLong(GetObjectId());
            SaveUndoState(kUndoKindChanged);
            pJournal->CommitRecord();
        }
    }
    RECT rc = rcDevice;
    CPageView* pView = rect_cntr_item::ActiveView();
    if (pView == nullptr) {
        SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        return;
    }
    RECT rcPage = {0, 0, 0, 0};
    pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    // The product is formed in 64 bits so that three times the page width cannot overflow a LONG.
    // A page 800 pixels wide allows 600; a wider item keeps its left edge and loses width on the
    // right, and its height is not limited.
    const LONG nMaxWidth = static_cast<LONG>((static_cast<std::int64_t>(rcPage.right) - rcPage.left) * 3 / 4);
    if (rc.right - rc.left > nMaxWidth)
        rc.right = rc.left + nMaxWidth;
    pView->DeviceToLogicalPoints(reinterpret_cast<POINT*>(&rc), 2);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

// ---- Records

void CRectCntrItem::WriteItem(CEasyFile* pFile) const
{
    static const std::vector<BYTE> kNone;
    const std::vector<BYTE>& arrBytes = m_pItem ? m_pItem->GetStoredBytes() : kNone;
    pFile->WriteLong(static_cast<LONG>(arrBytes.size()));
    if (!arrBytes.empty())
        pFile->Write(arrBytes.data(), static_cast<UINT>(arrBytes.size()));
}

// Reads what WriteItem wrote. The new item is attached only after all its bytes have arrived, so
// an exception leaves the present item in place. A count of 0 still attaches an item, one with
// empty bytes.
void CRectCntrItem::ReadItem(CEasyFile* pFile)
{
    const LONG nCount = pFile->ReadLong();
    // A count the data cannot hold is refused before anything is allocated.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > rect_cntr_item::BytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> arrBytes(static_cast<size_t>(nCount));
    if (nCount > 0 && pFile->Read(arrBytes.data(), static_cast<UINT>(nCount)) != static_cast<UINT>(nCount))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The cast gives null when the document is not a COleDocument; the item is then made without a
    // container.
    auto pItem = std::make_unique<CQXOleCntrItem>(dynamic_cast<COleDocument*>(GetDocument()));
    pItem->SetStoredBytes(std::move(arrBytes));
    AttachItem(std::move(pItem));
}

// The archive form: the common record, a UINT count and the bytes. Load reads them in the same
// order.
BOOL CRectCntrItem::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    const std::vector<BYTE>* pBytes = m_pItem ? &m_pItem->GetStoredBytes() : nullptr;
    const UINT nCount = pBytes != nullptr ? static_cast<UINT>(pBytes->size()) : 0;
    ar << nCount;
    if (nCount > 0)
        ar.Write(pBytes->data(), nCount);
    return TRUE;
}

BOOL CRectCntrItem::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    UINT nCount = 0;
    ar >> nCount;
    // Checked before the vector is sized, so a damaged count cannot ask for more memory than the
    // archive has data.
    if (nCount > ar.GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> arrBytes(nCount);
    if (nCount > 0 && ar.Read(arrBytes.data(), nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    auto pItem = std::make_unique<CQXOleCntrItem>(dynamic_cast<COleDocument*>(GetDocument()));
    pItem->SetStoredBytes(std::move(arrBytes));
    AttachItem(std::move(pItem));
    return TRUE;
}

// The page-stream form has no count in front of the bytes, so nothing may be written after them
// within the same entry; LoadFromStream would take it as part of the item.
BOOL CRectCntrItem::SaveToStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        // The archive buffers what it is given. It has to be closed before the raw bytes go
        // straight to the file, or they could land ahead of the common record.
        ar.Close();
    }
    if (m_pItem && !m_pItem->GetStoredBytes().empty())
        pFile->Write(m_pItem->GetStoredBytes().data(), static_cast<UINT>(m_pItem->GetStoredBytes().size()));
    return TRUE;
}

BOOL CRectCntrItem::LoadFromStream(CEasyFile* pFile)
{
    // The stored form has no length of its own: it is the rest of the entry.
    const ULONGLONG nEnd = GetStoredRecordEnd();
    // Without a known record end the length of the stored form cannot be worked out, so loading is
    // refused before anything is read.
    if (nEnd == 0)
        return FALSE;
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!CDrawableObj::Load(ar))
            return FALSE;
        // Gives the buffered bytes back, so the stream stands just behind the common record.
        ar.Close();
    }
    const ULONGLONG nPosition = pFile->GetFile()->GetPosition();
    // The first test keeps the unsigned subtraction from wrapping. With the entry ending at 1000
    // and the common record at 400, the item takes 600 bytes, and the file must still hold that
    // many.
    if (nPosition > nEnd || nEnd - nPosition > rect_cntr_item::BytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> arrBytes(static_cast<size_t>(nEnd - nPosition));
    if (!arrBytes.empty() && pFile->ReadWithoutProgress(arrBytes.data(), static_cast<UINT>(arrBytes.size())) !=
                                 arrBytes.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    auto pItem = std::make_unique<CQXOleCntrItem>(dynamic_cast<COleDocument*>(GetDocument()));
    pItem->SetStoredBytes(std::move(arrBytes));
    AttachItem(std::move(pItem));
    return TRUE;
}

void CRectCntrItem::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteItem(pFile);
}

void CRectCntrItem::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadItem(pFile);
}

// Adds the item's bytes only for the kinds whose undo needs them: bringing back a deleted object
// and reverting an editing. For other kinds, such as a change of bounds, the item itself stays as
// it is. The kinds here must match those in RestoreUndoState, or the restore would read a count
// that was never written or leave bytes unread.
void CRectCntrItem::SaveUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteUndoState(pFile, nRecordKind);
    if (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindOleEdit)
        WriteItem(pFile);
}

// The redo counterpart: redoing a creation or an insertion has to supply the item again, and
// redoing an editing needs the edited bytes. The list of kinds must stay the same as in
// RestoreRedoState.
void CRectCntrItem::SaveRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteRedoState(pFile, nRecordKind);
    if (nRecordKind == kUndoKindCreated || nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindOleEdit)
        WriteItem(pFile);
}

void CRectCntrItem::RestoreUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadUndoState(pFile, nRecordKind);
    // The present item goes first, so if ReadItem throws, the object is left without an item and
    // not with the one being undone.
    if (nRecordKind == kUndoKindOleEdit)
        m_pItem.reset();
    if (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindOleEdit)
        ReadItem(pFile);
}

void CRectCntrItem::RestoreRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadRedoState(pFile, nRecordKind);
    if (nRecordKind == kUndoKindOleEdit)
        m_pItem.reset();
    if (nRecordKind == kUndoKindCreated || nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindOleEdit)
        ReadItem(pFile);
}

// ---- Drawing and geometry

void CRectCntrItem::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr || pMapper == nullptr)
        return;
    RECT rc = m_rcBounds;
    pMapper->LogicalToDeviceRects(&rc, 1);
    // Bounds that shrink to nothing in device units draw neither frame nor name.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    // The item has no picture of its own here: a frame with its name stands for it.
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
    // Clipping starts after the frame is drawn and holds the name inside it; the saver gives the
    // context its old clip region, pen and brush back on return.
    pDC->IntersectClipRect(&rc);
    pDC->SetBkMode(TRANSPARENT);
    CString strName;
    GetDisplayName(strName);
    pDC->TextOut(rc.left + 2, rc.top + 2, strName);
}

// The kind name from the string table and the object id: object 7 is shown as "嵌入对象 7".
void CRectCntrItem::GetDisplayName(CString& strName) const
{
    CString strKind;
    strKind.LoadString(IDS_EMBEDDED_OBJECT);
    strName.Format(u"%s %d", strKind.GetString(), GetObjectId());
}

void CRectCntrItem::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    // An in-place active item has a rectangle of its own to keep up with the object. It is derived
    // from m_rcBounds after the base call, so the item gets the bounds as the base class stored
    // them.
    if (m_pItem && m_pItem->IsInPlaceActive()) {
        RECT rc = m_rcBounds;
        if (CPageView* pView = rect_cntr_item::ActiveView())
            pView->LogicalToDeviceRects(&rc, 1);
        (void)m_pItem->SetItemRects(&rc);
    }
}

void CRectCntrItem::OffsetBy(int dx, int dy)
{
    // Goes through SetBounds, not straight to m_rcBounds, so that an active item moves along.
    SetBounds(m_rcBounds.left + dx, m_rcBounds.top + dy, m_rcBounds.right + dx, m_rcBounds.bottom + dy);
}

void CRectCntrItem::TrackMove(LPARAM lRecord)
{
    const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    // A move adds the step since the last call, whereas a resize works from the total since the
    // track began.
    OffsetBy(pRecord->dxStep, pRecord->dyStep);
}

void CRectCntrItem::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_rcSaved = m_rcBounds;
}

void CRectCntrItem::TrackResize(LPARAM lRecord)
{
    const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    // Each call starts again from the bounds saved by BeginResizeTrack, which must therefore have
    // run first; applying the total to the current bounds would add it up repeatedly.
    RECT rc = m_rcSaved;
    MoveRectByHandle(&rc, pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
    // Dragging an edge past its opposite reverses the rectangle, so the sides are sorted: left 250
    // and right 200 become 200 and 250.
    SetBounds(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom));
}

BOOL CRectCntrItem::HitTestPoint(const POINT* pPoint, int /*nTolerance*/)
{
    return pPoint != nullptr && rect_cntr_item::ContainsPoint(m_rcBounds, *pPoint);
}

int CRectCntrItem::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    using namespace rect_cntr_item;
    const BOOL bInside = pPoint != nullptr && ContainsPoint(m_rcBounds, *pPoint);
    // An unselected object has no handles to hit: a point inside selects the body, any other point
    // answers 0.
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return bInside ? kHitItemBody : 0;
    const int nCode = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nCode != 0) {
        // An open item takes the mouse itself.
        const UINT nState = m_pItem ? static_cast<UINT>(m_pItem->GetItemState()) : static_cast<UINT>(COleClientItem::emptyState);
        if (nState == COleClientItem::activeState || nState == COleClientItem::activeUIState)
            return kHitItemBody;
        return nCode;
    }
    // Reached when the selected object's handles were missed; the inside then answers the move
    // zone.
    return bInside ? kHitItemMoveZone : 0;
}
