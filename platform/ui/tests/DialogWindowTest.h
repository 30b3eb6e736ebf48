#pragma once
// What the tests of the common dialogs' windows share: the host shows the dialogs as windows,
// script steps act on the dialog once it is up, fields are typed into and read back, and the
// white area of a picture child (a page preview) is measured on a picture of the window.

#include <string>

#include "platform/ui/tests/UiTestFixture.h"

// A file in the test root.
std::string DialogTestPath(const char* pszName);

class DialogWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Host().SetShowsCommonDialogs(TRUE);
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }
    // A step that runs f on the dialog window once it is up.
    template <typename F>
    static void Step(F f)
    {
        Host().QueueStep([f] { f(::GetActiveWindow()); });
    }
    static void Click(UINT nID);
    // Clicks into a field, selects its text and types over it.
    static void TypeInto(UINT nID, LPCWSTR pszText);
    static CString Text(HWND hDlg, UINT nID);
    static bool IsChecked(HWND hDlg, UINT nID);
    // The size of the white area inside the child nChildID, from a picture of the window saved
    // as strPng; empty when there is none.
    static SIZE WhiteAreaSize(HWND hDlg, UINT nChildID, const std::string& strPng);
};
