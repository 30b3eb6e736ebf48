// The font, paragraph, tab-stop, line, bullet, number and symbol exports' dialogs as they open,
// saved headless as PNG pictures into the test root ("orvane-text-*.png"), then cancelled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "dialoglib/BulletExportRecords.h"
#include "dialoglib/YLineWideComboxEx.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowRender.h"
#include "textdialogs/FormatDialogRecords.h"

namespace text_format_pictures_test {

// Puts the picture name behind a fixed prefix, so "font" becomes "/tmp/orvane-text-font.png" when
// LUMORA_TEST_ROOT is unset.
std::string PicturePath(const std::string& strName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-text-" + strName + ".png";
}

// Checks the saver's own answer and the file on disk separately. A missing file counts as 0 bytes,
// so it fails the size check instead of making file_size throw; anything of 1000 bytes or less
// fails too.
void ExpectPicture(const std::string& strPath, BOOL bSaved)
{
    EXPECT_TRUE(bSaved);
    EXPECT_GT(std::filesystem::exists(strPath) ? std::filesystem::file_size(strPath) : 0, 1000u);
}

class TextFormatExportPicturesTest : public OrvaneHeadlessTest {
protected:
    // Opens the dialog, turns its sheet to the page asked (-1: as it opens), saves it, cancels it.
    void Picture(const std::string& strName, const std::function<int()>& show, int nPage = -1)
    {
        SCOPED_TRACE(strName);
        const std::string strPath = PicturePath(strName);
        // A picture left by an earlier run would satisfy the size check even if nothing were saved
        // now, so it goes first.
        std::filesystem::remove(strPath);
        BOOL bSaved = FALSE;
        // The step is queued before show() because a modal dialog does not return until it is
        // closed; the step runs inside its loop. Capturing by reference works since show() ends
        // before these locals do.
        Host().QueueStep([&] {
            // With nPage at -1, or when the active window is no property sheet, the dialog is
            // saved on whatever it shows at opening.
            if (auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetActiveWindow())); pSheet && nPage >= 0)
                pSheet->SetActivePage(nPage);
            bSaved = LumoraSaveWindowPng(::GetActiveWindow(), strPath.c_str());
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        // Zero is the exports' answer to Cancel, which the queued step has just sent.
        EXPECT_EQ(show(), 0);
        ExpectPicture(strPath, bSaved);
    }
};

TEST_F(TextFormatExportPicturesTest, EachTextFormatExportsDialogIsSaved)
{
    FONTSTRUCT font{};
    font.lfAsian.lfHeight = font.lfWestern.lfHeight = 120;
    font.nScale = 10000;
    auto pfnFont = Export<int (*)(FONTSTRUCT*, int, int)>("KRVDLGGetYFontDlgEx");
    Picture("font", [&] { return pfnFont(&font, 0, 1); });
    Picture("font-spacing", [&] { return pfnFont(&font, 1, 1); });
    PARAGRAPH_FORMAT paragraph{};
    paragraph.nAvailableWidth = paragraph.nAvailableHeight = 100000;
    DWORD dwMask = 0;
    Picture("paragraph", [&] { return Export<int (*)(PARAGRAPH_FORMAT*, DWORD*)>("KRVDLGGetParagraphFormatSetDlg")(&paragraph, &dwMask); });
    TABSTOPLIST tabs{};
    // A zeroed entry has position 0, not the end mark, so the whole array is marked as ended
    // before the first stop is filled in.
    for (TABSTOPENTRY& entry : tabs.arrStops)
        entry.nPosition = kTabStopEnd;
    tabs.arrStops[0] = {2, 1, 0, 2500};
    tabs.nDefault = 740;
    Picture("tabstops", [&] { return Export<int (*)(TABSTOPLIST*)>("KRVDLGGetParaTabStopSetDlg")(&tabs); });
    LineAttr line{};
    line.nWidth = 50;
    QLArrow start{}, end{};
    Picture("linestyle", [&] {
        return Export<int (*)(void*, LineAttr*, QLArrow*, QLArrow*)>("KRVDLGGetLineStyle")(nullptr, &line, &start, &end);
    });
    Picture("linearrow", [&] { return Export<int (*)(void*, QLArrow*, QLArrow*)>("KRVDLGGetLineArrow")(nullptr, &start, &end); });
    LISTLEVEL level;
    LISTSTYLE list;
    KRVDLG_GETPARABULLETATTR bullets{0, &level, &list, kParaBulletSymbol};
    auto pfnBullets = Export<int (*)(KRVDLG_GETPARABULLETATTR*)>("KRVDLGGetParaBulletAttr");
    // Each round ends in Cancel, so one record serves all three. The sheet opens for the symbol
    // kind and the step then turns it to page 0, 1 or 2.
    for (int nPage : {0, 1, 2})
        Picture("bullets-" + std::to_string(nPage), [&] { return pfnBullets(&bullets); }, nPage);
    WCHAR szNumber[256] = {};
    Picture("number", [&] { return Export<int (*)(WCHAR*)>("KRVDLGGetInsertNumberFormat")(szNumber); });
}

TEST_F(TextFormatExportPicturesTest, TheSymbolDialogAndTheWidthComboAreSaved)
{
    // This dialog is modeless: the export returns 1 at once with the window left open, so the
    // picture is taken here directly and no step is queued.
    ASSERT_EQ(Export<int (*)(CWnd*)>("KRVDLGShowInsertSymbolDlg")(nullptr), 1);
    const HWND hSymbol = ::GetActiveWindow();
    const std::string strSymbol = PicturePath("symbol");
    ExpectPicture(strSymbol, LumoraSaveWindowPng(hSymbol, strSymbol.c_str()));
    ::SendMessageW(hSymbol, WM_COMMAND, IDCANCEL, 0);

    CDialogTemplate t(u"线宽", 120, 30, WS_POPUP | WS_CAPTION | DS_SETFONT);
    t.AddComboBox(1001, 6, 6, 108, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL);
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&t, nullptr));
    CYLineWideComboxEx combo;
    // Subclassing needs the control's window, so the dialog has to be created first.
    ASSERT_TRUE(combo.SubclassDlgItem(1001, &dialog));
    combo.SelectWidth(1800);
    dialog.ShowWindow(SW_SHOW);
    // The unit is the library's text, as on the library's pages.
    const HINSTANCE hProgramResource = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hOrvane);
    const std::string strCombo = PicturePath("linewidth");
    ExpectPicture(strCombo, LumoraSaveWindowPng(dialog.m_hWnd, strCombo.c_str()));
    // Put back before the test ends, because the resource handle would otherwise stay on the
    // library for the tests that follow. The check above is an EXPECT and does not return early
    // past this line.
    AfxSetResourceHandle(hProgramResource);
    dialog.DestroyWindow();
}

} // namespace text_format_pictures_test
