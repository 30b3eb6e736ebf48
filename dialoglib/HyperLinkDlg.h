#pragma once
// The insert-hyperlink dialog of the library's hyperlink export: a navigation bar of three
// link kinds on the left, the page of the chosen kind beside it. The pages belong to the
// export; the dialog shows them and reads the result of the one shown when OK is pressed.

#include "dialoglib/HyperLinkResult.h"
#include "platform/base/Rect.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"

// What the three pages share: their result, the display text that runs the dialog's OK test,
// and the screen-tip button.
class CHyperLinkDlgPage : public CPropertyPage {
public:
    explicit CHyperLinkDlgPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}
    HYPERLINK_RESULT m_result;
    // The dialog's OK is enabled exactly while this page has a display text.
    void RunOkTest();
    BOOL OnInitDialog() override;

protected:
    void OnDisplayTextChanged();
    void OnScreenTip();
    void SetItemText(UINT nID, const CString& str);
    CString GetItemText(UINT nID) const;
    void LimitEdit(UINT nID, int nUnits);
    // Set while the page writes its own fields, so their change notices are not the user's.
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The screen-tip dialog: what is typed is kept by nobody.
class CHyperLinkScreenDlg : public CDialog {
public:
    explicit CHyperLinkScreenDlg(CWnd* pParentWnd);
};

class CHyperLinkDlg : public CDialog {
public:
    enum NavigationItem { kItemFile = 1, kItemPlace = 2, kItemEmail = 3 };
    CHyperLinkDlg();
    BOOL OnInitDialog() override;

    // Set by the export before the dialog runs.
    CHyperLinkDlgPage* m_pFilePage = nullptr;
    CHyperLinkDlgPage* m_pPlacePage = nullptr;
    CHyperLinkDlgPage* m_pEmailPage = nullptr;
    int m_nCurrentItem = kItemFile;
    // After OK: the shown page's result and its field code.
    HYPERLINK_RESULT m_result;
    CString m_strFieldCode;

    CHyperLinkDlgPage* GetItemPage(int nItem) const;
    void ShowItem(int nItem);

protected:
    void OnOK() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    CRect ControlRect(UINT nID);

    CImageList m_navigationImages;
    CRect m_rcBar;
    CRect m_arrItemRects[3];

    DECLARE_MESSAGE_MAP()
};
