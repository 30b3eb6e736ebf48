// The selection tool's selection: selecting and deselecting, its switches and the refresh that
// rebuilds everything that follows from the selection.

#include "view/SelectTool.h"

#include <algorithm>

#include "app/StatusIndicators.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectToolSites.h"
#include "view/SelectToolSnapSite.h"
#include "view/SelectToolViewLink.h"

// Keeps the list of selected objects and brings the tool's derived state back in line whenever
// that list changes. The selecting and deselecting methods edit m_arrSelection, tell the objects
// concerned through ActivateObject, then run RefreshSelection. That call renews the size display,
// mouse mode, page and shared capabilities, then has UpdateGeometryCommandState derive the board
// elements, rotate state and command flags before the frame and handles are rebuilt. The list
// holds plain links to objects owned elsewhere, so an object must leave it before it is destroyed.
IMPLEMENT_DYNAMIC(CSelectTool, CObjectTool)

namespace select_tool {

// Both ends of the range count as formula types.
BOOL IsFormulaType(WORD wType)
{
    return wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast ? TRUE : FALSE;
}

} // namespace select_tool

CSelectTool::CSelectTool(CQLView* pView) : m_pView(pView)
{
    m_arrSelection.reserve(10);
    m_arrSelectedElements.reserve(10);
    RegisterObjectContextMenu();
    GetSelectAnimationSite()->RefreshMotionConsole();
}

// Each global link is cleared only while it still points at this tool's own site, so a link that
// another tool has bound since stays intact.
CSelectTool::~CSelectTool()
{
    if (m_pViewLink && GetObjectViewLink() == m_pViewLink.get())
        SetObjectViewLink(nullptr);
    if (m_pSnapSite && GetPgSnapSite() == m_pSnapSite.get())
        SetPgSnapSite(nullptr);
}

void CSelectTool::Serialize(CArchive& /*ar*/) {}

// The two sites are created on the first call and reused later, but the links are set every time.
// This lets a tool take them back after another one has bound its own.
void CSelectTool::BindViewLink()
{
    if (m_pView == nullptr)
        return;
    if (!m_pViewLink)
        m_pViewLink = std::make_unique<CSelectToolViewLink>(this);
    SetObjectViewLink(m_pViewLink.get());
    if (!m_pSnapSite)
        m_pSnapSite = std::make_unique<CSelectToolSnapSite>(this);
    SetPgSnapSite(m_pSnapSite.get());
}

void CSelectTool::Activate(BOOL bOn, int /*nArgument*/)
{
    if (bOn)
        BindViewLink();
    // Runs on deactivation too, where the selection and the bound links are kept.
    RefreshSelection(TRUE);
}

// ---- Selection

int CSelectTool::Select(CDrawableObj* pObject)
{
    if (pObject == nullptr || IsSelected(pObject))
        return 0;
    // The view's path selection is dropped before the object joins the list.
    if (m_pView != nullptr)
        m_pView->DropPathSelection();
    m_arrSelection.push_back(pObject);
    ActivateObject(pObject, m_pView, TRUE);
    RefreshSelection(TRUE);
    if (m_pPageContainer != nullptr)
        m_pPageContainer->SetCurPageIndex(pObject->GetPageIndex());
    return 1;
}

int CSelectTool::Deselect(CDrawableObj* pObject)
{
    if (m_arrSelection.empty())
        return 0;
    // An object that is not selected changes nothing and triggers no refresh; the caller just gets
    // the current count.
    auto it = std::find(m_arrSelection.begin(), m_arrSelection.end(), pObject);
    if (it == m_arrSelection.end())
        return GetSelectedCount();
    m_arrSelection.erase(it);
    ActivateObject(pObject, m_pView, FALSE);
    return RefreshSelection(TRUE);
}

// Narrows the selection but never adds to it: if pObject was not selected, the selection ends up
// empty. The others are gathered first because they must still be told after they have left the
// list.
void CSelectTool::SelectOnly(CDrawableObj* pObject)
{
    std::vector<CDrawableObj*> arrOthers;
    for (CDrawableObj* pSelected : m_arrSelection) {
        if (pSelected != pObject)
            arrOthers.push_back(pSelected);
    }
    m_arrSelection.erase(std::remove_if(m_arrSelection.begin(), m_arrSelection.end(),
                                        [pObject](CDrawableObj* p) { return p != pObject; }),
                         m_arrSelection.end());
    for (CDrawableObj* pOther : arrOthers)
        ActivateObject(pOther, m_pView, FALSE);
    RefreshSelection(TRUE);
}

int CSelectTool::DeselectAll()
{
    if (m_arrSelection.empty())
        return 0;
    // Iterating over a copy keeps the loop valid even if an object's deactivation changes the
    // selection. Unlike in Deselect, the objects still count as selected while they are told.
    std::vector<CDrawableObj*> arrOld = m_arrSelection;
    for (CDrawableObj* pObject : arrOld)
        ActivateObject(pObject, m_pView, FALSE);
    m_arrSelection.clear();
    return RefreshSelection(TRUE);
}

// Only addresses are compared and pObject is never dereferenced.
BOOL CSelectTool::IsSelected(const void* pObject) const
{
    return std::find(m_arrSelection.begin(), m_arrSelection.end(), pObject) != m_arrSelection.end() ? TRUE : FALSE;
}

BOOL CSelectTool::IsOleItemSelected(const void* pItem) const
{
    for (CDrawableObj* pObject : m_arrSelection) {
        // The null test keeps a null pItem from matching an object that has no client item.
        if (GetOleItemSite()->GetClientItem(pObject) == pItem && pItem != nullptr)
            return TRUE;
    }
    return FALSE;
}

CDrawableObj* CSelectTool::GetSelected(int nIndex) const
{
    // With an empty selection every index throws, 0 included.
    if (nIndex < 0 || nIndex >= GetSelectedCount())
        AfxThrowInvalidArgException();
    return m_arrSelection[static_cast<size_t>(nIndex)];
}

CDrawableObj* CSelectTool::GetSelectedFormula() const
{
    if (GetSelectedCount() != 1)
        return nullptr;
    return select_tool::IsFormulaType(m_arrSelection.front()->GetTypeId()) ? m_arrSelection.front() : nullptr;
}

CDrawableObj* CSelectTool::GetSelectedTextTarget() const
{
    if (GetSelectedCount() != 1)
        return nullptr;
    return m_arrSelection.front()->AcceptsTextFormat() ? m_arrSelection.front() : nullptr;
}

// ---- Switches

BOOL CSelectTool::AreHiddenPointsShown() const
{
    return m_bHiddenPointsShown && !GetPageViewShell().IsShowWindowVisible() ? TRUE : FALSE;
}

void CSelectTool::ToggleDrawingMode()
{
    if (m_bDrawingMode) {
        m_bDrawingMode = FALSE;
        return;
    }
    // Only switching on clears the selection and repaints; switching off just drops the flag.
    m_bDrawingMode = TRUE;
    DeselectAll();
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(FALSE);
}

void CSelectTool::ToggleRotateMode()
{
    // From kRotateStateNone the toggle goes to rotate, as it does from resize.
    SetRotateState(m_nRotateState == kRotateStateRotate ? kRotateStateResize : kRotateStateRotate);
}

void CSelectTool::SetRotateState(int nState)
{
    m_nRotateState = nState;
    PlaceCentreHandle();
}

void CSelectTool::ResetDropTarget()
{
    m_nDropPosition = -1;
    m_pDropText = nullptr;
}

// ---- Refresh

void CSelectTool::UpdateSelectionState()
{
    RefreshSelection(TRUE);
}

int CSelectTool::RefreshSelection(BOOL bRecentre, int /*nArgument*/)
{
    UpdateSizeStatus();
    if (m_arrSelection.empty()) {
        m_nMouseMode = kMouseModeNone;
        m_nSelectionPage = -1;
    } else {
        m_nSelectionPage = m_arrSelection.front()->GetPageIndex();
        m_nMouseMode = kMouseModeSelected;
    }
    // Starts with all bits set so that each object can only remove some. Capabilities 0x28A10 and
    // 0x15410 leave 0x10: both can move, but no rotate or shear bit is shared. An empty selection
    // keeps all bits, so readers must check for one first.
    UINT nCaps = 0xFFFFFFFFu;
    for (CDrawableObj* pObject : m_arrSelection)
        nCaps &= pObject->GetCapabilities();
    m_nCommonCaps = nCaps;
    m_nHandleCaps = nCaps;
    // Must follow the capability update, since it reads m_nCommonCaps to settle the rotate state.
    UpdateGeometryCommandState();
    RebuildFrameAndHandles(bRecentre);
    return GetSelectedCount();
}

void CSelectTool::RefreshElementSelection()
{
    // A board that reports a change while its elements are being read would otherwise start a
    // second reading into the same array.
    if (m_bReadingElements)
        return;
    UpdateGeometryCommandState();
}

void CSelectTool::UpdateGeometryCommandState()
{
    // The destructor clears the flag on every way out, exceptions included; a flag left set would
    // block RefreshElementSelection for good.
    struct CReadingScope {
        BOOL& bFlag;
        ~CReadingScope() { bFlag = FALSE; }
    } reading{m_bReadingElements};
    m_bReadingElements = TRUE;
    m_arrSelectedElements.clear();
    BOOL bAllBoards = !m_arrSelection.empty() ? TRUE : FALSE;
    for (CDrawableObj* pObject : m_arrSelection) {
        if (pObject->GetTypeId() != kTypeIdGeometryBoard)
            bAllBoards = FALSE;
    }
    // One object of another type among the boards leaves the element list empty.
    if (bAllBoards) {
        for (CDrawableObj* pBoard : m_arrSelection)
            GetSelectBoardSite()->GetSelectedElements(pBoard, &m_arrSelectedElements);
    }
    int nState = kRotateStateNone;
    if (!m_arrSelection.empty()) {
        const BOOL bCanRotate = (m_nCommonCaps & (kCapsRotateBits | kCapsShearBits)) != 0 ||
                                (m_arrSelectedElements.size() == 1 &&
                                 GetSelectBoardSite()->IsElementRotatable(m_arrSelectedElements.front()));
        // A state already chosen survives a change of selection as long as the new one can turn or
        // shear. After an empty selection has reset it to none, the next such object starts in
        // resize.
        if (bCanRotate)
            nState = m_nRotateState != kRotateStateNone ? m_nRotateState : kRotateStateResize;
    }
    if (nState != m_nRotateState)
        SetRotateState(nState);
    ComputeGeometryCommandFlags();
    GetSelectAnimationSite()->RefreshMotionConsole();
}

void CSelectTool::UpdateSizeStatus()
{
    OBJSIZEINFO info;
    // With none or several objects selected, the indicators show the values of a freshly
    // constructed info.
    if (GetSelectedCount() == 1)
        m_arrSelection.front()->GetSizeInfo(&info);
    ShowSizeIndicator(info.cx, info.cy);
    ShowAngleIndicator(info.nAngle);
}
