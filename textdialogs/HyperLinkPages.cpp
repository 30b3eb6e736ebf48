// The four pages of the hyperlink dialog and what they share.

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/HyperLinkDialog.h"
#include "textdialogs/HyperLinkHistory.h"

namespace hyperlink_pages {

// The pages are child windows of the hyperlink dialog. DS_CONTROL lets keyboard navigation move
// between a page's controls and those of its parent.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
// In dialog units. The four templates share one size, so each page fits the same place in the
// dialog.
constexpr int kPageWidth = 304;
constexpr int kPageHeight = 196;
// Goes with kPlaceTexts by index: FIRSTPAGE is shown as the first text. The tree stores this index
// as item data, so both arrays need the same order and length.
constexpr LPCWSTR kPlaceTargets[] = {u"FIRSTPAGE", u"LASTPAGE", u"NEXTPAGE", u"PREVPAGE"};
constexpr LPCWSTR kPlaceTexts[] = {u"第一张幻灯片", u"最后一张幻灯片", u"下一张幻灯片", u"上一张幻灯片"};
constexpr LPCWSTR kSlideTitlesText = u"幻灯片标题";
constexpr LPCWSTR kTabTexts[] = {u"当前文件夹", u"浏览过的页", u"近期文件"};
// The same ids as IDC_LOOK_IN and IDC_UP in the file page, which finds these controls by them.
constexpr UINT kLookInList = 1025;
constexpr UINT kUpButton = 1003;
constexpr COLORREF kPreviewBorder = RGB(127, 157, 185);
constexpr COLORREF kPreviewText = RGB(0, 153, 153);
// Tree item data of the place items: the index of kPlaceTargets; slides carry their page id.
constexpr DWORD_PTR kSlideTitlesData = 0xFFFF;

// Each template needs both buttons, because CHyperLinkPage's message map handles them for all the
// pages. They sit in the right-hand column, from 230 to 300 of the 304 units.
void AddCommonButtons(CDialogTemplate& d)
{
    d.AddPushButton(u"屏幕提示(&P)...", IDC_HYPERLINK_SCREEN_TIP, 230, 4, 70, 14);
    d.AddPushButton(u"删除链接(&R)", IDC_HYPERLINK_REMOVE, 230, 178, 70, 14);
}

// The id is a parameter because the new-document page cannot use IDC_HYPERLINK_DISPLAY: there 1015
// is already the radio button IDC_HYPERLINK_NEWDOC_NOW.
void AddDisplayField(CDialogTemplate& d, UINT nID)
{
    d.AddLabel(u"要显示的文字(&T):", IDC_STATIC, 4, 6, 70, 9);
    d.AddEdit(nID, 76, 4, 148, 13);
}

// Builds the template on the first call and returns the same object from then on, so the address
// handed to the registration stays valid. The other three templates are made the same way.
const CDialogTemplate& FileTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", kPageWidth, kPageHeight, kPageStyle);
        AddDisplayField(d, IDC_HYPERLINK_DISPLAY);
        AddCommonButtons(d);
        d.AddLabel(u"查找范围(&L):", IDC_STATIC, 4, 24, 54, 9);
        // Created as a plain combo box; the file page subclasses it with a CComboBoxEx to show
        // icons and indents.
        d.AddComboBox(kLookInList, 60, 22, 146, 120, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
        d.AddPushButton(u"↑", kUpButton, 210, 22, 16, 13);
        // SS_NOTIFY makes the statics send STN_CLICKED, and SS_OWNERDRAW makes them ask the page
        // to draw them. Their tops are 40, 80 and 120 at a height of 38, so the last one ends at
        // 158, just above the list's lower edge at 160.
        for (int i = 0; i < 3; ++i)
            d.AddControl(u"Static", kTabTexts[i], IDC_HYPERLINK_TAB_FIRST + i, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY,
                         4, 40 + i * 40, 48, 38);
        // The file page's double-click handler looks for one selected row, which LVS_SINGLESEL
        // guarantees.
        d.AddControl(WC_LISTVIEW, u"", IDC_HYPERLINK_FILE_LIST,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 56, 40,
                     170, 120);
        d.AddPushButton(u"浏览(&B)...", IDC_HYPERLINK_FILE_BROWSE, 230, 40, 70, 14);
        d.AddPushButton(u"书签(&O)...", IDC_STATIC, 230, 58, 70, 14);
        d.AddLabel(u"地址(&E):", IDC_STATIC, 4, 166, 48, 9);
        d.AddEdit(IDC_HYPERLINK_ADDRESS, 56, 164, 170, 13);
        return d;
    }();
    return t;
}

const CDialogTemplate& PlaceTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", kPageWidth, kPageHeight, kPageStyle);
        AddDisplayField(d, IDC_HYPERLINK_DISPLAY);
        AddCommonButtons(d);
        d.AddLabel(u"请选择文档中的位置(&C):", IDC_STATIC, 4, 24, 120, 9);
        // TVS_SHOWSELALWAYS keeps the chosen place visible while the focus is in another field.
        d.AddControl(WC_TREEVIEW, u"", IDC_HYPERLINK_PLACE_TREE,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                         TVS_SHOWSELALWAYS,
                     4, 35, 130, 140);
        d.AddLabel(u"幻灯片预览:", IDC_STATIC, 140, 24, 80, 9);
        // Painted by CHyperLinkPagePlace::OnDrawItem. Without SS_NOTIFY it reports no clicks.
        d.AddControl(u"Static", u"", IDC_HYPERLINK_PLACE_PREVIEW, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 140, 35, 86, 64);
        d.AddCheckBox(u"显示并返回(&S)", IDC_HYPERLINK_PLACE_SHOW_RETURN, 140, 106, 86, 10);
        return d;
    }();
    return t;
}

const CDialogTemplate& NewDocTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", kPageWidth, kPageHeight, kPageStyle);
        AddDisplayField(d, IDC_HYPERLINK_NEWDOC_DISPLAY);
        AddCommonButtons(d);
        d.AddLabel(u"新建文档名称(&D):", IDC_STATIC, 4, 26, 100, 9);
        d.AddEdit(IDC_HYPERLINK_ADDRESS, 4, 37, 222, 13);
        d.AddLabel(u"完整路径:", IDC_STATIC, 4, 56, 60, 9);
        // Filled at run time with the link target, by Activate and by the handlers that change the
        // name.
        d.AddLabel(u"", IDC_HYPERLINK_NEWDOC_PATH, 4, 67, 180, 9);
        d.AddPushButton(u"更改(&C)...", IDC_HYPERLINK_NEWDOC_CHANGE, 188, 64, 38, 14);
        d.AddLabel(u"何时编辑:", IDC_STATIC, 4, 86, 60, 9);
        d.AddRadioButton(u"以后再编辑新文档(&L)", IDC_HYPERLINK_NEWDOC_LATER, 4, 98, 140, 10, true);
        d.AddRadioButton(u"开始编辑新文档(W)", IDC_HYPERLINK_NEWDOC_NOW, 4, 110, 140, 10);
        return d;
    }();
    return t;
}

const CDialogTemplate& EmailTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", kPageWidth, kPageHeight, kPageStyle);
        AddDisplayField(d, IDC_HYPERLINK_DISPLAY);
        AddCommonButtons(d);
        d.AddLabel(u"电子邮件地址(&E):", IDC_STATIC, 4, 26, 100, 9);
        d.AddEdit(IDC_HYPERLINK_EMAIL_ADDRESS, 4, 37, 222, 13);
        d.AddLabel(u"主题(&U):", IDC_STATIC, 4, 56, 60, 9);
        d.AddEdit(IDC_HYPERLINK_EMAIL_SUBJECT, 4, 67, 222, 13);
        d.AddLabel(u"最近用过的电子邮件地址(&C):", IDC_STATIC, 4, 86, 140, 9);
        // LBS_NOTIFY is what makes the list send LBN_SELCHANGE to OnHistoryChosen. LBS_SORT is
        // left out, so the rows keep the order of the history.
        d.AddListBox(IDC_HYPERLINK_EMAIL_LIST, 4, 97, 222, 78, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
        return d;
    }();
    return t;
}

// Runs during static initialization, so that the templates are in place before the dialog creates
// a page. The file page depends on this as well, although its class is defined elsewhere.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_HYPERLINK_FILE, &FileTemplate());
    LumoraRegisterDialogTemplate(IDD_HYPERLINK_PLACE, &PlaceTemplate());
    LumoraRegisterDialogTemplate(IDD_HYPERLINK_NEWDOC, &NewDocTemplate());
    LumoraRegisterDialogTemplate(IDD_HYPERLINK_EMAIL, &EmailTemplate());
    return true;
}();

} // namespace hyperlink_pages

// ---- What every page shares

BEGIN_MESSAGE_MAP(CHyperLinkPage, CPropertyPage)
    ON_BN_CLICKED(IDC_HYPERLINK_SCREEN_TIP, OnScreenTip)
    ON_BN_CLICKED(IDC_HYPERLINK_REMOVE, OnRemoveLink)
END_MESSAGE_MAP()

HYPERLINKPARAM& CHyperLinkPage::Param()
{
    // The dialog's one record and not a copy for each page: what one page writes, the others read.
    return m_pOwner->m_param;
}

// Not for the new-document page: there the id belongs to a radio button, which would be disabled
// in place of the display field.
void CHyperLinkPage::DisableDisplayWhenLocked()
{
    if (CWnd* pDisplay = GetDlgItem(IDC_HYPERLINK_DISPLAY))
        pDisplay->EnableWindow(Param().nDisplayLocked == 0);
}

// Sets a text without letting it count as user input. An edit control sends EN_CHANGE before
// SetWindowText returns, and the handlers test m_bFilling at that moment. The earlier value is
// restored instead of FALSE, so a call made while the page is already filling leaves the flag set.
// An id the page does not have is ignored.
void CHyperLinkPage::SetItemText(UINT nID, const CString& str)
{
    CWnd* pItem = GetDlgItem(nID);
    if (pItem == nullptr)
        return;
    const BOOL bFilling = m_bFilling;
    m_bFilling = TRUE;
    pItem->SetWindowText(str);
    m_bFilling = bFilling;
}

// Gives an empty string when the page has no such control.
CString CHyperLinkPage::GetItemText(UINT nID) const
{
    CString str;
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(str);
    return str;
}

void CHyperLinkPage::OnScreenTip()
{
    // The tip dialog works on its own m_strTip, so cancelling it leaves the record as it was.
    CHyperLinkPresentDialog dialog(Param().strScreenTip, m_pOwner);
    if (dialog.DoModal() == IDOK)
        Param().strScreenTip = dialog.m_strTip;
}

void CHyperLinkPage::OnRemoveLink()
{
    m_pOwner->RemoveLink();
}

// Reads IDC_HYPERLINK_DISPLAY and so does not suit the new-document page, which has
// OnDisplayTextChanged instead.
void CHyperLinkPage::OnDisplayChanged()
{
    if (!m_bFilling)
        Param().strDisplay = GetItemText(IDC_HYPERLINK_DISPLAY);
}

// ---- Place in this document

class CHyperLinkPagePlace : public CHyperLinkPage {
public:
    explicit CHyperLinkPagePlace(CHyperLinkDialog* pOwner) : CHyperLinkPage(IDD_HYPERLINK_PLACE, pOwner) {}
    BOOL OnInitDialog() override;
    void Activate() override { SetItemText(IDC_HYPERLINK_DISPLAY, Param().strDisplay); }

protected:
    CTreeCtrl* Tree() const { return static_cast<CTreeCtrl*>(GetDlgItem(IDC_HYPERLINK_PLACE_TREE)); }
    void FillTree();
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTextChanged();
    void OnShowAndReturn() { Param().nShowAndReturn = Param().nShowAndReturn == 0 ? 1 : 0; }
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw);
    void RepaintPreview();

    DECLARE_MESSAGE_MAP()
};

// The display field is routed to OnTextChanged and not directly to OnDisplayChanged, because the
// preview has to follow the text.
BEGIN_MESSAGE_MAP(CHyperLinkPagePlace, CHyperLinkPage)
    ON_NOTIFY(TVN_SELCHANGED, IDC_HYPERLINK_PLACE_TREE, OnSelChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_DISPLAY, OnTextChanged)
    ON_BN_CLICKED(IDC_HYPERLINK_PLACE_SHOW_RETURN, OnShowAndReturn)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

BOOL CHyperLinkPagePlace::OnInitDialog()
{
    CHyperLinkPage::OnInitDialog();
    DisableDisplayWhenLocked();
    FillTree();
    return TRUE;
}

// Builds the tree and looks for the item that matches the record's target. The four relative
// places come first; the slides hang below a heading that is added only when there are slides. A
// slide's target is OBJID followed by its page id, so page id 12 matches "OBJID12".
void CHyperLinkPagePlace::FillTree()
{
    using namespace hyperlink_pages;
    CTreeCtrl* pTree = Tree();
    if (pTree == nullptr)
        return;
    // Selection changes that the tree reports while it is being filled are ignored by
    // OnSelChanged.
    m_bFilling = TRUE;
    HTREEITEM hSelect = nullptr;
    const CString& strTarget = Param().strTarget;
    for (int i = 0; i < 4; ++i) {
        HTREEITEM hItem = pTree->InsertItem(kPlaceTexts[i]);
        pTree->SetItemData(hItem, static_cast<DWORD_PTR>(i));
        if (strTarget == kPlaceTargets[i])
            hSelect = hItem;
    }
    const auto& arrSlides = GetHyperlinkSlideTitles();
    if (!arrSlides.empty()) {
        HTREEITEM hTitles = pTree->InsertItem(kSlideTitlesText);
        pTree->SetItemData(hTitles, kSlideTitlesData);
        for (const HyperlinkSlideTitle& slide : arrSlides) {
            HTREEITEM hSlide = pTree->InsertItem(slide.strTitle, hTitles);
            pTree->SetItemData(hSlide, static_cast<DWORD_PTR>(slide.nPageId));
            CString strId;
            strId.Format(u"OBJID%d", static_cast<int>(slide.nPageId));
            if (strTarget == strId)
                hSelect = hSlide;
        }
        pTree->Expand(hTitles, TVE_EXPAND);
    }
    m_bFilling = FALSE;
    // Selected only after the flag is cleared, so OnSelChanged treats it like a user's choice and
    // sets the field, the record and the preview from the item. A target that matches no item
    // selects nothing here.
    if (hSelect != nullptr)
        pTree->SelectItem(hSelect);
}

void CHyperLinkPagePlace::OnSelChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    using namespace hyperlink_pages;
    *pResult = 0;
    CTreeCtrl* pTree = Tree();
    HTREEITEM hItem = pTree != nullptr ? pTree->GetSelectedItem() : nullptr;
    if (m_bFilling || hItem == nullptr)
        return;
    const CString strText = pTree->GetItemText(hItem);
    SetItemText(IDC_HYPERLINK_DISPLAY, strText);
    Param().strDisplay = strText;
    const DWORD_PTR dwData = pTree->GetItemData(hItem);
    // The parent is tested before the data, because page ids and place indexes overlap: a slide
    // with page id 2 would otherwise turn into NEXTPAGE. The cast through LONG gives back the
    // signed id that FillTree stored.
    if (pTree->GetParentItem(hItem) != nullptr)
        Param().strTarget.Format(u"OBJID%d", static_cast<int>(static_cast<LONG>(dwData)));
    else if (dwData < 4)
        Param().strTarget = kPlaceTargets[dwData];
    else
        Param().strTarget = strText;
    RepaintPreview();
}

// The repaint is not tied to m_bFilling: a text set by Activate leaves the record alone but still
// has to appear in the preview.
void CHyperLinkPagePlace::OnTextChanged()
{
    OnDisplayChanged();
    RepaintPreview();
}

// No erase is needed, since OnDrawItem fills the whole rectangle itself.
void CHyperLinkPagePlace::RepaintPreview()
{
    if (CWnd* pPreview = GetDlgItem(IDC_HYPERLINK_PLACE_PREVIEW))
        pPreview->Invalidate(/*bErase=*/FALSE);
}

// Paints the preview from the text in the display field, not from the record; other controls are
// left to the base class.
void CHyperLinkPagePlace::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw)
{
    if (nIDCtl != static_cast<int>(IDC_HYPERLINK_PLACE_PREVIEW)) {
        CHyperLinkPage::OnDrawItem(nIDCtl, pDraw);
        return;
    }
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    CRect rc(pDraw->rcItem);
    pDC->FillSolidRect(rc, RGB(255, 255, 255));
    CBrush border(hyperlink_pages::kPreviewBorder);
    pDC->FrameRect(rc, &border);
    // The device context is only lent for this call, so the previous font is selected again before
    // returning.
    CFont* pOldFont = pDC->SelectObject(GetFont());
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetTextColor(hyperlink_pages::kPreviewText);
    pDC->DrawText(GetItemText(IDC_HYPERLINK_DISPLAY), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
}

// ---- New document

class CHyperLinkPageNewDoc : public CHyperLinkPage {
public:
    explicit CHyperLinkPageNewDoc(CHyperLinkDialog* pOwner) : CHyperLinkPage(IDD_HYPERLINK_NEWDOC, pOwner) {}
    BOOL OnInitDialog() override;
    void Activate() override;

protected:
    void SetName(const CString& strName);
    void OnNameChanged();
    void OnDisplayTextChanged();
    void OnLater() { Param().nWhenToEdit = kEditNewDocumentLater; }
    void OnNow() { Param().nWhenToEdit = kEditNewDocumentNow; }
    void OnChange();

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHyperLinkPageNewDoc, CHyperLinkPage)
    ON_EN_CHANGE(IDC_HYPERLINK_ADDRESS, OnNameChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_NEWDOC_DISPLAY, OnDisplayTextChanged)
    ON_BN_CLICKED(IDC_HYPERLINK_NEWDOC_LATER, OnLater)
    ON_BN_CLICKED(IDC_HYPERLINK_NEWDOC_NOW, OnNow)
    ON_BN_CLICKED(IDC_HYPERLINK_NEWDOC_CHANGE, OnChange)
END_MESSAGE_MAP()

BOOL CHyperLinkPageNewDoc::OnInitDialog()
{
    CHyperLinkPage::OnInitDialog();
    // Any value other than kEditNewDocumentLater checks the second button. CheckRadioButton clears
    // the whole id range before checking one, so the two ids, 1014 and 1015, should stay next to
    // each other.
    const BOOL bLater = Param().nWhenToEdit == kEditNewDocumentLater;
    CheckRadioButton(IDC_HYPERLINK_NEWDOC_LATER, IDC_HYPERLINK_NEWDOC_NOW,
                     bLater ? IDC_HYPERLINK_NEWDOC_LATER : IDC_HYPERLINK_NEWDOC_NOW);
    return TRUE;
}

// The name field and the path label both show the target. The silent filling matters here:
// OnNameChanged would otherwise copy the name over strDisplay before the last line shows it.
void CHyperLinkPageNewDoc::Activate()
{
    SetItemText(IDC_HYPERLINK_ADDRESS, Param().strTarget);
    SetItemText(IDC_HYPERLINK_NEWDOC_PATH, Param().strTarget);
    SetItemText(IDC_HYPERLINK_NEWDOC_DISPLAY, Param().strDisplay);
}

// A typed name becomes the target, the path label and the display text together, replacing a
// display text entered earlier.
void CHyperLinkPageNewDoc::OnNameChanged()
{
    if (m_bFilling)
        return;
    const CString strName = GetItemText(IDC_HYPERLINK_ADDRESS);
    SetItemText(IDC_HYPERLINK_NEWDOC_DISPLAY, strName);
    SetItemText(IDC_HYPERLINK_NEWDOC_PATH, strName);
    Param().strDisplay = strName;
    Param().strTarget = strName;
}

// Does for id 1018 what OnDisplayChanged does for the display field of the other pages.
void CHyperLinkPageNewDoc::OnDisplayTextChanged()
{
    if (!m_bFilling)
        Param().strDisplay = GetItemText(IDC_HYPERLINK_NEWDOC_DISPLAY);
}

void CHyperLinkPageNewDoc::OnChange()
{
    CString strPath;
    // Cancelling the file dialog leaves the fields and the record unchanged.
    if (!CHyperLinkDialog::BrowseForLinkFile(u"新建文档", &strPath))
        return;
    Param().strTarget = strPath;
    SetItemText(IDC_HYPERLINK_NEWDOC_DISPLAY, strPath);
    SetItemText(IDC_HYPERLINK_ADDRESS, strPath);
    SetItemText(IDC_HYPERLINK_NEWDOC_PATH, strPath);
}

// ---- E-mail address

class CHyperLinkPageEmail : public CHyperLinkPage {
public:
    explicit CHyperLinkPageEmail(CHyperLinkDialog* pOwner) : CHyperLinkPage(IDD_HYPERLINK_EMAIL, pOwner) {}
    BOOL OnInitDialog() override;
    void Activate() override { SetItemText(IDC_HYPERLINK_DISPLAY, Param().strDisplay); }

protected:
    void OnAddressChanged();
    void OnHistoryChosen();
    void OnTextChanged() { OnDisplayChanged(); }

    DECLARE_MESSAGE_MAP()
};

// Address and subject share one handler because the target is built from both.
BEGIN_MESSAGE_MAP(CHyperLinkPageEmail, CHyperLinkPage)
    ON_EN_CHANGE(IDC_HYPERLINK_EMAIL_ADDRESS, OnAddressChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_EMAIL_SUBJECT, OnAddressChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_DISPLAY, OnTextChanged)
    ON_LBN_SELCHANGE(IDC_HYPERLINK_EMAIL_LIST, OnHistoryChosen)
END_MESSAGE_MAP()

BOOL CHyperLinkPageEmail::OnInitDialog()
{
    CHyperLinkPage::OnInitDialog();
    DisableDisplayWhenLocked();
    // Stored in the dialog and not in the page. The rows are inserted at matching indexes, so row
    // n shows element n.
    m_pOwner->m_arrEmailHistory = ReadLinkHistory(kEmailHistoryKey);
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_HYPERLINK_EMAIL_LIST)))
        for (size_t i = 0; i < m_pOwner->m_arrEmailHistory.size(); ++i)
            pList->InsertString(static_cast<int>(i), m_pOwner->m_arrEmailHistory[i]);
    return TRUE;
}

// Rebuilds the whole target from both fields at each change: address abc and subject Hi give
// "mailto:abc?subject=Hi", while an empty subject leaves out the query part. The display text is
// replaced by the same string.
void CHyperLinkPageEmail::OnAddressChanged()
{
    if (m_bFilling)
        return;
    const CString strAddress = GetItemText(IDC_HYPERLINK_EMAIL_ADDRESS);
    const CString strSubject = GetItemText(IDC_HYPERLINK_EMAIL_SUBJECT);
    CString strTarget = u"mailto:" + strAddress;
    if (!strSubject.IsEmpty())
        strTarget += u"?subject=" + strSubject;
    SetItemText(IDC_HYPERLINK_DISPLAY, strTarget);
    Param().strDisplay = strTarget;
    Param().strTarget = strTarget;
    // A subject alone does not mark the history for saving.
    if (!strAddress.IsEmpty())
        m_pOwner->m_bSaveHistory = 1;
}

// Stores the chosen entry unchanged as target and display text, then splits it to fill the other
// two fields. In "mailto:abc?subject=Hi" the colon is at 6 and the question mark at 10, so Mid(7,
// 3) gives abc; the equals sign at 18 leaves Hi as the subject. An entry without a colon gives an
// empty address, one without an equals sign an empty subject.
void CHyperLinkPageEmail::OnHistoryChosen()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_HYPERLINK_EMAIL_LIST));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    CString strEntry;
    pList->GetText(pList->GetCurSel(), strEntry);
    SetItemText(IDC_HYPERLINK_DISPLAY, strEntry);
    Param().strDisplay = strEntry;
    Param().strTarget = strEntry;
    const int nColon = strEntry.Find(u':');
    const int nQuery = strEntry.Find(u'?');
    CString strAddress;
    if (nColon >= 0)
        strAddress = nQuery > nColon ? strEntry.Mid(nColon + 1, nQuery - nColon - 1) : strEntry.Mid(nColon + 1);
    const int nEquals = strEntry.Find(u'=');
    // SetItemText keeps OnAddressChanged from running between these two lines, where it would
    // build a target from the new address and the old subject.
    SetItemText(IDC_HYPERLINK_EMAIL_ADDRESS, strAddress);
    SetItemText(IDC_HYPERLINK_EMAIL_SUBJECT, nEquals >= 0 ? strEntry.Mid(nEquals + 1) : CString());
}

// The caller owns the page. The page keeps only a plain pointer to pOwner, so the dialog has to
// outlive it; the dialog ensures this by holding its pages in m_arrPages.
std::unique_ptr<CHyperLinkPage> MakeHyperLinkPlacePage(CHyperLinkDialog* pOwner)
{
    (void)hyperlink_pages::g_bRegistered;
    return std::make_unique<CHyperLinkPagePlace>(pOwner);
}

std::unique_ptr<CHyperLinkPage> MakeHyperLinkNewDocPage(CHyperLinkDialog* pOwner)
{
    return std::make_unique<CHyperLinkPageNewDoc>(pOwner);
}

std::unique_ptr<CHyperLinkPage> MakeHyperLinkEmailPage(CHyperLinkDialog* pOwner)
{
    return std::make_unique<CHyperLinkPageEmail>(pOwner);
}
