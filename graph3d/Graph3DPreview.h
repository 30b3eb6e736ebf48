#pragma once
// The live preview that the surface pages and the axis page draw in their frame 44000: the
// coordinate system laid out in the frame for the time of one paint, with its own surfaces and,
// where a page builds one, its preview surface.

#include "platform/base/Rect.h"

class CCoordinate3D;
class CDC;
class CGraphic3D;
class CWnd;

constexpr UINT IDC_GRAPH3D_PREVIEW = 44000;

// The preview frame's rectangle in the page's client coordinates; empty without the control.
CRect GetGraph3DPreviewRect(CWnd* pPage);
// Paints the preview into the page's DC; nothing without a coordinate system.
void DrawGraph3DPreview(CDC* pDC, const CRect& rcFrame, CCoordinate3D* pCoordinate, CGraphic3D* pPreview);
// The axis scales the surfaces of a coordinate system take: truncate(major tick interval / major
// tick increment) per axis, at least 1.
void GetGraph3DAxisScales(const CCoordinate3D* pCoordinate, int nScales[3]);
