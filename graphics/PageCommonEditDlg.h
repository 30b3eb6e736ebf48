#pragma once
// Pages of up to eight numeric fields, each bound to one of the caller's int variables shown
// divided by its divisor in its own format. The editable page writes a variable at every
// change; Cancel writes back the values found when the items were set. The read-only page
// only shows them.

#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"

struct EDIT_ITEM {
    CString strCaption;
    // A printf format for one double with the unit text inside, such as "%.2f  毫米".
    CString strFormat;
    int nDivisor = 1;
    int* pValue = nullptr;
};

class CPageCommonEditDlg : public CPropertyPage {
public:
    CPageCommonEditDlg();

    // Keeps the caller's array; the values are kept for Cancel only for 1..8 items.
    void SetItems(EDIT_ITEM items[], int nCount);

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The field's text for a value: format applied to value / divisor.
    static CString FormatItem(const EDIT_ITEM& item, int nValue);

protected:
    BOOL HasItems() const { return m_pItems != nullptr && m_nCount >= 1; }
    BOOL KeepsValues() const { return HasItems() && m_nCount <= kCommonPageItems; }
    void FillFields();
    void ShowItem(int nIndex);

    void OnFieldChanged(UINT nID);
    void OnFieldLeft(UINT nID);

    EDIT_ITEM* m_pItems = nullptr;  // the caller's
    int m_nCount = 0;
    int m_arrKept[kCommonPageItems] = {};
    BOOL m_bUpdatingFields = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CPageCommonReadOnlyEditDlg : public CPageCommonEditDlg {
public:
    BOOL OnInitDialog() override;
};
