/*
 * Follows an accelerator table from replacement on a frame through saving, resetting and restoring
 * to its display as key text and tooltips. The first frame and manager live in an inner block, and
 * the second pair starts again from the one-entry table, so its three entries can come only from
 * the stored state. The display switches are static and are turned back after use. The damaged
 * data is written last because it overwrites the good stored table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Resource.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// The text before the line break is the long description; the part after it is what the tooltip
// shows.
const StringTableEntry kKeyboardTestStrings[] = {{741, u"查找指定的正文\n查找"}};
LUMORA_REGISTER_STRINGS(kKeyboardTestStrings);

class KeyboardManagerTest : public BarsAppTest {};

TEST_F(KeyboardManagerTest, AReplacedTableIsSavedRestoredByTheNextRunAndResetToTheOriginal)
{
    const ACCEL kOriginal[] = {{FVIRTKEY | FCONTROL, 'F', 741}};
    const ACCEL kEdited[] = {{FVIRTKEY | FCONTROL, 'F', 741}, {FVIRTKEY | FCONTROL | FSHIFT, 'G', 742}, {FVIRTKEY, VK_F5, 741}};
    {
        CBarsTestFrame* pFrame = MakeFrame();
        pFrame->SetAccelTable(::CreateAcceleratorTableW(kOriginal, 1));
        CKeyboardManager manager;
        ASSERT_TRUE(manager.UpdateAccelTable(nullptr, kEdited, 3, pFrame));
        EXPECT_EQ(CKeyboardManager::GetEntries(pFrame->m_hAccelTable).size(), 3u);
        // Saving must come before ResetAll, or the single original entry would be stored.
        ASSERT_TRUE(manager.SaveState(u"UI", pFrame));
        // Reset all: the frame's own table again.
        manager.ResetAll();
        const std::vector<ACCEL> arr = CKeyboardManager::GetEntries(pFrame->m_hAccelTable);
        ASSERT_EQ(arr.size(), 1u);
        EXPECT_EQ(arr[0].cmd, 741);
        pFrame->DestroyWindow();
    }
    CBarsTestFrame* pFrame = MakeFrame();
    pFrame->SetAccelTable(::CreateAcceleratorTableW(kOriginal, 1));
    CKeyboardManager manager;
    ASSERT_TRUE(manager.LoadState(u"UI", pFrame));
    const std::vector<ACCEL> arr = CKeyboardManager::GetEntries(pFrame->m_hAccelTable);
    ASSERT_EQ(arr.size(), 3u);
    EXPECT_EQ(arr[1].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(arr[1].key, 'G');
    EXPECT_EQ(arr[1].cmd, 742);

    // The keys of a command as the pages and tooltips show them.
    CString str;
    ASSERT_TRUE(CKeyboardManager::FindDefaultAccelerator(741, str, pFrame));
    EXPECT_EQ(str, CString(u"Ctrl+F"));
    CKeyboardManager::ShowAllAccelerators(TRUE, u"; ");
    ASSERT_TRUE(CKeyboardManager::FindDefaultAccelerator(741, str, pFrame));
    // Command 741 has two entries in the edited table, so with all keys shown they are joined by
    // the given separator; otherwise only the first, Ctrl+F, is returned.
    EXPECT_EQ(str, CString(u"Ctrl+F; F5"));
    CKeyboardManager::ShowAllAccelerators(FALSE);
    EXPECT_FALSE(CKeyboardManager::FindDefaultAccelerator(743, str, pFrame));
    EXPECT_EQ(CTooltipManager::GetCommandTooltip(741, pFrame), CString(u"查找 (Ctrl+F)"));
    CTooltipManager::SetShowShortcutKeys(FALSE);
    EXPECT_EQ(CTooltipManager::GetCommandTooltip(741, pFrame), CString(u"查找"));
    CTooltipManager::SetShowShortcutKeys(TRUE);

    // A damaged stored table is not loaded.
    BYTE damaged[7] = {1, 0, 'F', 0, 0xE5, 2, 9};
    ASSERT_TRUE(m_pApp->WriteProfileBinary(CString(u"UI\\Keyboard-0"), u"Accelerators", damaged, sizeof(damaged)));
    EXPECT_FALSE(manager.LoadState(u"UI", pFrame));
    // A refused load must leave the frame's current three entries in place.
    EXPECT_EQ(CKeyboardManager::GetEntries(pFrame->m_hAccelTable).size(), 3u);
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
