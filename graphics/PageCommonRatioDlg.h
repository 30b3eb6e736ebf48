#pragma once
// A page of up to eight radio choices, each standing for one value of the caller's int
// variable. A choice writes the variable at once; Cancel writes back the value found when the
// choices were set.

#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"

class CPageCommonRatioDlg : public CPropertyPage {
public:
    CPageCommonRatioDlg();

    void SetChoices(CString captions[], int values[], int* pTarget, int nCount);

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void OnChoice(UINT nID);

    CString* m_pCaptions = nullptr;  // the caller's
    int* m_pValues = nullptr;        // the caller's
    int* m_pTarget = nullptr;
    int m_nCount = 0;
    int m_nKept = 0;

    DECLARE_MESSAGE_MAP()
};
