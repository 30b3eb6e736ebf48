// The footnote, password, file properties and field dialogs as they open, saved headless as
// PNG pictures (orvane-*.png in the test root), then cancelled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/FilePropertiesRecord.h"
#include "dialoglib/FootNoteRecords.h"
#include "dialoglib/tests/NoteFieldFakeEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"

namespace note_field_pictures_test {

using note_field_fake::DocumentHandle;
using note_field_fake::g_document;

class NoteFieldPicturesTest : public note_field_fake::CFakeEngineTest {
protected:
    void SetUp() override
    {
        // First the base, which empties the document; bookmarks set before it would be lost.
        CFakeEngineTest::SetUp();
        g_document.arrBookmarks = {{1, u"引言", 3, 2}, {2, u"summary", 9, 4}, {3, u"第二章", 30, 3}};
        g_document.strSelection = u"光合作用";
    }
    static std::string PathOf(const std::string& strName)
    {
        // Without the variable the pictures go to /tmp, for example /tmp/orvane-footnote.png.
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        return std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-" + strName + ".png";
    }
    static void ExpectSaved(const std::string& strPath)
    {
        // A missing file counts as 0 bytes and fails the check, where file_size alone would throw.
        // The 1000 bytes are a floor against an empty or broken picture; what it shows is not
        // checked.
        EXPECT_GT(std::filesystem::exists(strPath) ? std::filesystem::file_size(strPath) : 0, 1000u);
    }
    // Opens the dialog, saves its picture, cancels it.
    void Picture(const std::string& strName, const std::function<int()>& show)
    {
        // Names the dialog in any failure below, since one test goes through all of them.
        SCOPED_TRACE(strName);
        const std::string strPath = PathOf(strName);
        // A picture left by an earlier run would otherwise pass for a new one.
        std::filesystem::remove(strPath);
        BOOL bSaved = FALSE;
        // Runs inside show(), so the locals it refers to are still alive. The picture has to be
        // taken before the cancel, which closes the window.
        Host().QueueStep([&] {
            bSaved = LumoraSaveWindowPng(::GetActiveWindow(), strPath.c_str());
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        // Every export shown this way answers 0 when its dialog is cancelled.
        EXPECT_EQ(show(), 0);
        EXPECT_TRUE(bSaved);
        ExpectSaved(strPath);
    }
};

TEST_F(NoteFieldPicturesTest, EachDialogIsSaved)
{
    Picture("footnote", [this] {
        // Zeroed first, so the fields not named here open with the dialog's view of 0.
        KRVDLG_FOOTNOTEATTR attr{};
        attr.byType = kFootNoteBelowText;
        attr.nStartNumber = 3;
        attr.byNumberFormat = 9;
        return Export<int (*)(KRVDLG_FOOTNOTEATTR*)>("KRVDLGGetFootNoteAttr")(&attr);
    });
    Picture("footnote-convert", [this] {
        KRVDLG_FOOTNOTECONVERTATTR attr{0, 1, 1, 0, 1};
        return Export<int (*)(KRVDLG_FOOTNOTECONVERTATTR*)>("KRVDLGGetFootNoteConvertAttr")(&attr);
    });
    Picture("password", [this] {
        char szPassword[32] = {};
        return Export<int (*)(char*, int)>("KRVDLGGetPassWord")(szPassword, sizeof(szPassword));
    });
    Picture("set-password", [this] { return Export<int (*)(void*)>("KRVDLGSetDocPassword")(DocumentHandle()); });
    Picture("file-properties", [this] {
        // The record belongs to this lambda and is freed after the export has returned; the dialog
        // merely borrows it.
        auto pRecord = std::make_unique<FILE_PROPERTIES>();
        pRecord->nPages = 4;
        pRecord->nWords = 1200;
        return Export<int (*)(void*, FILE_PROPERTIES*)>("KRVDLGGetFilePropertiesDlg")(DocumentHandle(), pRecord.get());
    });
    Picture("bookmark", [this] { return Export<int (*)(void*)>("KRVDLGGetInsertBookmarkDlg")(DocumentHandle()); });
    Picture("index-field", [this] {
        WCHAR szCode[64] = {};
        return Export<int (*)(WCHAR*)>("KRVDLGGetIndexFieldCode")(szCode);
    });
    Picture("toc-field", [this] {
        WCHAR szCode[64] = {};
        return Export<int (*)(WCHAR*)>("KRVDLGGetTocFieldCode")(szCode);
    });
}

// This export returns at once and leaves its dialog up, so no step is needed: the picture is taken
// directly between the show and destroy calls. Picture() would not work here, as it expects a call
// that returns 0 after a cancel.
TEST_F(NoteFieldPicturesTest, TheIndexEntryDialogIsSavedWhileItStaysOpen)
{
    ASSERT_EQ(Export<int (*)(void*)>("KRVDLGShowFieldXEDlg")(DocumentHandle()), 1);
    const std::string strPath = PathOf("index-entry");
    std::filesystem::remove(strPath);
    EXPECT_TRUE(LumoraSaveWindowPng(::GetActiveWindow(), strPath.c_str()));
    ExpectSaved(strPath);
    // Closes the dialog while the library is still loaded; TearDown frees it next.
    EXPECT_EQ(Export<int (*)()>("KRVDLGDestroyFieldXEDlg")(), 1);
}

} // namespace note_field_pictures_test
