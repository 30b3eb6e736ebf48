#pragma once
// A page of up to eight labelled colour buttons, each writing the colour chosen on it straight
// into its owner's COLORREF variable. It keeps no copy to restore: its owners apply what it
// changed only when their sheet ends with OK.

#include "app/DrawingDefaultsColourPage.h"

class CGPPageCommonColorDlg : public CCommonColourPage {
public:
    CGPPageCommonColorDlg();

    // 0 and nothing added once eight entries exist; a caption id without a string gives an
    // empty label. Entries are added before the page is shown.
    int AddColor(UINT nCaptionId, COLORREF* pTarget);
    int AddColor(const CString& strCaption, COLORREF* pTarget);
    int GetColorCount() const { return m_nCount; }
    // Each item as AddColor adds it, its caption already loaded.
    void SetItems(COLOR_ITEM items[], int nCount) override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    CColourPicker& GetPicker(int nIndex) { return m_arrPickers[nIndex]; }

protected:
    // A button's choice ended: every entry's button colour goes to its target.
    LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);

private:
    CColourPicker m_arrPickers[kCommonColourItems];
    CString m_arrCaptions[kCommonColourItems];
    COLORREF* m_arrTargets[kCommonColourItems] = {};
    COLORREF m_arrSaved[kCommonColourItems] = {};
    int m_nCount = 0;

    DECLARE_MESSAGE_MAP()
};
