#pragma once
// What a slide-layer text frame and the page containers ask of each other. The text engine
// stands below the page containers, so both sides meet in these small interfaces: the
// container answers CPlaceholderHost, the frame answers the other two.

#include "platform/base/WinTypes.h"

class CDrawableObj;
class CPtrArray;
struct PAGESETUPINFO;

// The page container that holds a placeholder, as the placeholder sees it.
class CPlaceholderHost {
public:
    virtual ~CPlaceholderHost() = default;

    // 1 slides, 2 slide masters, 3 notes masters, 4 handout masters, 5 notes pages.
    virtual int GetContainerKind() const = 0;
    // Nonzero when a master container hides the master items of the kind (5 to 10).
    virtual LONG TestMasterItemFlag(int nKind) const = 0;
    // Nonzero while the container draws a page as a preview (thumbnails).
    virtual int IsThumbnailDrawing() const = 0;
    // The page layout of the container's kind; null without document data.
    virtual PAGESETUPINFO* GetPageSetup() const = 0;
    // The date specification of the header and footer date, and whether it updates itself.
    virtual const WCHAR* GetFixedDateText() const = 0;
    virtual BOOL IsDateAutoUpdate() const = 0;
    virtual int GetPageCount() = 0;
    // Appends the page's objects, bottom first.
    virtual int GetPageObjects(int nPage, CPtrArray* pObjects) const = 0;
    // The page's identifier, given on first use; -1 for no such page.
    virtual LONG GetPageIdentifier(int nPage) = 0;
};

// What the page container asks of a slide-layer text placeholder (type 35004) to find a
// slide's title: its placeholder kind and its text.
class CPagePlaceholderText {
public:
    virtual ~CPagePlaceholderText() = default;
    virtual int GetPlaceholderKind() const = 0;
    // Copies at most nCapacity - 1 characters and a terminator; the number copied.
    virtual int CopyText(WCHAR* pszOut, int nCapacity) const = 0;
    // Every character of the placeholder's text in the old colour takes the new one.
    virtual void ReplaceTextColor(COLORREF /*crNew*/, COLORREF /*crOld*/) {}
};

// What a text placeholder taken from a master is told while it draws: the slide it stands on
// (kept) and the kind of the container being drawn (for the duration).
class CPlaceholderDrawValues {
public:
    virtual ~CPlaceholderDrawValues() = default;
    virtual void SetSlideIndex(int nSlide) = 0;
    // Returns the kind set before.
    virtual int SetDrawContainerKind(int nKind) = 0;
};
