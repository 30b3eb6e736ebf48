#pragma once
// What a drawable object asks of the active editing view: its unit mapper, its rotate mode, its
// selection, its page-to-device conversions, the clipboard format of the paste in progress and
// the selection drawing routines. The editing view installs its own link while it is active;
// without one, objects see the screen converter, no rotate mode and an empty selection.

#include "platform/base/Rect.h"

class CDC;
class CDrawableObj;
class CUnitMapper;

class CObjectViewLink {
public:
    CObjectViewLink() = default;
    virtual ~CObjectViewLink() = default;
    CObjectViewLink(const CObjectViewLink&) = delete;
    CObjectViewLink& operator=(const CObjectViewLink&) = delete;

    // The view's mapper (its zoom at the screen's resolution); the screen converter here.
    virtual const CUnitMapper& GetUnitMapper() const;
    // TRUE while the selection tool is in its rotate state.
    virtual BOOL IsRotateMode() const { return FALSE; }
    // TRUE when the selection tool's selection holds the object.
    virtual BOOL IsObjectSelected(const CDrawableObj* /*pObject*/) const { return FALSE; }
    // TRUE while the selection tool shows hidden geometry points (outside the show window).
    virtual BOOL AreHiddenPointsShown() const { return FALSE; }
    // Page units of the given page to device pixels, in place.
    virtual void PageToDevicePoints(POINT* pPoints, int nCount, int nPageIndex) const;
    virtual void PageToDeviceRects(RECT* pRects, int nCount, int nPageIndex) const;
    // TRUE while the clipboard data being pasted is in one of the foreign newer formats, whose
    // object records carry a trailing block that readers skip.
    // The program's clipboard formats answer for a view that keeps no marker of its own.
    virtual BOOL IsQuintorNewPasteFormat() const;
    // The view's device context for XOR tracking outlines; null when the view keeps none.
    virtual CDC* GetTrackingDC() const { return nullptr; }
    // The view's window, for players and snapshots placed at an object; null without a view.
    virtual HWND GetViewWindow() const { return nullptr; }

    // XORs a hatched border six pixels wide around the rectangle; drawing it twice erases it.
    virtual void DrawHatchedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) const;
    // XORs a border of dots six pixels wide around the rectangle; drawing it twice erases it.
    virtual void DrawDottedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) const;
    // A handle square at each point whose capability bit 0..8 is set, never at point 4.
    virtual void DrawResizeHandles(CDC* pDC, const POINT pPoints[9], UINT nCapabilities) const;
    // A rotate handle at point i when bit 9 + i is set, and the centre marker at point 4 when
    // any of the corner rotate bits is set.
    virtual void DrawRotateHandles(CDC* pDC, const POINT pPoints[9], UINT nCapabilities) const;
    // TRUE while the view paints its window with the selection tool current and no show plays.
    virtual BOOL IsSelectToolEditing() const { return FALSE; }
    // A geometry board changed the elements selected in it: the selection tool brings its own
    // list of them up to date.
    virtual void OnBoardSelectionChanged() {}
};

// Installs the active view's link; null puts the default link back. The link is not owned.
void SetObjectViewLink(CObjectViewLink* pLink);
// Never null.
CObjectViewLink* GetObjectViewLink();
