#pragma once
// Combo boxes that show one picture per item in place of text: the images of a bitmap strip
// (the font page's underline kinds and over-decorations) and the twelve line dash styles. The
// item index is the value.

#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"

// Draws one item of a picture combo: the window colour, a blue frame when selected, then the
// item's image at the top-left corner.
void DrawImageListItem(CImageList& images, const DRAWITEMSTRUCT& item);

// Subclassed onto an owner-drawn fixed-height drop-down list of a dialog.
class CYImageListComboEx : public CComboBox {
public:
    // The strip is cut into cells of nCellWidth pixels; crMask pixels are transparent.
    CYImageListComboEx(UINT nBitmapId, int nCellWidth, int nGrow, COLORREF crMask);

    CImageList& GetImages() { return m_images; }
    // The images from another strip of the same cells; before the control is subclassed.
    void SetStrip(UINT nBitmapId);
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    // One empty item per image; item 0 selected.
    void PreSubclassWindow() override;

protected:
    CImageList m_images;
    int m_nCellWidth;
    int m_nGrow;
    COLORREF m_crMask;
};

// The line dash styles of bitmap 166: 0 solid, 1..5 dash kinds, 6..10 the same with wider
// gaps, 11 no line. Made with Create; it fills itself when its window is created.
class CYLineStyleComboEx : public CComboBox {
    DECLARE_DYNCREATE(CYLineStyleComboEx)
public:
    static constexpr int kStyleCount = 12;
    static constexpr int kNoLineStyle = 11;
    static constexpr int kFieldHeight = 16;
    static constexpr int kListExtraHeight = 6;

    CYLineStyleComboEx();

    CImageList& GetImages() { return m_images; }
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem) override;

protected:
    int OnCreate(LPCREATESTRUCT pCreate);

    CImageList m_images;

    DECLARE_MESSAGE_MAP()
};
