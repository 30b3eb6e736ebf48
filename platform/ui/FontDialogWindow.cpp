#include "platform/ui/FontDialogWindow.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Resource.h"
#include "platform/gdi/FontList.h"
#include "platform/gdi/FontSizeNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FontDialog.h"

namespace lumora::fontdlg {

namespace windowdetail {

constexpr int kWidth = 300;
constexpr int kHeight = 180;
constexpr int kNormalWeight = StyleWeight(0);
constexpr int kBoldFrom = 600;

// The styles every face offers (the font engine makes the bold and slanted forms).
constexpr const WCHAR* kStyleNames[] = {u"常规", u"倾斜", u"粗体", u"粗偏斜"};

struct NamedColor {
    COLORREF clr;
    const WCHAR* pszName;
};
constexpr NamedColor kTextColors[] = {
    {RGB(0, 0, 0), u"黑色"},       {RGB(128, 0, 0), u"褐红色"},   {RGB(0, 128, 0), u"绿色"},
    {RGB(128, 128, 0), u"橄榄色"}, {RGB(0, 0, 128), u"深蓝色"},   {RGB(128, 0, 128), u"紫色"},
    {RGB(0, 128, 128), u"深青色"}, {RGB(128, 128, 128), u"灰色"}, {RGB(192, 192, 192), u"银色"},
    {RGB(255, 0, 0), u"红色"},     {RGB(0, 255, 0), u"酸橙色"},   {RGB(255, 255, 0), u"黄色"},
    {RGB(0, 0, 255), u"蓝色"},     {RGB(255, 0, 255), u"紫红色"}, {RGB(0, 255, 255), u"水绿色"},
    {RGB(255, 255, 255), u"白色"},
};

CDialogTemplate MakeTemplate()
{
    constexpr DWORD kListStyle = LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    CDialogTemplate t(u"字体", kWidth, kHeight);
    t.AddLabel(u"字体(&F):", IDC_STATIC, 7, 7, 100, 9);
    t.AddEdit(kIdcFaceEdit, 7, 17, 100, 12);
    t.AddListBox(kIdcFaceList, 7, 29, 100, 70, kListStyle);
    t.AddLabel(u"字形(&Y):", IDC_STATIC, 114, 7, 72, 9);
    t.AddEdit(kIdcStyleEdit, 114, 17, 72, 12);
    t.AddListBox(kIdcStyleList, 114, 29, 72, 70, kListStyle);
    t.AddLabel(u"大小(&S):", IDC_STATIC, 193, 7, 40, 9);
    t.AddEdit(kIdcSizeEdit, 193, 17, 40, 12);
    t.AddListBox(kIdcSizeList, 193, 29, 40, 70, kListStyle);
    t.AddDefPushButton(u"确定", IDOK, 243, 17, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 243, 35, 50, 14);
    t.AddGroupBox(u"效果", kIdcEffects, 7, 104, 100, 69);
    t.AddCheckBox(u"删除线(&K)", kIdcStrikeOut, 14, 116, 86, 10);
    t.AddCheckBox(u"下划线(&U)", kIdcUnderline, 14, 130, 86, 10);
    t.AddLabel(u"颜色(&C):", kIdcColorLabel, 14, 145, 86, 9);
    t.AddControl(u"COMBOBOX", u"", kIdcColor, WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 14,
                 155, 86, 140);
    t.AddGroupBox(u"示例", kIdcSampleGroup, 114, 104, 179, 69);
    t.AddControl(AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), u"", kIdcSample, 0, 121, 116, 165, 50);
    return t;
}

int StyleOf(const LOGFONTW& lf) { return (lf.lfWeight >= kBoldFrom ? 2 : 0) + (lf.lfItalic ? 1 : 0); }

} // namespace windowdetail

BEGIN_MESSAGE_MAP(CFontDialogWindow, CDialog)
    ON_LBN_SELCHANGE(kIdcFaceList, OnFaceSelected)
    ON_EN_CHANGE(kIdcFaceEdit, OnFaceEdited)
    ON_LBN_SELCHANGE(kIdcStyleList, OnStyleSelected)
    ON_EN_CHANGE(kIdcStyleEdit, OnStyleEdited)
    ON_LBN_SELCHANGE(kIdcSizeList, OnSizeSelected)
    ON_EN_CHANGE(kIdcSizeEdit, OnSizeEdited)
    ON_BN_CLICKED(kIdcStrikeOut, OnEffectChanged)
    ON_BN_CLICKED(kIdcUnderline, OnEffectChanged)
    ON_CBN_SELCHANGE(kIdcColor, OnEffectChanged)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CFontDialogWindow::CFontDialogWindow(const CHOOSEFONTW& cf, HWND hWndOwner)
    : m_cf(cf), m_nFirstSizeEntry(lumora::fontsizes::FirstEntryFor(::GetUserDefaultUILanguage())),
      m_template(windowdetail::MakeTemplate())
{
    InitModalIndirect(&m_template, CWnd::FromHandle(hWndOwner));
    if (cf.lpLogFont)
        m_lfInitial = *cf.lpLogFont;
    if (!m_lfInitial.lfWeight)
        m_lfInitial.lfWeight = windowdetail::kNormalWeight;
    m_nInitialStyle = windowdetail::StyleOf(m_lfInitial);
}

CommonDialogAnswer CFontDialogWindow::Run()
{
    m_answer = CommonDialogAnswer();
    if (DoModal() != IDOK)
        return CommonDialogAnswer();
    return m_answer;
}

BOOL CFontDialogWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndSample.SubclassDlgItem(kIdcSample, this);
    FillFaces();
    FillStyles();
    FillSizes();
    FillColors();
    if (!(m_cf.Flags & CF_EFFECTS)) {
        for (UINT nId : {kIdcEffects, kIdcStrikeOut, kIdcUnderline, kIdcColorLabel, kIdcColor})
            GetDlgItem(static_cast<int>(nId))->ShowWindow(SW_HIDE);
    }
    SelectInitialFont();
    UpdateSample();
    return TRUE;
}

void CFontDialogWindow::FillFaces()
{
    const bool bFixedOnly = (m_cf.Flags & CF_FIXEDPITCHONLY) != 0;
    for (const FontListEntry& entry : CFontList::Instance().GetEntries()) {
        // Vertical faces are for text set in columns, which the user picks elsewhere.
        if (entry.m_bVertical || (!entry.m_strFace.empty() && entry.m_strFace[0] == u'@'))
            continue;
        if (bFixedOnly && (entry.m_nPitchAndFamily & 0x03) != FIXED_PITCH)
            continue;
        Face face;
        face.strName = CString(entry.m_strFace.c_str());
        face.nCharSet = entry.m_arrCharSets.empty() ? static_cast<BYTE>(DEFAULT_CHARSET) : entry.m_arrCharSets[0];
        m_arrFaces.push_back(face);
    }
    // The list is not sorted by itself: its items stay in the order of m_arrFaces.
    for (const Face& face : m_arrFaces)
        SendDlgItemMessage(kIdcFaceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.strName.GetString()));
}

void CFontDialogWindow::FillStyles()
{
    for (const WCHAR* pszName : windowdetail::kStyleNames)
        SendDlgItemMessage(kIdcStyleList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszName));
}

void CFontDialogWindow::FillSizes()
{
    const bool bLimited = (m_cf.Flags & CF_LIMITSIZE) != 0;
    const LPCWSTR* pNames = lumora::fontsizes::Names();
    const int* pDecipoints = lumora::fontsizes::Decipoints();
    for (int i = m_nFirstSizeEntry; i < lumora::fontsizes::kEntryCount; ++i) {
        if (bLimited && (pDecipoints[i] < m_cf.nSizeMin * 10 || pDecipoints[i] > m_cf.nSizeMax * 10))
            continue;
        SendDlgItemMessage(kIdcSizeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pNames[i]));
    }
}

void CFontDialogWindow::FillColors()
{
    const COLORREF clrInitial = m_cf.rgbColors & 0xFFFFFF;
    int nSelect = -1;
    for (const auto& named : windowdetail::kTextColors) {
        const int nItem = static_cast<int>(SendDlgItemMessage(kIdcColor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(named.pszName)));
        SendDlgItemMessage(kIdcColor, CB_SETITEMDATA, static_cast<WPARAM>(nItem), static_cast<LPARAM>(named.clr));
        if (named.clr == clrInitial)
            nSelect = nItem;
    }
    if (nSelect < 0) {
        // A colour of the caller's own stays choosable.
        nSelect = static_cast<int>(SendDlgItemMessage(kIdcColor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"自定义")));
        SendDlgItemMessage(kIdcColor, CB_SETITEMDATA, static_cast<WPARAM>(nSelect), static_cast<LPARAM>(clrInitial));
    }
    SendDlgItemMessage(kIdcColor, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
}

void CFontDialogWindow::SelectInitialFont()
{
    m_bSyncing = true;
    CString strFace(m_lfInitial.lfFaceName);
    if (strFace.IsEmpty()) {
        // No face asked for: the dialog's own face, else the first one listed.
        const bool bHasDialogFace = SendDlgItemMessage(kIdcFaceList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(m_template.m_strFaceName.GetString())) >= 0;
        if (bHasDialogFace)
            strFace = m_template.m_strFaceName;
        else if (!m_arrFaces.empty())
            strFace = m_arrFaces.front().strName;
    }
    // A mixed selection starts empty and, left so, keeps what the record holds.
    const DWORD dwFlags = m_cf.Flags;
    SetDlgItemText(kIdcFaceEdit, (dwFlags & CF_NOFACESEL) ? CString() : strFace);
    SetDlgItemText(kIdcStyleEdit, (dwFlags & CF_NOSTYLESEL) ? u"" : windowdetail::kStyleNames[m_nInitialStyle]);
    SetDlgItemText(kIdcSizeEdit, (dwFlags & CF_NOSIZESEL) ? CString() : FormatPointSize(InitialPointSize(m_cf)));
    m_bSyncing = false;
    FollowEdit(kIdcFaceEdit, kIdcFaceList, /*bExact=*/true);
    FollowEdit(kIdcStyleEdit, kIdcStyleList, /*bExact=*/true);
    FollowEdit(kIdcSizeEdit, kIdcSizeList, /*bExact=*/true);
    CheckDlgButton(kIdcStrikeOut, m_lfInitial.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdcUnderline, m_lfInitial.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
}

int CFontDialogWindow::SelectedStyle() const
{
    CString strStyle = ItemText(kIdcStyleEdit);
    strStyle.Trim();
    for (int i = 0; i < static_cast<int>(std::size(windowdetail::kStyleNames)); ++i)
        if (strStyle == windowdetail::kStyleNames[i])
            return i;
    return -1;
}

COLORREF CFontDialogWindow::SelectedColor() const
{
    const LRESULT nItem = SendDlgItemMessage(kIdcColor, CB_GETCURSEL, 0, 0);
    if (nItem < 0)
        return m_cf.rgbColors & 0xFFFFFF;
    return static_cast<COLORREF>(SendDlgItemMessage(kIdcColor, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0)) & 0xFFFFFF;
}

void CFontDialogWindow::Refuse(LPCWSTR pszText, UINT nFocusId)
{
    ::MessageBoxW(m_hWnd, pszText, u"字体", MB_OK | MB_ICONWARNING);
    if (CWnd* pEdit = GetDlgItem(static_cast<int>(nFocusId)))
        GotoDlgCtrl(pEdit);
}

// What the window shows, checked; false (and a box) when the window cannot take it yet. A
// field left empty that the record allows empty (CF_NOFACESEL and friends) keeps the record's.
bool CFontDialogWindow::ReadChoice(Choice& choice)
{
    choice.strFace = ItemText(kIdcFaceEdit);
    choice.strFace.Trim();
    choice.nFaceItem = static_cast<int>(SendDlgItemMessage(kIdcFaceList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>(choice.strFace.GetString())));
    const bool bFaceKept = choice.strFace.IsEmpty() && (m_cf.Flags & CF_NOFACESEL);
    if (!bFaceKept && (choice.strFace.IsEmpty() || ((m_cf.Flags & CF_FORCEFONTEXIST) && choice.nFaceItem < 0))) {
        Refuse(u"没有该名称的字体。\n请从字体列表中选择一种字体。", kIdcFaceEdit);
        return false;
    }
    choice.nStyle = SelectedStyle();
    const bool bStyleKept = ItemText(kIdcStyleEdit).Trim().IsEmpty() && (m_cf.Flags & CF_NOSTYLESEL);
    if (choice.nStyle < 0 && !bStyleKept) {
        Refuse(u"没有该样式的字体。\n请从字形列表中选择一种字形。", kIdcStyleEdit);
        return false;
    }
    const CString strSize = ItemText(kIdcSizeEdit);
    choice.nPointSize = ParseSizeText(strSize, m_nFirstSizeEntry);
    if (CString(strSize).Trim().IsEmpty() && (m_cf.Flags & CF_NOSIZESEL))
        return true;
    if (choice.nPointSize < 0) {
        Refuse(u"大小必须是数字。", kIdcSizeEdit);
        return false;
    }
    if (!CheckPointSize(m_cf, choice.nPointSize, m_hWnd)) {
        GotoDlgCtrl(GetDlgItem(kIdcSizeEdit));
        return false;
    }
    if (choice.nPointSize > kMaxPointSize) {
        CString strText;
        strText.Format(u"字号必须介于 1 和 %d 磅之间。", kMaxPointSize / 10);
        Refuse(strText, kIdcSizeEdit);
        return false;
    }
    return true;
}

// The answer a script would give for the choice.
void CFontDialogWindow::BuildAnswer(const Choice& choice)
{
    CommonDialogAnswer& a = m_answer;
    a = CommonDialogAnswer();
    a.nResult = IDOK;
    CString str;
    // A face from the list is named as the list names it.
    const Face* pFace = choice.nFaceItem >= 0 ? &m_arrFaces[static_cast<size_t>(choice.nFaceItem)] : nullptr;
    if (!choice.strFace.IsEmpty())
        a.arrStrings.push_back(CString(u"face=") + (pFace ? pFace->strName : choice.strFace));
    if (choice.nPointSize > 0) {
        str.Format(u"size=%d", choice.nPointSize);
        a.arrStrings.push_back(str);
    }
    if (choice.nStyle >= 0 && choice.nStyle != m_nInitialStyle) {
        str.Format(u"weight=%d", StyleWeight(choice.nStyle));
        a.arrStrings.push_back(str);
        a.arrStrings.push_back(StyleItalic(choice.nStyle) ? u"italic=1" : u"italic=0");
    }
    if (m_cf.Flags & CF_EFFECTS) {
        a.arrStrings.push_back(IsDlgButtonChecked(kIdcUnderline) ? u"underline=1" : u"underline=0");
        a.arrStrings.push_back(IsDlgButtonChecked(kIdcStrikeOut) ? u"strikeout=1" : u"strikeout=0");
        a.dwValue = SelectedColor();
        str.Format(u"color=%u", static_cast<unsigned>(a.dwValue));
        a.arrStrings.push_back(str);
    }
    // A face other than the one asked for brings its own character set.
    if (pFace && CString(m_lfInitial.lfFaceName).CompareNoCase(choice.strFace) != 0) {
        str.Format(u"charset=%d", pFace->nCharSet);
        a.arrStrings.push_back(str);
    }
}

void CFontDialogWindow::OnOK()
{
    Choice choice;
    if (!ReadChoice(choice))
        return;
    BuildAnswer(choice);
    EndDialog(IDOK);
}

CommonDialogAnswer RunFontDialogWindow(HWND hWndOwner, const CHOOSEFONTW& cf)
{
    CFontDialogWindow wnd(cf, hWndOwner);
    return wnd.Run();
}

} // namespace lumora::fontdlg
