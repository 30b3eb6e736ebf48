// The insert-symbol export on a real display, as a host engine uses it: a window of the host's
// opens the modeless symbol dialog, the X pointer clicks a cell of the grid and then "插入(&I)",
// and the host's window shows the character the library sent it. Runs only with a display and
// LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).
#include <SDL2/SDL.h>

#include <cstring>

#include "dialoglib/SymbolExportRecords.h"
#include "dialoglib/tests/SdlOrvaneSheetTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/InsertSymbolDlg.h"

namespace sdl_insert_symbol_smoke {

using namespace sdlsmoke;

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr int kStallTicks = 300;

// The host's window: it keeps the last insert record and paints its character large.
class CSymbolShowWnd : public CWnd {
public:
    explicit CSymbolShowWnd(UINT nMessage) : m_nMessage(nMessage)
    {
        (void)CreateEx(0, AfxRegisterWndClass(0), u"符号接收", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       CRect(40, 40, 280, 240), nullptr, 0);
    }
    ~CSymbolShowWnd() override { DestroyWindow(); }

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == m_nMessage && m_nMessage != 0) {
            std::memcpy(&m_received, reinterpret_cast<const void*>(wParam), sizeof(m_received));
            ++m_nReceived;
            Invalidate(/*bErase=*/TRUE);
            return 1;
        }
        if (nMsg == WM_PAINT) {
            PAINTSTRUCT ps;
            Paint(CDC::FromHandle(::BeginPaint(m_hWnd, &ps)));
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }

    UINT m_nMessage;
    int m_nReceived = 0;
    KRVDLG_INSERTSYMBOL m_received{};

private:
    void Paint(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, kPaper);
        if (m_nReceived == 0)
            return;
        LOGFONTW lf{};
        lf.lfHeight = -120;
        std::memcpy(lf.lfFaceName, m_received.szFace, sizeof(lf.lfFaceName) - sizeof(WCHAR));
        CFont font;
        if (!font.CreateFontIndirect(&lf))
            return;
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        const CString strChar(static_cast<WCHAR>(m_received.dwCode));
        pDC->DrawText(strChar, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(pOld);
    }
};

class SdlSmokeOrvaneSymbol : public SdlSmokeOrvaneSheet {};

// The steps, run on a timer while the test's own message loop runs; the loop ends when the
// last step is done or the script stalls.
Script g_steps;
void RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_steps.nTicks;
    if (g_steps.nNext < g_steps.arrSteps.size() && g_steps.arrSteps[g_steps.nNext]())
        ++g_steps.nNext;
    if (g_steps.nNext == g_steps.arrSteps.size() || g_steps.nTicks > kStallTicks)
        ::PostQuitMessage(0);
}

// A point of a child window, in its top-level window's client coordinates.
POINT InTopLevel(HWND hChild, HWND hTop, POINT ptChild)
{
    ::ClientToScreen(hChild, &ptChild);
    ::ScreenToClient(hTop, &ptChild);
    return ptChild;
}

// The dark pixels of the screenshot inside the window's client area.
int InkedPixels(const CImageData& shot, HWND hTop, POINT* pptFirst)
{
    RECT rc{};
    ::GetClientRect(hTop, &rc);
    int nInked = 0;
    for (int y = rc.top; y < rc.bottom && y < shot.m_nHeight; ++y)
        for (int x = rc.left; x < rc.right && x < shot.m_nWidth; ++x)
            if ((shot.GetPixel(x, y) & 0xFFFFFF) < 0x404040) {
                if (nInked++ == 0)
                    *pptFirst = POINT{x, y};
            }
    return nInked;
}

TEST_F(SdlSmokeOrvaneSymbol, AGridCellInsertedFromTheSymbolDialogShowsInTheHostsWindow)
{
    auto pfnShow = Export<int (*)(CWnd*)>("KRVDLGShowInsertSymbolDlg");
    const auto* pMessage = reinterpret_cast<const UINT*>(GetProcAddress(m_hOrvane, "KRVDLG_WM_INSERT_SYMBOL"));
    ASSERT_NE(pfnShow, nullptr);
    ASSERT_NE(pMessage, nullptr);
    CSymbolShowWnd host(*pMessage);
    ASSERT_NE(host.m_hWnd, nullptr);
    ASSERT_EQ(pfnShow(&host), 1);
    const HWND hDialog = ::GetActiveWindow();
    auto* pDialog = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandle(hDialog));
    ASSERT_NE(pDialog, nullptr);
    CInsertSymbolListCtrl& grid = pDialog->GetGrid();
    // The cell in the second column of the third row.
    RECT rcGrid{};
    ::GetClientRect(grid.m_hWnd, &rcGrid);
    const int nColumns = rcGrid.right / kSymbolCellSize;
    const int nCell = 2 * nColumns + 1;
    ASSERT_GT(static_cast<int>(grid.GetVisibleCodes().size()), nCell);
    const UINT nExpected = grid.GetVisibleCodes()[nCell];
    const POINT ptCell{kSymbolCellSize + kSymbolCellSize / 2, 2 * kSymbolCellSize + kSymbolCellSize / 2};
    CImageData shot;
    int nInked = 0;
    g_steps = Script();
    g_steps.arrSteps = {
        [&] { return ::IsWindowVisible(hDialog) && m_pHost->GetSdlWindowId(hDialog) != 0; },
        [&] { return XAtWindow(m_pHost, hDialog, InTopLevel(grid.m_hWnd, hDialog, ptCell), "click 1"); },
        [&] { return grid.GetSelectedCode() == nExpected; },
        [&] {
            const HWND hInsert = ::GetDlgItem(hDialog, IDC_SYMBOL_INSERT);
            RECT rc{};
            ::GetClientRect(hInsert, &rc);
            return XAtWindow(m_pHost, hDialog, InTopLevel(hInsert, hDialog, POINT{rc.right / 2, rc.bottom / 2}), "click 1");
        },
        [&] { return host.m_nReceived > 0; },
        [&] {
            host.UpdateWindow();
            TakeScreenshot(m_pHost, host.m_hWnd, "sdl-orvane-insert-symbol-smoke.png", shot);
            POINT ptInk{};
            nInked = InkedPixels(shot, host.m_hWnd, &ptInk);
            if (nInked > 0)
                ExpectShows(shot, host.m_hWnd, CPoint(ptInk));
            return true;
        },
    };
    const HWND hTimer = CreateWindowExW(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const UINT_PTR nTimer = ::SetTimer(hTimer, 1, 100, RunStep);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::KillTimer(hTimer, nTimer);
    ::DestroyWindow(hTimer);
    ::SendMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_steps.nNext, g_steps.arrSteps.size()) << "the script stopped at step " << g_steps.nNext;
    EXPECT_EQ(host.m_nReceived, 1);
    EXPECT_EQ(host.m_received.dwCode, nExpected);
    EXPECT_STREQ(CStringA(host.m_received.szFace).GetString(), CStringA(grid.GetFaceName()).GetString());
    EXPECT_EQ(host.m_received.nFlag, 1);
    EXPECT_GT(nInked, 50) << "the host's window shows the character it received";
}

} // namespace sdl_insert_symbol_smoke
