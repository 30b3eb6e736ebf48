#pragma once
// The program-wide holder of the content placeholders' icon strips. The image lists are made
// from their bitmap resources on first request and live until the holder goes.

#include "platform/base/WinTypes.h"

class CImageList;

// Bitmap resources of the two strips: seven 24 x 24 icons each, light grey transparent.
constexpr UINT IDB_CONTENT_ICONS = 466;
constexpr UINT IDB_CONTENT_ICONS_HIGHLIGHTED = 467;
constexpr int kContentIconSize = 24;
constexpr COLORREF kContentIconMaskColor = 0xC0C0C0;
constexpr int kContentIconGrowth = 1;

class CGlobalData {
public:
    CGlobalData() = default;
    virtual ~CGlobalData();
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // The list of bitmap 466; never null. It is empty while the bitmap cannot be loaded.
    CImageList* GetContentIcons();
    // The list of bitmap 467, the highlighted look, likewise.
    CImageList* GetContentIconsHighlighted();

private:
    CImageList* m_pContentIcons = nullptr;             // owned: deleted in the destructor
    CImageList* m_pContentIconsHighlighted = nullptr;  // owned: deleted in the destructor
};

extern CGlobalData g_globalData;
