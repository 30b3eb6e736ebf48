/*
 * Builds menus in memory from command tables, then builds toolbar buttons from those menus. The
 * drawing and category menus can be loaded only after RegisterGraphicBarMenus, so the functions
 * that load them call it first. OnReset and ReplacePopupItems draw on the same factories, which
 * keeps the bar and the popups alike. On a command update OnUpdateCmdUI settles which buttons
 * show, lays the bar out again if that changed, and publishes the layout last; CalcSize measures
 * the shown buttons over the lines they wrap into. The registered templates point into one static
 * store of texts.
 */
#include "app/GraphicBar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ColorPopupPalettes.h"
#include "app/MFCToolBarMenuButtonEx.h"
#include "app/ToolBarHelpers.h"
#include "framework/InsertCommands.h"
#include "graphics/LineStyleMenuItem.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskMathbarsData.h"

IMPLEMENT_SERIAL(CGraphicBar, CMFCToolBar, 1)

namespace graphic_bar {

constexpr UINT kIdsOtherColors = 35424;
constexpr UINT kIdsAutomaticPen = 35425;   // "自动"
constexpr UINT kIdsNoFill = 35426;         // "无"
constexpr int kColorColumns = 8;
constexpr int kColorDockColumns = 5;
constexpr int kColorDockRows = 2;
// All 32 bits set, which RGB() cannot produce because it fills only the low 24, so it is never
// mistaken for a real colour.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr UINT kIdAnalyticCategory = 40476;

const GraphicCategory kCategories[] = {
    {40471, 398}, {40470, 302}, {40472, 308}, {40473, 306}, {40474, 313},
    {40475, 399}, {40476, 283}, {40478, 447}, {40477, 284},
};
// Where the drawing menu puts separators: before these categories.
const UINT kSeparatedBefore[] = {40472, 40475, 40476};
// The task pane's science page has no analytic group; these are the analytic curves of the bar.
const UINT kAnalyticCommands[] = {32804, 32821, 32822, 32824, 32826, 32828, 32830, 32837, 32838};

CString GraphicBarText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The part of the command's string after its line feed; a command without a string is named by
// its row of the insert commands.
CString GraphicBarTip(UINT nID)
{
    const CString str = GraphicBarText(nID);
    const int nLineFeed = str.Find(u'\n');
    // The insert commands are searched only when the resource text is empty; if no row has a
    // tooltip either, the empty string is returned.
    if (!str.IsEmpty())
        return nLineFeed >= 0 ? str.Mid(nLineFeed + 1) : str;
    for (const InsertCommandEntry& entry : GetInsertCommandTable()) {
        if (entry.dwCommandId == nID && entry.pszTooltip != nullptr)
            return CString(entry.pszTooltip);
    }
    return str;
}

// The item texts the drawing families give their insert commands; a command's tip may be
// shared by several (five connectors are all "连接线"), its item text tells them apart.
struct MenuTextEntry {
    UINT nCommand;
    const char16_t* pszText;
};
const MenuTextEntry kMenuTexts[] = {
#include "app/MenuTextTable.inc"
};

CString MenuItemText(UINT nID)
{
    const auto* pEnd = std::end(kMenuTexts);
    // The binary search needs kMenuTexts sorted by ascending nCommand; a row out of order in the
    // included table can go unfound and then falls back to the shared tip.
    const auto* p = std::lower_bound(std::begin(kMenuTexts), pEnd, nID,
                                     [](const MenuTextEntry& entry, UINT n) { return entry.nCommand < n; });
    if (p != pEnd && p->nCommand == nID)
        return CString(p->pszText);
    return GraphicBarTip(nID);
}

// Gives the commands in menu order. The analytic category is answered from its own list first; a
// category found in neither source gives an empty list, which RegisterCategoryMenu turns into a
// menu with a heading alone.
std::vector<UINT> CategoryCommands(UINT nCategory)
{
    if (nCategory == kIdAnalyticCategory)
        return std::vector<UINT>(std::begin(kAnalyticCommands), std::end(kAnalyticCommands));
    for (const MATHBARGROUP& group : GetMathbarGroups(kMathbarKindScience)) {
        if (group.nHeading == nCategory)
            return GetMathbarGroupCommands(group);
    }
    return {};
}

// The menu templates point into these texts, which live as long as the program.
std::vector<std::u16string>& MenuTexts()
{
    static std::vector<std::u16string> s_arrTexts;
    return s_arrTexts;
}

// Returns a pointer into the store. Growth beyond the reserved 512 entries would move the strings,
// and a short string usually keeps its characters inside the object, so its earlier pointer would
// dangle. Raise the reserve in RegisterGraphicBarMenus before adding texts that could pass it.
const char16_t* KeepText(const CString& str)
{
    // A deque-like store: reserve once, so that the pointers handed out stay valid.
    std::vector<std::u16string>& arrTexts = MenuTexts();
    arrTexts.emplace_back(str.GetString(), static_cast<size_t>(str.GetLength()));
    return arrTexts.back().c_str();
}

void RegisterCategoryMenu(const GraphicCategory& category)
{
    const std::vector<UINT> arrCommands = CategoryCommands(category.nCommand);
    std::vector<MenuTemplateItem> arrItems;
    arrItems.push_back({MF_POPUP, 0, KeepText(GraphicBarTip(category.nCommand))});
    for (size_t i = 0; i < arrCommands.size(); ++i) {
        const UINT nFlags = i + 1 == arrCommands.size() ? MF_STRING | MF_END : MF_STRING;
        arrItems.push_back({nFlags, arrCommands[i], KeepText(MenuItemText(arrCommands[i]))});
    }
    // The loop set no end mark for an empty list, so the heading row carries it.
    if (arrCommands.empty())
        arrItems.back().nFlags |= MF_END;
    LumoraRegisterMenuTemplate(category.nMenuId, arrItems.data(), arrItems.size());
}

// Lists the categories with separators before three of them: 40471, 40470, separator, 40472,
// 40473, 40474, separator, 40475, separator, 40476, 40478, 40477. With the heading that makes 13
// rows, the last of which gets MF_END.
void RegisterDrawMenu()
{
    std::vector<MenuTemplateItem> arrItems;
    arrItems.push_back({MF_POPUP, 0, u"绘图(&D)"});
    for (const GraphicCategory& category : kCategories) {
        if (std::find(std::begin(kSeparatedBefore), std::end(kSeparatedBefore), category.nCommand) !=
            std::end(kSeparatedBefore))
            arrItems.push_back({MF_SEPARATOR, 0, nullptr});
        arrItems.push_back({MF_STRING, category.nCommand, KeepText(GraphicBarTip(category.nCommand))});
    }
    arrItems.back().nFlags |= MF_END;
    LumoraRegisterMenuTemplate(kIdrGraphicDrawMenu, arrItems.data(), arrItems.size());
}

// A drop-down of a menu resource's first popup that takes the last chosen command's image.
CMFCToolBarMenuButtonEx* CreateMenuDropDown(UINT nCommand, UINT nMenuId, const CString& strText)
{
    // Comes before LoadMenuW, which can find the drawing menu only once its template is
    // registered.
    RegisterGraphicBarMenus();
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nMenuId));
    if (hMenu == nullptr)
        return nullptr;
    auto* pButton = new CMFCToolBarMenuButtonEx(nCommand, ::GetSubMenu(hMenu, 0), CMFCToolBar::GetDefaultImage(nCommand),
                                                strText);
    ::DestroyMenu(hMenu);
    // The button starts out remembering its own command, and with the image not fixed it can later
    // show that of a chosen one.
    pButton->m_nRememberedCommand = nCommand;
    pButton->m_bFixedImage = FALSE;
    return pButton;
}

int ScreenDpiY()
{
    CWindowDC dc(nullptr);
    return dc.GetDeviceCaps(LOGPIXELSY);
}

// Each item of the popup that is a line-style, arrow or width command becomes its drawn item,
// keeping its text and check mark.
void ReplaceLineItems(CMFCPopupMenuBar* pBar)
{
    const int nDpiY = ScreenDpiY();
    // A copy of the list, because ReplaceButton changes the bar's own list while the loop runs.
    const std::vector<CMFCToolBarButton*> arrButtons = pBar->GetAllButtons();
    for (CMFCToolBarButton* pButton : arrButtons) {
        if (pButton == nullptr || pButton->IsSeparator())
            continue;
        const UINT nCommand = pButton->m_nID;
        const BOOL bChecked = (pButton->m_nStyle & TBBS_CHECKED) != 0 ? TRUE : FALSE;
        std::unique_ptr<CMFCToolBarButton> pItem(CreateLineMenuItem(nCommand, pButton->m_strText, bChecked, nDpiY));
        if (pItem)
            pBar->ReplaceButton(nCommand, *pItem);
    }
}

// The size rule's figures: the gripper and the customise button as the platform draws them,
// and the gap between wrapped rows.
constexpr int kGraphicBarGripper = 8;
constexpr int kGraphicBarCustomizeButton = 12;
constexpr int kGraphicBarLineOffset = 5;
// In tenths of a degree: 270 degrees counterclockwise, so the text runs from top to bottom.
constexpr LONG kVerticalEscapement = 2700;

// The bar's fonts: the regular one across, the same turned a quarter for a bar docked at a side.
CFont* GetGraphicBarFont()
{
    static CFont s_font;
    // The font is made on first use and kept for the whole program; while creation fails the
    // handle stays null and the next call tries again.
    if (s_font.GetSafeHandle() == nullptr) {
        LOGFONTW lf{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        (void)s_font.CreateFontIndirect(&lf);
    }
    return &s_font;
}

CFont* GetGraphicBarVerticalFont()
{
    static CFont s_font;
    if (s_font.GetSafeHandle() == nullptr) {
        LOGFONTW lf{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfEscapement = lf.lfOrientation = kVerticalEscapement;
        (void)s_font.CreateFontIndirect(&lf);
    }
    return &s_font;
}

} // namespace graphic_bar

using namespace graphic_bar;

const GraphicCategory* GetGraphicCategories(int* pnCount)
{
    if (pnCount != nullptr)
        *pnCount = static_cast<int>(std::size(kCategories));
    return kCategories;
}

void RegisterGraphicBarMenus()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    // Has to come before the first KeepText, or growth of the store would invalidate pointers
    // already handed to the templates.
    MenuTexts().reserve(512);
    RegisterDrawMenu();
    for (const GraphicCategory& category : kCategories)
        RegisterCategoryMenu(category);
}

// ---- the drop-downs

CMFCToolBarMenuButtonEx* CGraphicBar::CreateDrawMenuButton()
{
    RegisterGraphicBarMenus();
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrGraphicDrawMenu));
    // The title is read through a menu handle of its own, since CreateMenuDropDown loads the
    // resource again and takes the text as an argument. A failed load leaves the title empty.
    WCHAR szTitle[64] = {};
    if (hMenu != nullptr)
        ::GetMenuStringW(hMenu, 0, szTitle, 64, MF_BYPOSITION);
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    return CreateMenuDropDown(kIdGraphicDrawMenuButton, kIdrGraphicDrawMenu, szTitle);
}

CMFCToolBarMenuButtonEx* CGraphicBar::CreateLineStyleButton()
{
    return CreateMenuDropDown(kIdLineStyleButton, IDR_LINE_STYLE_MENU, GraphicBarTip(kIdLineStyleButton));
}

CMFCToolBarMenuButtonEx* CGraphicBar::CreateArrowButton()
{
    return CreateMenuDropDown(kIdArrowButton, IDR_ARROW_LINE_MENU, u"箭头");
}

CMFCToolBarMenuButtonEx* CGraphicBar::CreateLineWidthButton()
{
    return CreateMenuDropDown(kIdLineWidthButton, IDR_LINE_WIDTH_MENU, u"线宽");
}

CMFCColorMenuButton* CGraphicBar::CreateColorButton(UINT nCommand)
{
    CPalette* pPalette = CColorPopupPalettes::GetPalette();
    if (pPalette == nullptr)
        return nullptr;
    // Any command other than the fill button's is treated as the pen.
    const BOOL bFill = nCommand == kIdFillColorButton;
    auto* pButton = new CMFCColorMenuButton(nCommand, bFill ? u"填充颜色" : u"画笔颜色", pPalette);
    pButton->SetColumnsNumber(kColorColumns);
    pButton->EnableTearOff(nCommand, kColorDockColumns, kColorDockRows);
    pButton->EnableOtherButton(GraphicBarText(graphic_bar::kIdsOtherColors), /*bAltColorDlg=*/FALSE);
    // The fill's automatic entry stands for no colour, the pen's for black.
    pButton->EnableAutomaticButton(GraphicBarText(bFill ? kIdsNoFill : kIdsAutomaticPen), bFill ? kNoColor : RGB(0, 0, 0));
    for (int i = 0; i < CColorPopupPalettes::GetColourCount(); ++i)
        CMFCColorMenuButton::SetColorName(CColorPopupPalettes::GetColour(i),
                                          GraphicBarText(CColorPopupPalettes::GetColourNameId(i)));
    return pButton;
}

// Unlike CreateMenuDropDown, a failed menu load still gives a button, with a null submenu and an
// empty title. ReplacePopupItems dereferences the result unchecked, so this must not return null.
// The caller owns the button.
CMFCToolBarMenuButton* CGraphicBar::CreateCategoryPalette(const GraphicCategory& category)
{
    RegisterGraphicBarMenus();
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(category.nMenuId));
    HMENU hSub = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    WCHAR szTitle[64] = {};
    if (hMenu != nullptr)
        ::GetMenuStringW(hMenu, 0, szTitle, 64, MF_BYPOSITION);
    auto* pButton = new CMFCToolBarMenuButton(category.nCommand, hSub, CMFCToolBar::GetDefaultImage(category.nCommand),
                                              szTitle);
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    // The row count comes from the button's own command list, so this can only follow its
    // construction from the submenu.
    pButton->SetMenuPaletteMode(TRUE, GetPaletteRowCount(static_cast<int>(pButton->GetCommands().size())));
    pButton->SetTearOff(category.nCommand);
    return pButton;
}

// ---- the bar

void CGraphicBar::OnReset()
{
    // Prototypes, owned here and deleted on return. Their order must match kCommands, since the
    // loop below pairs the two by index: entry 4 is the fill colour button in both. A null entry
    // leaves the plain button in place.
    const std::unique_ptr<CMFCToolBarButton> arrButtons[] = {
        std::unique_ptr<CMFCToolBarButton>(CreateDrawMenuButton()),
        std::unique_ptr<CMFCToolBarButton>(CreateLineStyleButton()),
        std::unique_ptr<CMFCToolBarButton>(CreateArrowButton()),
        std::unique_ptr<CMFCToolBarButton>(CreateLineWidthButton()),
        std::unique_ptr<CMFCToolBarButton>(CreateColorButton(kIdFillColorButton)),
        std::unique_ptr<CMFCToolBarButton>(CreateColorButton(kIdPenColorButton)),
    };
    const UINT kCommands[] = {kIdGraphicDrawMenuButton, kIdLineStyleButton, kIdArrowButton,
                              kIdLineWidthButton,       kIdFillColorButton, kIdPenColorButton};
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        if (arrButtons[i])
            (void)ReplaceAtCommand(*this, kCommands[i], *arrButtons[i]);
    }
}

void CGraphicBar::ReplacePopupItems(CMFCPopupMenu* pMenuPopup)
{
    if (pMenuPopup == nullptr)
        return;
    CMFCPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
    for (const GraphicCategory& category : kCategories) {
        if (pBar->CommandToIndex(category.nCommand) < 0)
            continue;
        std::unique_ptr<CMFCToolBarMenuButton> pPalette(CreateCategoryPalette(category));
        pBar->ReplaceButton(category.nCommand, *pPalette, /*bAll=*/TRUE);
    }
    const struct {
        UINT nCommand;
        CMFCToolBarMenuButtonEx* (*pfnCreate)();
    } kDropDowns[] = {{kIdLineStyleButton, &CreateLineStyleButton}, {kIdArrowButton, &CreateArrowButton}};
    for (const auto& dropDown : kDropDowns) {
        if (pBar->CommandToIndex(dropDown.nCommand) < 0)
            continue;
        if (std::unique_ptr<CMFCToolBarMenuButtonEx> pButton(dropDown.pfnCreate()); pButton)
            pBar->ReplaceButton(dropDown.nCommand, *pButton, /*bAll=*/TRUE);
    }
    ReplaceLineItems(pBar);
    for (UINT nColor : {kIdFillColorButton, kIdPenColorButton}) {
        if (pBar->CommandToIndex(nColor) < 0)
            continue;
        if (std::unique_ptr<CMFCColorMenuButton> pButton(CreateColorButton(nColor)); pButton)
            pBar->ReplaceButton(nColor, *pButton, /*bAll=*/TRUE);
    }
}

BOOL CGraphicBar::UpdateButtonVisibility()
{
    // What each button should show is settled first, the trailing separator included, so that a
    // pass that ends as it began reports no change (and the bar is not laid out again).
    const BOOL bFloating = IsFloating();
    std::vector<std::pair<CMFCToolBarButton*, BOOL>> arrShown;
    // An index into arrShown, not into the button list, because null buttons are skipped. -1 means
    // nothing shows yet, which hides a separator at the front.
    int nLastVisible = -1;
    for (CMFCToolBarButton* pButton : GetAllButtons()) {
        if (pButton == nullptr)
            continue;
        BOOL bShow = TRUE;
        if (!bFloating) {
            // Docked, with A enabled, separator, B disabled, separator, C disabled: A and the
            // first separator show, B hides, the second separator hides because the last visible
            // item is a separator, and C hides. The step after the loop then removes the first
            // separator, leaving A.
            if (pButton->IsSeparator())
                bShow = nLastVisible >= 0 && !arrShown[static_cast<size_t>(nLastVisible)].first->IsSeparator();
            else
                bShow = pButton->IsEnabled();
        }
        arrShown.emplace_back(pButton, bShow);
        if (bShow)
            nLastVisible = static_cast<int>(arrShown.size()) - 1;
    }
    // One step is enough: a separator is shown only after a non-separator, so two cannot stand
    // together at the end.
    if (!bFloating && nLastVisible >= 0 && arrShown[static_cast<size_t>(nLastVisible)].first->IsSeparator())
        arrShown[static_cast<size_t>(nLastVisible)].second = FALSE;
    BOOL bChanged = FALSE;
    for (const auto& [pButton, bShow] : arrShown) {
        if (bShow != pButton->IsVisible()) {
            pButton->SetVisible(bShow);
            bChanged = TRUE;
        }
    }
    return bChanged;
}

void CGraphicBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The base class goes first to update the enabled states, which UpdateButtonVisibility reads
    // through IsEnabled.
    CMFCToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Only while the bar is told to leave out its disabled buttons; until then every button
    // keeps its place.
    if (IsHideDisabledButtons() && UpdateButtonVisibility() && m_hWnd != nullptr) {
        AdjustLayout();
        FitToButtons();
    }
    PublishLayout();
}

void CGraphicBar::FitToButtons()
{
    if (CPaneFrameWnd* pFloating = GetParentMiniFrame(); pFloating != nullptr && pFloating->m_hWnd != nullptr) {
        CRect rcWindow;
        pFloating->GetWindowRect(&rcWindow);
        // Turns the client size the bar wants into a window size for the small frame. The top left
        // corner is kept: SWP_NOMOVE makes the zero position passed below ignored.
        const CRect rcFitted = CPaneFrameWnd::WindowRectForClient(rcWindow.TopLeft(), CalcFixedLayout(FALSE, TRUE));
        pFloating->SetWindowPos(nullptr, 0, 0, rcFitted.Width(), rcFitted.Height(),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (CDockingManager* pManager = GetDockingManager(); pManager != nullptr)
        pManager->RecalcLayout();
}

std::string CGraphicBar::DescribeLayout() const
{
    std::string strLayout;
    char szLine[96];
    // rc is a copy, so the conversion to screen coordinates leaves the button's own rectangle
    // alone. Without a window the client coordinates are written.
    const auto addRect = [&](const char* pszName, CRect rc) {
        if (m_hWnd != nullptr)
            ClientToScreen(&rc);
        std::snprintf(szLine, sizeof(szLine), "%s %ld %ld %ld %ld\n", pszName, static_cast<long>(rc.left),
                      static_cast<long>(rc.top), static_cast<long>(rc.right), static_cast<long>(rc.bottom));
        strLayout += szLine;
    };
    for (const CMFCToolBarButton* pButton : GetAllButtons()) {
        if (pButton != nullptr && !pButton->IsSeparator() && !pButton->m_rect.IsRectEmpty())
            addRect(std::to_string(pButton->m_nID).c_str(), pButton->m_rect);
    }
    if (!GetCustomizeButtonRect().IsRectEmpty())
        addRect("customize", GetCustomizeButtonRect());
    for (int nIndex : m_arrOverflow)
        strLayout += "overflow " + std::to_string(GetItemID(nIndex)) + "\n";
    return strLayout;
}

void CGraphicBar::PublishLayout()
{
    // Read once per process, so a later change of the variable has no effect. The last published
    // text is likewise static and shared by the bars of this class.
    static const char* const pszPath = std::getenv("LUMORA_BAR_LAYOUT");
    static std::string strPublished;
    if (pszPath == nullptr || *pszPath == 0 || m_hWnd == nullptr)
        return;
    std::string strLayout = DescribeLayout();
    if (strLayout == strPublished)
        return;
    const std::string strTemporary = std::string(pszPath) + ".new";
    if (std::FILE* pFile = std::fopen(strTemporary.c_str(), "wb"); pFile != nullptr) {
        const bool bWritten = std::fwrite(strLayout.data(), 1, strLayout.size(), pFile) == strLayout.size();
        // fclose is tested first so that the file is closed in any case and a late write error is
        // caught. strPublished changes only after the rename, so a failure is tried again on the
        // next update.
        if (std::fclose(pFile) == 0 && bWritten && std::rename(strTemporary.c_str(), pszPath) == 0)
            strPublished = std::move(strLayout);
    }
}

BOOL CGraphicBar::IsCustomizeButtonInLine() const
{
    return IsCustomizeButtonEnabled() && !IsFloating();
}

CSize CGraphicBar::CalcSize(BOOL bVertDock)
{
    if (GetCount() == 0)
        return GetButtonSize();
    const BOOL bHorz = !bVertDock;
    const CSize sizeDefault = GetButtonSize();  // the column width and the row height
    const int nLines = std::max(1, GetWrapLines(bHorz));
    // Rounded up so that the lines suffice: 10 shown buttons in 3 lines give (10 + 2) / 3 = 4 per
    // line, filled as 4, 4 and 2. The lower bounds of 1 keep the division and the wrap test valid
    // when nothing is shown.
    const int nPerLine = std::max(1, (CountShownButtons() + nLines - 1) / nLines);
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(bHorz ? GetGraphicBarFont() : GetGraphicBarVerticalFont());
    int nLongest = 0, nAlong = 0, nInLine = 0, nLinesUsed = 1;
    for (CMFCToolBarButton* pButton : m_Buttons) {
        if (!IsButtonShown(pButton))
            continue;
        if (nInLine == nPerLine) {  // the button before wrapped: this one opens a new line
            nLongest = std::max(nLongest, nAlong);
            nAlong = 0;
            nInLine = 0;
            ++nLinesUsed;
        }
        ++nInLine;
        // The separator has already been counted in nInLine, so it uses up a place in the line
        // though it adds no length.
        if (pButton->IsSeparator() && nAlong == 0)
            continue;
        const CSize size = pButton->OnCalculateSize(&dc, sizeDefault, bHorz);
        nAlong += bHorz ? size.cx : size.cy;
    }
    dc.SelectObject(pOldFont);
    // The last line never reaches the wrap test, so its length is compared here.
    nLongest = std::max(nLongest, nAlong);
    if (m_dwStyle & CBRS_GRIPPER)
        nLongest += kGraphicBarGripper;
    if (IsCustomizeButtonInLine())
        nLongest += kGraphicBarCustomizeButton;
    // Three rows of height 22 take 3 * 22 + 2 * 5 = 76; three columns of width 23 take 69, with no
    // gap between them.
    const int nAcross = bHorz ? nLinesUsed * sizeDefault.cy + (nLinesUsed - 1) * kGraphicBarLineOffset : nLinesUsed * sizeDefault.cx;
    const CSize sizeLines = bHorz ? CSize(nLongest, nAcross) : CSize(nAcross, nLongest);
    return CSize(m_rectBorders.left + sizeLines.cx + m_rectBorders.right, m_rectBorders.top + sizeLines.cy + m_rectBorders.bottom);
}
