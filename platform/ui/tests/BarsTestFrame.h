#pragma once
// What the bar tests share: two toolbar resources with generated image strips, a frame that
// lays its docked bars out through a docking manager and records the commands, resets and
// popups that reach it, and a profile in a fresh folder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/tests/UiTestFixture.h"

class CWinApp;

namespace barstest {

constexpr UINT kBarA = 9001;       // 701, 702, -, 703, 704
constexpr UINT kBarB = 9002;       // 703, 705, 706
constexpr UINT kCmdFirst = 701;
constexpr UINT kCmdDisabled = 704; // disabled by the frame while m_bDisable704 is set
constexpr UINT kCmdPaletteFirst = 760;

// Registers the two toolbar resources and their strips (each image a solid colour of its index).
void RegisterTestToolBars();
COLORREF ImageColor(int nImage);

class CBarsTestFrame : public CFrameWnd, public IPopupMenuOwner {
public:
    CBarsTestFrame();
    ~CBarsTestFrame() override;
    BOOL CreateTestFrame(const CRect& rect = CRect(0, 0, 800, 600));
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) override;

    CDockingManager m_dockManager;
    CWnd m_wndView;
    std::vector<UINT> m_arrCommands;
    std::vector<UINT> m_arrResets;
    std::vector<CPoint> m_arrToolbarMenus;
    BOOL m_bDisable704 = FALSE;
    int m_nPopups = 0;
    int m_nKeyboardResets = 0;
    std::function<BOOL(CMFCPopupMenu*)> m_fnPopupHook;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnAnyCommand(UINT nID) { m_arrCommands.push_back(nID); }
    void OnUpdate704(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bDisable704); }
    LRESULT OnResetToolbar(WPARAM wParam, LPARAM);
    LRESULT OnToolbarMenu(WPARAM, LPARAM lParam);
    LRESULT OnResetKeyboard(WPARAM, LPARAM)
    {
        ++m_nKeyboardResets;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A window test with the bars' resources, a fresh profile and the application object the
// profile calls need.
class BarsTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs what is waiting (posted commands, paints).
    void Flush() { CHeadlessHost::Get().PumpMessages(); }
    // Plays the queued input through the message loop until it is used up.
    static void RunScript();
    CBarsTestFrame* MakeFrame(const CRect& rect = CRect(0, 0, 800, 600));
    std::string m_strProfileFolder;
};

// A bar test that also keeps an application object under the test's registry key, for the
// managers that save their state through the application's profile.
class BarsAppTest : public BarsTest {
protected:
    ~BarsAppTest() override;
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<CWinApp> m_pApp;
};

} // namespace barstest
