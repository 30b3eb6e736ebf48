#pragma once
// The page of colour items the drawing-defaults sheet shows as its twelfth page: a caption
// and a colour button for each of the caller's COLORREF variables. The apparatus' common colour
// page implements it and binds itself through SetCommonColourPageFactory.

#include <memory>

#include "app/ColourPicker.h"
#include "platform/base/String.h"
#include "platform/ui/PropertySheet.h"

constexpr int kCommonColourItems = 8;
constexpr UINT IDD_PAGE_COMMON_COLOR = 360;

struct COLOR_ITEM {
    CString strCaption;
    COLORREF* pColour = nullptr;
};

class CCommonColourPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    // The items become the page's entries, with their captions as given; beyond the eighth
    // none is added.
    virtual void SetItems(COLOR_ITEM items[], int nCount) = 0;
};

using CommonColourPageFactory = std::unique_ptr<CCommonColourPage> (*)();
// Null leaves the sheet without a colour page.
void SetCommonColourPageFactory(CommonColourPageFactory pfnFactory);
// Null while no page is bound.
std::unique_ptr<CCommonColourPage> CreateCommonColourPage();
