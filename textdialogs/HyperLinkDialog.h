#pragma once
// The hyperlink dialog "插入超链接": a link-type bar on the left and the page of the chosen
// type (an existing file or web page, a place in this document, a new document, an e-mail
// address) in the placeholder beside it. Each page edits the dialog's copy of the record.

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/HyperLinkParam.h"

struct DRAWITEMSTRUCT;

constexpr UINT IDD_HYPERLINK = 1558;
constexpr UINT IDD_HYPERLINK_FILE = 1560;
constexpr UINT IDD_HYPERLINK_PLACE = 130;
constexpr UINT IDD_HYPERLINK_NEWDOC = 1561;
constexpr UINT IDD_HYPERLINK_EMAIL = 1559;
constexpr UINT IDD_HYPERLINK_PRESENT = 1562;

constexpr UINT IDC_HYPERLINK_BAR = 1030;
constexpr UINT IDC_HYPERLINK_TYPE_FIRST = 1031;  // 1031..1034: file, place, new document, e-mail
constexpr UINT IDC_HYPERLINK_PLACEHOLDER = 1035;
constexpr UINT IDC_HYPERLINK_SCREEN_TIP = 1023;
constexpr UINT IDC_HYPERLINK_REMOVE = 1029;
constexpr UINT IDC_HYPERLINK_TIP_TEXT = 1021;
constexpr UINT IDC_HYPERLINK_DISPLAY = 1015;
constexpr UINT IDC_HYPERLINK_NEWDOC_DISPLAY = 1018;
constexpr UINT IDC_HYPERLINK_ADDRESS = 1017;  // file page: address; new-document page: name
constexpr UINT IDC_HYPERLINK_FILE_LIST = 1027;
constexpr UINT IDC_HYPERLINK_FILE_BROWSE = 1005;
constexpr UINT IDC_HYPERLINK_TAB_FIRST = 1031;  // file page: 1031..1033
constexpr UINT IDC_HYPERLINK_PLACE_TREE = 1010;
constexpr UINT IDC_HYPERLINK_PLACE_SHOW_RETURN = 1013;
constexpr UINT IDC_HYPERLINK_PLACE_PREVIEW = 1028;
constexpr UINT IDC_HYPERLINK_NEWDOC_LATER = 1014;
constexpr UINT IDC_HYPERLINK_NEWDOC_NOW = 1015;
constexpr UINT IDC_HYPERLINK_NEWDOC_CHANGE = 1016;
constexpr UINT IDC_HYPERLINK_NEWDOC_PATH = 1019;
constexpr UINT IDC_HYPERLINK_EMAIL_ADDRESS = 1002;
constexpr UINT IDC_HYPERLINK_EMAIL_SUBJECT = 1003;
constexpr UINT IDC_HYPERLINK_EMAIL_LIST = 1009;

constexpr int kHyperlinkPageCount = 4;
enum HyperlinkPage { kPageFile, kPagePlace, kPageNewDocument, kPageEmail };

// One slide as the place page lists it.
struct HyperlinkSlideTitle {
    CString strTitle;
    LONG nPageId = -1;
};
// The slides of the document the dialog links in; the view sets them before running it.
void SetHyperlinkSlideTitles(std::vector<HyperlinkSlideTitle> arrSlides);
const std::vector<HyperlinkSlideTitle>& GetHyperlinkSlideTitles();

class CHyperLinkDialog;

// What the four pages share: their owner and the buttons every page has.
class CHyperLinkPage : public CPropertyPage {
public:
    CHyperLinkPage(UINT nIDTemplate, CHyperLinkDialog* pOwner) : CPropertyPage(nIDTemplate), m_pOwner(pOwner) {}
    // Reloads the fields from the record.
    virtual void Activate() {}

protected:
    HYPERLINKPARAM& Param();
    void DisableDisplayWhenLocked();
    void SetItemText(UINT nID, const CString& str);
    CString GetItemText(UINT nID) const;
    void OnScreenTip();
    void OnRemoveLink();
    void OnDisplayChanged();
    // Set while the page writes its own fields, so their change notices are not the user's.
    BOOL m_bFilling = FALSE;
    CHyperLinkDialog* m_pOwner;

    DECLARE_MESSAGE_MAP()
};

class CHyperLinkDialog : public CDialog {
public:
    explicit CHyperLinkDialog(CWnd* pParentWnd = nullptr);
    ~CHyperLinkDialog() override;

    HYPERLINKPARAM m_param;
    int m_bSaveHistory = 0;
    // The e-mail history, read once by the e-mail page.
    std::vector<CString> m_arrEmailHistory;

    BOOL OnInitDialog() override;
    // Which page a record opens on.
    static int ChooseFirstPage(const HYPERLINKPARAM& param);
    void ShowPage(int nPage);
    int GetCurrentPage() const { return m_nPage; }
    CHyperLinkPage* GetPage(int nPage) const { return m_arrPages[nPage].get(); }
    void RemoveLink();
    void OnOK() override;

    // An open-file dialog with the four link filters, the last choice remembered; TRUE with
    // the chosen path.
    static BOOL BrowseForLinkFile(const CString& strTitle, CString* pstrPath);
    static int GetRememberedFilterIndex();
    // The four filters in the open-file dialog's form.
    static LPCWSTR GetLinkFileFilter();

protected:
    void OnPaint();
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw);
    void OnTypeClicked(UINT nID);

    std::unique_ptr<CHyperLinkPage> m_arrPages[kHyperlinkPageCount];
    int m_nPage = -1;
    CRect m_rcBar;

    DECLARE_MESSAGE_MAP()
};

std::unique_ptr<CHyperLinkPage> MakeHyperLinkFilePage(CHyperLinkDialog* pOwner);
std::unique_ptr<CHyperLinkPage> MakeHyperLinkPlacePage(CHyperLinkDialog* pOwner);
std::unique_ptr<CHyperLinkPage> MakeHyperLinkNewDocPage(CHyperLinkDialog* pOwner);
std::unique_ptr<CHyperLinkPage> MakeHyperLinkEmailPage(CHyperLinkDialog* pOwner);

// The screen tip dialog "设置超链接屏幕提示".
class CHyperLinkPresentDialog : public CDialog {
public:
    explicit CHyperLinkPresentDialog(const CString& strTip, CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    CString m_strTip;
};

// Draws one button of a link-type bar or tab row: white, its picture or text, and the frame
// of the current one.
void DrawHyperlinkButton(DRAWITEMSTRUCT* pDraw, int nImage, LPCWSTR pszText, BOOL bCurrent);
