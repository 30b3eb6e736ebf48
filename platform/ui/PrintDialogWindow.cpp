/*
 * Runs the print dialog on a record and supplies the control helpers and run functions that the
 * print set-up window shares. RunPrintDialogWindow picks a template and hands a CPrintDialogWindow
 * to RunLogicWindow, which shows it on the caller's dialog object or on a local CPrintDialogBox.
 * Init copies the record into the controls, OnCommand reacts to changes, and Accept turns the
 * controls into a string answer, applies it to the record and says whether the window may close.
 * While m_bFilling is set, notifications caused by the filling itself are ignored.
 */
#include "platform/ui/PrintDialogWindow.h"

#include <algorithm>
#include <string>

#include "platform/base/Memory.h"
#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PaintedChild.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::printdlg {
namespace {

constexpr const WCHAR* kCollatePictureClass = u"LumoraCollatePicture";
constexpr int kMaxPageDigits = 5;
constexpr int kMaxCopiesDigits = 4;
// Room for what the page and copies fields can hold.
constexpr int kNumberTextChars = 32;

// ---- The collate picture: the copies' pages in the order they come out of the printer.

void DrawSmallPage(HDC hDC, int x, int y, int nPage)
{
    constexpr int kPageWidth = 12;
    constexpr int kPageHeight = 16;
    Rectangle(hDC, x, y, x + kPageWidth, y + kPageHeight);
    RECT rc{x, y, x + kPageWidth, y + kPageHeight};
    const WCHAR sz[2] = {static_cast<WCHAR>(u'0' + nPage), 0};
    DrawTextW(hDC, sz, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Collated: two sets 1 2 3; not collated: the pages in pairs 1 1, 2 2, 3 3.
void PaintCollatePicture(HWND hWnd, HDC hDC)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    FillRect(hDC, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
    HWND hDlg = GetParent(hWnd);
    // The state is read from the dialog at each painting and not kept here, so a changed check box
    // shows only after RedrawItem on the picture.
    const bool bCollate = IsChecked(hDlg, kIdCollate);
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    HGDIOBJ hOldFont = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(hDlg, WM_GETFONT, 0, 0)));
    HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // Both layouts draw six pages, with a step of 14 from page to page and 8 more between groups.
    // Collated pages start at x = 2, 16, 30 and 52, 66, 80; uncollated pairs at 2, 16, then 38,
    // 52, then 74, 88.
    const int nGroups = bCollate ? 2 : 3;
    const int nPerGroup = bCollate ? 3 : 2;
    int x = 2;
    const int y = (rcClient.bottom - 16) / 2;
    for (int g = 0; g < nGroups; ++g) {
        for (int i = 0; i < nPerGroup; ++i, x += 14)
            DrawSmallPage(hDC, x, y, bCollate ? i + 1 : g + 1);
        x += 8;
    }
    // The old objects go back before the pen is deleted, because GDI does not delete a pen that is
    // still selected.
    SelectObject(hDC, hOldBrush);
    SelectObject(hDC, hOldPen);
    SelectObject(hDC, hOldFont);
    DeleteObject(hPen);
}

// The copies and collation the dialog starts with: the device mode's with PD_USEDEVMODECOPIES.
void StartingCopies(const PRINTDLGW& pd, int& nCopies, bool& bCollate)
{
    // A count of 0 in the record is read as one copy. These values also stand when
    // PD_USEDEVMODECOPIES is set but no device mode can be locked.
    nCopies = pd.nCopies ? pd.nCopies : 1;
    bCollate = (pd.Flags & PD_COLLATE) != 0;
    if (!(pd.Flags & PD_USEDEVMODECOPIES))
        return;
    if (const DEVMODEW* pMode = LockDevMode(pd.hDevMode)) {
        nCopies = pMode->dmCopies > 0 ? pMode->dmCopies : 1;
        bCollate = pMode->dmCollate != 0;
        GlobalUnlock(pd.hDevMode);
    }
}

void FillPrintToFile(HWND hDlg, const PRINTDLGW& pd)
{
    HWND hToFile = GetDlgItem(hDlg, static_cast<int>(kIdPrintToFile));
    if (!hToFile)
        return;
    if (pd.Flags & PD_HIDEPRINTTOFILE)
        ShowWindow(hToFile, SW_HIDE);
    // A hidden box is disabled too. Its check mark is still set from the record, so ReadAnswer
    // reports PD_PRINTTOFILE even when the user could not change it.
    EnableWindow(hToFile, (pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)) ? FALSE : TRUE);
    CheckDlgButton(hDlg, static_cast<int>(kIdPrintToFile), (pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
}

void FillRange(HWND hDlg, const PRINTDLGW& pd)
{
    const bool bPages = !(pd.Flags & PD_NOPAGENUMS);
    const bool bSelection = !(pd.Flags & PD_NOSELECTION);
    // All pages is the fallback, and a flag counts only if the record does not rule its choice
    // out. With PD_PAGENUMS and PD_SELECTION both set the page range wins, unless PD_NOPAGENUMS
    // leaves the selection to be tried.
    UINT nRadio = kIdAllPages;
    if ((pd.Flags & PD_PAGENUMS) && bPages)
        nRadio = kIdPageNums;
    else if ((pd.Flags & PD_SELECTION) && bSelection)
        nRadio = kIdSelection;
    CheckRadioButton(hDlg, static_cast<int>(kIdAllPages), static_cast<int>(kIdPageNums), static_cast<int>(nRadio));
    EnableItems(hDlg, {kIdSelection}, bSelection);
    EnableItems(hDlg, {kIdPageNums, kIdFromLabel, kIdFromPage, kIdToLabel, kIdToPage}, bPages);
    // An unset number takes that end of the document: with pages 1 to 12, from kNoPage and to 5,
    // the fields show 1 and 5.
    const WORD nFrom = pd.nFromPage == kNoPage ? pd.nMinPage : pd.nFromPage;
    const WORD nTo = pd.nToPage == kNoPage ? pd.nMaxPage : pd.nToPage;
    // Writing these fields sends EN_CHANGE, which OnCommand would take for typing and answer by
    // choosing the page range. Init keeps m_bFilling set to prevent that.
    SetDlgItemInt(hDlg, static_cast<int>(kIdFromPage), nFrom, FALSE);
    SetDlgItemInt(hDlg, static_cast<int>(kIdToPage), nTo, FALSE);
    SendDlgItemMessageW(hDlg, static_cast<int>(kIdFromPage), EM_LIMITTEXT, kMaxPageDigits, 0);
    SendDlgItemMessageW(hDlg, static_cast<int>(kIdToPage), EM_LIMITTEXT, kMaxPageDigits, 0);
}

void FillCopies(HWND hDlg, const PRINTDLGW& pd)
{
    int nCopies = 1;
    bool bCollate = false;
    StartingCopies(pd, nCopies, bCollate);
    SendDlgItemMessageW(hDlg, static_cast<int>(kIdCopies), EM_LIMITTEXT, kMaxCopiesDigits, 0);
    SetDlgItemInt(hDlg, static_cast<int>(kIdCopies), static_cast<UINT>(nCopies), FALSE);
    if (HWND hSpin = GetDlgItem(hDlg, static_cast<int>(kIdCopiesSpin))) {
        // The range is set before the position, because an up-down control clamps a position to
        // the range it has at that moment.
        SendMessageW(hSpin, UDM_SETRANGE32, 1, kMaxCopies);
        SendMessageW(hSpin, UDM_SETPOS32, 0, nCopies);
    }
    CheckDlgButton(hDlg, static_cast<int>(kIdCollate), bCollate ? BST_CHECKED : BST_UNCHECKED);
}

// ---- The window of a print or page set-up call that has no dialog object of its own.

class CPrintDialogBox : public CDialog {
public:
    CPrintDialogBox(CPrintWindowLogic& logic, const CDialogTemplate* pTemplate, HWND hOwner)
        : CDialog(pTemplate, CWnd::FromHandle(hOwner)), m_logic(logic)
    {
    }
    BOOL OnInitDialog() override
    {
        // Init can call the program's hook, which may destroy the window, so the handle is tested
        // before the base class goes on.
        m_logic.Init(m_hWnd);
        return ::IsWindow(m_hWnd) ? CDialog::OnInitDialog() : FALSE;
    }
    void OnOK() override
    {
        if (m_logic.Accept(m_hWnd))
            EndDialog(IDOK);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_logic.OnCommand(m_hWnd, LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    CPrintWindowLogic& m_logic;
};

} // namespace

// TemplateFor hands out a pointer to this object, so it is a static, built on the first call and
// then kept. The order of adding is the tab order, and a label comes directly before its field
// because its access key moves the focus to the control that follows.
const CDialogTemplate& CPrintDialogWindow::StandardTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"打印", 296, 204, CDialogTemplate::kDefaultStyle | DS_CENTER);
        // The group box ends at 7 + 282 = 289, which leaves a margin of 7 in the dialog's width of
        // 296. The value lines end at 58 + 152 = 210, so the print-to-file box fits beside the
        // last one at 218.
        AddPrinterGroup(d, 282, 218, 152);
        d.AddCheckBox(u"打印到文件(&L)", kIdPrintToFile, 218, 73, 66, 10);
        d.AddGroupBox(u"打印范围", kIdRangeGroup, 7, 99, 150, 76);
        d.AddRadioButton(u"全部(&A)", kIdAllPages, 15, 113, 64, 10, /*bGroup=*/true);
        d.AddRadioButton(u"页码范围(&G)", kIdPageNums, 15, 128, 64, 10);
        d.AddRadioButton(u"选定范围(&S)", kIdSelection, 15, 159, 64, 10);
        // WS_GROUP on this label ends the radio buttons' group, so the arrow keys move among the
        // three buttons only.
        d.AddControl(u"STATIC", u"从(&F):", kIdFromLabel, SS_LEFT | WS_GROUP, 27, 145, 28, 8);
        d.AddEdit(kIdFromPage, 55, 143, 30, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"到(&T):", kIdToLabel, 91, 145, 28, 8);
        d.AddEdit(kIdToPage, 119, 143, 30, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddGroupBox(u"副本", kIdCopiesGroup, 163, 99, 126, 76);
        d.AddControl(u"STATIC", u"份数(&C):", kIdCopiesLabel, SS_LEFT | WS_GROUP, 171, 115, 36, 8);
        d.AddEdit(kIdCopies, 209, 113, 36, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kIdCopiesSpin);
        d.AddControl(kCollatePictureClass, u"", kIdCollatePicture, 0, 171, 133, 64, 16);
        d.AddCheckBox(u"逐份打印(&O)", kIdCollate, 171, 157, 70, 10);
        d.AddDefPushButton(u"确定", IDOK, 179, 183, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 239, 183, 50, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate* CPrintDialogWindow::TemplateFor(const PRINTDLGW& pd)
{
    // The picture's window class has to be registered before a dialog that contains it is created,
    // or the control cannot be made.
    lumora::ui::RegisterPaintedChild<PaintCollatePicture>(kCollatePictureClass);
    return ChooseTemplate((pd.Flags & PD_ENABLEPRINTTEMPLATE) != 0, pd.lpPrintTemplateName, StandardTemplate());
}

void CPrintDialogWindow::Init(HWND hDlg)
{
    m_bFilling = true;
    FillPrinterGroup(hDlg, m_pd);
    FillPrintToFile(hDlg, m_pd);
    FillRange(hDlg, m_pd);
    FillCopies(hDlg, m_pd);
    m_bFilling = false;
    // The hook runs after the guard is cleared, so what it changes is handled like the user's
    // input: a page number it sets can choose the page range.
    if ((m_pd.Flags & PD_ENABLEPRINTHOOK) && m_pd.lpfnPrintHook)
        m_pd.lpfnPrintHook(hDlg, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_pd));
}

void CPrintDialogWindow::OnCommand(HWND hDlg, UINT nID, UINT nCode)
{
    if (m_bFilling)
        return;
    if (nCode == EN_CHANGE && (nID == kIdFromPage || nID == kIdToPage) && !(m_pd.Flags & PD_NOPAGENUMS) &&
        !IsChecked(hDlg, kIdPageNums))
        CheckRadioButton(hDlg, static_cast<int>(kIdAllPages), static_cast<int>(kIdPageNums), static_cast<int>(kIdPageNums));
    if (nCode == BN_CLICKED && nID == kIdCollate)
        RedrawItem(hDlg, kIdCollatePicture);
    if (nCode == CBN_SELCHANGE && nID == kIdPrinterName)
        FillPrinterDetails(hDlg, ChosenPrinter(hDlg));
}

CommonDialogAnswer CPrintDialogWindow::ReadAnswer(HWND hDlg) const
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    const CString strRange = IsChecked(hDlg, kIdPageNums) ? u"pages" : IsChecked(hDlg, kIdSelection) ? u"selection" : u"all";
    answer.arrStrings.push_back(u"range=" + strRange);
    // An empty page number is refused like one outside the document.
    const CString strFrom = ItemText(hDlg, kIdFromPage, kNumberTextChars);
    const CString strTo = ItemText(hDlg, kIdToPage, kNumberTextChars);
    // -1 cannot be a WORD page number, so it lies outside every minimum and maximum. Typing 2 and
    // leaving the second field empty gives from=2 and to=-1; a template without the fields gives
    // -1 for both.
    answer.arrStrings.push_back(u"from=" + (strFrom.IsEmpty() ? CString(u"-1") : strFrom));
    answer.arrStrings.push_back(u"to=" + (strTo.IsEmpty() ? CString(u"-1") : strTo));
    const CString strCopies = ItemText(hDlg, kIdCopies, kNumberTextChars);
    answer.arrStrings.push_back(u"copies=" + (strCopies.IsEmpty() ? CString(u"1") : strCopies));
    answer.arrStrings.push_back(CString(u"collate=") + (IsChecked(hDlg, kIdCollate) ? u"1" : u"0"));
    answer.arrStrings.push_back(CString(u"tofile=") + (IsChecked(hDlg, kIdPrintToFile) ? u"1" : u"0"));
    const CString strPrinter = ChosenPrinter(hDlg);
    if (!strPrinter.IsEmpty())
        answer.arrStrings.push_back(u"printer=" + strPrinter);
    return answer;
}

bool CPrintDialogWindow::Accept(HWND hDlg)
{
    const CommonDialogAnswer answer = ReadAnswer(hDlg);
    if (ApplyAnswer(m_pd, answer, hDlg))
        return true;
    // The refusal shows a message box, and messages handled while it is open may have destroyed
    // the dialog.
    if (!::IsWindow(hDlg))
        return false;
    // The first field gets the focus if its number is out of range, otherwise the second. With
    // pages 1 to 10, from=0 leads to the first field, and from=8 with a refused to=12 leads to the
    // second.
    const int nFrom = lumora::commdlg::AnswerInt(answer, u"from", -1);
    FocusEdit(hDlg, nFrom < m_pd.nMinPage || nFrom > m_pd.nMaxPage ? kIdFromPage : kIdToPage);
    return false;
}

void FillPrinterGroup(HWND hDlg, const PRINTDLGW& pd)
{
    if (HWND hCombo = GetDlgItem(hDlg, static_cast<int>(kIdPrinterName))) {
        SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
        int nCount = 0;
        const LPCWSTR* pNames = PrinterNames(nCount);
        for (int i = 0; i < nCount; ++i)
            SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pNames[i]));
        const CString strDevice = ReadDevName(pd.hDevNames, DevName::Device);
        const LRESULT nItem = strDevice.IsEmpty()
                                  ? CB_ERR
                                  : SendMessageW(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(strDevice.GetString()));
        // A name that is not found falls back to item 0; in an empty list nothing becomes chosen
        // and ChosenPrinter returns an empty string. CB_SETCURSEL sends no CBN_SELCHANGE, so the
        // type and place lines are filled by a direct call below.
        SendMessageW(hCombo, CB_SETCURSEL, nItem == CB_ERR ? 0 : static_cast<WPARAM>(nItem), 0);
    }
    SetDlgItemTextW(hDlg, static_cast<int>(kIdStatus), u"准备就绪");
    FillPrinterDetails(hDlg, ChosenPrinter(hDlg));
    // FillPrinterDetails leaves the lines alone for an empty name, so the place line is written
    // here for that case too.
    SetDlgItemTextW(hDlg, static_cast<int>(kIdWhere), LocationOf(ChosenPrinter(hDlg)));
    SetDlgItemTextW(hDlg, static_cast<int>(kIdComment), u"");
    EnableItems(hDlg, {kIdProperties}, false);
}

void FillPrinterDetails(HWND hDlg, const CString& strPrinter)
{
    if (strPrinter.IsEmpty())
        return;
    SetDlgItemTextW(hDlg, static_cast<int>(kIdType), strPrinter == kPrinterName ? u"PDF 文件" : u"打印机队列");
    SetDlgItemTextW(hDlg, static_cast<int>(kIdWhere), LocationOf(strPrinter));
}

void EnableItems(HWND hDlg, std::initializer_list<UINT> arrIds, bool bEnable)
{
    for (UINT nID : arrIds)
        if (HWND h = GetDlgItem(hDlg, static_cast<int>(nID)))
            EnableWindow(h, bEnable ? TRUE : FALSE);
}

CString ItemText(HWND hDlg, UINT nID, int nMaxChars)
{
    // GetDlgItemTextW counts the terminator, so 32 yields at most 31 characters, and the lower
    // bound of 1 keeps room for it. The zeroed buffer makes a missing control read as empty text.
    std::u16string str(static_cast<size_t>(std::max(nMaxChars, 1)), u'\0');
    GetDlgItemTextW(hDlg, static_cast<int>(nID), str.data(), std::max(nMaxChars, 1));
    return CString(str.c_str());
}

bool IsChecked(HWND hDlg, UINT nID) { return IsDlgButtonChecked(hDlg, static_cast<int>(nID)) == BST_CHECKED; }

void FocusEdit(HWND hDlg, UINT nID)
{
    HWND h = GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return;
    // With TRUE the message takes the control's handle in wParam. Unlike a bare SetFocus, it also
    // lets the dialog update its default button.
    SendMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE);
    SendMessageW(h, EM_SETSEL, 0, -1);
}

void RedrawItem(HWND hDlg, UINT nID)
{
    // This only marks the area. The picture is painted when WM_PAINT comes and reads the button
    // states then.
    if (HWND h = GetDlgItem(hDlg, static_cast<int>(nID)))
        InvalidateRect(h, nullptr, TRUE);
}

void AddPrinterGroup(CDialogTemplate& d, int nGroupWidth, int xProperties, int nValueWidth)
{
    struct InfoLine {
        LPCWSTR pszLabel;
        UINT nLabelId;
        UINT nValueId;
    };
    static const InfoLine kInfoLines[] = {{u"状态:", kIdStatusLabel, kIdStatus},
                                          {u"类型:", kIdTypeLabel, kIdType},
                                          {u"位置:", kIdWhereLabel, kIdWhere},
                                          {u"备注:", kIdCommentLabel, kIdComment}};
    constexpr int kFirstLineY = 37;
    constexpr int kLineStep = 12;
    d.AddGroupBox(u"打印机", kIdPrinterGroup, 7, 7, nGroupWidth, 86);
    d.AddLabel(u"名称(&N):", kIdNameLabel, 15, 21, 40, 8);
    d.AddComboBox(kIdPrinterName, 58, 19, 152, 80);
    d.AddPushButton(u"属性(&P)...", kIdProperties, xProperties, 18, 62, 14);
    int y = kFirstLineY;
    for (const InfoLine& line : kInfoLines) {
        d.AddLabel(line.pszLabel, line.nLabelId, 15, y, 40, 8);
        // SS_NOPREFIX shows an ampersand in a printer name or place as it is, not as an underline.
        d.AddControl(u"STATIC", u"", line.nValueId, SS_LEFT | SS_NOPREFIX, 58, y, nValueWidth, 8);
        y += kLineStep;
    }
}

const CDialogTemplate* ChooseTemplate(bool bOwnTemplate, LPCWSTR pszTemplateName, const CDialogTemplate& standard)
{
    if (!bOwnTemplate)
        return &standard;
    // IS_INTRESOURCE is true for a null pointer as well, so null is tested on its own.
    // RunLogicWindow turns the null template returned here into CDERR_FINDRESFAILURE.
    if (!pszTemplateName || !IS_INTRESOURCE(pszTemplateName))
        return nullptr;
    return LumoraFindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(pszTemplateName)));
}

CString ChosenPrinter(HWND hDlg)
{
    HWND hCombo = GetDlgItem(hDlg, static_cast<int>(kIdPrinterName));
    if (!hCombo)
        return CString();
    const LRESULT nItem = SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
    if (nItem == CB_ERR)
        return CString();
    // CB_GETLBTEXT takes no buffer size, so the length is asked for first. It leaves out the
    // terminator, hence the + 1 below; a failed query gives a negative value and ends like an
    // empty name.
    const LRESULT nLength = SendMessageW(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nItem), 0);
    if (nLength <= 0)
        return CString();
    std::u16string str(static_cast<size_t>(nLength) + 1, u'\0');
    SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(str.data()));
    return CString(str.c_str());
}

namespace {

// The dialog object itself becomes the window, so that a subclass's message map,
// OnInitDialog and OnOK run on it.
INT_PTR RunAsDialogObject(CPrintWindowLogic& logic, const CDialogTemplate* pTemplate, HWND hOwner, CDialog& dialog,
                          CPrintWindowLogic*& pDialogLogic)
{
    const CDialogTemplate* pOldTemplate = dialog.m_pTemplate;
    CWnd* pOldParent = dialog.m_pParentWnd;
    pDialogLogic = &logic;
    dialog.InitModalIndirect(pTemplate, hOwner ? CWnd::FromHandle(hOwner) : pOldParent);
    // The base class is named so that an override of DoModal in the dialog's own class is passed
    // over; one that leads here would otherwise start again.
    const INT_PTR nResult = dialog.CDialog::DoModal();
    // RunPrintDialogWindow keeps the logic on its stack, so the link must not outlast the run.
    pDialogLogic = nullptr;
    dialog.m_pTemplate = pOldTemplate;
    dialog.m_pParentWnd = pOldParent;
    return nResult;
}

} // namespace

INT_PTR RunLogicWindow(CPrintWindowLogic& logic, const CDialogTemplate* pTemplate, HWND hOwner, CDialog* pDialog,
                       CPrintWindowLogic** ppDialogLogic)
{
    if (!pTemplate) {
        lumora::commdlg::SetExtendedError(CDERR_FINDRESFAILURE);
        return -1;
    }
    INT_PTR nResult = -1;
    if (pDialog && ppDialogLogic) {
        nResult = RunAsDialogObject(logic, pTemplate, hOwner, *pDialog, *ppDialogLogic);
    } else {
        CPrintDialogBox box(logic, pTemplate, hOwner);
        nResult = box.DoModal();
    }
    // A window that could not be made fails the dialog, unless a cause was given already.
    if (nResult == -1 && CommDlgExtendedError() == 0)
        lumora::commdlg::SetExtendedError(CDERR_DIALOGFAILURE);
    return nResult;
}

INT_PTR RunPrintDialogWindow(PRINTDLGW& pd, HWND hOwner, CPrintDialog* pDialog)
{
    CPrintDialogWindow window(pd);
    return RunPrintWindow(window, CPrintDialogWindow::TemplateFor(pd), hOwner, pDialog);
}

} // namespace lumora::printdlg
