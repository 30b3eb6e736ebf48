/*
 * Supplies the script steps and read-back helpers shared by tests of the common dialogs. Click and
 * TypeInto merely queue work for when the dialog is up, whereas Text, IsChecked and WhiteAreaSize
 * act at once on a live window, so they belong inside a step.
 */
#include "platform/ui/tests/DialogWindowTest.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/gdi/ImageFile.h"

std::string DialogTestPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszName;
}

void DialogWindowTest::Click(UINT nID)
{
    Step([nID](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, static_cast<int>(nID))); });
}

void DialogWindowTest::TypeInto(UINT nID, LPCWSTR pszText)
{
    Click(nID);
    Step([nID](HWND hDlg) { ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), EM_SETSEL, 0, -1); });
    Host().QueueText(pszText);
}

CString DialogWindowTest::Text(HWND hDlg, UINT nID)
{
    // Room for 63 characters and the terminator; longer text comes back cut.
    WCHAR sz[64] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 64);
    return CString(sz);
}

bool DialogWindowTest::IsChecked(HWND hDlg, UINT nID)
{
    return ::IsDlgButtonChecked(hDlg, static_cast<int>(nID)) == BST_CHECKED;
}

SIZE DialogWindowTest::WhiteAreaSize(HWND hDlg, UINT nChildID, const std::string& strPng)
{
    EXPECT_TRUE(Host().SaveWindowPng(hDlg, strPng.c_str()));
    CImageData image;
    if (LoadImageFromFile(strPng, image) != ImageError::None)
        return SIZE{};
    RECT rcDialog, rcChild;
    ::GetWindowRect(hDlg, &rcDialog);
    ::GetWindowRect(::GetDlgItem(hDlg, static_cast<int>(nChildID)), &rcChild);
    // Finds the bounding box of the white pixels, so darker marks inside it do not shrink the
    // result. White from x = 10 to 14 gives a width of 14 - 10 + 1 = 5. If nRight is still -1, no
    // white pixel was found.
    int nLeft = INT_MAX, nTop = INT_MAX, nRight = -1, nBottom = -1;
    for (int y = rcChild.top; y < rcChild.bottom; ++y)
        for (int x = rcChild.left; x < rcChild.right; ++x)
            if ((image.GetPixel(x - rcDialog.left, y - rcDialog.top) & 0xFFFFFF) == 0xFFFFFFu) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
    return nRight < 0 ? SIZE{} : SIZE{nRight - nLeft + 1, nBottom - nTop + 1};
}
