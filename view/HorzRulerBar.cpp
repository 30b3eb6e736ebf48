/*
 * Shows and edits a page's margins, indents and tabs as ruler items. The view's values arrive in a
 * RulerInfo record: TakeInfo stores them silently in the items and then recomputes how far each
 * may move. Changes go the other way through SendChange, which gathers the positions into a new
 * record, marks in the mask what changed and writes it to the view. Margins are measured from the
 * page edge, indents and tabs from the margins. The type for new tabs lives in CRulerShared, not
 * in this bar.
 */
#include "view/HorzRulerBar.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "view/UiResources.h"

namespace horz_ruler {
namespace {

constexpr DWORD kHorzPaneStyle = 0x2800;
constexpr int kMarginHitWidth = 8;
constexpr int kBandTop = 4;
constexpr int kTabTypeCount = 4;

// LineTo leaves out its end point, so a horizontal line stops one pixel before x1, like the right
// edge in FillBox.
void Line(HDC hDC, HPEN hPen, int x0, int y0, int x1, int y1)
{
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x0, y0, nullptr);
    ::LineTo(hDC, x1, y1);
    ::SelectObject(hDC, hOld);
}

void FillBox(HDC hDC, HBRUSH hBrush, int x0, int y0, int x1, int y1)
{
    if (x1 <= x0 || y1 <= y0)
        return;
    const RECT rc = {x0, y0, x1, y1};
    ::FillRect(hDC, &rc, hBrush);
}

} // namespace
} // namespace horz_ruler

IMPLEMENT_DYNAMIC(CHorzRulerBar, CRulerBar)

BEGIN_MESSAGE_MAP(CHorzRulerBar, CRulerBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CHorzRulerBar::CHorzRulerBar()
{
    m_mapper.SetMode(kMapModeX);
    SetupItems();
}

CHorzRulerBar::~CHorzRulerBar() = default;

// Gives the items their types, pictures, fixed coordinates and alignment, then lists them and sets
// their owner. The vertical places follow the font's ascent: with an ascent of 11 the left and
// right indents sit at 26 and the tabs at 22.
void CHorzRulerBar::SetupItems()
{
    const RulerMetrics& metrics = Metrics();
    const int nLowFixed = metrics.nAscent + 15;
    m_leftMargin.SetType(kRulerItemLeftMargin);
    m_rightMargin.SetType(kRulerItemRightMargin);
    // The margins get a hit size instead of pictures, because DrawBackground paints them as the
    // edges of its boxes.
    for (CMarginItem* pMargin : {&m_leftMargin, &m_rightMargin}) {
        pMargin->SetFixed(horz_ruler::kBandTop);
        pMargin->SetAlignment(kRulerAlignCentre);
        pMargin->SetHitSize(horz_ruler::kMarginHitWidth, metrics.nAscent + 9);
    }
    m_firstIndent.SetType(kRulerItemFirstIndent);
    m_firstIndent.SetPictures(kRulerPicFirstIndent, kRulerMaskFirstIndentId);
    m_firstIndent.SetFixed(2);
    m_firstIndent.SetAlignment(kRulerAlignCentre);
    m_leftIndent.SetType(kRulerItemLeftIndent);
    m_leftIndent.SetPictures(kRulerPicIndent, kRulerMaskIndentId);
    m_leftIndent.SetFixed(nLowFixed);
    m_leftIndent.SetAlignment(kRulerAlignCentre | kRulerAlignBottom);
    m_leftIndent.SetFirstIndentItem(&m_firstIndent);
    CRulerItem& box = m_leftIndent.GetBox();
    box.SetType(kRulerItemLeftIndentBox);
    box.SetPictures(kRulerPicBox, kRulerMaskBoxId);
    box.SetFixed(nLowFixed);
    box.SetAlignment(kRulerAlignCentre);
    m_rightIndent.SetType(kRulerItemRightIndent);
    m_rightIndent.SetPictures(kRulerPicIndent, kRulerMaskIndentId);
    m_rightIndent.SetFixed(nLowFixed);
    m_rightIndent.SetAlignment(kRulerAlignCentre | kRulerAlignBottom);
    m_tabButton.SetType(kRulerItemTabButton);
    m_tabButton.SetTabType(CRulerShared::Get().m_nNewTabType);
    for (CTabRulerItem& tab : m_arrTabs) {
        tab.SetType(kRulerItemTab);
        tab.SetFixed(metrics.nAscent + 11);
        tab.SetTabType(0);
        tab.SetPos(kRulerTabEmpty, /*bNotify=*/FALSE);
    }
    // The list holds four single items, the tab slots, two margins and a closing null, so
    // m_arrItems needs the number of tab slots plus 7 places. The left indent's box is not listed
    // and is reached through m_leftIndent.
    int n = 0;
    m_arrItems[n++] = &m_tabButton;
    m_arrItems[n++] = &m_rightIndent;
    m_arrItems[n++] = &m_firstIndent;
    m_arrItems[n++] = &m_leftIndent;
    for (CTabRulerItem& tab : m_arrTabs)
        m_arrItems[n++] = &tab;
    m_arrItems[n++] = &m_leftMargin;
    m_arrItems[n++] = &m_rightMargin;
    m_arrItems[n] = nullptr;
    for (int i = 0; i < n; ++i)
        m_arrItems[i]->SetOwner(this);
}

BOOL CHorzRulerBar::CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CRulerBar::CreateRuler(pParentWnd, dwStyle, nID))
        return FALSE;
    SetPaneStyle(horz_ruler::kHorzPaneStyle);
    return TRUE;
}

// ---- Painting

void CHorzRulerBar::GetTickRange(int& nFrom, int& nTo) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Ticks stay within the page, at or right of ascent + 16 and two pixels short of the client's
    // right edge. A page scrolled far enough gives nFrom above nTo, an empty range.
    nFrom = std::max(LogToDevice(0), Metrics().nAscent + 16);
    nTo = std::min(LogToDevice(m_nPageWidth), static_cast<int>(rcClient.right) - 2);
}

void CHorzRulerBar::DrawTickLine(CDC* pDC, int nAt, int nLength)
{
    const int nBase = Metrics().HorzTickBase();
    pDC->MoveTo(nAt, nBase);
    // With a base of 20 and a length of 5 this draws rows 20 to 16, since the end row 15 is left
    // out.
    pDC->LineTo(nAt, nBase - nLength);
}

void CHorzRulerBar::DrawLabel(CDC* pDC, int nAt, const CString& strText)
{
    const UINT nOldAlign = ::SetTextAlign(pDC->GetSafeHdc(), TA_CENTER | TA_BASELINE);
    pDC->TextOut(nAt, Metrics().nAscent + 6, strText);
    ::SetTextAlign(pDC->GetSafeHdc(), nOldAlign);
}

void CHorzRulerBar::DrawBackground(CDC* pDC)
{
    using namespace horz_ruler;
    const UiResources& ui = GetUiResources();
    const RulerMetrics& metrics = Metrics();
    const int A = metrics.nAscent;
    // The clip below keeps this painting out of the first nCorner columns; an average width of 6
    // gives 25.
    const int nCorner = 2 * metrics.nAveWidth + 13;
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = pDC->GetSafeHdc();
    // Restoring this state at the end removes the clip, which would otherwise stay on the DC for
    // later drawing.
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, nCorner, rcClient.top, rcClient.right - 2, rcClient.bottom);
    const int E = LogToDevice(0);
    const int L = LogToDevice(m_leftMargin.GetPos());
    const int R = LogToDevice(m_rightMargin.GetPos());
    const int P = LogToDevice(m_nPageWidth);
    // When the left margin lies under the corner, the text field starts at the corner instead.
    const int nFieldLeft = std::max(L, nCorner);
    // The margins' boxes in the face colour, lit from the top left.
    auto box = [&](int x0, int x1) {
        if (x1 <= x0)
            return;
        FillBox(hDC, ui.m_hbrBtnFace, x0, kBandTop, x1, A + 13);
        Line(hDC, ui.m_hpenBtnShadow, x0, kBandTop, x1, kBandTop);
        Line(hDC, ui.m_hpenBtnShadow, x0, kBandTop, x0, A + 13);
        Line(hDC, ui.m_hpenBtnHighlight, x0 + 1, A + 12, x1, A + 12);
        Line(hDC, ui.m_hpenBtnHighlight, x1 - 1, kBandTop + 1, x1 - 1, A + 12);
    };
    box(E, L);
    box(R, P);
    if (R > nFieldLeft) {
        FillBox(hDC, ui.m_hbrWindow, nFieldLeft + 1, 6, R, A + 11);
        Line(hDC, ui.m_hpenBtnShadow, nFieldLeft, kBandTop, R, kBandTop);
        Line(hDC, ui.m_hpenBtnShadow, R, kBandTop, R, A + 13);
        Line(hDC, ui.m_hpenWindowFrame, nFieldLeft, 5, R, 5);
        // This frame line marks the margin itself, so it is left out when the field begins at the
        // corner rather than at L.
        if (L >= nCorner)
            Line(hDC, ui.m_hpenWindowFrame, L, 5, L, A + 12);
        Line(hDC, ui.m_hpenBtnFace, nFieldLeft + 1, A + 11, R, A + 11);
        Line(hDC, ui.m_hpenWindow, nFieldLeft, A + 12, R, A + 12);
    }
    Line(hDC, ui.m_hpenBtnShadow, std::max(E, nCorner), A + 14, P, A + 14);
    ::RestoreDC(hDC, nSaved);
}

void CHorzRulerBar::DrawItems(CDC* pDC)
{
    // Later items cover earlier ones, so the first-line indent lies over the left indent where
    // they meet. The margins are missing here because DrawBackground paints them.
    m_leftIndent.Draw(pDC);
    m_firstIndent.Draw(pDC);
    m_rightIndent.Draw(pDC);
    for (CTabRulerItem& tab : m_arrTabs)
        tab.Draw(pDC);
    m_tabButton.Draw(pDC);
}

// ---- The record

void CHorzRulerBar::ReadTabs(RulerTabEntry* pEntries) const
{
    for (int i = 0; i < kRulerTabCapacity; ++i)
        pEntries[i] = {m_arrTabs[i].GetPos(), m_arrTabs[i].GetTabType() & 0x3, m_arrTabs[i].GetAttribute()};
}

void CHorzRulerBar::WriteTabs(const RulerTabEntry* pEntries)
{
    for (int i = 0; i < kRulerTabCapacity; ++i) {
        m_arrTabs[i].SetTabType(pEntries[i].nType & 0x3);
        m_arrTabs[i].SetAttribute(pEntries[i].nAttribute);
        m_arrTabs[i].SetPos(pEntries[i].nPos, /*bNotify=*/FALSE);
    }
}

BOOL CHorzRulerBar::TakeTabs(const RulerInfo& info, BOOL bReplaceAll)
{
    // The count comes from the view: never read past the entries the ruler handed out.
    const int nCount = info.pTabs != nullptr ? std::clamp<int>(info.nTabCount, 0, kRulerTabCapacity) : 0;
    m_nTabCount = nCount;
    BOOL bChanged = FALSE;
    for (int i = 0; i < kRulerTabCapacity; ++i) {
        // With two tabs in the record, slots from 2 on get a default entry, so tabs from a longer
        // earlier list do not stay.
        const RulerTabEntry entry = i < nCount ? info.pTabs[i] : RulerTabEntry{};
        CTabRulerItem& tab = m_arrTabs[i];
        const int nType = entry.nType & 0x3;
        if (!bReplaceAll && tab.GetPos() == entry.nPos && (tab.GetTabType() & 0x3) == nType &&
            tab.GetAttribute() == entry.nAttribute)
            continue;
        tab.SetTabType(nType);
        tab.SetAttribute(entry.nAttribute);
        tab.SetPos(entry.nPos, /*bNotify=*/FALSE);
        bChanged = TRUE;
    }
    return bChanged;
}

BOOL CHorzRulerBar::TakeInfo(const RulerInfo& info, BOOL bReplaceAll)
{
    BOOL bChanged = bReplaceAll;
    auto take = [&](CRulerItem& item, int nValue) {
        if (!bReplaceAll && item.GetPos() == nValue)
            return;
        item.SetPos(nValue, /*bNotify=*/FALSE);
        bChanged = TRUE;
    };
    if (m_nPageWidth != info.nPageWidth || m_nPageHeight != info.nPageHeight)
        bChanged = TRUE;
    m_nPageWidth = info.nPageWidth;
    m_nPageHeight = info.nPageHeight;
    take(m_leftMargin, info.nLeftMargin);
    take(m_rightMargin, info.nRightMargin);
    take(m_leftIndent, info.nLeftIndent);
    take(m_firstIndent, info.nFirstIndent);
    take(m_rightIndent, info.nRightIndent);
    if (TakeTabs(info, bReplaceAll))
        bChanged = TRUE;
    // The limits are computed from the item positions, so the new values must be stored first.
    UpdateLimits(info);
    return bChanged;
}

// Keeps a least width between the text's left edge A and right edge D. As an example take margins
// 100 and 900, first indent 50, left indent 20, right indent 30 and both minimums 40: A is 150 and
// D is 870.
void CHorzRulerBar::UpdateLimits(const RulerInfo& info)
{
    const int B = m_leftMargin.GetPos();
    const int M = m_rightMargin.GetPos();
    const int F = m_firstIndent.GetPos();
    const int I = m_leftIndent.GetPos();
    const int Ri = m_rightIndent.GetPos();
    // The larger indent decides, so neither the first line nor the others get too narrow. An
    // indent of zero or less counts as standing at the margin.
    const int X = std::max(F, I);
    const int A = X <= 0 ? B : B + X;
    const int D = Ri <= 0 ? M : M - Ri;
    // In the example the left margin may reach 780: with its indent of 50 the text then starts at
    // 830, 40 before D. The right margin may come down to 220, where its indent of 30 ends the
    // text at 190, 40 past A.
    m_leftMargin.SetLimits(0, B + D - info.nMinWidth - A);
    m_rightMargin.SetLimits(M + info.nMinWidth + A - D, m_nPageWidth);
    // In the example this is 730, which starts the line at 830, again 40 before D.
    const int nIndentHigh = D - B - info.nMinLineWidth;
    m_firstIndent.SetLimits(0, nIndentHigh);
    m_leftIndent.SetLimits(0, nIndentHigh);
    m_rightIndent.SetLimits(0, M - info.nMinLineWidth - A);
    // Tabs stand between the margins.
    for (CTabRulerItem& tab : m_arrTabs)
        tab.SetLimits(0, M - B);
    // The box moves both indents: the first-line indent must stay within its own limits.
    CRulerItem& box = m_leftIndent.GetBox();
    // With the box at 50 and the first-line indent at 20, the box stops at 30, where that indent
    // reaches 0. The limits of m_firstIndent are read here, so they must be set earlier in this
    // method.
    const int nBoxLow = std::max(0, box.GetPos() + m_firstIndent.GetLow() - F);
    const int nBoxHigh = std::min(nIndentHigh, box.GetPos() + m_firstIndent.GetHigh() - F);
    box.SetLimits(nBoxLow, nBoxHigh);
}

void CHorzRulerBar::FillInfo(RulerInfo& info)
{
    CRulerBar::FillInfo(info);
    info.nPageWidth = m_nPageWidth;
    info.nPageHeight = m_nPageHeight;
    info.nLeftMargin = m_leftMargin.GetPos();
    info.nRightMargin = m_rightMargin.GetPos();
    info.nFirstIndent = m_firstIndent.GetPos();
    info.nLeftIndent = m_leftIndent.GetPos();
    info.nRightIndent = m_rightIndent.GetPos();
}

// Stores the present position of each indent and tab again without notifying; the margins are not
// touched.
void CHorzRulerBar::ReplaceAllItems()
{
    m_leftIndent.SetPos(m_leftIndent.GetPos(), /*bNotify=*/FALSE);
    m_firstIndent.SetPos(m_firstIndent.GetPos(), /*bNotify=*/FALSE);
    m_rightIndent.SetPos(m_rightIndent.GetPos(), /*bNotify=*/FALSE);
    for (CTabRulerItem& tab : m_arrTabs)
        tab.SetPos(tab.GetPos(), /*bNotify=*/FALSE);
}

// Two kinds stay inside the ruler: a replace request sets positions again, and the tab button
// stores the type for the next new tab. The other handled kinds send the margins and indents
// along, with the mask naming what changed.
void CHorzRulerBar::SendChange(int nType)
{
    if (nType == kRulerItemReplace) {
        ReplaceAllItems();
        return;
    }
    if (nType == kRulerItemTabButton) {
        const int nTabType = m_tabButton.GetTabType();
        if (nTabType >= 0 && nTabType < horz_ruler::kTabTypeCount)
            CRulerShared::Get().m_nNewTabType = nTabType;
        return;
    }
    RulerInfo info;
    FillInfo(info);
    // Declared outside the switch because info.pTabs points into it until WriteViewInfo returns.
    RulerTabEntry arrTabs[kRulerTabCapacity];
    switch (nType) {
    case kRulerItemTab:
        ReadTabs(arrTabs);
        info.nMask = kRulerMaskTabs;
        info.pTabs = arrTabs;
        info.nTabCapacity = kRulerTabCapacity;
        info.nTabCount = m_nTabCount;
        break;
    case kRulerItemFirstIndent: info.nMask = kRulerMaskFirstIndent; break;
    case kRulerItemLeftIndent: info.nMask = kRulerMaskLeftIndent; break;
    case kRulerItemLeftIndentBox: info.nMask = kRulerMaskFirstIndent | kRulerMaskLeftIndent; break;
    case kRulerItemRightIndent: info.nMask = kRulerMaskRightIndent; break;
    case kRulerItemLeftMargin:
    case kRulerItemRightMargin: info.nMask = kRulerMaskHorzMargins; break;
    default: return;
    }
    WriteViewInfo(&info);
}

// Inserts a tab in position order: with tabs at 100 and 300, a new one at 200 takes slot 1 and 300
// moves to slot 2. A tab at an equal position goes in front of the existing one. The order relies
// on kRulerTabEmpty comparing above real positions. Nothing is sent to the view here; that takes a
// SendChange for tabs.
CRulerItem* CHorzRulerBar::AddTab(int nPos)
{
    RulerTabEntry arrTabs[kRulerTabCapacity];
    ReadTabs(arrTabs);
    int nAt = 0;
    while (nAt < kRulerTabCapacity && arrTabs[nAt].nPos < nPos)
        ++nAt;
    if (nAt == kRulerTabCapacity)
        return nullptr;
    std::move_backward(arrTabs + nAt, arrTabs + kRulerTabCapacity - 1, arrTabs + kRulerTabCapacity);
    arrTabs[nAt] = {nPos, CRulerShared::Get().m_nNewTabType & 0x3, 0};
    WriteTabs(arrTabs);
    // Counted afresh from the slots, since WriteTabs does not keep the count.
    m_nTabCount = static_cast<int>(std::count_if(arrTabs, arrTabs + kRulerTabCapacity,
                                                 [](const RulerTabEntry& e) { return e.nPos != kRulerTabEmpty; }));
    return &m_arrTabs[nAt];
}

// ---- Guide line

void CHorzRulerBar::GetGuideLineEnds(int nAt, CPoint& ptFrom, CPoint& ptTo)
{
    ptFrom = CPoint(nAt, Metrics().HorzTickBase());
    ClientToScreen(&ptFrom);
    // Both ends are equal until a frame is found, so without one the line has no length.
    ptTo = CPoint(ptFrom.x, ptFrom.y);
    CFrameWnd* pFrame = GetDockSiteFrameWnd() != nullptr ? GetDockSiteFrameWnd() : GetParentFrame();
    if (pFrame == nullptr)
        return;
    CRect rcFrame;
    pFrame->GetClientRect(&rcFrame);
    pFrame->ClientToScreen(&rcFrame);
    LONG nBottom = rcFrame.bottom;
    if (CWnd* pView = pFrame->GetActiveView(); pView != nullptr && pView->GetSafeHwnd() != nullptr) {
        CRect rcView;
        pView->GetClientRect(&rcView);
        pView->ClientToScreen(&rcView);
        // The line stops at the bottom of the frame or of its active view, whichever is higher on
        // the screen.
        nBottom = std::min(nBottom, rcView.bottom);
    }
    ptTo.y = nBottom;
}
