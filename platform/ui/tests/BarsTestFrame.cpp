/*
 * Gives toolbar tests generated resources, a docking frame and a profile of their own. MakeStrip
 * builds bitmaps in memory, which RegisterTestToolBars registers once per process with the command
 * lists. The frame hands its client area to the docking manager, gives the view what is left, and
 * records the commands and notices that reach it for the tests to read. The fixtures set up a
 * temporary profile folder before a frame or application is made, and remove it at the end.
 */
#include "platform/ui/tests/BarsTestFrame.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

#include "platform/base/Registry.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/WinApp.h"

namespace barstest {

namespace {
// The 0 is a separator and has no image, so this bar needs a strip of four images for its five
// entries. Command 703 is on both bars.
const UINT kBarACommands[] = {701, 702, 0, 703, 704};
const UINT kBarBCommands[] = {703, 705, 706};

// A 24-bit BMP of nImages 16 x 16 images side by side; image i is its colour with a
// one-pixel frame of the mask grey.
std::vector<BYTE> MakeStrip(int nImages, int nFirstColor)
{
    const int cx = 16 * nImages, cy = 16;
    // BMP rows are padded to a multiple of four bytes. Three images give 48 * 3 = 144 and four
    // give 192, so no padding arises at these sizes.
    const int nStride = (cx * 3 + 3) & ~3;
    const int nPixels = nStride * cy;
    // The pixels follow a 14-byte file header and a 40-byte info header. The vector starts as
    // zeros, so header fields not set below stay 0.
    std::vector<BYTE> arr(54 + static_cast<size_t>(nPixels));
    // Writes the low byte first, as BMP headers need: 54 becomes 36 00 00 00 in hex.
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) arr[at + i] = static_cast<BYTE>(v >> (8 * i)); };
    arr[0] = 'B';
    arr[1] = 'M';
    put32(2, static_cast<uint32_t>(arr.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(cx));
    // A positive height means the rows are stored from the bottom up, which is why the pixel loop
    // turns y round.
    put32(22, static_cast<uint32_t>(cy));
    arr[26] = 1;
    arr[28] = 24;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // The frame belongs to each image, not to the strip: x = 15 ends the first image and x
            // = 16 begins the second.
            const bool bEdge = x % 16 == 0 || x % 16 == 15 || y == 0 || y == 15;
            const COLORREF clr = bEdge ? RGB(192, 192, 192) : ImageColor(nFirstColor + x / 16);
            // Row 0 goes to stored row 15, at the end of the data. Each pixel is stored as blue,
            // green, red.
            BYTE* p = &arr[54 + static_cast<size_t>((cy - 1 - y) * nStride + x * 3)];
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    return arr;
}
} // namespace

// Tests can work out the expected colour from the index: image 0 is (40, 200, 60) and image 6 is
// (24, 20, 210), its red being 280 % 256. Green would fall below zero from index 7; the two strips
// end at 6.
COLORREF ImageColor(int nImage) { return RGB(40 * (nImage + 1) % 256, 200 - 30 * nImage, 60 + 25 * nImage); }

void RegisterTestToolBars()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    // Static because the bitmap table holds raw pointers into these vectors. The second strip
    // starts at colour 4, so no image looks like one of the first bar's.
    static const std::vector<BYTE> arrA = MakeStrip(4, 0);
    static const std::vector<BYTE> arrB = MakeStrip(3, 4);
    static const BitmapResourceEntry kBitmaps[] = {{kBarA, arrA.data(), arrA.size()}, {kBarB, arrB.data(), arrB.size()}};
    LumoraRegisterBitmaps(kBitmaps, 2);
    LumoraRegisterToolBarResource(kBarA, kBarACommands, std::size(kBarACommands));
    LumoraRegisterToolBarResource(kBarB, kBarBCommands, std::size(kBarBCommands));
}

// The range includes kCmdDisabled as well, so OnAnyCommand records that command if it arrives;
// m_bDisable704 acts through the update handler alone.
BEGIN_MESSAGE_MAP(CBarsTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(700, 799, OnAnyCommand)
    ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdate704)
    ON_REGISTERED_MESSAGE(AFX_WM_RESETTOOLBAR, OnResetToolbar)
    ON_REGISTERED_MESSAGE(AFX_WM_TOOLBARMENU, OnToolbarMenu)
    ON_REGISTERED_MESSAGE(AFX_WM_RESETKEYBOARD, OnResetKeyboard)
END_MESSAGE_MAP()

CBarsTestFrame::CBarsTestFrame() = default;
CBarsTestFrame::~CBarsTestFrame() = default;

BOOL CBarsTestFrame::CreateTestFrame(const CRect& rect)
{
    return Create(nullptr, u"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect);
}

int CBarsTestFrame::OnCreate(LPCREATESTRUCT pcs)
{
    // The base class goes first and the docking manager is tried if it succeeds. Returning -1
    // makes the window's creation fail.
    if (CFrameWnd::OnCreate(pcs) == -1 || !m_dockManager.Create(this))
        return -1;
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The size is a placeholder; RecalcLayout gives the view its real place.
    if (!m_wndView.CreateEx(0, pszClass, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
        return -1;
    m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    m_dockManager.EnableAutoHidePanes(CBRS_ALIGN_ANY);
    return 0;
}

void CBarsTestFrame::RecalcLayout(BOOL)
{
    CRect rect;
    GetClientRect(&rect);
    // The manager places the docked bars and returns the rectangle they leave free.
    rect = m_dockManager.AdjustDockingLayout(rect);
    // A layout can be asked for before OnCreate has made the view.
    if (m_wndView.m_hWnd)
        m_wndView.MoveWindow(&rect);
}

BOOL CBarsTestFrame::OnShowPopupMenu(CMFCPopupMenu* pMenuPopup)
{
    ++m_nPopups;
    // The popup is counted before the hook decides, so refused ones count too. Without a hook each
    // popup is allowed.
    return m_fnPopupHook ? m_fnPopupHook(pMenuPopup) : TRUE;
}

LRESULT CBarsTestFrame::OnResetToolbar(WPARAM wParam, LPARAM)
{
    m_arrResets.push_back(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CBarsTestFrame::OnToolbarMenu(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign of a screen position: 0xFFF6 is -10, not 65526.
    m_arrToolbarMenus.emplace_back(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

void BarsTest::SetUp()
{
    UiTest::SetUp();
    RegisterTestToolBars();
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot && *pszRoot ? pszRoot : "/tmp";
    ::mkdir(strBase.c_str(), 0700);
    std::string strFolder = strBase + "/bars-XXXXXX";
    ASSERT_NE(::mkdtemp(strFolder.data()), nullptr);
    ::setenv("XDG_CONFIG_HOME", strFolder.c_str(), 1);
    m_strProfileFolder = strFolder;
    ResetRegistryStore();
    // The visual manager is shared by the process, so one chosen by an earlier test must not carry
    // over.
    CMFCVisualManager::SetDefaultManager(nullptr);
}

void BarsTest::TearDown()
{
    UiTest::TearDown();
    ResetRegistryStore();
    std::error_code error;
    // With the error_code form a folder that cannot be removed does not throw out of the teardown.
    std::filesystem::remove_all(m_strProfileFolder, error);
}

// Defined here because the header just declares CWinApp, and the unique_ptr needs the full type to
// delete it.
BarsAppTest::~BarsAppTest() = default;

void BarsAppTest::SetUp()
{
    BarsTest::SetUp();
    m_pApp = std::make_unique<CWinApp>(u"Lumora");
    m_pApp->SetRegistryKey(u"Tavrel\\LumoraTest");
}

void BarsAppTest::TearDown()
{
    // The application object outlives the base teardown, so whatever shuts down there can still
    // reach it.
    BarsTest::TearDown();
    m_pApp.reset();
}

void BarsTest::RunScript()
{
    // The loop ends when AfxPumpMessage returns FALSE; the pump after it runs what is still
    // waiting, such as paints.
    while (AfxPumpMessage()) {
    }
    CHeadlessHost::Get().PumpMessages();
}

CBarsTestFrame* BarsTest::MakeFrame(const CRect& rect)
{
    auto* pFrame = new CBarsTestFrame;
    // The caller gets null if creation fails and should check before using the frame.
    if (!pFrame->CreateTestFrame(rect))
        return nullptr;
    return pFrame;
}

} // namespace barstest
