// Input and hit testing of slide-layer text frames: locked master texts refuse the editing
// keys and take formats a whole paragraph at a time.
#include "text/XTextRectObj.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/HitTest.h"
#include "text/PlaceholderKinds.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/XTextEditObj.h"

namespace xtext_input {

constexpr WPARAM kKeyBackspace = 8;
constexpr WPARAM kKeyTab = 9;
constexpr WPARAM kKeyEnter = 13;
constexpr WPARAM kKeyDelete = 46;
// The eight handles of the bounds are squares of this many pixels.
constexpr int kHandlePixels = 8;
constexpr int kCentreHandle = 4;
constexpr int kHandleCount = 9;
// A point within 68 units of an edge moves the frame: a band of 34 on either side of a
// segment of width 68.
constexpr int kEdgeTolerance = 34;
constexpr int kEdgeBandWidth = 68;
constexpr int kHitHandle = 0xA00000;

BOOL IsEditingKey(WPARAM wKey)
{
    return wKey == kKeyBackspace || wKey == kKeyTab || wKey == kKeyEnter || wKey == kKeyDelete;
}

// Formatting messages that, on a locked master text, change whole paragraphs.
BOOL IsParagraphWideFormat(UINT nMessage)
{
    if (nMessage < kMsgFormatFirst || nMessage > kMsgFontDialog)
        return FALSE;
    // 2051 has no request; 2056 and 2057 are not formats; 2060 and 2061 only ask.
    constexpr UINT kLeftAlone[] = {kMsgFormatFirst + 2, kMsgFormatFirst + 7, kMsgFormatFirst + 8, kMsgGetAlignment,
                                   kMsgGetParagraphFormat};
    return std::find(std::begin(kLeftAlone), std::end(kLeftAlone), nMessage) == std::end(kLeftAlone) ? TRUE : FALSE;
}

// Handle i of the rectangle: columns left, centre, right; rows top, middle, bottom.
POINT HandlePoint(const RECT& rc, int nHandle)
{
    const LONG xs[] = {rc.left, static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2), rc.right};
    const LONG ys[] = {rc.top, static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2), rc.bottom};
    return POINT{xs[nHandle % 3], ys[nHandle / 3]};
}

BOOL IsSelectedInView(CDrawableObj* pFrame)
{
    return GetObjectViewLink()->IsObjectSelected(pFrame) || GetTextViewSite()->IsObjectSelected(pFrame) ? TRUE
                                                                                                        : FALSE;
}

} // namespace xtext_input

BOOL CXTextRectObj::IsEditingText()
{
    return IsEditing() && xtext_input::IsSelectedInView(this) ? TRUE : FALSE;
}

BOOL CXTextRectObj::PreFilterMessage(OBJECTMSG* pMsg)
{
    CXTextEditObj* pText = GetXText();
    if (!xtext_input::IsParagraphWideFormat(pMsg->nMessage) || pText == nullptr || pText->IsEditable() ||
        GetHostKind() == kHostSlides)
        return CTextRectObj::PreFilterMessage(pMsg);
    int nStart = 0;
    int nCount = 0;
    const CTextState* pState = pText->GetTextState();
    if (pState == nullptr || !pState->GetSelection(&nStart, &nCount)) {
        nStart = pText->GetCaretPosition();
        nCount = 0;
    }
    const int nFirst = pText->FindParagraphStart(std::max(nStart, 0));
    const int nLast = pText->FindParagraphEnd(std::max(nStart + nCount - 1, nFirst));
    pText->MoveCaretTo(nFirst, FALSE, 0);
    pText->ExtendSelectionTo(std::max(nLast, nFirst + 1), FALSE, 0);
    return CTextRectObj::PreFilterMessage(pMsg);
}

BOOL CXTextRectObj::OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags)
{
    CXTextEditObj* pText = GetXText();
    if (xtext_input::IsEditingKey(wKey) && (pText == nullptr || !pText->IsEditable() || !IsEditing()))
        return FALSE;
    return CTextRectObj::OnKeyDown(wKey, lCount, lFlags);
}

int CXTextRectObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    using namespace xtext_input;
    if (IsHiddenByHost())
        return kHitMiss;
    m_nHitCorner = -1;
    const BOOL bSelected = IsSelectedInView(this);
    const int nSide = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kHandlePixels, kAxisX);
    for (int i = 0; i < kHandleCount; ++i) {
        if (i == kCentreHandle)
            continue;
        const POINT pt = HandlePoint(m_rcBounds, i);
        if (std::llabs(static_cast<long long>(pPoint->x) - pt.x) <= nSide / 2 &&
            std::llabs(static_cast<long long>(pPoint->y) - pt.y) <= nSide / 2) {
            m_nHitCorner = i;
            return bSelected ? kHitHandle : -1;
        }
    }
    const POINT corners[4] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.top},
                              {m_rcBounds.right, m_rcBounds.bottom}, {m_rcBounds.left, m_rcBounds.bottom}};
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearSegment(corners[i], corners[(i + 1) % 4], *pPoint, kEdgeBandWidth, kEdgeTolerance))
            return bSelected ? kHitCentreHandle : -1;
    }
    CTextEditObj* pText = GetInnerText();
    const int nText = pText != nullptr ? pText->HitTestHandles(pPoint, nFlags, lUnused) : kHitMiss;
    return nText == kHitMiss || bSelected ? nText : -1;
}
