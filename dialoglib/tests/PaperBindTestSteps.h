#pragma once
// What the paper binding, grid, page number and default settings tests share: the fake engine
// bound for the test and unbound after it, and the steps a user takes inside a dialog.

#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "dialoglib/tests/PaperBindFakeEngine.h"

namespace paper_bind_steps {

class FakeEngineTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        paper_bind_fake::ResetFake();
        const KrvEngineInterface table = paper_bind_fake::FakeInterface();
        ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&table), 1);
    }
    void TearDown() override
    {
        if (m_hOrvane != nullptr) {
            const KrvEngineInterface none{};
            (void)Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&none);
        }
        OrvaneHeadlessTest::TearDown();
    }
};

inline HWND Active() { return ::GetActiveWindow(); }

inline void Notify(HWND hControl, UINT nCode)
{
    ::SendMessageW(::GetParent(hControl), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hControl), nCode),
                   reinterpret_cast<LPARAM>(hControl));
}

// Types the text and leaves the edit.
inline void TypeAndLeave(HWND hEdit, LPCWSTR pszText)
{
    ::SetWindowTextW(hEdit, pszText);
    Notify(hEdit, EN_KILLFOCUS);
}

inline void Choose(HWND hCombo, int nIndex)
{
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    Notify(hCombo, CBN_SELCHANGE);
}

inline void Click(HWND hButton)
{
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
}

inline CString Text(HWND hWnd) { return attrib_sheet_script::ControlText(hWnd); }

} // namespace paper_bind_steps
