/*
 * Keeps the caret and the selection of one text and keeps the highlight on screen in step with
 * them. Edits and caret moves arrive as character positions; they mark the row cache stale, and
 * Refresh later has the owning text fill in the caret row and the highlight rows again. A
 * selection and a blinking caret exclude each other: ExtendTo hides the caret when a selection
 * starts, and ClearSelection shows it again. Caret height and position lie in a record shared by
 * the whole program, so the zoom conversions here touch that record as well as this state's own
 * rectangles.
 */
#include "text/TextState.h"

#include <cstdlib>

#include "framework/UnitMapper.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "text/TextDocSite.h"
#include "text/TextObj.h"

namespace text_state {

// A client DC of the view's window, given back when it goes.
class CViewDC : public CDC {
public:
    explicit CViewDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    ~CViewDC() override
    {
        // A DC from GetDC must go back through ReleaseDC with its window, so it is detached before
        // the base destructor can see it.
        const HDC hDC = Detach();
        if (hDC != nullptr)
            ::ReleaseDC(m_hWnd, hDC);
    }

private:
    HWND m_hWnd;
};

} // namespace text_state

void CTypeInfo::GetRowAndCaret(int* pRow, int* pCaret) const
{
    *pRow = std::abs(nRow);
    *pCaret = std::abs(nCaret);
}

// ---- the state

CTextState::CTextState() : m_pScreenMapper(GetUnitConverter(0)) {}

const CUnitMapper* CTextState::GetUnitMapper() const
{
    if (m_pView != nullptr) {
        if (const CUnitMapper* pMapper = m_pView->GetUnitMapper())
            return pMapper;
    }
    return m_pScreenMapper;
}

CTextState::~CTextState() = default;

int CTextState::SetActive(int bActive)
{
    // The flag gates both highlight drawing methods. Nothing is repainted here, and the old value
    // is returned so that a caller can put it back.
    const int bPrevious = m_bDrawSelection;
    m_bDrawSelection = bActive;
    return bPrevious;
}

int CTextState::GetCaretIndex() const
{
    return m_type.nCaret;
}

BOOL CTextState::IsCaretAt(int nPos) const
{
    if (HasSelection())
        return nPos == m_sel.m_sel.nAnchor;
    return nPos == std::abs(m_type.nCaret);
}

int CTextState::SetCaretIndex(int nPos)
{
    // The moving end has to be read before ClearSelection zeroes the length. With anchor 5 and
    // length -3 the call returns 2, not the old caret index.
    if (HasSelection()) {
        const int nMovingEnd = m_sel.m_sel.nAnchor + m_sel.m_sel.nLength;
        ClearSelection();
        m_type.nCaret = nPos;
        return nMovingEnd;
    }
    const int nPrevious = m_type.nCaret;
    m_type.nCaret = nPos;
    return nPrevious;
}

int CTextState::ExtendTo(int nPos)
{
    // The anchor stays put while the signed length follows nPos. From caret 5, ExtendTo(2) gives
    // anchor 5 and length -3 and returns 0; ExtendTo(8) then gives length 3 and returns -3. Coming
    // back to 5 clears the selection.
    SEL& sel = m_sel.m_sel;
    const int nPrevious = sel.nLength;
    if (sel.nLength != 0) {
        if (nPos == sel.nAnchor)
            ClearSelection();
        else if (nPos != sel.nAnchor + sel.nLength)
            sel.nLength = nPos - sel.nAnchor;
        return nPrevious;
    }
    const int nCaret = std::abs(m_type.nCaret);
    if (nPos == nCaret)
        return nPrevious;
    // HideCaret calls add up in Windows, so it is called once, when the selection starts, to match
    // the single ShowCaret in ClearSelection.
    if (m_pView != nullptr)
        ::HideCaret(m_pView->GetWindowHandle());
    sel.nAnchor = nCaret;
    sel.nLength = nPos - nCaret;
    return nPrevious;
}

BOOL CTextState::ClearSelection()
{
    if (!HasSelection())
        return FALSE;
    // The highlight is inverted a second time to take it off the screen, which needs the row
    // rectangles and so must come before FreeRows. The length goes to zero before UpdateCaret,
    // which does nothing while a selection exists.
    CDC* pDC = CreateViewDC();
    DrawSelection(pDC);
    m_sel.FreeRows(FALSE);
    m_sel.m_sel.nLength = 0;
    UpdateCaret();
    if (m_pView != nullptr)
        ::ShowCaret(m_pView->GetWindowHandle());
    delete pDC;
    return TRUE;
}

void CTextState::Refresh(BOOL bScroll)
{
    if (m_pOwner == nullptr)
        return;
    if (!m_type.IsValid()) {
        m_pOwner->FillCaretInfo(this, TRUE);
        if (!HasSelection()) {
            m_pOwner->UpdateCaret(this, 0);
            UpdateCaret();
        }
    }
    // A selection without highlight rows has lost them, as after OnFormatChanged, and the owner
    // builds them again.
    if (HasSelection() && m_sel.GetRowCount() == 0)
        m_pOwner->SelectStateRange(this);
    if (bScroll)
        EnsureCaretVisible();
}

void CTextState::Activate()
{
    if (m_caret.m_bVisible)
        CCaret::Create(m_pView);
    if (HasSelection() || m_pOwner == nullptr)
        return;
    m_pOwner->FillCaretInfo(this, TRUE);
    m_pOwner->UpdateCaret(this, 0);
    CCaret::ApplyPosition(m_pView, GetUnitMapper());
    if (m_pView != nullptr)
        ::ShowCaret(m_pView->GetWindowHandle());
}

void CTextState::DestroyCaret()
{
    if (!HasSelection() && m_pView != nullptr)
        ::HideCaret(m_pView->GetWindowHandle());
    ::DestroyCaret();
}

void CTextState::UpdateCaret()
{
    if (m_pOwner != nullptr && m_pOwner->IsPageContainerOwned())
        m_caret.m_bVisible = 0;
    if (!HasSelection())
        CCaret::Update(&m_caret.m_bVisible, m_pView, GetUnitMapper());
}

void CTextState::EnsureCaretVisible()
{
    if (m_pView == nullptr || !m_caret.m_bVisible)
        return;
    POINT pt = CCaret::Shared().pt;
    if (const CUnitMapper* pMapper = GetUnitMapper())
        pMapper->LogicalToDevicePoints(&pt, 1);
    // The caret x comes from document units while the row is already in page pixels. For x 100 and
    // a row from 40 to 60, the view is asked to show the point (101, 50).
    const RECT rc = {pt.x, m_type.rcRow.top, pt.x + 2, m_type.rcRow.bottom};
    m_pView->ScrollIntoView(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

CDC* CTextState::CreateViewDC() const
{
    if (m_pView == nullptr || m_pView->GetWindowHandle() == nullptr)
        return nullptr;
    auto* pDC = new text_state::CViewDC(m_pView->GetWindowHandle());
    if (pDC->GetSafeHdc() == nullptr) {
        delete pDC;
        return nullptr;
    }
    // Moving the origin to where the page's corner lies in the window lets rectangles in page
    // pixels be drawn without further conversion.
    const POINT ptOrigin = m_pView->PageToClient(POINT{0, 0});
    pDC->SetViewportOrg(ptOrigin.x, ptOrigin.y);
    return pDC;
}

void CTextState::DrawSelection(CDC* pDC) const
{
    if (m_bDrawSelection)
        m_sel.InvertAll(pDC);
}

void CTextState::DrawSelectionRow(CDC* pDC, int nRow) const
{
    if (m_bDrawSelection)
        m_sel.InvertRow(pDC, nRow);
}

void CTextState::ToLogical()
{
    const CUnitMapper* pMapper = GetUnitMapper();
    if (pMapper == nullptr)
        return;
    const auto toLogical = [pMapper](RECT* pRects, int nCount) {
        if (pRects != nullptr && nCount > 0)
            pMapper->DeviceToLogicalRects(pRects, nCount);
    };
    toLogical(&m_type.rcRow, 1);
    m_sel.ConvertRects(toLogical);
    // The caret position is left out because the shared record already holds it in document units.
    CCaret::Shared().nHeight = pMapper->DeviceToLogicalLength(CCaret::Shared().nHeight, kAxisY);
}

void CTextState::ToDevice()
{
    const CUnitMapper* pMapper = GetUnitMapper();
    if (pMapper == nullptr)
        return;
    const auto toDevice = [pMapper](RECT* pRects, int nCount) {
        if (pRects != nullptr && nCount > 0)
            pMapper->LogicalToDeviceRects(pRects, nCount);
    };
    toDevice(&m_type.rcRow, 1);
    m_sel.ConvertRects(toDevice);
    CCaret::Shared().nHeight = pMapper->LogicalToDeviceLength(CCaret::Shared().nHeight, kAxisY);
    // Both flags are raised because a new zoom changes the caret's size as well as its place; they
    // must be set before UpdateCaret runs.
    CCaret::Shared().nChanged |= kCaretShapeChanged | kCaretPositionChanged;
    UpdateCaret();
    EnsureCaretVisible();
}

void CTextState::OnTextChanged(int nPos, int nRemoved, int nInserted)
{
    (void)nRemoved;
    // The caret lands behind the inserted text: three characters put in at 10 leave it at 13. Any
    // selection is dropped on the way.
    SetCaretIndex(nPos + nInserted);
    MarkRowCacheStale();
}

void CTextState::OnFormatChanged(int /*nStart*/, int /*nCount*/)
{
    m_sel.SetRowCount(0);
    MarkRowCacheStale();
}
