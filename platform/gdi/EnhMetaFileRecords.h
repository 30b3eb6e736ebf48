/*
 * Names the numbers that mark each kind of record in an enhanced metafile's data, so that playback
 * code can branch on them. The values are fixed by the file format and must not be renumbered,
 * while gaps in the sequence are record types without a name here. The namespace keeps names such
 * as Polygon and LineTo apart from the drawing functions that share them.
 */
#pragma once
// Record types of enhanced metafiles that playback understands. Only the drawing layer
// includes this header.

#include "platform/base/WinTypes.h"

namespace emr {
constexpr DWORD PolyBezier = 2, Polygon = 3, Polyline = 4, PolyBezierTo = 5, PolylineTo = 6;
constexpr DWORD PolyPolyline = 7, PolyPolygon = 8;
constexpr DWORD SetWindowExtEx = 9, SetWindowOrgEx = 10, SetViewportExtEx = 11, SetViewportOrgEx = 12;
constexpr DWORD SetBrushOrgEx = 13, Eof = 14, SetPixelV = 15, SetMapMode = 17, SetBkMode = 18;
constexpr DWORD SetPolyFillMode = 19, SetRop2 = 20, SetStretchBltMode = 21, SetTextAlign = 22;
constexpr DWORD SetTextColor = 24, SetBkColor = 25, OffsetClipRgn = 26, MoveToEx = 27;
constexpr DWORD ExcludeClipRect = 29, IntersectClipRect = 30, ScaleViewportExtEx = 31;
constexpr DWORD ScaleWindowExtEx = 32, SaveDC = 33, RestoreDC = 34, SetWorldTransform = 35;
constexpr DWORD ModifyWorldTransform = 36, SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39;
constexpr DWORD DeleteObject = 40, Ellipse = 42, Rectangle = 43, RoundRect = 44, Arc = 45, Chord = 46;
// The names ending in 16 are the counterparts of the records near the top, with points stored as
// 16-bit instead of 32-bit pairs, so their data needs its own reading code.
constexpr DWORD Pie = 47, LineTo = 54, ArcTo = 55, SetArcDirection = 57, SetMiterLimit = 58;
constexpr DWORD BeginPath = 59, EndPath = 60, CloseFigure = 61, FillPath = 62, StrokeAndFillPath = 63;
constexpr DWORD StrokePath = 64, FlattenPath = 65, WidenPath = 66, SelectClipPath = 67, AbortPath = 68;
constexpr DWORD ExtSelectClipRgn = 75, BitBlt = 76, StretchDIBits = 81, ExtCreateFontIndirectW = 82;
constexpr DWORD ExtTextOutW = 84, PolyBezier16 = 85, Polygon16 = 86, Polyline16 = 87;
constexpr DWORD PolyBezierTo16 = 88, PolylineTo16 = 89, PolyPolyline16 = 90, PolyPolygon16 = 91;
constexpr DWORD ExtCreatePen = 95;
}  // namespace emr
