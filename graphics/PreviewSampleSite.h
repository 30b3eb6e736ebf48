#pragma once
// Who draws the style samples of the line, arrow and fill pages' previews. The program draws
// them itself; a library that shows these pages for a host engine may hand the drawing to the
// engine for as long as it shows them. A lower subsystem's seam: the pages know only this.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
struct LineAttr;
struct QLArrow;

// The style each kind hands over: a LineAttr, this record, a QLArrow, an SFillStyle.
enum class PreviewSample { Line, LineWithArrows, Arrow, Fill };
struct PreviewLineWithArrows {
    const LineAttr* pLine;
    const QLArrow* pStart;  // null: none
    const QLArrow* pEnd;    // null: none
};

// Draws one sample of the style into the rectangle; TRUE when it drew, FALSE to leave the sample
// to the page.
using PreviewSampleDrawer = BOOL (*)(PreviewSample kind, HDC hDC, const RECT& rcSample, const void* pStyle, void* pUser);

// Null gives the samples back to the pages.
void SetPreviewSampleDrawer(PreviewSampleDrawer pfnDrawer, void* pUser);
// TRUE when the drawer set drew the sample.
BOOL DrawPreviewSampleOutside(PreviewSample kind, CDC* pDC, const RECT& rcSample, const void* pStyle);
