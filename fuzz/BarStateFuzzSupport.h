#pragma once
// What the bar state fuzz target and its seed maker share. An input is a selector byte and a
// body; the body is put into the profile where the chosen reader looks for it:
//   selector 0: the docking manager's values, as records {pane byte, length byte, bytes};
//   selector 1: the keyboard manager's accelerator table, the body whole;
//   selector 2: the first toolbar's buttons, the body whole.
// The bars are those of one small frame: two toolbars docked at the top and three dockable
// panes, one at the left and two at the right.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/DockablePane.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MFCToolBar.h"

constexpr uint8_t kBarStateFuzzDocking = 0;
constexpr uint8_t kBarStateFuzzKeyboard = 1;
constexpr uint8_t kBarStateFuzzToolBar = 2;
constexpr uint8_t kBarStateFuzzReaders = 3;

// The profile name the readers are given.
inline constexpr const WCHAR* kBarStateProfile = u"UI";

// The frame: a docking manager that lays the bars out, and a view that takes the rest.
class CBarStateFuzzFrame : public CFrameWnd {
public:
    CDockingManager m_dockManager;
    CWnd m_wndView;
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    DECLARE_MESSAGE_MAP()
};

// One run's frame and bars, placed as the program places them, and the application object with
// its registry key. The readers' sections are volatile keys, made empty for each frame and
// deleted with it, so a run writes nothing to disk and an input leaves nothing behind.
// Everything but the application is destroyed with the object.
class CBarStateFuzzBars {
public:
    CBarStateFuzzBars();
    ~CBarStateFuzzBars();
    CBarStateFuzzBars(const CBarStateFuzzBars&) = delete;
    CBarStateFuzzBars& operator=(const CBarStateFuzzBars&) = delete;

    bool IsValid() const { return m_bValid; }
    // The ids of the panes that have a docking value, in record order.
    static const std::vector<UINT>& PaneIDs();
    // Lays the frame out and paints the toolbars, so that what a reader loaded is used.
    void LayOutAndPaint();
    // Puts the body of an input into the profile for its reader (see the top of this file).
    void WriteBody(uint8_t nSelector, const uint8_t* pData, size_t nSize);
    // The body of an input made of the values the profile holds now for that reader.
    std::vector<uint8_t> ReadBody(uint8_t nSelector);

    CBarStateFuzzFrame* m_pFrame = nullptr;  // deletes itself when its window is destroyed
    std::unique_ptr<CMFCToolBar> m_pBarA, m_pBarB;
    std::unique_ptr<CDockablePane> m_pLeft, m_pRight, m_pOther;
    CKeyboardManager m_keyboard;

private:
    bool Build();
    bool m_bValid = false;
};

// A seed: the selector byte, then the body.
std::vector<uint8_t> WithBarStateSelector(uint8_t nSelector, const std::vector<uint8_t>& arrBody);
// Adds a cut copy and a copy with one byte changed of every seed there is.
void AddDamagedBarStateCopies(std::vector<std::vector<uint8_t>>& arrSeeds);
// The seeds: the values the writers save for a few arrangements, and damaged copies.
std::vector<std::vector<uint8_t>> MakeBarStateSeeds();
