#pragma once
// The system caret as one window wants it: where it stands, how big it is and whether it shows.
// Changes are kept until the window has the keyboard focus, and only then reach the thread's
// one caret, so a window that lost the focus never moves another window's caret.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CWnd;

// Bits of CaretState::flags.
constexpr int kCaretFlagRecreate = 0x1;
constexpr int kCaretFlagMove = 0x2;

struct CaretState {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int flags = 0;
    int shown = 0;
    CWnd* pOwner = nullptr;   // link

    // Stores the position and size, marks what changed and applies it while the owner has
    // the focus.
    void Update(POINT pt, int nWidth, int nHeight);
    // Applies the pending flags while the owner has the focus.
    void Apply();
    // Neither nests: showing a shown caret or hiding a hidden one does nothing.
    void Show();
    void Hide();
    // Hides and destroys the caret; the next Apply makes it again. Only for a focus loss: the
    // caret is the thread's, and until the next window takes the focus it is still the owner's.
    void Destroy();
    BOOL OwnerHasFocus() const;
};
