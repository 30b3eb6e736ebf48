#pragma once
// What the page container asks of a slide-layer text placeholder (type 35004) to find the
// first slide's title: its placeholder kind and its text.
//
// FIXME: the text-box and placeholder work gives the placeholder class, which implements this; until
// then no object answers and the first slide has no title.

#include "platform/base/WinTypes.h"

constexpr WORD kTypeIdTextPlaceholder = 35004;
constexpr int kPlaceholderTitle = 1;

class CPagePlaceholderText {
public:
    virtual ~CPagePlaceholderText() = default;
    virtual int GetPlaceholderKind() const = 0;
    // Copies at most nCapacity - 1 characters and a terminator; the number copied.
    virtual int CopyText(WCHAR* pszOut, int nCapacity) const = 0;
    // Every character of the placeholder's text in the old colour takes the new one.
    virtual void ReplaceTextColor(COLORREF /*crNew*/, COLORREF /*crOld*/) {}
};
