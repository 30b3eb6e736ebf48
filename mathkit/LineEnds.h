#pragma once
// Decorations of line ends and segments: the arrow heads of a QLArrow record, small filled
// arrows placed on a segment, and a filled band along a segment.

#include "platform/base/Rect.h"

class CDC;
struct LineAttr;
struct QLArrow;
struct SFillStyle;

// Head kinds.
constexpr int kArrowHeadNone = 0;
constexpr int kArrowHeadTriangle = 1;
constexpr int kArrowHeadTriangleAhead = 2;
constexpr int kArrowHeadOpen = 3;
constexpr int kArrowHeadOpenAhead = 4;
constexpr int kArrowHeadNotched = 5;
constexpr int kArrowHeadNotchedAhead = 6;
constexpr int kArrowHeadDiamond = 7;
constexpr int kArrowHeadCircle = 8;
constexpr int kArrowHeadKinds = 9;

constexpr int kWideArrowPoints = 25;
constexpr int kWideArrowMinWidth = 5;  // outline pixels from which an open head is drawn as a band

// Draws the head at the record's tip and gives where the line itself should end. Plain draws
// outlines with the context's pen; otherwise the head is filled with its outline colour.
BOOL DrawArrowHead(CDC* pDC, const QLArrow* pArrow, POINT* pLineEnd, BOOL bPlain);
// The outline of a head before it is drawn: its points, how many, whether they are a Bezier
// chain, and the line end. FALSE when the kind draws nothing.
struct ArrowHeadShape {
    POINT points[kWideArrowPoints];
    int nCount = 0;
    bool bBeziers = false;
    bool bOpenPolyline = false;  // a thin open V, stroked rather than filled
    bool bCircle = false;        // points[0] is the centre
    POINT ptLineEnd = {0, 0};
};
BOOL BuildArrowHead(const QLArrow* pArrow, int nOutlinePixels, ArrowHeadShape* pShape);

// A filled triangle on AB at nPercent of its length. 0 when A equals B.
BOOL DrawArrowOnSegment(CDC* pDC, POINT ptA, POINT ptB, int nHalfWidth, int nPercent, BOOL bForward, BOOL bASide);
// A band of half thickness nHalf along AB, filled and outlined.
void DrawBand(CDC* pDC, POINT ptA, POINT ptB, int nHalf, const SFillStyle* pFill, const LineAttr* pStyle,
              BOOL bPlain);
