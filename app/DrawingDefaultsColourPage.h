#pragma once
// The page of colour items the drawing-defaults sheet shows as its twelfth page: a caption
// and a colour button for each of the caller's COLORREF variables, written when a colour is
// accepted and put back on Cancel.
// FIXME: the geometry board's common colour page (CGPPageCommonColorDlg, template 360) binds
// through SetCommonColourPageFactory when it lands; until then the sheet shows the stand-in
// page below, which edits the same variables.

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
    // Keeps the caller's array; more than eight items change nothing.
    virtual void SetItems(COLOR_ITEM items[], int nCount) = 0;
};

using CommonColourPageFactory = std::unique_ptr<CCommonColourPage> (*)();
// Null goes back to the stand-in.
void SetCommonColourPageFactory(CommonColourPageFactory pfnFactory);
std::unique_ptr<CCommonColourPage> CreateCommonColourPage();

class CStandInColourPage : public CCommonColourPage {
public:
    CStandInColourPage();

    void SetItems(COLOR_ITEM items[], int nCount) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

protected:
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    COLOR_ITEM* m_pItems = nullptr;  // the caller's
    int m_nCount = 0;
    COLORREF m_arrKept[kCommonColourItems] = {};
    CColourPicker m_arrPickers[kCommonColourItems];

    DECLARE_MESSAGE_MAP()
};
