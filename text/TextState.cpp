#include "text/TextState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/HeapPool.h"
#include "framework/UnitMapper.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "text/TextDocSite.h"
#include "text/TextObj.h"

namespace text_state {

// A small row array survives a cleared selection for reuse.
constexpr int kKeptRows = 64;
constexpr int kShrinkSlack = 32;
constexpr int kMinGrowth = 4;
constexpr int kMaxGrowth = 1024;
constexpr int kCaretThickness = 2;
constexpr int kCaretLying = 900;

// A client DC of the view's window, given back when it goes.
class CViewDC : public CDC {
public:
    explicit CViewDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    ~CViewDC() override
    {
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

// ---- the program-wide caret

CCaret::SHARED& CCaret::Shared()
{
    static SHARED shared;
    return shared;
}

void CCaret::SetShape(int nHeight, int nAngle, int nStyle, BOOL bForce)
{
    SHARED& s = Shared();
    if (s.nHeight != nHeight) {
        s.nHeight = nHeight;
        s.nChanged |= kCaretShapeChanged;
    }
    if (s.nAngle != nAngle) {
        s.nAngle = nAngle;
        s.nChanged |= kCaretShapeChanged;
    }
    if (nStyle != kCaretKeepStyle && s.nStyle != nStyle) {
        s.nStyle = nStyle;
        s.nChanged |= kCaretShapeChanged;
    }
    if (bForce)
        s.nChanged |= kCaretShapeChanged;
}

void CCaret::SetPosition(int x, int y, int nRememberMode)
{
    SHARED& s = Shared();
    s.pt = POINT{x, y};
    s.nChanged |= kCaretPositionChanged;
    if (nRememberMode == 0 || nRememberMode == 1)
        s.ptRemembered.x = x;
    if (nRememberMode == 0 || nRememberMode == 2)
        s.ptRemembered.y = y;
}

void CCaret::Create(CTextViewSite* pView)
{
    if (pView == nullptr || pView->GetWindowHandle() == nullptr)
        return;
    SHARED& s = Shared();
    // An upright caret is thin and tall; a lying one (900) the other way round.
    const BOOL bLying = s.nAngle == text_state::kCaretLying;
    const int nWidth = bLying ? s.nHeight : text_state::kCaretThickness;
    const int nHeight = bLying ? text_state::kCaretThickness : s.nHeight;
    ::CreateCaret(pView->GetWindowHandle(), nullptr, nWidth, nHeight);
    s.nChanged &= ~kCaretShapeChanged;
}

void CCaret::ApplyPosition(CTextViewSite* pView, const CUnitMapper* pMapper)
{
    if (pView == nullptr)
        return;
    SHARED& s = Shared();
    POINT pt = s.pt;
    if (pMapper != nullptr)
        pMapper->LogicalToDevicePoints(&pt, 1);
    pt = pView->PageToClient(pt);
    ::SetCaretPos(pt.x - 1, pt.y);
    s.nChanged &= ~kCaretPositionChanged;
}

void CCaret::Update(int* pVisible, CTextViewSite* pView, const CUnitMapper* pMapper)
{
    if (pView == nullptr || !pView->HasFocus())
        return;
    SHARED& s = Shared();
    if ((s.nChanged & kCaretShapeChanged) != 0) {
        ::HideCaret(pView->GetWindowHandle());
        ::DestroyCaret();
        if (*pVisible) {
            Create(pView);
            ::ShowCaret(pView->GetWindowHandle());
        }
        s.nChanged &= ~kCaretShapeChanged;
    }
    if ((s.nChanged & kCaretPositionChanged) != 0)
        ApplyPosition(pView, pMapper);
}

// ---- selection

BOOL SEL::Get(int* pAnchor, int* pLength) const
{
    if (nLength == 0)
        return FALSE;
    *pAnchor = nAnchor;
    *pLength = nLength;
    return TRUE;
}

CTextSel::~CTextSel()
{
    FreeRows(TRUE);
}

BOOL CTextSel::GetRange(int* pStart, int* pLength) const
{
    int nAnchor = 0;
    int nLength = 0;
    if (!m_sel.Get(&nAnchor, &nLength))
        return FALSE;
    *pStart = nLength < 0 ? nAnchor + nLength : nAnchor;
    *pLength = std::abs(nLength);
    return TRUE;
}

SELROW* CTextSel::GetRowAt(int nSlot) const
{
    if (nSlot < 0 || nSlot >= m_nCapacity)
        return nullptr;
    return &m_pRows[nSlot];
}

void CTextSel::FreeRowRects(int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo; ++i) {
        if (m_pRows[i].pRects != nullptr) {
            void* pBlock = m_pRows[i].pRects;
            (void)PoolFree(kHeapSelectionRects, &pBlock);
        }
        m_pRows[i] = SELROW{};
    }
}

void CTextSel::FreeRows(BOOL bAll)
{
    m_nRowCount = 0;
    if (m_pRows == nullptr)
        return;
    if (!bAll && m_nCapacity <= text_state::kKeptRows)
        return;
    FreeRowRects(0, m_nCapacity);
    std::free(m_pRows);
    m_pRows = nullptr;
    m_nCapacity = 0;
}

void CTextSel::SetRowCount(int nCount)
{
    const int m = std::abs(nCount);
    if (m == 0) {
        FreeRows(FALSE);
        m_nRowCount = nCount;
        return;
    }
    if (m > m_nCapacity) {
        int nNew = m;
        if (m_pRows != nullptr) {
            const int nStep = std::clamp(std::abs(m_nRowCount) / 8, text_state::kMinGrowth, text_state::kMaxGrowth);
            nNew = std::max(m, m_nCapacity + nStep);
        }
        auto* pRows = static_cast<SELROW*>(std::realloc(m_pRows, sizeof(SELROW) * static_cast<size_t>(nNew)));
        if (pRows == nullptr)
            AfxThrowMemoryException();
        std::memset(static_cast<void*>(pRows + m_nCapacity), 0, sizeof(SELROW) * static_cast<size_t>(nNew - m_nCapacity));
        m_pRows = pRows;
        m_nCapacity = nNew;
    } else if (m < m_nCapacity - text_state::kShrinkSlack) {
        FreeRowRects(m, m_nCapacity);
        auto* pRows = static_cast<SELROW*>(std::realloc(m_pRows, sizeof(SELROW) * static_cast<size_t>(m)));
        if (pRows != nullptr)
            m_pRows = pRows;
        m_nCapacity = m;
    }
    m_nRowCount = nCount;
}

int CTextSel::RowSlot(int nRow) const
{
    return m_nRowCount > 0 ? nRow - m_nFirstRow : m_nFirstRow - nRow;
}

BOOL CTextSel::GetRowRectCount(int nRow, int* pCount) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        return FALSE;
    *pCount = pRow->nRects;
    return TRUE;
}

BOOL CTextSel::GetRowRects(int nRow, RECT** ppRects) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        return FALSE;
    *ppRects = pRow->pRects;
    return TRUE;
}

void CTextSel::SetRowRects(int nRow, const RECT* pRects, int nCount)
{
    SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pRow == nullptr)
        AfxThrowInvalidArgException();
    RECT* pBlock = nullptr;
    if (nCount > 0) {
        pBlock = static_cast<RECT*>(PoolAlloc(kHeapSelectionRects, sizeof(RECT) * static_cast<size_t>(nCount)));
        if (pBlock == nullptr)
            AfxThrowMemoryException();
        std::memcpy(pBlock, pRects, sizeof(RECT) * static_cast<size_t>(nCount));
    }
    if (pRow->pRects != nullptr) {
        void* pOld = pRow->pRects;
        (void)PoolFree(kHeapSelectionRects, &pOld);
    }
    pRow->pRects = pBlock;
    pRow->nRects = nCount;
    pRow->rcBounds = RECT{0, 0, 0, 0};
    if (nCount > 0) {
        CRect rcUnion(pRects[0]);
        for (int i = 0; i < nCount; ++i)
            rcUnion.UnionRect(rcUnion, CRect(pRects[i]));
        pRow->rcBounds = rcUnion;
    }
}

void CTextSel::InvertRow(CDC* pDC, int nRow) const
{
    const SELROW* pRow = GetRowAt(RowSlot(nRow));
    if (pDC == nullptr || pRow == nullptr)
        return;
    for (int i = 0; i < pRow->nRects; ++i) {
        const RECT& rc = pRow->pRects[i];
        pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    }
}

void CTextSel::InvertAll(CDC* pDC) const
{
    if (pDC == nullptr)
        return;
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    for (int nSlot = 0; nSlot < nRows; ++nSlot) {
        for (int i = 0; i < m_pRows[nSlot].nRects; ++i) {
            const RECT& rc = m_pRows[nSlot].pRects[i];
            pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
        }
    }
}

BOOL CTextSel::HitTest(POINT pt) const
{
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    for (int nSlot = 0; nSlot < nRows; ++nSlot) {
        for (int i = 0; i < m_pRows[nSlot].nRects; ++i) {
            if (::PtInRect(&m_pRows[nSlot].pRects[i], pt))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CTextSel::GetMovingEndPoint(POINT* pOut) const
{
    const int nRows = std::min(std::abs(m_nRowCount), m_nCapacity);
    if (nRows == 0)
        return FALSE;
    if (m_nRowCount > 0) {
        for (int nSlot = nRows - 1; nSlot >= 0; --nSlot) {
            if (m_pRows[nSlot].nRects > 0) {
                *pOut = POINT{m_pRows[nSlot].rcBounds.right, m_pRows[nSlot].rcBounds.top};
                return TRUE;
            }
        }
        return FALSE;
    }
    const SELROW& row = m_pRows[nRows - 1];
    *pOut = POINT{row.rcBounds.left, row.rcBounds.top};
    return TRUE;
}

// ---- the state

CTextState::CTextState() : m_pMapper(GetUnitConverter(0)) {}

CTextState::~CTextState() = default;

int CTextState::SetActive(int bActive)
{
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
    CCaret::ApplyPosition(m_pView, m_pMapper);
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
        CCaret::Update(&m_caret.m_bVisible, m_pView, m_pMapper);
}

void CTextState::EnsureCaretVisible()
{
    if (m_pView == nullptr || !m_caret.m_bVisible)
        return;
    POINT pt = CCaret::Shared().pt;
    if (m_pMapper != nullptr)
        m_pMapper->LogicalToDevicePoints(&pt, 1);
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

void CTextState::OnTextChanged(int nPos, int nRemoved, int nInserted)
{
    (void)nRemoved;
    SetCaretIndex(nPos + nInserted);
    MarkRowCacheStale();
}

void CTextState::OnFormatChanged(int /*nStart*/, int /*nCount*/)
{
    m_sel.SetRowCount(0);
    MarkRowCacheStale();
}
