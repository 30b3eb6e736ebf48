#pragma once
// The message every task pane page sends the main window with its requests: wparam the request
// code, lparam its argument. The main window passes codes 0-25 to the active editing view and
// draws the thumbnails of codes 26-28 itself.

#include "platform/base/Rect.h"
#include "platform/ui/WinMessages.h"

class CDC;

constexpr UINT WM_SLIDE_ACTION = WM_USER + 225;

class CIntArray;

// The request codes the editing view answers.
constexpr int kSlideActionApplyLayout = 0;
constexpr int kSlideActionApplyLayoutAlso = 1;
constexpr int kSlideActionDesignUsedPairs = 2;
constexpr int kSlideActionDesignAllPairs = 3;
constexpr int kSlideActionDesignListedPairs = 4;
constexpr int kSlideActionDesignAddPairs = 5;
constexpr int kSlideActionNewSlideWithLayout = 6;
constexpr int kSlideActionDesignSelectedSlides = 7;
constexpr int kSlideActionDesignAllSlides = 8;
constexpr int kSlideActionSchemeToPages = 9;
constexpr int kSlideActionSchemeToAll = 10;
constexpr int kSlideActionAddEffect = 11;
constexpr int kSlideActionChangeEffect = 12;
constexpr int kSlideActionNothing = 13;
constexpr int kSlideActionDeleteItem = 14;
constexpr int kSlideActionAnswersOne = 15;
constexpr int kSlideActionPlaySlide = 16;
constexpr int kSlideActionShowFromCurrent = 17;
constexpr int kSlideActionBeginItemsRecord = 18;
constexpr int kSlideActionCommitItemsRecord = 19;
constexpr int kSlideActionPreviewEffect = 20;
constexpr int kSlideActionTransitionEffect = 21;
constexpr int kSlideActionTransitionToAll = 22;
constexpr int kSlideActionPlaySlideAlso = 23;
constexpr int kSlideActionShowFromCurrentAlso = 24;
constexpr int kSlideActionTransitionToPages = 25;
constexpr int kSlideActionLastViewRequest = 25;

// The argument of request 12: the new effect code for the current slide's items at the indexes.
struct SLIDEACTIONCHANGEEFFECT {
    LONG nEffect = 0;
    LONG nReserved = 0;
    const CIntArray* pIndexes = nullptr;
};

// What lparam points to for the thumbnail codes 26-28, on the sender's stack during the call:
// the surface, the layout id (26), the template's path (27) or the scheme's 8 colours (28), and
// the rectangle to draw into.
struct SLIDEACTIONRECORD {
    CDC* pDC;
    LPARAM lData;
    LPRECT pRect;
};
