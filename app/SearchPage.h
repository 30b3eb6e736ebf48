#pragma once
// The find page of the find and replace sheet (template 288, "查找"): the find text and the
// options, find previous and find next. What the search answers is not shown.

#include "app/FindReplaceSheetPage.h"

constexpr UINT kIddSearchPage = 288;

class CSearchPage : public CFindReplaceSheetPage {
    DECLARE_DYNAMIC(CSearchPage)

public:
    CSearchPage();
};
