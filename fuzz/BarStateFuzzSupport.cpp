/*
 * Sets up a small frame with real toolbars and panes, and moves bytes between fuzz inputs and the
 * profile entries that the bars' state readers use. CBarStateFuzzBars builds the frame, docks the
 * bars and then empties the profile sections, so WriteBody must come after construction. WriteBody
 * and ReadBody are opposites: one spreads an input body over the profile, the other collects what
 * the writers saved there. The seed makers arrange fresh bars, call the real SaveState code and
 * read the result back, after which damaged copies are added. The frames share one application
 * object and one registry key, so only one set of bars should live at a time.
 */
#include "fuzz/BarStateFuzzSupport.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Registry.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCToolBarSizePickerButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

namespace {

// Small, with small panes and without a caption or borders, so that a run stays quick.
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;
constexpr UINT kBarAResource = 9001;
constexpr UINT kBarBResource = 9002;
constexpr UINT kBarAID = AFX_IDW_TOOLBAR;
constexpr UINT kBarBID = 35369;
constexpr UINT kLeftPaneID = 32979;
constexpr UINT kRightPaneID = 35362;
constexpr UINT kOtherPaneID = 35363;
// The 0 has no image of its own: the four other entries match the four images of the strip
// registered for this bar.
const UINT kBarACommands[] = {701, 702, 0, 703, 704};
const UINT kBarBCommands[] = {703, 705, 706};
const ACCEL kFrameAccels[] = {{FVIRTKEY | FCONTROL, 'F', 701}, {FVIRTKEY, VK_F5, 702}};
constexpr const WCHAR* kRegistryKey = u"Tavrel\\LumoraFuzz";
constexpr const WCHAR* kAppName = u"BarState";
constexpr const WCHAR* kAppKeyPath = u"Software\\Tavrel\\LumoraFuzz";

// A 24-bit BMP strip of nImages grey 16 x 16 images.
std::vector<BYTE> MakeStrip(int nImages)
{
    const int cx = 16 * nImages, cy = 16;
    // BMP rows are padded to a multiple of four bytes. Three images give a width of 48, a stride
    // of 144 and a file of 54 + 144 * 16 = 2358 bytes.
    const int nStride = (cx * 3 + 3) & ~3;
    std::vector<BYTE> arr(54 + static_cast<size_t>(nStride * cy), 0x80);
    // Stores a value low byte first, as the BMP headers need, whatever the byte order of the
    // machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            arr[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    // The vector was filled with the grey pixel value, so the 54 header bytes are cleared first;
    // fields not set below then read as zero.
    std::fill(arr.begin(), arr.begin() + 54, 0);
    arr[0] = 'B';
    arr[1] = 'M';
    put32(2, static_cast<uint32_t>(arr.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(cx));
    put32(22, static_cast<uint32_t>(cy));
    // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes are already zero.
    arr[26] = 1;
    arr[28] = 24;
    return arr;
}

void RegisterToolBarResources()
{
    // The static initializer runs the registration once per process, however many frames are
    // built. The strips are static too, because the bitmap entries hold pointers to their bytes.
    static const bool bDone = [] {
        static const std::vector<BYTE> arrA = MakeStrip(4);
        static const std::vector<BYTE> arrB = MakeStrip(3);
        static const BitmapResourceEntry kBitmaps[] = {{kBarAResource, arrA.data(), arrA.size()},
                                                       {kBarBResource, arrB.data(), arrB.size()}};
        LumoraRegisterBitmaps(kBitmaps, std::size(kBitmaps));
        LumoraRegisterToolBarResource(kBarAResource, kBarACommands, std::size(kBarACommands));
        LumoraRegisterToolBarResource(kBarBResource, kBarBCommands, std::size(kBarBCommands));
        return true;
    }();
    (void)bDone;
}

CString DockingSection()
{
    return CString(kBarStateProfile) + u"\\DockingManager-0";
}

// The entry name carries the pane's id in decimal, for example Pane-32979 for the left pane.
CString PaneEntry(UINT nID)
{
    CString str;
    str.Format(u"Pane-%u", nID);
    return str;
}

// The sections of the readers as volatile keys, each empty.
bool MakeVolatileSections(const std::vector<CString>& arrSections)
{
    // The tree goes first because RegCreateKeyEx ignores the volatile option for a key that
    // already exists, and old values would otherwise still be there.
    RegDeleteTree(HKEY_CURRENT_USER, kAppKeyPath);
    for (const CString& strSection : arrSections) {
        const CString strPath = CString(kAppKeyPath) + u"\\" + kAppName + u"\\" + strSection;
        HKEY hKey = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, strPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                           nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
    }
    return true;
}

// The name depends on the frame's control id, so the frame window must exist before this is
// called.
CString KeyboardSection(CFrameWnd* pFrame)
{
    CString str;
    str.Format(u"%s\\Keyboard-%d", kBarStateProfile, pFrame->GetDlgCtrlID());
    return str;
}

CString ToolBarSection(UINT nID)
{
    CString str;
    str.Format(u"%s\\MFCToolBar-%u", kBarStateProfile, nID);
    return str;
}

CWinApp& BarStateApp()
{
    // Never destroyed: the readers reach it through AfxGetApp for the whole run.
    static CWinApp* pApp = [] {
        // Created on the first call and given its registry key at once, so profile calls made
        // through this function find the key set.
        auto* p = new CWinApp(kAppName);
        p->SetRegistryKey(kRegistryKey);
        return p;
    }();
    return *pApp;
}

} // namespace

BEGIN_MESSAGE_MAP(CBarStateFuzzFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CBarStateFuzzFrame::OnCreate(LPCREATESTRUCT pcs)
{
    // The base class goes first, and the docking manager is attached before any bar can be docked.
    // Returning -1 makes the window's creation fail, which Build sees as a failed Create.
    if (CFrameWnd::OnCreate(pcs) == -1 || !m_dockManager.Create(this))
        return -1;
    LPCWSTR pszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The 10 x 10 size is only a start; RecalcLayout gives the view its real rectangle.
    if (!m_wndView.CreateEx(0, pszClass, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
        return -1;
    m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    m_dockManager.EnableAutoHidePanes(CBRS_ALIGN_ANY);
    return 0;
}

void CBarStateFuzzFrame::RecalcLayout(BOOL)
{
    CRect rect;
    GetClientRect(&rect);
    // The docking manager places the bars in the client area and returns the rectangle left over,
    // which goes to the view.
    rect = m_dockManager.AdjustDockingLayout(rect);
    // A layout can be asked for before OnCreate has made the view, so a missing window is skipped.
    if (m_wndView.m_hWnd)
        m_wndView.MoveWindow(&rect);
}

CBarStateFuzzBars::CBarStateFuzzBars()
{
    // Build loads the toolbars from these resources, so they must be registered before it runs. If
    // Build fails, the object still exists but IsValid returns false, and callers must check it
    // before using the bars.
    RegisterToolBarResources();
    BarStateApp();
    m_bValid = Build();
}

CBarStateFuzzBars::~CBarStateFuzzBars()
{
    // The window is destroyed while the pane and toolbar objects still exist; those objects are
    // freed only afterwards. The frame is not deleted here, since it deletes itself with its
    // window.
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->DestroyWindow();
    m_pLeft.reset();
    m_pRight.reset();
    m_pOther.reset();
    m_pBarA.reset();
    m_pBarB.reset();
    // Messages still queued and recorded message boxes are cleared here so that they do not carry
    // over into the next frame's run.
    CHeadlessHost::Get().PumpMessages();
    CHeadlessHost::Get().ClearMessageBoxes();
    // The readers' sections go with the frame, so that an input leaves the store as it found it.
    RegDeleteTree(HKEY_CURRENT_USER, kAppKeyPath);
}

const std::vector<UINT>& CBarStateFuzzBars::PaneIDs()
{
    // The position in this list is the pane byte of a docking record: 2 means the left pane.
    // Reordering the list would change the meaning of stored inputs.
    static const std::vector<UINT> arr{kBarAID, kBarBID, kLeftPaneID, kRightPaneID, kOtherPaneID};
    return arr;
}

// Creates the frame, then the bars, then docks them, and empties the profile sections last, so
// that nothing stored during the setup reaches a reader. Any failure returns false at once and
// leaves the cleanup to the destructor.
bool CBarStateFuzzBars::Build()
{
    m_pFrame = new CBarStateFuzzFrame;
    if (!m_pFrame->Create(nullptr, u"bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, kFrameWidth, kFrameHeight)))
        return false;
    m_pFrame->SetAccelTable(::CreateAcceleratorTableW(kFrameAccels, static_cast<int>(std::size(kFrameAccels))));
    CDockingManager& dm = m_pFrame->m_dockManager;
    m_pBarA = std::make_unique<CMFCToolBar>();
    m_pBarB = std::make_unique<CMFCToolBar>();
    if (!m_pBarA->Create(m_pFrame, AFX_DEFAULT_TOOLBAR_STYLE, kBarAID) || !m_pBarA->LoadToolBar(kBarAResource) ||
        !m_pBarB->Create(m_pFrame, AFX_DEFAULT_TOOLBAR_STYLE, kBarBID) || !m_pBarB->LoadToolBar(kBarBResource))
        return false;
    m_pLeft = std::make_unique<CDockablePane>();
    m_pRight = std::make_unique<CDockablePane>();
    m_pOther = std::make_unique<CDockablePane>();
    if (!m_pLeft->Create(u"left", m_pFrame, CRect(0, 0, 80, 80), TRUE, kLeftPaneID, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !m_pRight->Create(u"right", m_pFrame, CRect(0, 0, 100, 200), TRUE, kRightPaneID, WS_CHILD | WS_VISIBLE | CBRS_RIGHT) ||
        !m_pOther->Create(u"other", m_pFrame, CRect(0, 0, 60, 150), TRUE, kOtherPaneID, WS_CHILD | WS_VISIBLE | CBRS_RIGHT))
        return false;
    m_pBarA->EnableDocking(CBRS_ALIGN_ANY);
    m_pBarB->EnableDocking(CBRS_ALIGN_ANY);
    m_pLeft->EnableDocking(CBRS_ALIGN_ANY);
    // The two right-hand panes may dock only at the sides, while the left pane and the toolbars
    // accept any edge.
    m_pRight->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_pOther->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    // The second toolbar is docked first because DockPaneLeftOf needs a docked neighbour; the
    // first toolbar then ends up to its left.
    dm.DockPane(m_pBarB.get());
    dm.DockPaneLeftOf(m_pBarA.get(), m_pBarB.get());
    dm.DockPane(m_pLeft.get(), AFX_IDW_DOCKBAR_LEFT);
    dm.DockPane(m_pRight.get(), AFX_IDW_DOCKBAR_RIGHT);
    dm.DockPane(m_pOther.get(), AFX_IDW_DOCKBAR_RIGHT);
    return MakeVolatileSections({DockingSection(), KeyboardSection(m_pFrame), ToolBarSection(kBarAID),
                                 ToolBarSection(kBarBID)});
}

void CBarStateFuzzBars::LayOutAndPaint()
{
    // The layout comes before the painting, so the toolbars draw at their new places and sizes.
    m_pFrame->RecalcLayout();
    // Only the toolbars draw what a reader loaded (the buttons); the panes' backgrounds would
    // cost most of a run and show nothing of it.
    m_pBarA->UpdateWindow();
    m_pBarB->UpdateWindow();
}

// Keyboard and toolbar bodies are stored whole under one entry. Any other selector is treated as
// docking data and split into records.
void CBarStateFuzzBars::WriteBody(uint8_t nSelector, const uint8_t* pData, size_t nSize)
{
    CWinApp& app = BarStateApp();
    if (nSelector == kBarStateFuzzKeyboard) {
        app.WriteProfileBinary(KeyboardSection(m_pFrame), u"Accelerators", const_cast<LPBYTE>(pData), static_cast<UINT>(nSize));
        return;
    }
    if (nSelector == kBarStateFuzzToolBar) {
        app.WriteProfileBinary(ToolBarSection(kBarAID), u"Buttons", const_cast<LPBYTE>(pData), static_cast<UINT>(nSize));
        return;
    }
    // Records {pane, length, bytes}; a record cut short by the end of the input is written as it is.
    const std::vector<UINT>& arrIDs = PaneIDs();
    size_t nAt = 0;
    // The body {7, 3, 1, 2, 3, 0, 9, 5} gives 7 % 5 = 2, so the left pane gets three bytes; the
    // next record asks for nine bytes for the first toolbar but gets the single one left. The loop
    // condition keeps the subtraction for the length from wrapping, and a lone last byte is
    // ignored. A later record for the same pane replaces the earlier value.
    while (nAt + 2 <= nSize) {
        const UINT nID = arrIDs[pData[nAt] % arrIDs.size()];
        const size_t nLength = std::min<size_t>(pData[nAt + 1], nSize - nAt - 2);
        app.WriteProfileBinary(DockingSection(), PaneEntry(nID), const_cast<LPBYTE>(pData + nAt + 2),
                               static_cast<UINT>(nLength));
        nAt += 2 + nLength;
    }
}

std::vector<uint8_t> CBarStateFuzzBars::ReadBody(uint8_t nSelector)
{
    CWinApp& app = BarStateApp();
    // GetProfileBinary allocates the buffer and the caller frees it. With pData starting as null,
    // the delete is harmless when the entry is missing, and the result is then an empty vector.
    auto read = [&](const CString& strSection, LPCWSTR pszEntry) {
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        std::vector<uint8_t> arr;
        if (app.GetProfileBinary(strSection, pszEntry, &pData, &nBytes))
            arr.assign(pData, pData + nBytes);
        delete[] pData;
        return arr;
    };
    if (nSelector == kBarStateFuzzKeyboard)
        return read(KeyboardSection(m_pFrame), u"Accelerators");
    if (nSelector == kBarStateFuzzToolBar)
        return read(ToolBarSection(kBarAID), u"Buttons");
    std::vector<uint8_t> arrBody;
    const std::vector<UINT>& arrIDs = PaneIDs();
    for (size_t i = 0; i < arrIDs.size(); ++i) {
        const std::vector<uint8_t> arrValue = read(DockingSection(), PaneEntry(arrIDs[i]));
        // The record's length is one byte, so a value over 255 bytes cannot be expressed and is
        // left out, as is a pane without a value.
        if (arrValue.empty() || arrValue.size() > 0xFF)
            continue;
        // The index is below the number of panes, so the modulo in WriteBody maps it back to the
        // same pane.
        arrBody.push_back(static_cast<uint8_t>(i));
        arrBody.push_back(static_cast<uint8_t>(arrValue.size()));
        arrBody.insert(arrBody.end(), arrValue.begin(), arrValue.end());
    }
    return arrBody;
}

std::vector<uint8_t> WithBarStateSelector(uint8_t nSelector, const std::vector<uint8_t>& arrBody)
{
    std::vector<uint8_t> seed{nSelector};
    seed.insert(seed.end(), arrBody.begin(), arrBody.end());
    return seed;
}

namespace {

using Seed = std::vector<uint8_t>;

// The docking values of the program's own arrangement and of two a user made.
void AddDockingSeeds(std::vector<Seed>& arrSeeds)
{
    for (int nArrangement = 0; nArrangement < 3; ++nArrangement) {
        // Each arrangement starts from fresh bars, and the destructor deletes the saved values
        // before the next one. Arrangement 0 is saved just as Build left it.
        CBarStateFuzzBars bars;
        if (!bars.IsValid())
            continue;
        CDockingManager& dm = bars.m_pFrame->m_dockManager;
        // Covers a toolbar at the bottom, a floating pane, a hidden pane and a pane moved to the
        // opposite side.
        if (nArrangement == 1) {
            dm.DockPane(bars.m_pBarB.get(), AFX_IDW_DOCKBAR_BOTTOM);
            dm.FloatPane(bars.m_pLeft.get(), CRect(40, 220, 300, 500));
            bars.m_pOther->ShowPane(FALSE, FALSE, FALSE);
            dm.DockPane(bars.m_pRight.get(), AFX_IDW_DOCKBAR_LEFT);
        } else if (nArrangement == 2) {
            // Covers two panes sharing tabs, an auto-hidden pane and a floating toolbar.
            dm.AttachToTab(bars.m_pRight.get(), bars.m_pOther.get());
            dm.SetAutoHideMode(bars.m_pLeft.get(), TRUE);
            dm.FloatPane(bars.m_pBarA.get(), CRect(300, 200, 500, 240));
        }
        // SaveState writes to the profile, and ReadBody turns those values into records. A failed
        // save adds no seed, which the count in MakeBarStateSeeds notices.
        if (dm.SaveState(kBarStateProfile))
            arrSeeds.push_back(WithBarStateSelector(kBarStateFuzzDocking, bars.ReadBody(kBarStateFuzzDocking)));
    }
}

void AddKeyboardSeed(std::vector<Seed>& arrSeeds)
{
    CBarStateFuzzBars bars;
    if (!bars.IsValid())
        return;
    // Differs from the frame's own table and mixes modifiers; the last entry has no FVIRTKEY, so
    // its key is a character code.
    const ACCEL kEdited[] = {{FVIRTKEY | FCONTROL, 'F', 701},
                             {FVIRTKEY | FCONTROL | FSHIFT, 'G', 702},
                             {FVIRTKEY | FALT, VK_F5, 703},
                             {0, 'x', 705}};
    // The edited table must be in place before it is saved, and the seed is added only if both
    // steps succeed.
    if (bars.m_keyboard.UpdateAccelTable(nullptr, kEdited, static_cast<int>(std::size(kEdited)), bars.m_pFrame) &&
        bars.m_keyboard.SaveState(kBarStateProfile, bars.m_pFrame))
        arrSeeds.push_back(WithBarStateSelector(kBarStateFuzzKeyboard, bars.ReadBody(kBarStateFuzzKeyboard)));
}

// A toolbar with a button of every kind that saves more than the plain button's fields.
void AddToolBarSeed(std::vector<Seed>& arrSeeds)
{
    CBarStateFuzzBars bars;
    if (!bars.IsValid())
        return;
    // The first toolbar is used because selector 2 reads and writes that bar's section. Commands
    // 702 and 703 are among its loaded buttons, so they can be replaced.
    CMFCToolBar& bar = *bars.m_pBarA;
    CMFCToolBarComboBoxButton zoom(702, -1, 0x0003, 90);
    zoom.AddItem(u" 100%", 100);
    zoom.AddItem(u" 50%", 50);
    zoom.SelectItem(1);
    bar.ReplaceButton(702, zoom);
    CMFCColorMenuButton colour(703, u"colour");
    colour.SetColor(RGB(0, 128, 0));
    bar.ReplaceButton(703, colour);
    // The submenu belongs to the menu once it is appended with MF_POPUP, so the one DestroyMenu
    // call below frees both.
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 706, u"inner");
    ::AppendMenuW(hMenu, MF_STRING, 705, u"first");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), u"more");
    bar.InsertButton(CMFCToolBarMenuButton(707, hMenu, -1, u"menu"));
    ::DestroyMenu(hMenu);
    bar.InsertButton(CMFCToolBarSizePickerButton(708, u"table", 6, 5));
    bar.InsertButton(CMFCToolBarEditBoxButton(709, -1, 0x0080, 60));
    bar.InsertButton(CMFCColorCellButton(710, RGB(255, 0, 0), u"red"));
    if (bar.SaveState(kBarStateProfile))
        arrSeeds.push_back(WithBarStateSelector(kBarStateFuzzToolBar, bars.ReadBody(kBarStateFuzzToolBar)));
}

} // namespace

// A cut copy and a copy with one byte changed, of every valid seed.
void AddDamagedBarStateCopies(std::vector<std::vector<uint8_t>>& arrSeeds)
{
    // The count is taken before the loop because the loop appends to the same vector; otherwise
    // the damaged copies would be damaged in turn.
    const size_t nValid = arrSeeds.size();
    for (size_t i = 0; i < nValid; ++i) {
        // A copy rather than a reference, since appending may reallocate the vector and leave a
        // reference dangling.
        const std::vector<uint8_t> seed = arrSeeds[i];
        if (seed.size() < 4)
            continue;
        // A seed of 9 bytes is cut to 9 / 2 + 1 = 5, and its changed byte is at 18 / 3 = 6. With
        // at least 4 bytes the index is 2 or more, so the selector stays intact.
        arrSeeds.emplace_back(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(seed.size() / 2 + 1));
        std::vector<uint8_t> changed = seed;
        changed[seed.size() * 2 / 3] ^= 0xFF;
        arrSeeds.push_back(std::move(changed));
    }
}

std::vector<std::vector<uint8_t>> MakeBarStateSeeds()
{
    std::vector<Seed> arrSeeds;
    AddDockingSeeds(arrSeeds);
    AddKeyboardSeed(arrSeeds);
    AddToolBarSeed(arrSeeds);
    // Three docking seeds, one for the keyboard and one for the toolbar. If any of them could not
    // be made, the result is empty rather than a partial set.
    if (arrSeeds.size() != 5)
        return {};
    AddDamagedBarStateCopies(arrSeeds);
    return arrSeeds;
}
