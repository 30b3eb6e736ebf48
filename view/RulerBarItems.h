#pragma once
// The markers of a ruler: margins, indents, tabs and the tab-type button. A marker keeps its
// position (logical, as the ruler record gives it), its limits and its place on the ruler; the
// ruler it belongs to converts positions to pixels and sends the changes.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CRulerBar;

// Marker types, also the change codes the ruler sends.
constexpr int kRulerItemTabButton = 0;
constexpr int kRulerItemTab = 1;
constexpr int kRulerItemFirstIndent = 2;
constexpr int kRulerItemLeftIndent = 4;
constexpr int kRulerItemLeftIndentBox = 6;
constexpr int kRulerItemRightIndent = 8;
constexpr int kRulerItemLeftMargin = 16;
constexpr int kRulerItemTopMargin = 32;
constexpr int kRulerItemRightMargin = 64;
constexpr int kRulerItemBottomMargin = 128;
constexpr int kRulerItemReplace = 256;

// Alignment flags: along the ruler the right edge (0x2) or the centre (0x6) lies on the
// position, else the left (top) edge; 0x8 puts the bottom (right) edge on the fixed coordinate.
constexpr int kRulerAlignRight = 0x2;
constexpr int kRulerAlignCentre = 0x6;
constexpr int kRulerAlignAlongMask = 0x6;
constexpr int kRulerAlignBottom = 0x8;

// Set in a tab's type while it is dragged off the ruler.
constexpr int kRulerTabOffRuler = 0x10;

class CRulerItem {
public:
    CRulerItem() = default;
    virtual ~CRulerItem() = default;
    CRulerItem(const CRulerItem&) = delete;
    CRulerItem& operator=(const CRulerItem&) = delete;

    virtual void SetOwner(CRulerBar* pOwner) { m_pOwner = pOwner; }
    virtual void SetLimits(int nLow, int nHigh);
    virtual void SetAlignment(int nAlign) { m_nAlign = nAlign; }
    virtual void SetPos(int nPos, BOOL bNotify);
    // The position measured from the left (top) margin, logical.
    virtual int GetDisplayPos() const;
    // The marker's place on the ruler in client pixels.
    virtual int GetX() const;
    virtual int GetY() const;
    virtual BOOL HitTest(CPoint pt) const;
    virtual void SetCursor() const;
    virtual void Draw(CDC* pDC);
    virtual void ShowGuideLine(BOOL bOn);
    virtual void Invalidate();
    virtual void OnLButtonDown(int nPointer);
    // Moves the marker after the pointer; answers the pointer position that fits the clamped
    // position.
    virtual int OnMouseMove(int nPointer, BOOL bInside);
    virtual void OnLButtonUp(int nPointer, BOOL bInside);
    virtual void OnLButtonDblClk();

    void SetType(int nType) { m_nType = nType; }
    void SetFixed(int nFixed) { m_nFixed = nFixed; }
    // Picture and mask by resource id; a marker without a mask hit-tests a box of this size.
    void SetPictures(UINT nPictureID, UINT nMaskID);
    void SetHitSize(int cx, int cy) { m_cxMask = cx; m_cyMask = cy; }

    int GetType() const { return m_nType; }
    int GetPos() const { return m_nPos; }
    int GetLow() const { return m_nLow; }
    int GetHigh() const { return m_nHigh; }
    const CRect& GetHitRect() const { return m_rcHit; }
    BOOL IsTracking() const { return m_bTracking; }
    // The pointer position that puts the marker at a position: the inverse of the drag rule.
    int PointerForPos(int nPos) const;

protected:
    // The logical position from the page's edge at which the marker stands.
    int GetRulerLogical(int nPos) const;
    void PlaceHitRect();
    BOOL IsHorizontal() const;
    int ClampToLimits(int nPos) const;
    void InvalidateHitRect(const CRect& rc) const;

    int m_nAlign = 0;
    int m_nType = 0;
    // The shared pictures by id: they are drawn again when the system colours change.
    UINT m_nPictureID = 0;
    UINT m_nMaskID = 0;
    int m_cxMask = 0;
    int m_cyMask = 0;
    int m_nFixed = 0;
    CRect m_rcHit;
    int m_nPos = 0;
    int m_nLow = 0;
    int m_nHigh = 0;
    CRulerBar* m_pOwner = nullptr;
    BOOL m_bTracking = FALSE;
    int m_nStartPos = 0;
    int m_nStartPointer = 0;
};

// A margin line: no picture, a fixed hit box; moving it re-places the indents and tabs.
class CMarginItem : public CRulerItem {
public:
    void SetPos(int nPos, BOOL bNotify) override;
    void SetCursor() const override;
    void Draw(CDC*) override {}
};

class CTabRulerItem : public CRulerItem {
public:
    void SetPos(int nPos, BOOL bNotify) override;
    BOOL HitTest(CPoint pt) const override;
    void Draw(CDC* pDC) override;
    void ShowGuideLine(BOOL bOn) override;
    int OnMouseMove(int nPointer, BOOL bInside) override;
    void OnLButtonUp(int nPointer, BOOL bInside) override;
    void OnLButtonDown(int nPointer) override;
    void OnLButtonDblClk() override;
    void SetCursor() const override;

    // The tab type (0-3, bit 0x10 while off the ruler) with its matching mask and alignment.
    void SetTabType(int nTabType);
    int GetTabType() const { return m_nTabType; }
    void SetAttribute(int nAttribute) { m_nAttribute = nAttribute; }
    int GetAttribute() const { return m_nAttribute; }
    BOOL IsEmpty() const;
    BOOL IsTypeButton() const { return m_nType == kRulerItemTabButton; }
    // Places the type button in the ruler's corner.
    void PlaceAsButton();

private:
    int m_nTabType = 0;
    int m_nAttribute = 0;
};

// The left indent: a triangle that moves the left indent alone and a box under it that moves
// both indents together.
class CComboRulerItem : public CRulerItem {
public:
    void SetOwner(CRulerBar* pOwner) override;
    void SetPos(int nPos, BOOL bNotify) override;
    BOOL HitTest(CPoint pt) const override;
    void Draw(CDC* pDC) override;
    void Invalidate() override;
    void OnLButtonDown(int nPointer) override;
    int OnMouseMove(int nPointer, BOOL bInside) override;
    void OnLButtonUp(int nPointer, BOOL bInside) override;

    void SetFirstIndentItem(CRulerItem* pFirstIndent) { m_pFirstIndent = pFirstIndent; }
    CRulerItem& GetBox() { return m_box; }
    BOOL IsTriangleHit() const { return m_bTriangleHit; }

private:
    CRulerItem m_box;
    CRulerItem* m_pFirstIndent = nullptr;   // the ruler's first-line indent marker
    mutable BOOL m_bTriangleHit = TRUE;   // set by the last hit test
};
