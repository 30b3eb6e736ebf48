#pragma once
// Extended combo boxes: a drop-down list whose items each show an image of an image list at
// an indent of their own, beside their text. CComboBoxEx sits on an owner-drawn combo box
// with strings (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) and draws its items itself; an item's
// lParam is its item data. Items go in through InsertItem (CBEM_INSERTITEMW).

#include <vector>

#include "platform/ui/ComboBox.h"

class CImageList;

struct COMBOBOXEXITEMW {
    UINT mask;
    INT_PTR iItem;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
};
using PCOMBOBOXEXITEMW = COMBOBOXEXITEMW*;
using PCCOMBOBOXEXITEMW = const COMBOBOXEXITEMW*;

constexpr UINT CBEIF_TEXT = 0x0001;
constexpr UINT CBEIF_IMAGE = 0x0002;
constexpr UINT CBEIF_SELECTEDIMAGE = 0x0004;
constexpr UINT CBEIF_OVERLAY = 0x0008;
constexpr UINT CBEIF_INDENT = 0x0010;
constexpr UINT CBEIF_LPARAM = 0x0020;

constexpr UINT CBEM_SETIMAGELIST = WM_USER + 2;
constexpr UINT CBEM_GETIMAGELIST = WM_USER + 3;
constexpr UINT CBEM_DELETEITEM = CB_DELETESTRING;
constexpr UINT CBEM_INSERTITEMW = WM_USER + 11;
constexpr UINT CBEM_SETITEMW = WM_USER + 12;
constexpr UINT CBEM_GETITEMW = WM_USER + 13;

// Pixels per indent level.
constexpr int kComboExIndentWidth = 10;

class CComboBoxEx : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxEx)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CComboBox::Create(dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pParentWnd, nID);
    }
    // -1 (or past the end) appends; the index the item took, or -1.
    int InsertItem(const COMBOBOXEXITEMW* pItem)
    {
        return static_cast<int>(SendMessage(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL GetItem(COMBOBOXEXITEMW* pItem) { return static_cast<BOOL>(SendMessage(CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(const COMBOBOXEXITEMW* pItem)
    {
        return static_cast<BOOL>(SendMessage(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    int DeleteItem(int iIndex) { return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(iIndex))); }
    // The list stays the caller's; the previous one is returned.
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    struct ItemLook {
        int nImage = -1;
        int nSelectedImage = -1;
        int nIndent = 0;
    };
    LRESULT Insert(const COMBOBOXEXITEMW& item);
    LRESULT Get(COMBOBOXEXITEMW& item);
    LRESULT Set(const COMBOBOXEXITEMW& item);
    void ApplyLook(ItemLook& look, const COMBOBOXEXITEMW& item) const;

    HIMAGELIST m_hImageList = nullptr;
    std::vector<ItemLook> m_arrLooks;  // one per item, in the combo's order
};
