/*
 * Shows the dialog that edits one hyperlink, with four pages sharing one spot and owner-drawn
 * buttons at the left to switch between them. ShowHyperlinkDialog copies the caller's parameter
 * into m_param and copies it back when the dialog ends, whatever the outcome. OnInitDialog makes
 * the pages and calls ShowPage, and a click on a button leads to the same method, so page number,
 * link kind, visible page and highlighted button change together. The slide titles and the last
 * file filter are kept outside the dialog object and outlive it.
 */
#include "textdialogs/HyperLinkDialog.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/HyperLinkHistory.h"

namespace hyperlink_dialog {

constexpr LPCWSTR kTypeTexts[kHyperlinkPageCount] = {u"原有文件或网页(&X)", u"本文档中的位置(&A)", u"新建文档(&N)",
                                                     u"电子邮件地址(&M)"};
// Indexed by page number like kTypeTexts, so a new page needs its entry at the same position in
// both.
constexpr int kPageKinds[kHyperlinkPageCount] = {kLinkKindAddress, kLinkKindPlace, kLinkKindNewDocument, kLinkKindEmail};
constexpr int kHighlightPenWidth = 4;
// Has to equal the number of name and pattern pairs in kLinkFileFilter, because g_nFilterIndex
// starts one beyond it, at 5.
constexpr int kFilterCount = 4;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
// Before any choice the index lies beyond the four filters, so the dialog starts on the first.
int g_nFilterIndex = kFilterCount + 1;
constexpr LPCWSTR kLinkFileFilter = u"Office files(*.htm;*.html;*.mht;*.mhtml)|*.htm;*.html;*.mht;*.mhtml|"
                                    u"Internet files(*.htm;*.html;*.mht;*.mhtml)|*.htm;*.html;*.mht;*.mhtml|"
                                    u"Lumora(*.lmd)|*.lmd|All files (*.*)|*.*||";

std::vector<HyperlinkSlideTitle>& SlideTitles()
{
    // A local static is built on first use, so the list is ready even for a caller that runs
    // during static initialization.
    static std::vector<HyperlinkSlideTitle> s_arr;
    return s_arr;
}

const CDialogTemplate& MainTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"插入超链接", 384, 230, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"链接到:", IDC_STATIC, 7, 4, 60, 9);
        d.AddControl(u"Static", u"", IDC_HYPERLINK_BAR, WS_CHILD | WS_VISIBLE | SS_WHITERECT | WS_BORDER, 7, 14, 62, 184);
        // The buttons lie 45 units apart and are 44 high: the last one spans 151 to 195, inside
        // the bar that ends at 198. SS_NOTIFY makes a static control report its clicks, and
        // SS_OWNERDRAW sends its drawing to OnDrawItem.
        for (int i = 0; i < kHyperlinkPageCount; ++i)
            d.AddControl(u"Static", kTypeTexts[i], IDC_HYPERLINK_TYPE_FIRST + i, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY,
                         9, 16 + i * 45, 58, 44);
        d.AddControl(u"Static", u"", IDC_HYPERLINK_PLACEHOLDER, WS_CHILD, 74, 4, 304, 196);
        d.AddDefPushButton(u"确定", IDOK, 270, 208, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 327, 208, 50, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& PresentTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置超链接屏幕提示", 220, 70, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"屏幕提示文字(&T):", IDC_STATIC, 7, 7, 120, 9);
        d.AddEdit(IDC_HYPERLINK_TIP_TEXT, 7, 18, 206, 13);
        d.AddDefPushButton(u"确定", IDOK, 106, 48, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 163, 48, 50, 14);
        return d;
    }();
    return t;
}

// Runs during static initialization and makes both templates known under their ids. They are local
// statics of their functions, so the registered addresses stay valid until the program ends.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_HYPERLINK, &MainTemplate());
    LumoraRegisterDialogTemplate(IDD_HYPERLINK_PRESENT, &PresentTemplate());
    return true;
}();

bool StartsWith(const CString& str, LPCWSTR pszPrefix)
{
    const CString strPrefix(pszPrefix);
    return str.GetLength() >= strPrefix.GetLength() && str.Left(strPrefix.GetLength()) == strPrefix;
}

// The pictures of the link types, drawn in place of a bitmap strip: a page, a slide with an
// arrow, a page with a star and an envelope, in a 32-pixel square.
void DrawTypePicture(CDC& dc, int nImage, CPoint ptCentre)
{
    CPen pen(PS_SOLID, 2, RGB(0, 70, 160));
    CBrush brush(RGB(210, 228, 250));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    // The basic shape is 22 by 28 pixels. DrawHyperlinkButton puts the centre 16 below the
    // button's top, so the picture spans 2 to 30 and ends just above the text, which starts at 31.
    const CRect rc(ptCentre.x - 11, ptCentre.y - 14, ptCentre.x + 11, ptCentre.y + 14);
    switch (nImage) {
    case kPageFile:
        dc.Rectangle(rc);
        // GDI leaves out the right and bottom edges, so -6 and +7 give 13 pixels with the centre
        // in the middle.
        dc.Ellipse(ptCentre.x - 6, ptCentre.y - 6, ptCentre.x + 7, ptCentre.y + 7);
        break;
    case kPagePlace:
        dc.Rectangle(CRect(rc.left - 4, rc.top + 4, rc.right + 4, rc.bottom - 4));
        dc.MoveTo(rc.left, ptCentre.y);
        dc.LineTo(rc.right - 2, ptCentre.y);
        dc.LineTo(rc.right - 7, ptCentre.y - 5);
        break;
    case kPageNewDocument:
        dc.Rectangle(rc);
        dc.MoveTo(ptCentre.x, rc.top + 6);
        dc.LineTo(ptCentre.x, rc.bottom - 6);
        dc.MoveTo(rc.left + 5, ptCentre.y);
        dc.LineTo(rc.right - 5, ptCentre.y);
        break;
    default:
        dc.Rectangle(CRect(rc.left - 4, rc.top + 6, rc.right + 4, rc.bottom - 6));
        dc.MoveTo(rc.left - 4, rc.top + 6);
        dc.LineTo(ptCentre.x, ptCentre.y + 2);
        dc.LineTo(rc.right + 3, rc.top + 6);
        break;
    }
    // The previous objects go back before the local pen and brush are destroyed, since a GDI
    // object must not be deleted while it is selected.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

} // namespace hyperlink_dialog

void SetHyperlinkSlideTitles(std::vector<HyperlinkSlideTitle> arrSlides)
{
    // Replaces the whole list. References obtained from GetHyperlinkSlideTitles stay valid, but
    // iterators and references to its elements do not.
    hyperlink_dialog::SlideTitles() = std::move(arrSlides);
}

const std::vector<HyperlinkSlideTitle>& GetHyperlinkSlideTitles()
{
    return hyperlink_dialog::SlideTitles();
}

// Draws one button completely, background included, so a caller can invalidate it without erasing.
// A negative nImage means no picture, and the text is then centred on a single line instead of
// wrapping below one.
void DrawHyperlinkButton(DRAWITEMSTRUCT* pDraw, int nImage, LPCWSTR pszText, BOOL bCurrent)
{
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    CRect rc(pDraw->rcItem);
    pDC->FillSolidRect(rc, hyperlink_dialog::kWhite);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(hyperlink_dialog::kInk);
    CString strText(pszText);
    // DrawText would take the ampersand as an underline mark; without it "新建文档(&N)" is drawn as
    // "新建文档(N)".
    strText.Remove(u'&');
    if (nImage >= 0) {
        hyperlink_dialog::DrawTypePicture(*pDC, nImage, CPoint(rc.CenterPoint().x, rc.top + 16));
        CRect rcText(rc.left, rc.top + 31, rc.right, rc.bottom);
        pDC->DrawText(strText, rcText, DT_CENTER | DT_WORDBREAK);
    } else {
        pDC->DrawText(strText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (!bCurrent)
        return;
    CPen pen(PS_SOLID, hyperlink_dialog::kHighlightPenWidth, GetSysColor(COLOR_HIGHLIGHT));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // With a null brush Rectangle draws just the frame and leaves the picture and text inside
    // untouched.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rc);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

BEGIN_MESSAGE_MAP(CHyperLinkDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_DRAWITEM()
    ON_CONTROL_RANGE(STN_CLICKED, IDC_HYPERLINK_TYPE_FIRST, IDC_HYPERLINK_TYPE_FIRST + kHyperlinkPageCount - 1, OnTypeClicked)
END_MESSAGE_MAP()

CHyperLinkDialog::CHyperLinkDialog(CWnd* pParentWnd) : CDialog(&hyperlink_dialog::MainTemplate(), pParentWnd)
{
    (void)hyperlink_dialog::g_bRegistered;
}

CHyperLinkDialog::~CHyperLinkDialog() = default;

// A stored kind of place decides at once; otherwise the beginning of the target does. "C:\a.htm"
// has its colon at index 1 and opens the file page, "mailto:x" opens the e-mail page, and an empty
// target ends at the place page. The length test comes first so that index 1 exists when it is
// read.
int CHyperLinkDialog::ChooseFirstPage(const HYPERLINKPARAM& param)
{
    using hyperlink_dialog::StartsWith;
    if (param.nKind == kLinkKindPlace)
        return kPagePlace;
    const CString& strTarget = param.strTarget;
    if ((strTarget.GetLength() >= 2 && strTarget[1] == u':') || StartsWith(strTarget, u"\\\\") ||
        StartsWith(strTarget, u"http://"))
        return kPageFile;
    if (StartsWith(strTarget, u"mailto:"))
        return kPageEmail;
    return kPagePlace;
}

BOOL CHyperLinkDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_arrPages[kPageFile] = MakeHyperLinkFilePage(this);
    m_arrPages[kPagePlace] = MakeHyperLinkPlacePage(this);
    m_arrPages[kPageNewDocument] = MakeHyperLinkNewDocPage(this);
    m_arrPages[kPageEmail] = MakeHyperLinkEmailPage(this);
    CRect rcPlace;
    if (CWnd* pPlaceholder = GetDlgItem(IDC_HYPERLINK_PLACEHOLDER)) {
        // GetWindowRect answers in screen coordinates, but MoveWindow on a child page needs the
        // dialog's client coordinates.
        pPlaceholder->GetWindowRect(&rcPlace);
        ScreenToClient(&rcPlace);
        // Only its rectangle is wanted: shown, it would take the pages' clicks.
        pPlaceholder->ShowWindow(SW_HIDE);
    }
    // The bar's panel is painted by the dialog, under its buttons, so that they take the clicks.
    if (CWnd* pBar = GetDlgItem(IDC_HYPERLINK_BAR)) {
        pBar->GetWindowRect(&m_rcBar);
        ScreenToClient(&m_rcBar);
        pBar->ShowWindow(SW_HIDE);
    }
    for (int i = 0; i < kHyperlinkPageCount; ++i) {
        CHyperLinkPage* pPage = m_arrPages[i].get();
        // A page whose window cannot be created stays in the array without one, which is why the
        // loops in ShowPage test GetSafeHwnd.
        if (!pPage->Create(pPage->m_nIDTemplate, this))
            continue;
        pPage->MoveWindow(rcPlace);
        // This state is only passing: ShowPage below hides the pages again and shows the chosen
        // one.
        pPage->ShowWindow(i == kPagePlace ? SW_SHOW : SW_HIDE);
    }
    ShowPage(ChooseFirstPage(m_param));
    return TRUE;
}

// Hides the pages first and shows the chosen one last, so that two are not visible at once. The
// page number and link kind are set before Activate is called, and Activate goes to each page that
// has a window, not just to the chosen one. An index out of range changes nothing.
void CHyperLinkDialog::ShowPage(int nPage)
{
    if (nPage < 0 || nPage >= kHyperlinkPageCount)
        return;
    for (auto& pPage : m_arrPages)
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->ShowWindow(SW_HIDE);
    m_nPage = nPage;
    m_param.nKind = hyperlink_dialog::kPageKinds[nPage];
    // Leaving the e-mail page drops the pending history entry; otherwise OnOK would store another
    // page's target as an e-mail address.
    if (nPage != kPageEmail)
        m_bSaveHistory = 0;
    for (auto& pPage : m_arrPages)
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->Activate();
    m_arrPages[nPage]->ShowWindow(SW_SHOW);
    for (int i = 0; i < kHyperlinkPageCount; ++i)
        if (CWnd* pButton = GetDlgItem(IDC_HYPERLINK_TYPE_FIRST + i))
            pButton->Invalidate(/*bErase=*/FALSE);
}

void CHyperLinkDialog::OnPaint()
{
    // Created even when there is nothing to draw: CPaintDC validates the window, and without that
    // WM_PAINT would keep coming back.
    CPaintDC dc(this);
    if (m_rcBar.IsRectEmpty())
        return;
    dc.FillSolidRect(m_rcBar, hyperlink_dialog::kWhite);
    CBrush border(GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(m_rcBar, &border);
}

void CHyperLinkDialog::OnTypeClicked(UINT nID)
{
    // The message map admits only the ids of the type buttons, so the difference is a valid page
    // number.
    ShowPage(static_cast<int>(nID - IDC_HYPERLINK_TYPE_FIRST));
}

void CHyperLinkDialog::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw)
{
    const int nButton = nIDCtl - static_cast<int>(IDC_HYPERLINK_TYPE_FIRST);
    if (nButton < 0 || nButton >= kHyperlinkPageCount) {
        CDialog::OnDrawItem(nIDCtl, pDraw);
        return;
    }
    DrawHyperlinkButton(pDraw, nButton, hyperlink_dialog::kTypeTexts[nButton], nButton == m_nPage);
}

// Ends the dialog as a cancel, which bypasses OnOK and its history. The removal reaches the caller
// through nRemove, not through the result.
void CHyperLinkDialog::RemoveLink()
{
    m_param.nRemove = 1;
    EndDialog(IDCANCEL);
}

// The address joins the history only when the link is confirmed: a Cancel or a removal
// leaves the stored history as it was.
void CHyperLinkDialog::OnOK()
{
    if (m_bSaveHistory == 1) {
        m_arrEmailHistory.push_back(m_param.strTarget);
        WriteLinkHistory(kEmailHistoryKey, m_arrEmailHistory);
        m_bSaveHistory = 0;
    }
    CDialog::OnOK();
}

BOOL CHyperLinkDialog::BrowseForLinkFile(const CString& strTitle, CString* pstrPath)
{
    using namespace hyperlink_dialog;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kLinkFileFilter);
    // Only a pointer is stored here, so strTitle must stay unchanged until DoModal returns.
    dialog.m_ofn.lpstrTitle = strTitle.GetString();
    dialog.m_ofn.nFilterIndex = g_nFilterIndex;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Remembered for the next call only after a confirmed choice; a cancel leaves both the index
    // and *pstrPath as they were. The file dialog counts its filters from one.
    g_nFilterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    *pstrPath = dialog.GetPathName().Left(MAX_PATH - 1);
    return TRUE;
}

LPCWSTR CHyperLinkDialog::GetLinkFileFilter()
{
    return hyperlink_dialog::kLinkFileFilter;
}

// Gives 5 until a file has been chosen through BrowseForLinkFile, so a caller must not use it
// unchecked as a position among the four filters.
int CHyperLinkDialog::GetRememberedFilterIndex()
{
    return hyperlink_dialog::g_nFilterIndex;
}

CHyperLinkPresentDialog::CHyperLinkPresentDialog(const CString& strTip, CWnd* pParentWnd)
    : CDialog(&hyperlink_dialog::PresentTemplate(), pParentWnd), m_strTip(strTip)
{
}

BOOL CHyperLinkPresentDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pEdit = GetDlgItem(IDC_HYPERLINK_TIP_TEXT))
        pEdit->SetWindowText(m_strTip);
    return TRUE;
}

void CHyperLinkPresentDialog::OnOK()
{
    // The text is fetched while the edit control still exists. Cancel does not pass through here,
    // so m_strTip then keeps the text given to the constructor.
    if (CWnd* pEdit = GetDlgItem(IDC_HYPERLINK_TIP_TEXT))
        pEdit->GetWindowText(m_strTip);
    CDialog::OnOK();
}

// Returns 1 only for a confirmed link; a null parameter, a cancel and a removal all give 0. The
// parameter is written back in each of the last two cases as well, because nRemove is what tells
// them apart. It is copied in with the rest and not cleared here, so it must be 0 on entry for
// that test to work. nKind may also have changed after a cancel, since ShowPage sets it.
int ShowHyperlinkDialog(HYPERLINKPARAM* pParam)
{
    if (pParam == nullptr)
        return 0;
    CHyperLinkDialog dialog(CWnd::GetActiveWindow());
    dialog.m_param = *pParam;
    const INT_PTR nResult = dialog.DoModal();
    *pParam = dialog.m_param;
    return nResult == IDOK ? 1 : 0;
}
