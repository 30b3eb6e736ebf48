#pragma once
// What the show settings dialogs' tests share: a fresh headless host on a manual clock, and
// small helpers that act on the dialog that is open right now.

#include <gtest/gtest.h>

#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/tests/PageTestObjects.h"

namespace show_dialog_test {

inline CHeadlessHost& Host() { return CHeadlessHost::Get(); }

inline CString ItemText(HWND hDlg, UINT nId)
{
    WCHAR szText[600] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nId), szText, 600);
    return CString(szText);
}

inline bool IsItemEnabled(HWND hDlg, UINT nId)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nId))) != FALSE;
}

inline void Click(HWND hDlg, UINT nId) { Host().QueueClickCenter(::GetDlgItem(hDlg, static_cast<int>(nId))); }

// Selects a list box item and tells the dialog, as a click on the item would.
inline void SelectListItem(HWND hDlg, UINT nId, int nItem)
{
    HWND hList = ::GetDlgItem(hDlg, static_cast<int>(nId));
    ::SendMessageW(hList, LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

inline int ListCount(HWND hDlg, UINT nId)
{
    return static_cast<int>(::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(nId)), LB_GETCOUNT, 0, 0));
}

inline int ListSelection(HWND hDlg, UINT nId)
{
    return static_cast<int>(::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(nId)), LB_GETCURSEL, 0, 0));
}

inline CString ListText(HWND hDlg, UINT nId, int nItem)
{
    WCHAR szText[600] = {};
    ::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(nId)), LB_GETTEXT, static_cast<WPARAM>(nItem),
                   reinterpret_cast<LPARAM>(szText));
    return CString(szText);
}

class CShowDialogFixture : public page_test::CPageFileFixture {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
        page_test::CPageFileFixture::SetUp();
    }
    void TearDown() override
    {
        page_test::CPageFileFixture::TearDown();
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
    }
    // A slides container with exactly nPages empty pages.
    CRichTextObj* SlidesWithPages(int nPages)
    {
        CRichTextObj* pSlides = Slides(*m_pDoc);
        pSlides->DeleteAllPages();
        for (int i = 0; i < nPages; ++i)
            pSlides->InsertEmptyPage(i - 1);
        return pSlides;
    }
};

} // namespace show_dialog_test
