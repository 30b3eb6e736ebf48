/*
 * Collects a window's caret changes as flags and carries them out on the thread's caret once the
 * owner has the focus. Update marks the differences and calls Apply, which recreates the caret
 * before it moves it, while Show and Hide act without waiting for the focus. Destroy sets both
 * flags so that the next Apply rebuilds the caret.
 */
#include "view/CaretState.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/WinUser.h"

BOOL CaretState::OwnerHasFocus() const
{
    return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr && ::GetFocus() == pOwner->GetSafeHwnd() ? TRUE : FALSE;
}

void CaretState::Update(POINT pt, int nWidth, int nHeight)
{
    if (pt.x != x || pt.y != y)
        flags |= kCaretFlagMove;
    if (nWidth != width || nHeight != height)
        flags |= kCaretFlagRecreate;
    x = pt.x;
    y = pt.y;
    width = nWidth;
    height = nHeight;
    Apply();
}

void CaretState::Apply()
{
    if (!OwnerHasFocus())
        return;
    if ((flags & kCaretFlagRecreate) != 0) {
        // A newly created caret is hidden, so the former state is kept to show it again.
        const int nWasShown = shown;
        if (shown) {
            pOwner->HideCaret();
            shown = 0;
        }
        ::DestroyCaret();
        pOwner->CreateSolidCaret(width, height);
        flags &= ~kCaretFlagRecreate;
        // A new caret needs its position, whether or not it moved.
        flags |= kCaretFlagMove;
        if (nWasShown) {
            pOwner->ShowCaret();
            shown = 1;
        }
    }
    if ((flags & kCaretFlagMove) != 0) {
        ::SetCaretPos(x, y);
        flags &= ~kCaretFlagMove;
    }
}

void CaretState::Show()
{
    if (shown || pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    pOwner->ShowCaret();
    shown = 1;
}

void CaretState::Hide()
{
    if (!shown || pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    pOwner->HideCaret();
    shown = 0;
}

void CaretState::Destroy()
{
    Hide();
    flags |= kCaretFlagRecreate | kCaretFlagMove;
    ::DestroyCaret();
}
