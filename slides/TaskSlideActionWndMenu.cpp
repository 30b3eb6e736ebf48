// The page's effect menu (the recent effects of each class, the media and stroke actions and
// the custom path tools the selection adds), what a chosen entry does, and the images of the
// page's four buttons (bitmap 463).
#include "slides/TaskSlideActionWnd.h"

#include <vector>

#include "animation/EffectTables.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinApp.h"
#include "slides/MenuRecent.h"
#include "slides/SlideActionMessage.h"
#include "slides/TaskSlideActionListDlg.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace task_action_menu_page {

// Nine entries keep each menu shortcut to a single digit, 1 to 9, and fit the command range of
// every class below.
constexpr int kMaxRecentEntries = 9;
constexpr UINT kIdsMoreEffects = 35565;
constexpr UINT kCmdMediaFirst = 36628;
constexpr UINT kCmdMediaLast = 36630;
constexpr UINT kCmdStrokeFirst = 36663;
constexpr UINT kCmdStrokeLast = 36665;
constexpr UINT kCmdCustomPathFirst = 36653;
constexpr UINT kCmdCustomPathLast = 36656;

// The four classes of the menu: their base command and the last command of their positions.
struct EffectClassMenu {
    DWORD dwClass;
    UINT nBase;
    UINT nLast;
    // A string id, apart from the command numbers: the first class uses 35561 for both its title
    // and its base command.
    UINT nTitleId;
};
// nBase opens the full effect list and nBase + 1 + i stands for recent entry i. The ranges must
// not overlap, since OnEffectCommand finds the class from the command number.
constexpr EffectClassMenu kClassMenus[] = {
    {0x0000, 35561, 35572, 35561}, {0x1000, 35573, 35582, 35562}, {0x2000, 35583, 35592, 35563},
    {0x3000, 35593, 35606, 35564}};

// ---- The button images: add, remove, up, down, each normal then disabled.
constexpr int kImage = 16;
constexpr int kImageCount = 8;
// Has to match kButtonMask, which the page names as the transparent colour. Red and blue are equal
// in it, so the byte order makes no difference.
constexpr DWORD kMask = 0xFF00FF;
constexpr DWORD kGreen = 0x20A040;
constexpr DWORD kRed = 0xC03020;
constexpr DWORD kBlue = 0x2050C0;
constexpr DWORD kGrey = 0xA0A0A0;

// Each row has 16 characters, and '#' marks a drawn pixel; the rest keeps the mask colour. The
// order of the pictures is that of the buttons in OnInitDialog.
const char* const kArt[4][kImage] = {
    {"................", "................", "......###.......", "......###.......", "......###.......",
     "......###.......", "..###########...", "..###########...", "..###########...", "......###.......",
     "......###.......", "......###.......", "......###.......", "................", "................",
     "................"},
    {"................", "................", "...##.....##....", "....##...##.....", ".....##.##......",
     "......###.......", "......###.......", ".....##.##......", "....##...##.....", "...##.....##....",
     "................", "................", "................", "................", "................",
     "................"},
    {"................", "................", ".......#........", "......###.......", ".....#####......",
     "....#######.....", "...#########....", "......###.......", "......###.......", "......###.......",
     "......###.......", "......###.......", "................", "................", "................",
     "................"},
    {"................", "................", "......###.......", "......###.......", "......###.......",
     "......###.......", "......###.......", "...#########....", "....#######.....", ".....#####......",
     "......###.......", ".......#........", "................", "................", "................",
     "................"},
};
constexpr DWORD kArtColours[4] = {kGreen, kRed, kBlue, kBlue};

// Lays eight images side by side in a strip 128 pixels wide. Each picture is used twice, in its
// own colour and then in grey: image 5 is picture 2 in grey and starts at column 80.
std::vector<BYTE> DrawButtonStrip()
{
    const int cx = kImage * kImageCount;
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx * kImage), kMask);
    for (int i = 0; i < kImageCount; ++i) {
        const DWORD dwColour = i % 2 == 0 ? kArtColours[i / 2] : kGrey;
        for (int y = 0; y < kImage; ++y)
            for (int x = 0; x < kImage; ++x)
                if (kArt[i / 2][y][x] == '#')
                    arrPixels[static_cast<size_t>(y * cx + i * kImage + x)] = dwColour;
    }
    return EncodeBmp24(cx, kImage, arrPixels);
}

} // namespace task_action_menu_page

void RegisterActionButtonImages()
{
    using namespace task_action_menu_page;
    // The static runs this once, however many pages are constructed. The pixel data and the entry
    // are static too, because the entry points into the data and both must outlast this call.
    static const bool s_bDone = [] {
        static const std::vector<BYTE> s_arrStrip = DrawButtonStrip();
        static const BitmapResourceEntry s_entry = {kIdbActionButtons, s_arrStrip.data(), s_arrStrip.size()};
        LumoraRegisterBitmaps(&s_entry, 1);
        return true;
    }();
    (void)s_bDone;
}

// Image n of the strip as a bitmap of its own; null when the strip does not load.
HBITMAP LoadActionButtonImage(int nImage)
{
    using namespace task_action_menu_page;
    CBitmap strip;
    if (!strip.LoadBitmap(kIdbActionButtons))
        return nullptr;
    CDC dcStrip, dcImage;
    dcStrip.CreateCompatibleDC(nullptr);
    dcImage.CreateCompatibleDC(nullptr);
    CBitmap image;
    if (!image.CreateBitmap(kImage, kImage, 1, 32, nullptr))
        return nullptr;
    CBitmap* pOldStrip = dcStrip.SelectObject(&strip);
    CBitmap* pOldImage = dcImage.SelectObject(&image);
    // Image 3, for example, is copied from column 48 of the strip.
    dcImage.BitBlt(0, 0, kImage, kImage, &dcStrip, nImage * kImage, 0, SRCCOPY);
    // Both bitmaps are selected out again before they are detached or destroyed, as GDI does not
    // delete a bitmap that a DC still holds.
    dcImage.SelectObject(pOldImage);
    dcStrip.SelectObject(pOldStrip);
    // Detaching hands the bitmap to the caller, who must see to its deletion; otherwise image
    // would delete it on return.
    return static_cast<HBITMAP>(image.Detach());
}

// Adds one class as a sub-menu: numbered recent effects, a separator and the entry for the full
// list. When there is no recent list, the last two still appear.
void CTaskSlideActionWnd::AppendRecentMenu(CMenu& menu, DWORD dwClass, UINT nBase, UINT nTitleId)
{
    using namespace task_action_menu_page;
    CMenu sub;
    sub.CreatePopupMenu();
    const MenuRecentList* pList = GetRecentEffectList(dwClass, AfxGetApp());
    for (size_t i = 0; pList != nullptr && i < pList->size() && i < kMaxRecentEntries; ++i) {
        CString strName;
        (void)GetEffectName(FindEffect(dwClass, (*pList)[i].nIndex), &strName);
        CString strText;
        // Position 0 becomes "&1  name", so the digit is also the keyboard shortcut.
        strText.Format(u"&%d  %s", static_cast<int>(i) + 1, strName.GetString());
        sub.AppendMenu(MF_STRING, nBase + 1 + i, strText);
    }
    sub.AppendMenu(MF_SEPARATOR);
    CString strMore, strTitle;
    (void)strMore.LoadString(kIdsMoreEffects);
    (void)strTitle.LoadString(nTitleId);
    sub.AppendMenu(MF_STRING, nBase, strMore);
    // The parent menu takes over the popup and destroys it with itself, so sub has to let go of
    // the handle.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), strTitle);
}

void CTaskSlideActionWnd::BuildEffectMenus()
{
    using namespace task_action_menu_page;
    // Destroying the old menu takes its sub-menus along, which avoids leaking them at each
    // rebuild.
    m_menuEffects.DestroyMenu();
    m_menuEffects.CreatePopupMenu();
    for (const EffectClassMenu& c : kClassMenus)
        AppendRecentMenu(m_menuEffects, c.dwClass, c.nBase, c.nTitleId);
    // The select tool of the active view adds entries after the four classes; with another kind of
    // view the menu ends there.
    if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()))
        pView->GetSelectTool()->AddObjectActionMenus(&m_menuEffects);
    // The button keeps a bare handle, which the rebuild has just made stale, so it must be set
    // again each time.
    m_btnAdd.m_hMenu = m_menuEffects.GetSafeHmenu();
}

void CTaskSlideActionWnd::OnAddClicked()
{
    // A result outside the known command ranges falls through OnEffectCommand without effect.
    OnEffectCommand(static_cast<UINT>(m_btnAdd.m_nMenuResult));
}

void CTaskSlideActionWnd::RunMoreEffects(DWORD dwClass)
{
    // Repaints the page at once, before the modal dialog starts its own message loop.
    Invalidate(/*bErase=*/FALSE);
    UpdateWindow();
    CTaskSlideActionListDlg dialog(dwClass, this);
    if (dialog.DoModal() != IDOK || dialog.GetResult() == 0)
        return;
    // The dialog has already sent the effect from its OnOK, so this step just records the choice;
    // calling ApplyEffectCode here would apply it twice.
    if (MenuRecentList* pList = GetRecentEffectList(dwClass, AfxGetApp())) {
        NoteRecentEffect(*pList, dialog.GetResult());
        BuildEffectMenus();
    }
}

void CTaskSlideActionWnd::OnEffectCommand(UINT nCommand)
{
    using namespace task_action_menu_page;
    for (const EffectClassMenu& c : kClassMenus) {
        if (nCommand == c.nBase) {
            RunMoreEffects(c.dwClass);
            return;
        }
        if (nCommand > c.nBase && nCommand <= c.nLast) {
            MenuRecentList* pList = GetRecentEffectList(c.dwClass, AfxGetApp());
            // Command 35575 lies in the emphasis range, which starts at 35573, and gives position
            // 1, the second recent effect.
            const size_t nPosition = nCommand - (c.nBase + 1);
            // A position the list no longer has (the menu is built from it) chooses nothing.
            if (pList == nullptr || nPosition >= pList->size())
                return;
            // Copied out before NoteRecentEffect updates the list, after which the same position
            // may hold another effect.
            const int nIndex = (*pList)[nPosition].nIndex;
            NoteRecentEffect(*pList, nIndex);
            BuildEffectMenus();
            ApplyEffectCode(static_cast<int>(c.dwClass) | nIndex);
            return;
        }
    }
    if (nCommand >= kCmdMediaFirst && nCommand <= kCmdMediaLast) {
        // The first command of the range maps to index 1: 36628 gives 0x4001 and 36630 gives
        // 0x4003. The stroke commands work the same way, from 0x5001 to 0x5003.
        ApplyEffectCode(0x4000 | static_cast<int>(nCommand - (kCmdMediaFirst - 1)));
    } else if (nCommand >= kCmdStrokeFirst && nCommand <= kCmdStrokeLast) {
        ApplyEffectCode(0x5000 | static_cast<int>(nCommand - (kCmdStrokeFirst - 1)));
    } else if (nCommand >= kCmdCustomPathFirst && nCommand <= kCmdCustomPathLast) {
        // Custom path commands carry no effect code; the active view receives them as ordinary
        // menu commands.
        if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()))
            pView->SendMessage(WM_COMMAND, nCommand, 0);
    }
}

void CTaskSlideActionWnd::ApplyEffectCode(int nEffectCode)
{
    const int nMode = m_list.GetAddMode();
    // Modes 0 and -1 add a new effect; any other mode changes the selected items. The list
    // dialog's ApplyEffect makes the same split and must stay in line with this one.
    if (nMode == 0 || nMode == -1) {
        SendSlideAction(kSlideActionAddEffect, nEffectCode);
        return;
    }
    // Validated first so that the indexes copied into the message come from a checked selection.
    m_list.ValidateSelection();
    CIntArray arrSelected;
    for (int nIndex : m_list.GetSelectedIndexes())
        arrSelected.Add(nIndex);
    SLIDEACTIONCHANGEEFFECT change;
    change.nEffect = nEffectCode;
    change.nReserved = -1;
    change.pIndexes = &arrSelected;
    SendSlideAction(kSlideActionChangeEffect, reinterpret_cast<LPARAM>(&change));
}
