#pragma once
// A tabbed property sheet that opens again on the page that was active when it last closed.

#include "platform/ui/PropertySheet.h"

class CMyPropertySheet : public CPropertySheet {
public:
    explicit CMyPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CMyPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    INT_PTR DoModal() override;

protected:
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
