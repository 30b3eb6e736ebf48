/*
 * Keeps one caret state for the whole program and brings the system caret in line with it.
 * SetShape and SetPosition only record values and set change bits; Update, called for the view
 * with the focus, acts on those bits, first rebuilding the caret and then moving it.
 */
#include "text/TextState.h"

#include "framework/UnitMapper.h"
#include "platform/ui/WinUser.h"
#include "text/TextDocSite.h"

namespace text_caret {

constexpr int kCaretThickness = 2;
constexpr int kCaretLying = 900;

} // namespace text_caret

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
    // kCaretKeepStyle leaves the style as it was. Equal values set no bit, so bForce is the way to
    // have an unchanged caret rebuilt.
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
    // Mode 0 remembers both coordinates, 1 only x, 2 only y; other values leave the remembered
    // point alone.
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
    const BOOL bLying = s.nAngle == text_caret::kCaretLying;
    // For a height of 20 the caret is 20 by 2 at angle 900 and 2 by 20 at any other angle.
    const int nWidth = bLying ? s.nHeight : text_caret::kCaretThickness;
    const int nHeight = bLying ? text_caret::kCaretThickness : s.nHeight;
    ::CreateCaret(pView->GetWindowHandle(), nullptr, nWidth, nHeight);
    s.nChanged &= ~kCaretShapeChanged;
}

void CCaret::ApplyPosition(CTextViewSite* pView, const CUnitMapper* pMapper)
{
    if (pView == nullptr)
        return;
    SHARED& s = Shared();
    // Works on a copy, so the shared point stays in logical units and can be mapped afresh next
    // time.
    POINT pt = s.pt;
    if (pMapper != nullptr)
        pMapper->LogicalToDevicePoints(&pt, 1);
    pt = pView->PageToClient(pt);
    ::SetCaretPos(pt.x - 1, pt.y);
    s.nChanged &= ~kCaretPositionChanged;
}

void CCaret::Update(int* pVisible, CTextViewSite* pView, const CUnitMapper* pMapper)
{
    // Without the focus the change bits stay set and wait for a later update.
    if (pView == nullptr || !pView->HasFocus())
        return;
    SHARED& s = Shared();
    if ((s.nChanged & kCaretShapeChanged) != 0) {
        ::HideCaret(pView->GetWindowHandle());
        ::DestroyCaret();
        // An invisible caret stays destroyed while its bit is cleared all the same, so to show it
        // again through Update the shape must be marked changed once more.
        if (*pVisible) {
            Create(pView);
            ::ShowCaret(pView->GetWindowHandle());
        }
        s.nChanged &= ~kCaretShapeChanged;
    }
    if ((s.nChanged & kCaretPositionChanged) != 0)
        ApplyPosition(pView, pMapper);
}

