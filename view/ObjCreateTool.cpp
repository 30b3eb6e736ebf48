// The creation tool: arming, the factory road, cancelling, keys, cursors and the helpers the
// mouse roads share.

#include "view/ObjCreateTool.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/StatusIndicators.h"
#include "app/UiLanguage.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

IMPLEMENT_DYNAMIC(CObjCreateTool, CObjectTool)

namespace obj_create_tool {

constexpr UINT kVirtualKeyEscape = 27;
constexpr UINT IDS_DEFAULT_FACE = 1266;
constexpr UINT kJapaneseCodePage = 932;
// The cursor table's length.
constexpr int kCursorTableEntries = 50;
// Type ids the tool treats apart.
constexpr WORD kTypeBoard = 10000;
// BeginCreate returns FALSE for this type and the next two before any object is made.
constexpr WORD kTypeNoBoardFirst = 28090;
constexpr WORD kTypeNoBoardSecond = 28100;
constexpr WORD kTypeNoBoardThird = 28150;
constexpr WORD kTypePicture = 29999;
constexpr WORD kTypeElementFirst = 10010;
constexpr WORD kTypeElementLast = 25999;
// Elements built on existing points.
constexpr WORD kTypesOnPoints[] = {10102, 10103, 10104, 10108, 10205, 10208, 10209, 10214, 10306, 10601};

void SetCursorByResource(UINT nId)
{
    // The cursor table is tried first; an id that is not in it is set directly by its resource id.
    for (int i = 0; i < kCursorTableEntries; ++i) {
        if (GetCursorTableId(i) == nId) {
            SetCursorFromTable(i);
            return;
        }
    }
    SetCursorById(nId);
}

} // namespace obj_create_tool

CObjCreateTool::CObjCreateTool(CQLView* pView)
    : m_pView(pView), m_pParams(new BYTE[kCreateParamBlockSize]()), m_pScratch(new BYTE[kCreateParamBlockSize]())
{
    // A negative lfHeight asks GDI to match the character height, not the cell height.
    m_geometry.lfLabel.lfHeight = -GetFontSizeByName(u"12");
    const WCHAR* pszFace = u"Times New Roman";
    // Declared outside the branch because pszFace may point into it until the copy below is done.
    CString strFace;
    if (GetUICodePage() == obj_create_tool::kJapaneseCodePage) {
        strFace.LoadString(obj_create_tool::IDS_DEFAULT_FACE);
        pszFace = strFace.GetString();
        m_geometry.lfLabel.lfCharSet = static_cast<BYTE>(CodePageToCharset(obj_create_tool::kJapaneseCodePage));
    }
    // The name is cut to 31 characters to leave room for a terminator. The copy writes none
    // itself, so the zero after the name must already be in the field.
    const size_t nFace = std::min<size_t>(std::char_traits<WCHAR>::length(pszFace), LF_FACESIZE - 1);
    std::copy(pszFace, pszFace + nFace, m_geometry.lfLabel.lfFaceName);
    m_geometry.szFirstLabel[0] = u'A';
}

CObjCreateTool::~CObjCreateTool()
{
    // An object the user was still drawing belongs to nobody else.
    if (m_pObject != nullptr && m_pObject != m_pTarget)
        DestroyDrawableObject(m_pObject);
}

// ---- Helpers

CRichTextObj* CObjCreateTool::GetPageContainer() const
{
    return m_pView != nullptr ? m_pView->GetPageContainer() : nullptr;
}

CSelectTool* CObjCreateTool::GetSelectTool() const
{
    return m_pView != nullptr ? m_pView->GetSelectTool() : nullptr;
}

CUndoRedo* CObjCreateTool::GetJournal() const
{
    CRichTextObj* pContainer = GetPageContainer();
    // Null when there is no page container, so callers have to test the result, as
    // WriteInsertRecord does.
    return pContainer != nullptr ? GetUndoRedo(pContainer->GetDocument()) : nullptr;
}

void CObjCreateTool::ReturnToSelectionTool()
{
    if (m_pView != nullptr)
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
}

void CObjCreateTool::CaptureMouse()
{
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        ::SetCapture(m_pView->m_hWnd);
}

void CObjCreateTool::ReleaseMouse()
{
    // Releases the capture only while this view holds it, so another window's capture is left
    // alone.
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr && ::GetCapture() == m_pView->m_hWnd)
        ::ReleaseCapture();
}

void CObjCreateTool::MarkModified()
{
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->SetModifiedFlag();
}

void CObjCreateTool::UpdateAllViews(LPARAM lHint)
{
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->UpdateAllViews(nullptr, lHint, nullptr);
}

void CObjCreateTool::ResetOptionInts()
{
    std::fill(std::begin(m_geometry.anOptions), std::end(m_geometry.anOptions), -1);
}

int CObjCreateTool::PageAtPoint(POINT ptDevice) const
{
    if (m_pView == nullptr || GetPageContainer() == nullptr)
        return -1;
    SIZE size = {0, 0};
    m_pView->GetPageSize(&size, /*bDevice=*/TRUE);
    // The far edges still count as on the page. The point only decides between the current page
    // and -1; it does not choose among pages.
    if (ptDevice.x < 0 || ptDevice.y < 0 || ptDevice.x > size.cx || ptDevice.y > size.cy)
        return -1;
    return m_pView->GetCurrentPageIndex();
}

POINT CObjCreateTool::ToClampedLogical(POINT ptDevice) const
{
    POINT pt = ptDevice;
    if (m_pView == nullptr)
        return pt;
    m_pView->DeviceToLogicalPoints(&pt, 1);
    SIZE size = {0, 0};
    m_pView->GetPageSize(&size, /*bDevice=*/FALSE);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // On a page 800 wide, an x of 950 becomes 800 and -5 becomes 0.
    pt.x = std::clamp<LONG>(pt.x, 0, std::max<LONG>(size.cx, 0));
    pt.y = std::clamp<LONG>(pt.y, 0, std::max<LONG>(size.cy, 0));
    return pt;
}

void CObjCreateTool::WriteInsertRecord(int nKind, CDrawableObj* pObject)
{
    CUndoRedo* pJournal = GetJournal();
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(nKind);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // The record holds the page index, then the object id, then the object's own state. Whatever
    // reads it back must follow this order.
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(pObject->GetObjectId());
    pObject->SaveUndoState(nKind);
    pJournal->CommitRecord();
}

CDrawableObj* CObjCreateTool::GetInsertionTarget() const
{
    CSelectTool* pSelect = GetSelectTool();
    if (pSelect == nullptr || pSelect->GetSelectedCount() == 0)
        return GetPageContainer();
    CDrawableObj* pTarget = pSelect->GetPrimary();
    // Follows the active children down to the innermost one, so an insertion lands in the object
    // being edited and not in its outer holder.
    while (pTarget->GetActiveChild() != nullptr)
        pTarget = pTarget->GetActiveChild();
    return pTarget;
}

CDrawableObj* CObjCreateTool::ActivateChainToPage(CDrawableObj* pObject)
{
    CDrawableObj* pContainer = GetPageContainer();
    CDrawableObj* pTop = pObject;
    // Activates each ancestor below the page container, from the inside out. The result is the
    // outermost of them, or pObject itself when it sits directly on the page. A null parent or one
    // that is not a drawable object also ends the walk.
    for (auto* pParent = dynamic_cast<CDrawableObj*>(pObject->GetParent()); pParent != nullptr && pParent != pContainer;
         pParent = dynamic_cast<CDrawableObj*>(pParent->GetParent())) {
        ActivateObject(pParent, m_pView, TRUE);
        pTop = pParent;
    }
    return pTop;
}

BOOL CObjCreateTool::IsGeometryElementType(WORD wType) const
{
    // Both ends belong to the range. The board type 10000 and the picture type 29999 fall outside
    // it and take their own branches in BeginCreate.
    return wType >= obj_create_tool::kTypeElementFirst && wType <= obj_create_tool::kTypeElementLast ? TRUE : FALSE;
}

// ---- Arming

void CObjCreateTool::ArmCreationTool(WORD wTypeId)
{
    // The tool owns an unfinished object unless it is also the target. In that case m_pObject
    // merely refers to a board that already existed, and destroying it would take away the user's
    // board.
    if (m_pObject != nullptr && m_pObject != m_pTarget)
        DestroyDrawableObject(m_pObject);
    m_wArmedType = wTypeId;
    m_pObject = nullptr;
    m_pTarget = nullptr;
    // A sheet's creation block belongs to the command that armed it alone.
    m_geometry.pExtra = nullptr;
    m_pBezier = nullptr;
    m_points.Clear();
    std::fill(std::begin(m_apHighlighted), std::end(m_apHighlighted), nullptr);
}

void CObjCreateTool::Reset()
{
    ResetOptionInts();
    std::fill(std::begin(m_geometry.apSnapped), std::end(m_geometry.apSnapped), nullptr);
    std::fill(std::begin(m_geometry.szLabel2), std::end(m_geometry.szLabel2), WCHAR(0));
    std::fill(std::begin(m_geometry.szLabel3), std::end(m_geometry.szLabel3), WCHAR(0));
    m_points.Clear();
    m_nTrackState = kCreateTrackIdle;
    m_geometry.pParents = nullptr;
    m_geometry.nCount = 0;
    m_geometry.ptStart = m_geometry.ptEnd = POINT{0, 0};
    m_geometry.nKind = -1;
    m_geometry.nClass = -1;
    m_nArmingCommand = -1;
    // Arming with no type comes last and also destroys an unfinished object, so Cancel clears
    // m_pObject before it calls Reset.
    ArmCreationTool(kCreateTypeNone);
}

void CObjCreateTool::Activate(BOOL bOn, int /*nArgument*/)
{
    // Only switching off does any work here; the arming state set before the tool is switched on
    // is left untouched.
    if (bOn)
        return;
    ArmCreationTool(kCreateTypeNone);
    m_nMode = kCreateModeNormal;
    ReleaseMouse();
    ResetOptionInts();
    m_nFlag = 1;
}

// ---- The factory road

BOOL CObjCreateTool::CreateObject()
{
    CRichTextObj* pContainer = GetPageContainer();
    CDocumentSite* pDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return FALSE;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = m_wArmedType;
    // The object gets a bare pointer to the parameter block, which the tool goes on owning.
    create.lCreateParam = reinterpret_cast<LPARAM>(m_pParams.get());
    CDrawableObj* pObject = CreateDrawableObject(pDoc, &create);
    if (pObject == nullptr)
        return FALSE;
    pObject->SetPageIndex(m_nPageIndex);
    // A board is parented to m_pTarget, so callers must set that field before creating one.
    // Formula types go into the innermost selected object, and the remaining types go straight
    // onto the page.
    if (pObject->GetClassTypeId() == obj_create_tool::kTypeBoard || pObject->GetTypeId() == obj_create_tool::kTypeBoard)
        pObject->SetParent(m_pTarget);
    else if (m_wArmedType >= kTypeIdFormulaFirst && m_wArmedType <= kTypeIdFormulaLast)
        pObject->SetParent(GetInsertionTarget());
    else
        pObject->SetParent(pContainer);
    m_pObject = pObject;
    return TRUE;
}

BOOL CObjCreateTool::BeginCreate()
{
    using namespace obj_create_tool;
    MarkModified();
    const WORD wType = m_wArmedType;
    if (wType == kTypeBoard) {
        m_pTarget = GetPageContainer();
        if (!CreateObject())
            return FALSE;
        m_pObject->SetPageIndex(m_nPageIndex);
        return TRUE;
    }
    if (wType == kTypeNoBoardFirst || wType == kTypeNoBoardSecond || wType == kTypeNoBoardThird)
        return FALSE;
    if (wType == kTypePicture) {
        // FIXME: the picture object takes its file path from the parameter block through its
        // own call once it exists; until then it reads the block from the creation record.
        return CreateObject();
    }
    if (IsGeometryElementType(wType)) {
        if (m_geometry.nKind == kPgCreateElement) {
            // The armed type is switched to the board for one call, so that CreateObject makes the
            // board that will hold the element. It is put back before the result is tested, so a
            // failure leaves the element type armed.
            m_wArmedType = kTypeBoard;
            m_pTarget = GetPageContainer();
            const BOOL bCreated = CreateObject();
            m_wArmedType = wType;
            if (!bCreated)
                return FALSE;
            GetCreateBoardSite()->BeginCreateElement(m_pObject, &m_geometry);
        } else {
            if (m_pTarget == nullptr)
                return FALSE;
            // The element is added to an existing board, so object and target become the same
            // pointer. That equality is what keeps Cancel and ArmCreationTool from destroying the
            // board.
            m_pObject = m_pTarget;
            // The board's element takes the block the arming command gave, and no older one.
            GetCreateBoardSite()->SetElementBlock(m_pObject, m_geometry.pExtra);
        }
        GetCreateBoardSite()->SetElementClass(m_pObject, m_geometry.nClass);
        return TRUE;
    }
    return CreateObject();
}

void CObjCreateTool::Cancel()
{
    if (m_pObject != nullptr && m_pObject != m_pTarget)
        DestroyDrawableObject(m_pObject);
    // Must be cleared before Reset, which arms the tool again and would otherwise destroy the same
    // object a second time.
    m_pObject = nullptr;
    Reset();
    ReleaseMouse();
    ReturnToSelectionTool();
    UpdateAllViews(kHintObjectCreated);
    m_points.Clear();
}

CDrawableObj* CObjCreateTool::BeginBoardElement()
{
    if (m_pView != nullptr)
        m_pView->GetMotionPaths()->EndPathEditing();
    const WORD wType = m_wArmedType;
    m_wArmedType = obj_create_tool::kTypeBoard;
    m_pTarget = GetPageContainer();
    const BOOL bCreated = CreateObject();
    m_wArmedType = wType;
    // The element is begun only if the board was made. On either failure Cancel destroys what
    // exists and returns to the selection tool, so a null result needs no cleanup by the caller.
    if (!bCreated || !GetCreateBoardSite()->BeginCreateElement(m_pObject, &m_geometry)) {
        Cancel();
        return nullptr;
    }
    return m_pObject;
}

void CObjCreateTool::InsertCreatedObject(CDrawableObj* pObject)
{
    AddObjectToContainer(GetPageContainer(), pObject);
    ActivateObject(pObject, m_pView, TRUE);
    ReturnToSelectionTool();
    if (CSelectTool* pSelect = GetSelectTool()) {
        // The old selection is dropped first, so that the new object does not join it.
        pSelect->DeselectAll();
        pSelect->Select(pObject);
    }
    MarkModified();
}

// ---- Keys, double click and cursor

int CObjCreateTool::OnKeyDown(UINT nVirtualKey, UINT nRepeat, UINT nModifiers)
{
    // While an object is being drawn it receives the keys, Escape included. The tool handles
    // Escape itself only when nothing has been started, by disarming and going back to selection.
    if (m_pObject != nullptr) {
        m_pObject->OnKeyDown(nVirtualKey, nRepeat, nModifiers);
        return 1;
    }
    if (nVirtualKey == obj_create_tool::kVirtualKeyEscape) {
        m_nArmingCommand = -1;
        ArmCreationTool(kCreateTypeNone);
        ReturnToSelectionTool();
    }
    return 1;
}

int CObjCreateTool::OnKeyUp(UINT nVirtualKey, UINT nRepeat, UINT nModifiers)
{
    if (m_pObject != nullptr)
        m_pObject->OnKeyUp(nVirtualKey, nRepeat, nModifiers);
    return 1;
}

int CObjCreateTool::OnChar(UINT nChar)
{
    if (m_pObject != nullptr)
        m_pObject->OnChar(nChar);
    return 1;
}

int CObjCreateTool::OnLButtonDblClk(UINT /*nFlags*/, int x, int y)
{
    // A double click off the page returns 0 and leaves the stored page and point as they were.
    const int nPage = PageAtPoint(POINT{x, y});
    if (nPage < 0)
        return 0;
    m_nPageIndex = nPage;
    m_ptLast = ToClampedLogical(POINT{x, y});
    return 1;
}

int CObjCreateTool::OnSetCursor(POINT* /*pPoint*/)
{
    UINT nCursor = IDC_CREATE;
    for (WORD wType : obj_create_tool::kTypesOnPoints) {
        if (m_wArmedType == wType)
            nCursor = IDC_CREATE_ON_POINTS;
    }
    // These two modes override the table above, so a type from that list still gets the plain
    // creation cursor in them.
    if (m_nMode == kCreateModeLibraryItem || m_nMode == kCreateModeTable)
        nCursor = IDC_CREATE;
    m_nLastCursorId = nCursor;
    obj_create_tool::SetCursorByResource(nCursor);
    return 1;
}
