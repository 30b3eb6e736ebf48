#pragma once
// The bond style list of the bond page: an owner-drawn combo whose items are pictures of the
// eighteen bond styles, in style order, drawn by the bond drawing itself.

#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"

class CBitmap;
class CDC;

class CCDBondStyleCombo : public CComboBox {
public:
    static constexpr int kPictureWidth = 64;
    static constexpr int kItemHeight = 20;

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    int GetPictureCount() const { return m_images.GetSafeHandle() != nullptr ? m_images.GetImageCount() : 0; }

protected:
    void PreSubclassWindow() override;

private:
    CImageList m_images;
};

// The eighteen pictures, kPictureWidth x kItemHeight each, side by side into a white DC; and as
// a new strip on white. The template generator writes the strip beside the program as bitmap
// kIdbBondStyles, which the list shows.
constexpr UINT kIdbBondStyles = 139;
void DrawBondStylePictures(CDC* pDC);
BOOL DrawBondStylePictures(CBitmap* pStrip);
