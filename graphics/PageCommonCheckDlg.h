#pragma once
// A page of up to eight check boxes, each bound to one of the caller's int variables. A click
// writes the variable at once; Cancel writes back the values found when the items were set.

#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"

class CPageCommonCheckDlg : public CPropertyPage {
public:
    CPageCommonCheckDlg();

    // More than eight items change nothing.
    void SetItems(CString captions[], int* targets[], int nCount);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    int GetCount() const { return m_nCount; }

protected:
    void OnBoxClicked(UINT nID);

    CString m_arrCaptions[kCommonPageItems];
    int* m_arrTargets[kCommonPageItems] = {};
    int m_arrKept[kCommonPageItems] = {};
    int m_nCount = 0;

    DECLARE_MESSAGE_MAP()
};
