#pragma once
// Pieces shared by the page drawing routines: the DC settings they save, the mapper they fit,
// and the view flags they raise for the duration.

#include <functional>

#include "framework/UnitMapper.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CDrawableObj;
class CPageInfo;
class CRichTextObj;

namespace page_rendering {

constexpr COLORREF kWhite = 0xFFFFFF;

// Text alignment, text and background colours, background mode, character extra and the
// viewport origin, put back on destruction.
class CDrawSettingsSaver {
public:
    explicit CDrawSettingsSaver(CDC* pDC);
    ~CDrawSettingsSaver();
    CDrawSettingsSaver(const CDrawSettingsSaver&) = delete;
    CDrawSettingsSaver& operator=(const CDrawSettingsSaver&) = delete;

private:
    CDC* m_pDC;
    UINT m_nTextAlign = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    int m_nBkMode = 0;
    int m_nCharExtra = 0;
    POINT m_ptViewport = {0, 0};
};

// The mapper of the drawing site, else the container's own copy of the screen converter; its
// zoom is put back on destruction.
class CFittedMapper {
public:
    CFittedMapper();
    ~CFittedMapper();
    CFittedMapper(const CFittedMapper&) = delete;
    CFittedMapper& operator=(const CFittedMapper&) = delete;

    CUnitMapper* Get() const { return m_pMapper; }
    // Fits the zoom so that the page (document units) fits the rectangle; FALSE, with the zoom
    // unchanged, for an empty page or rectangle.
    BOOL FitTo(SIZE sizePage, int nWidth, int nHeight);
    // The page rectangle (0, 0, width, height) in pixels at the fitted zoom.
    RECT PageRectInPixels(SIZE sizePage) const;
    // Moves the DC's viewport origin so that the page at the fitted zoom sits in the middle of a
    // target of cx x cy pixels whose corner is the origin; the page rectangle in pixels.
    RECT CentrePageIn(CDC* pDC, SIZE sizePage, int cx, int cy) const;
    // The viewport offset CentrePageIn applies.
    POINT CentringOffset(SIZE sizePage, int cx, int cy) const;

private:
    CUnitMapper* m_pMapper;
    int m_nSavedZoom;
};

// Raises one of the site's int flags for the scope.
enum class SiteFlag { Offscreen, Effect, Presentation };
class CSiteFlagScope {
public:
    CSiteFlagScope(SiteFlag flag, int nValue);
    ~CSiteFlagScope();
    CSiteFlagScope(const CSiteFlagScope&) = delete;
    CSiteFlagScope& operator=(const CSiteFlagScope&) = delete;

private:
    SiteFlag m_flag;
    int m_nSaved = 0;
    BOOL m_bActive = FALSE;
};

// The page size of the container's kind in document units; the default slide without a
// document.
SIZE PageSizeOf(const CRichTextObj* pContainer);
// The object's bounds in device pixels at the mapper's zoom.
RECT DeviceBoundsOf(CDrawableObj* pObject, const CUnitMapper* pMapper);
BOOL IsTextLikeObject(CDrawableObj* pObject);
BOOL IsObjectSelectedInView(CDrawableObj* pObject);
// The page's objects from the bottom up: those the view does not report as selected, then the
// selected ones, so that selected objects lie above the others.
void ForEachInDrawOrder(const CPageInfo* pPage, const std::function<void(CDrawableObj*)>& fn);

} // namespace page_rendering
