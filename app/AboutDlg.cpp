/*
 * Shows the about box, from a dialog template built in code and registered under its id during
 * start-up. OnInitDialog prepares the credits control, the icon and the build line, then lets an
 * optional OEM.txt in the program folder replace the caption and product line. Several controls
 * are hidden and only mark places: painting looks up their rectangles and draws there. The credits
 * stay hidden until a double click in the bottom left corner with Shift, Ctrl and Alt held down
 * makes them roll.
 */
#include "app/AboutDlg.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/QLApp.h"
#include "app/ShellWindows.h"
#include "app/SplashWnd.h"
#include "app/UiLanguage.h"
#include "platform/base/CodePage.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Static.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"

namespace about_dlg {
namespace {

constexpr int kMinBuildDateLength = 10;
constexpr int kMinPartLength = 3;
constexpr int kFirstBuildYear = 2000;
// A negative height asks CreateFont for the character height, without the internal leading; a
// positive one would mean the cell height.
constexpr int kLegalNoticeHeight = -12;
// "OEM.txt" holds two short lines; more than this is not read.
constexpr std::streamsize kMaxOemBytes = 65536;

// Must stay in calendar order and in the English spelling of __DATE__, since the month number is
// the index plus one.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const StringTableEntry kAboutStrings[] = {
    {kIdsAboutLegalNotice,
     u"警告：本计算机程序受著作权法和国际条约保护。未经授权擅自复制或传播本程序的全部或部分，"
     u"可能受到民事和刑事制裁，并将在法律许可的最大限度内受到追诉。"},
};
LUMORA_REGISTER_STRINGS(kAboutStrings);

const CDialogTemplate& AboutTemplate()
{
    // Built once, on the first call. The registration and the dialog both hold its address, so it
    // has to last as long as the program.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(kAboutCaption, 212, 128, CDialogTemplate::kDefaultStyle | DS_CENTER);
        // Works on the control added last, so it must be called directly after the AddControl it
        // is meant for.
        auto hidden = [&d] { d.m_arrControls.back().dwStyle &= ~WS_VISIBLE; };
        d.AddControl(u"STATIC", u"", kIdcAboutIcon, SS_ICON, 11, 10, 21, 20);
        d.AddLabel(kAboutProductLine, kIdcAboutProductLine, 40, 10, 160, 8);
        d.AddLabel(u"Copyright (C) Tavrel Lumora 开发组", IDC_STATIC, 40, 22, 160, 8);
        d.AddLabel(u"", kIdcAboutBuildLine, 40, 34, 160, 8);
        d.AddControl(u"STATIC", u"", kIdcAboutOemPicture, SS_LEFT, 14, 32, 16, 18);
        hidden();
        d.AddControl(u"STATIC", u"", kIdcAboutLegalNotice, SS_LEFT, 11, 52, 190, 48);
        hidden();
        d.AddControl(u"STATIC", u"", kIdcAboutCredits, SS_LEFT, 11, 53, 190, 46);
        hidden();
        // Marks the corner for the double click: 113 + 15 = 128 puts it at the lower edge of the
        // template. Being hidden, it takes no mouse input, and the click goes to the dialog.
        d.AddControl(u"STATIC", u"", kIdcAboutRevealCorner, SS_LEFT, 0, 113, 17, 15);
        hidden();
        d.AddDefPushButton(u"确认", IDOK, 151, 106, 50, 14);
        return d;
    }();
    return t;
}

// The initialiser runs for its side effect: it registers the template before any dialog is
// created.
const bool g_bAboutTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddAboutBox, &AboutTemplate());
    return true;
}();

// Converts in two passes, the first of which only counts the units. The size is passed explicitly,
// so no terminating null is needed or counted. Empty input returns early because
// MultiByteToWideChar treats a length of 0 as an error.
CString DecodeUtf8(const char* pData, size_t nSize)
{
    if (nSize == 0)
        return CString();
    const int nUnits = ::MultiByteToWideChar(CP_UTF8, 0, pData, static_cast<int>(nSize), nullptr, 0);
    if (nUnits <= 0)
        return CString();
    std::vector<WCHAR> arrUnits(static_cast<size_t>(nUnits));
    (void)::MultiByteToWideChar(CP_UTF8, 0, pData, static_cast<int>(nSize), arrUnits.data(), nUnits);
    return CString(arrUnits.data(), nUnits);
}

// The name is appended without a separator, so this relies on the folder ending in one.
CString ProgramFolderPath(LPCWSTR pszFileName)
{
    WCHAR szFolder[MAX_PATH] = {};
    (void)GetModuleFolder(szFolder);
    return CString(szFolder) + pszFileName;
}

} // namespace
} // namespace about_dlg

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CDialog(&about_dlg::AboutTemplate(), pParentWnd)
{
    (void)about_dlg::g_bAboutTemplateRegistered;
}

// The '|' between the lines must match the separator that OnInitDialog passes to SetLines.
CString CAboutDlg::GetCreditsText()
{
    // An empty line, the title, an empty line, the copyright, an empty line, seventeen lines
    // of the parts of the program, "..." and three empty lines.
    return u"|Tavrel Lumora 6.0\t||Copyright (C) Tavrel Lumora 开发组\r||"
           u"文本与排版\n|公式编辑\n|竖式计算\n|平面几何\n|解析几何与曲线\n|化学结构式\n|化学仪器\n|物理仪器\n|"
           u"三维图形\n|表格\n|动画与幻灯片放映\n|切换效果与版式\n|图形、图片与媒体\n|对话框库\n|语言与界面\n|"
           u"更新与安装\n|测试与文档\n|...|||";
}

// Takes a date in the form of __DATE__ and returns 1 with the text, or 0 with strText empty. "Mar
// 5 2024" gives month 3, day 5 and year 2024 - 2000 = 24; the parts are joined without padding, so
// the text is "Build (2435)".
int CAboutDlg::FormatBuildDate(const char* pszDate, CString& strText)
{
    strText.Empty();
    if (pszDate == nullptr || std::strlen(pszDate) < static_cast<size_t>(about_dlg::kMinBuildDateLength))
        return 0;
    int nMonth = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(pszDate, about_dlg::kMonths[i], 3) == 0)
            nMonth = i + 1;
    const char* pszRest = pszDate + 3;
    if (std::strlen(pszRest) < static_cast<size_t>(about_dlg::kMinPartLength))
        return 0;
    const int nDay = std::atoi(pszRest);
    // Days below 10 are padded with a blank. Without this loop strchr would stop at a blank before
    // the day, the 5 of "Mar  5 2024" would be read as the year, and the date would be refused.
    while (*pszRest == ' ')
        ++pszRest;
    const char* pszSpace = std::strchr(pszRest, ' ');
    if (pszSpace == nullptr || std::strlen(pszSpace + 1) < static_cast<size_t>(about_dlg::kMinPartLength))
        return 0;
    const int nYear = std::atoi(pszSpace + 1);
    if (nDay < 0 || nYear < about_dlg::kFirstBuildYear)
        return 0;
    strText.Format(u"Build (%d%d%d)", nYear - about_dlg::kFirstBuildYear, nMonth, nDay);
    return 1;
}

int CAboutDlg::FormatBuildText()
{
    CString strText;
    // __DATE__ is set when this source file is compiled, so the line shows that day and not the
    // day of linking.
    if (!FormatBuildDate(__DATE__, strText))
        return 0;
    SetDlgItemText(kIdcAboutOemPicture, strText);
    // The frame above is hidden, so the line under the copyright line shows the build.
    SetDlgItemText(kIdcAboutBuildLine, strText);
    return 1;
}

// The first line becomes the caption and the second the product line; a line that is missing
// leaves its text empty. For "A\r\nB" the first line ends at 2, loses its '\r' and gives "A";
// reading goes on at 3 and gives "B", which needs no line end.
OemTexts CAboutDlg::ReadOemTexts(const BYTE* pData, size_t nSize)
{
    OemTexts texts;
    const char* p = reinterpret_cast<const char*>(pData);
    size_t nAt = 0;
    if (nSize >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        nAt = 3;
    CString* arrTargets[] = {&texts.strCaption, &texts.strProductLine};
    for (CString* pTarget : arrTargets) {
        // Behind a last line without '\n', nAt is nSize + 1, so the test must be >= and not ==.
        if (nAt >= nSize)
            break;
        size_t nEnd = nAt;
        while (nEnd < nSize && p[nEnd] != '\n')
            ++nEnd;
        size_t nLineEnd = nEnd;
        if (nLineEnd > nAt && p[nLineEnd - 1] == '\r')
            --nLineEnd;
        *pTarget = about_dlg::DecodeUtf8(p + nAt, nLineEnd - nAt);
        nAt = nEnd + 1;
    }
    return texts;
}

void CAboutDlg::ApplyOemTexts()
{
    // Opened as binary so that the bytes reach ReadOemTexts unchanged; it deals with '\r' itself.
    // Without the file the texts of the template stay.
    std::ifstream file(lumora::NativePath(about_dlg::ProgramFolderPath(u"OEM.txt")), std::ios::binary);
    if (!file)
        return;
    std::vector<char> arrBytes(static_cast<size_t>(about_dlg::kMaxOemBytes));
    file.read(arrBytes.data(), about_dlg::kMaxOemBytes);
    // A file shorter than the buffer makes read fail at its end, so gcount, not the stream state,
    // tells how many bytes are valid.
    const OemTexts texts = ReadOemTexts(reinterpret_cast<const BYTE*>(arrBytes.data()), static_cast<size_t>(file.gcount()));
    if (!texts.strCaption.IsEmpty())
        SetWindowText(texts.strCaption);
    if (!texts.strProductLine.IsEmpty())
        SetDlgItemText(kIdcAboutProductLine, texts.strProductLine);
}

// The base class comes first, because the controls must exist before they are subclassed or
// filled. The OEM texts come last, so they override what the template set.
BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RegisterStartupPictures();
    if (m_credits.SubclassDlgItem(kIdcAboutCredits, this)) {
        m_credits.SetLines(GetCreditsText(), u'|');
        m_credits.SetTickInterval(1, 0);
        m_credits.SetKindColour(0, RGB(0, 0, 0));
        m_credits.SetTransparentMode(TRUE);
        (void)m_credits.SetBackgroundPicture(kIdbCreditsTile);
        m_credits.ShowWindow(SW_HIDE);
    }
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kIdrMainFrame));
    SetIcon(m_hIcon, /*bBigIcon=*/TRUE);
    if (auto* pIcon = static_cast<CStatic*>(GetDlgItem(kIdcAboutIcon)))
        pIcon->SetIcon(m_hIcon);
    (void)FormatBuildText();
    ApplyOemTexts();
    return TRUE;
}

// Gives the place of a control in client coordinates, or an empty rectangle if there is none. It
// works for hidden controls too, which is how they serve as place marks for painting.
CRect CAboutDlg::ItemRect(UINT nID) const
{
    CRect rc;
    CWnd* pItem = GetDlgItem(nID);
    if (pItem == nullptr)
        return rc;
    pItem->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawOemPicture(dc, ItemRect(kIdcAboutOemPicture));
    DrawLegalNotice(dc);
}

void CAboutDlg::DrawLegalNotice(CDC& dc)
{
    CString strNotice, strFace;
    (void)strNotice.LoadString(kIdsAboutLegalNotice);
    (void)strFace.LoadString(kIdsStartupFontFace);
    CFont font;
    // If this fails, nothing has been selected or changed in the DC yet, so returning here needs
    // no clean-up.
    if (!font.CreateFont(about_dlg::kLegalNoticeHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         static_cast<BYTE>(CodePageToCharset(GetUICodePage())), OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_ROMAN | VARIABLE_PITCH, strFace))
        return;
    CRect rc = ItemRect(kIdcAboutLegalNotice);
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    const int nOldRop = dc.SetROP2(R2_MASKPEN);
    dc.DrawText(strNotice, &rc, DT_WORDBREAK | DT_END_ELLIPSIS);
    dc.SetROP2(nOldRop);
    // The font is local and is destroyed on return, so it must be out of the DC before that.
    dc.SelectObject(pOldFont);
}

void CAboutDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // GetKeyState sets the high bit of its short result while a key is down, so a negative value
    // means pressed.
    const BOOL bAllModifiers = ::GetKeyState(VK_SHIFT) < 0 && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) < 0;
    // The window handle is checked because subclassing in OnInitDialog may have failed, and then
    // there is no credits control to show.
    if (GetDlgItem(kIdcAboutRevealCorner) != nullptr && bAllModifiers && ItemRect(kIdcAboutRevealCorner).PtInRect(point) &&
        m_credits.GetSafeHwnd() != nullptr) {
        m_credits.ShowWindow(SW_SHOW);
        (void)m_credits.StartRolling();
    }
    CDialog::OnLButtonDblClk(nFlags, point);
}
