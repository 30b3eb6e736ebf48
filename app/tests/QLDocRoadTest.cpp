// The document's file road: kinds by extension, saving that never destroys the previous file,
// the ".bak" copy, the proposed name and the save dialog's hook.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Pg/shapes/MotionList.h"
#include "Pg/shapes/PgMotion.h"
#include "app/ChildFrame.h"
#include "app/FileDialogs.h"
#include "app/ShellWindows.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "app/tests/AppTestSupport.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextDocSite.h"
#include "text/FontInfo.h"
#include "text/XTextRectObj.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/UiHost.h"

namespace qldoc_road_test {

using apptest::Host;

// A file that cannot be opened reads as an empty vector, so an empty result does not tell a
// missing file from an empty one.
std::vector<char> ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites an existing file in place: the old content is cut off, but the file stays the same one
// on disk, unlike a rename over it.
void WriteBytes(const std::string& strPath, const std::vector<char>& arrBytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out.write(arrBytes.data(), static_cast<std::streamsize>(arrBytes.size()));
}

// Names that begin with a dot are left out, which drops "." and ".." but hidden files too. The
// order is whatever the directory gives, and a folder that cannot be opened yields an empty list.
std::vector<std::string> FolderEntries(const std::string& strFolder)
{
    std::vector<std::string> arr;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (dirent* pEntry = ::readdir(pDir))
            if (pEntry->d_name[0] != '.')
                arr.emplace_back(pEntry->d_name);
        ::closedir(pDir);
    }
    return arr;
}

// Copies the text with its terminating zero and checks no bound, so the author must fit szAuthor.
// The modified flag matters: DoSave with replace writes nothing for an unmodified document.
void SetAuthor(CQLDoc& doc, const char16_t* pszAuthor)
{
    DOCSUMMARY& summary = doc.GetDocData()->GetSummary();
    std::char_traits<char16_t>::copy(summary.szAuthor, pszAuthor, std::char_traits<char16_t>::length(pszAuthor) + 1);
    doc.SetModifiedFlag(TRUE);
}

// A document whose image breaks off half-way, as a full disk or a failing object would.
class CFailingDoc : public CQLDoc {
protected:
    void WriteImage(CMemFile& file) override
    {
        // The whole image is written first and then cut to half, so the save meets both partial
        // data and an exception.
        CQLDoc::WriteImage(file);
        file.SetLength(file.GetLength() / 2);
        AfxThrowFileException(CFileException::diskFull);
    }
};

class CTitledDoc : public CQLDoc {
public:
    // Stands in for the title text of the first slide, so a test can choose it without building
    // pages and placeholders.
    CString m_strTitleText;
    CString GetFirstSlideTitleText() const override { return m_strTitleText; }
};

class QLDocRoad : public apptest::DocumentFolderTest {
protected:
    QLDocRoad() : DocumentFolderTest("qldoc") {}
    std::string PathOf(const char* pszName) const { return m_strFolder + "/" + pszName; }
    // A saved document holding one author text.
    void WriteDocument(const std::string& strPath, const char16_t* pszAuthor)
    {
        CQLDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Without this edit the new document would count as unmodified, and the save below would
        // succeed without making a file.
        SetAuthor(doc, pszAuthor);
        ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
        EXPECT_FALSE(doc.IsModified());
    }
};

TEST_F(QLDocRoad, TheKindComesFromTheExtensionAndAnyOtherEndsWith1308)
{
    WriteDocument(PathOf("lesson.lmd"), u"Ada");
    // The cases all get the same valid bytes under different names, so a different outcome can
    // come only from the extension.
    const std::vector<char> arrImage = ReadBytes(PathOf("lesson.lmd"));
    ASSERT_FALSE(arrImage.empty());

    struct KindCase {
        const char* pszName;
        int nKind;
        BOOL bOpens;
    };
    // Upper.LMD shows that the letter case of the extension does not matter. The last two names
    // are refused although their content is a good document.
    const KindCase kCases[] = {
        {"Upper.LMD", kDocKindDocument, TRUE}, {"plan.lmt", kDocKindTemplate, TRUE}, {"notes.txt", kDocKindUnknown, FALSE},
        {"noext", kDocKindUnknown, FALSE},
    };
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        WriteBytes(PathOf(c.pszName), arrImage);
        Host().ClearMessageBoxes();
        CQLDoc doc;
        EXPECT_EQ(doc.OnOpenDocument(Utf8ToUtf16(PathOf(c.pszName))), c.bOpens);
        EXPECT_EQ(doc.GetKind(), c.nKind);
        const auto arrBoxes = Host().GetMessageBoxes();
        if (c.bOpens) {
            EXPECT_TRUE(doc.IsReady());
            EXPECT_TRUE(arrBoxes.empty());
            EXPECT_EQ(CString(doc.GetDocData()->GetSummary().szAuthor), u"Ada");
        } else {
            ASSERT_EQ(arrBoxes.size(), 1u);
            EXPECT_EQ(arrBoxes[0].strText, u"文件被破坏或者文件格式不对，打开文件可能出错！");
            EXPECT_FALSE(doc.IsReady());
        }
    }
    // The dot belongs to the folder's name here. Only a dot in the last part of the path starts an
    // extension.
    EXPECT_EQ(CQLDoc::GetKindFromExtension(u"dir.lmd/file"), kDocKindUnknown);

    // A folder, even one named like a document, is no document either.
    ASSERT_EQ(::mkdir(PathOf("folder.lmd").c_str(), 0700), 0);
    Host().ClearMessageBoxes();
    CQLDoc folder;
    EXPECT_FALSE(folder.OnOpenDocument(Utf8ToUtf16(PathOf("folder.lmd"))));
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, u"文件被破坏或者文件格式不对，打开文件可能出错！");
    EXPECT_FALSE(folder.IsReady());
}

// The design name of the slide master pair's first page.
CString DesignName(CQLDoc& doc)
{
    // Each step may come out null, and the chain then ends in "(none)", so a missing container,
    // page or design shows up as a failed comparison instead of a crash.
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlideMasters));
    const CPageInfo* pPage = pMasters != nullptr ? pMasters->GetPage(0) : nullptr;
    const SXMASTERDESIGN* pDesign = pPage != nullptr ? pPage->GetDesignRecord() : nullptr;
    return pDesign != nullptr ? CString(pDesign->szName) : CString(u"(none)");
}

TEST_F(QLDocRoad, ADesignTemplateIsNamedAfterTheFileItIsSavedToAndKeepsTheNameReopened)
{
    {
        // The inner block destroys the first document before the file is reopened, so the name
        // checked afterwards comes from the file.
        CQLDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_EQ(DesignName(doc), CString(u"默认设计模板"));
        doc.SetModifiedFlag(TRUE);
        ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(PathOf("Autumn.lmt")), TRUE));
        // The name is the file's without folder and extension, and the open document carries it at
        // once, not only after reopening.
        EXPECT_EQ(DesignName(doc), CString(u"Autumn"));
    }
    CQLDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(Utf8ToUtf16(PathOf("Autumn.lmt"))));
    EXPECT_EQ(DesignName(reopened), CString(u"Autumn"));
    // A save under the template's own path keeps the name; Save As gives it the new file's.
    reopened.SetPathName(Utf8ToUtf16(PathOf("Autumn.lmt")), FALSE);
    reopened.SetModifiedFlag(TRUE);
    ASSERT_TRUE(reopened.DoSave(Utf8ToUtf16(PathOf("Autumn.lmt")), TRUE));
    EXPECT_EQ(DesignName(reopened), CString(u"Autumn"));
    reopened.SetModifiedFlag(TRUE);
    ASSERT_TRUE(reopened.DoSave(Utf8ToUtf16(PathOf("Winter.lmt")), TRUE));
    EXPECT_EQ(DesignName(reopened), CString(u"Winter"));

    // A document saved as a document keeps its design's name.
    CQLDoc lesson;
    ASSERT_TRUE(lesson.OnNewDocument());
    lesson.SetModifiedFlag(TRUE);
    ASSERT_TRUE(lesson.DoSave(Utf8ToUtf16(PathOf("lesson.lmd")), TRUE));
    EXPECT_EQ(DesignName(lesson), CString(u"默认设计模板"));
}

// A motion the list only refers to, as a motion button's is.
class CHeldMotion : public CPgMotion {
public:
    // The test's motion lives on the stack, so the list must not delete it. The answer 1 marks it
    // as one that belongs to somebody else.
    int IsButtonMotion() const override { return 1; }
};

TEST_F(QLDocRoad, ClosingADocumentEndsTheRunningMotions)
{
    CHeldMotion motion;
    GetMotionList().AddMotion(&motion);
    // Must come from new, since closing deletes it; a document on the stack would be destroyed
    // twice.
    auto* pDoc = new CQLDoc;
    ASSERT_TRUE(pDoc->OnNewDocument());
    pDoc->OnCloseDocument();  // deletes the document
    // The motion outlives the document, so its state can still be read here. Closing both marks it
    // finished and takes it off the list.
    EXPECT_EQ(motion.RunState().nPasses, kPgMotionFinished);
    EXPECT_EQ(GetMotionList().GetCount(), 0);
}

TEST_F(QLDocRoad, TheFirstSaveOfANewDocumentLeavesItsRecoveryRecordWithNothingToRecover)
{
    // The document is never given the application, yet its save reaches this object's auto-save
    // settings and recovery list. The application is declared first so that it outlives the
    // document.
    CQLApp app;
    AUTOSAVESETTINGS settings;
    settings.bEnabled = TRUE;
    app.GetAutoSave().ApplySettings(settings);
    // Points the list into the test's own folder, so the records of a real run are neither read
    // nor changed.
    app.GetAutoSave().GetRecoveryList().SetPath(Utf8ToUtf16(PathOf("AutoSave.asn")));
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SetAuthor(doc, u"Ada");
    ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(PathOf("first.lmd")), TRUE));
    const auto arrRecords = app.GetAutoSave().GetRecoveryList().Read();
    // The record was made for a document without a path. After the save there is still just one,
    // now under the new path and with its flag at 0.
    ASSERT_EQ(arrRecords.size(), 1u);
    EXPECT_EQ(arrRecords[0].strDocumentPath, Utf8ToUtf16(PathOf("first.lmd")));
    EXPECT_EQ(arrRecords[0].wFlag, 0);
}

// A document whose file is far longer than its header says (3 GB, sparse) is refused as
// damaged from its header alone: the body is never read into memory.
TEST_F(QLDocRoad, AFileLongerThanItsHeaderSaysIsRefusedBeforeItsBodyIsRead)
{
    const std::string strPath = PathOf("long.lmd");
    WriteDocument(strPath, u"Ada");
    // truncate also lengthens: the file grows to 3 * 2^30 = 3221225472 bytes without its blocks
    // being filled. The LL is needed because this value does not fit a 32-bit int.
    ASSERT_EQ(::truncate(strPath.c_str(), 3LL << 30), 0);
    Host().ClearMessageBoxes();
    CQLDoc doc;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(doc.OnOpenDocument(Utf8ToUtf16(strPath)));
    // The time limit stands in for a direct check that the body was not read. It is generous, so
    // that a slow machine does not fail the test.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, u"文件被破坏或者文件格式不对，打开文件可能出错！");
    EXPECT_FALSE(doc.IsReady());
}

TEST_F(QLDocRoad, ASaveThatFailsHalfWayLeavesTheOldFileAndNoStrayFile)
{
    const std::string strPath = PathOf("kept.lmd");
    WriteDocument(strPath, u"first");
    const std::vector<char> arrBefore = ReadBytes(strPath);

    // The failing document is a second one that saves over the first one's file, so the bytes on
    // disk can be compared with a version it never held.
    CFailingDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SetAuthor(doc, u"second");
    Host().ClearMessageBoxes();
    EXPECT_FALSE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    // The edit has to stay marked as unsaved, otherwise a later save would be skipped and the
    // change lost.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(strPath), arrBefore);
    EXPECT_EQ(FolderEntries(m_strFolder).size(), 1u) << "only the document itself";
    EXPECT_FALSE(Host().GetMessageBoxes().empty()) << "the failure is reported";

    // Saving a copy (no replace) that fails deletes nothing either.
    EXPECT_FALSE(doc.DoSave(Utf8ToUtf16(strPath), FALSE));
    EXPECT_EQ(ReadBytes(strPath), arrBefore);
}

TEST_F(QLDocRoad, WithBackupOnTheOldFileStaysAsBak)
{
    CQLApp app;
    AUTOSAVESETTINGS settings;
    // Only the backup is switched on. The setting is read through the application object, so it
    // must be applied before the first save.
    settings.bBackup = TRUE;
    app.GetAutoSave().ApplySettings(settings);

    const std::string strPath = PathOf("deck.lmd");
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SetAuthor(doc, u"v1");
    ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    EXPECT_FALSE(::access((strPath + ".bak").c_str(), F_OK) == 0) << "nothing to back up before the first save";
    const std::vector<char> arrFirst = ReadBytes(strPath);

    SetAuthor(doc, u"v2");
    ASSERT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    // The backup holds the version before the last save: v1 after v2 has been written.
    EXPECT_EQ(ReadBytes(strPath + ".bak"), arrFirst);
    EXPECT_NE(ReadBytes(strPath), arrFirst);

    // A failing save still leaves both the old file and its backup.
    CFailingDoc failing;
    ASSERT_TRUE(failing.OnNewDocument());
    failing.SetPathName(Utf8ToUtf16(strPath), FALSE);
    // This is v2, the current file. The backup at this moment still holds v1.
    const std::vector<char> arrSecond = ReadBytes(strPath);
    SetAuthor(failing, u"v3");
    EXPECT_FALSE(failing.DoSave(Utf8ToUtf16(strPath), TRUE));
    EXPECT_EQ(ReadBytes(strPath), arrSecond);
    // The backup has moved from v1 to v2 although the save failed, so the copy is made before the
    // new image replaces anything. After a failure the file and its backup are equal.
    EXPECT_EQ(ReadBytes(strPath + ".bak"), arrSecond);
}

TEST_F(QLDocRoad, AnUnmodifiedDocumentIsNotWrittenButSaveAsAlwaysRuns)
{
    const std::string strPath = PathOf("quiet.lmd");
    CTitledDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Nothing to write counts as success: the result is TRUE although no file appears.
    EXPECT_TRUE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    EXPECT_NE(::access(strPath.c_str(), F_OK), 0);

    // Save As proposes the title's name; the dialog takes it in the document's folder.
    doc.m_strTitleText = u"\n\nHello World: 1";
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings.push_back(Utf8ToUtf16(PathOf("HelloWorld1.lmd")));
    // The dialog runs inside the command below, so its answer has to be waiting in the queue
    // beforehand.
    Host().QueueCommonDialogAnswer(answer);
    // The command goes straight to the document, without frame or view. The document is still
    // unmodified, yet this time a file is written and the document takes over its path.
    doc.OnCmdMsg(kIdSaveAs, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(::access(PathOf("HelloWorld1.lmd").c_str(), F_OK), 0);
    EXPECT_EQ(doc.GetPathName(), Utf8ToUtf16(PathOf("HelloWorld1.lmd")));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(QLDocRoad, TheProposedNameComesFromTheTitleThenThePathThenTheTitleOfTheWindow)
{
    struct NameCase {
        const char16_t* pszTitleText;
        const char16_t* pszPath;
        const char16_t* pszDocTitle;
        // Passed on to ProposeSaveName. In the rows below, FALSE keeps the path's own extension as
        // it is and leaves the window title unused.
        BOOL bReplace;
        const char16_t* pszProposed;
    };
    // Leading line breaks are skipped and the text ends at the next one, so "second line" is lost.
    // Spaces, punctuation, control characters and the accented letter drop out, while Chinese
    // characters stay. The dot goes too, which turns Already.LMD into AlreadyLMD before .lmd is
    // added. A title of line breaks alone counts as none: the path comes next, with .txt exchanged
    // for .lmd. Without a path the window title is used up to its first space. If nothing is left,
    // the extension stands alone.
    const NameCase kCases[] = {
        {u"\n\nHello World: 1", u"", u"", TRUE, u"HelloWorld1.lmd"},
        {u"\r\nA\"b\\c/d?e*f>g<h,i.j:k l=m+n\nsecond line", u"", u"", TRUE, u"Abcdefghijklmn.lmd"},
        {u"caf\u00e9\u0001 \u4e2d\u6587", u"", u"", TRUE, u"caf\u4e2d\u6587.lmd"},
        {u"Already.LMD", u"", u"", TRUE, u"AlreadyLMD.lmd"},
        {u"\n\n", u"/tmp/old.txt", u"", TRUE, u"/tmp/old.lmd"},
        {u"", u"/tmp/kept.LMD", u"", FALSE, u"/tmp/kept.LMD"},
        {u"", u"", u"幻灯片1 copy#2", TRUE, u"幻灯片1.lmd"},
        {u"", u"", u"幻灯片1", FALSE, u".lmd"},
    };
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszProposed));
        CTitledDoc doc;
        doc.m_strTitleText = c.pszTitleText;
        // An empty entry leaves the path or title of the new document untouched instead of setting
        // it to an empty one.
        if (*c.pszPath != 0)
            doc.SetPathName(c.pszPath, FALSE);
        if (*c.pszDocTitle != 0)
            doc.SetTitle(c.pszDocTitle);
        EXPECT_EQ(doc.ProposeSaveName(c.bReplace), CString(c.pszProposed));
    }
    // Only the first 63 characters are looked at.
    EXPECT_EQ(CleanTitleForFileName(CString(u'x', 70)).GetLength(), 63);
}

TEST_F(QLDocRoad, TheTitleTextIsTheFirstPagesTitlePlaceholderCutAt63Characters)
{
    CQLDoc doc;
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    // The document is made current while its page objects are built, and this is taken back at the
    // end of the test, because the pointer would otherwise outlive the local document.
    SetCurrentDocument(&doc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    if (pSlides->GetPageCount() == 0)
        pSlides->InsertEmptyPage(-1);
    EXPECT_EQ(doc.GetFirstSlideTitleText(), CString()) << "a page without a title placeholder";
    // A body placeholder first: only the title kind names the file.
    for (int nKind : {3, 1}) {
        CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(PLACEHOLDERLAYOUT{nKind, 500, 500, 9500, 2000}, pSlides, 0);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_TRUE(pSlides->InsertObject(pFrame));
        // Kind 1 is the title and gets 4 + 70 = 74 characters. The other frame, inserted before
        // it, gets a short text that must not be picked up.
        const CString strText = nKind == 1 ? CString(u"光的折射") + CString(u'x', 70) : CString(u"正文");
        pFrame->ReplaceText(0, 0, strText.GetString(), strText.GetLength());
    }
    // 4 + 59 = 63 characters remain of the 74.
    EXPECT_EQ(doc.GetFirstSlideTitleText(), CString(u"光的折射") + CString(u'x', 59));
    SetCurrentDocument(nullptr);
}

TEST_F(QLDocRoad, TheSaveDialogGivesATypedNameTheChosenTypesExtension)
{
    struct HookCase {
        const char* pszTyped;
        DWORD nType;
        const char* pszChosen;
    };
    // With type 2 chosen, a bare name gains .lmt, and b.x.lmd loses only its last extension, so
    // the inner dot stays. With type 1 a typed .lmt is kept and not turned into .lmd.
    const HookCase kCases[] = {{"a", 2, "a.lmt"}, {"b.x.lmd", 2, "b.x.lmt"}, {"c.lmt", 1, "c.lmt"}};
    for (const HookCase& c : kCases) {
        SCOPED_TRACE(c.pszTyped);
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(Utf8ToUtf16(PathOf(c.pszTyped)));
        // Carries the number of the file type the user picked in the dialog, counted from 1.
        answer.dwValue = c.nType;
        Host().QueueCommonDialogAnswer(answer);
        CString strPath;
        CString strTitle;
        ASSERT_TRUE(BrowseDocumentFile(FALSE, strPath, &strTitle, u"存盘"));
        EXPECT_EQ(strPath, Utf8ToUtf16(PathOf(c.pszChosen)));
        // The title is the file name with its final extension and without the folder.
        EXPECT_EQ(strTitle, Utf8ToUtf16(c.pszChosen));
    }
    // Cancel gives FALSE.
    CString strPath;
    // No answer is queued, and the dialog then ends as cancelled. The title pointer may be null
    // when the caller does not need it.
    EXPECT_FALSE(BrowseDocumentFile(FALSE, strPath, nullptr, u"存盘"));
}

TEST(QLDocState, DefaultFontsTypingStateAndClassVersions)
{
    CQLDoc doc;
    EXPECT_FALSE(doc.IsReady());
    EXPECT_FALSE(doc.IsLoading());
    EXPECT_EQ(doc.GetKind(), kDocKindDocument);
    EXPECT_EQ(doc.GetExtension(), u".lmd");
    EXPECT_EQ(CString(doc.GetDefaultFont(0)->GetFaceName()), u"Times New Roman");
    EXPECT_EQ(CString(doc.GetDefaultFont(2)->GetFaceName()), u"Symbol");
    EXPECT_EQ(CString(doc.GetDefaultFont(3)->GetFaceName()), u"QX Extra");
    // An index outside the table, too high or negative, falls back to font 0, so callers get a
    // usable font and not null.
    EXPECT_EQ(doc.GetDefaultFont(7), doc.GetDefaultFont(0));
    EXPECT_EQ(doc.GetDefaultFont(-1), doc.GetDefaultFont(0));
    // By the GDI convention a negative height gives the character height and a positive one the
    // cell height.
    EXPECT_LT(doc.GetDefaultFont(1)->GetHeight(), 0);
    EXPECT_EQ(doc.GetDefaultFont(1)->GetHeight(), doc.GetDefaultFont(0)->GetHeight());

    doc.SetDefaultFontFace(u"Arial", 0);
    EXPECT_EQ(doc.GetTypingFontIndex(), 0);
    EXPECT_EQ(doc.GetCurrentTextFontFace(), u"Arial");
    // The size goes to the text fonts together. Font 3 is left out, as the check below shows.
    doc.SetDefaultFontSize(-500);
    EXPECT_EQ(doc.GetCurrentTextFontHeight(), -500);
    EXPECT_NE(doc.GetDefaultFont(3)->GetHeight(), -500) << "the extra symbols keep their size";

    EXPECT_TRUE(doc.IsInsertMode());
    doc.ToggleInsertMode();
    EXPECT_FALSE(doc.IsInsertMode());
    // The forced state wins over the toggle: overwrite mode was chosen just before, yet the
    // document reports insert mode.
    doc.SetForcedInsert(TRUE);
    EXPECT_TRUE(doc.IsInsertMode());

    // Ids are not handed out while a file is read or written.
    doc.SetNextObjectId(5);
    doc.SetLoading(TRUE);
    // -1 is the refusal. It uses up no id, so 5 is still the next one once loading ends.
    EXPECT_EQ(doc.GetNewObjectId(), -1);
    doc.SetLoading(FALSE);
    EXPECT_EQ(doc.GetNewObjectId(), 5);

    // Without a version table every registered class may load; an unknown class may not.
    EXPECT_EQ(doc.GetStoredObjectVersion(4000, nullptr, nullptr), -1);
    // Without a stored version the answer depends on registration alone: class 4000 is registered
    // and gets 1, class 1 is not and gets -1.
    EXPECT_EQ(doc.CanLoadObjectVersion(4000), 1);
    EXPECT_EQ(doc.CanLoadObjectVersion(1), -1);
}

TEST(DocumentFilters, TheTemplatesFilterThenTemplatesAndAllFiles)
{
    // The filter text and the default extension come from the template's resource string, so
    // LoadTemplate has to run before the filters are appended.
    CMultiDocTemplate docTemplate(kIdrDocumentTemplate, RUNTIME_CLASS(CQLDoc), RUNTIME_CLASS(CChildFrame),
                                  RUNTIME_CLASS(CStandInView));
    docTemplate.LoadTemplate();
    OPENFILENAMEW ofn{};
    SetFileDialogStructSize(ofn);
    EXPECT_EQ(ofn.lStructSize, OPENFILENAME_SIZE_FULL_32);
    CString strFilter;
    CString strDefaultExt;
    // The call that gets a string for the default extension also sets lpstrDefExt. The second call
    // passes null and only adds its filter again.
    AppendTemplateFilter(strFilter, ofn, docTemplate, &strDefaultExt);
    AppendTemplateFilter(strFilter, ofn, docTemplate, nullptr);
    AppendTemplateAndAllFilters(strFilter);
    // A filter list ends with an extra zero after its last pair. It is added as a character
    // because an appended string stops at its own terminator.
    strFilter += WCHAR(0);
    EXPECT_EQ(strDefaultExt, u"lmd");
    EXPECT_EQ(CString(ofn.lpstrDefExt), u"lmd");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // This field serves as a counter of the filters added from templates: two calls, so 2. The
    // pairs appended without the structure are not counted.
    EXPECT_EQ(ofn.nMaxCustFilter, 2u);
    const auto arrPairs = LumoraParseFilter(strFilter);
    const std::vector<std::pair<CString, CString>> arrExpected = {
        {u"Lumora 文件(*.lmd)", u"*.lmd"},
        {u"Lumora 文件(*.lmd)", u"*.lmd"},
        {u"Lumora 模板文件(*.lmt)", u"*.lmt"},
        {u"所有文件(*.*)", u"*.*"},
    };
    EXPECT_EQ(arrPairs, arrExpected);
}

TEST_F(QLDocRoad, ContainersByKindAndObjectsById)
{
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetCurrentKind(), kPageKindSlides);
    // Kinds without a container of their own, below or above the range, fall back to the slides
    // and do not give null.
    for (int nKind : {0, 1, 6, -3})
        EXPECT_EQ(doc.GetPageContainer(nKind), doc.GetDocData()->GetContainer(kPageKindSlides)) << nKind;
    // These kinds each have their own container, which reports the kind it was asked for. Its
    // drawable can also be found again through its object id.
    for (int nKind = 2; nKind <= kPageKindCount; ++nKind) {
        CDocPageContainer* pContainer = doc.GetPageContainer(nKind);
        ASSERT_NE(pContainer, nullptr);
        EXPECT_EQ(pContainer->GetContainerKind(), nKind);
        CDrawableObj* pDrawable = pContainer->GetContainerDrawable();
        EXPECT_EQ(doc.FindObjectById(pDrawable->GetObjectId()), pDrawable);
    }
    EXPECT_EQ(doc.GetCurrentPageContainer(), doc.GetPageContainer(1)->GetContainerDrawable());
    EXPECT_EQ(doc.FindObjectById(987654), nullptr);
}

TEST_F(QLDocRoad, ANewAnimationIdIsNoneThatAPagesAnimationItemNames)
{
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    ASSERT_GT(pSlides->GetPageCount(), 0);
    // Reads the counter without taking an id. The loop then plants animation items that already
    // use this number and the one after it.
    const LONG nNext = doc.GetNextObjectId();
    for (LONG nTaken : {nNext, nNext + 1}) {
        std::unique_ptr<PageBuild> pItem = NewPageBuild();
        pItem->nParagraphId = nTaken;
        // release hands the item over to the page, so the unique_ptr must not delete it as well.
        pSlides->GetPage(0)->AddAnimationItem(pItem.release());
    }
    // With a counter at 10, the items hold 10 and 11, so the new ids are 12 and 13 and the counter
    // ends at 14. An id used twice would let two animations answer to the same number.
    EXPECT_EQ(GetTextDocSite()->NewAnimationId(&doc), nNext + 2);
    EXPECT_EQ(GetTextDocSite()->NewAnimationId(&doc), nNext + 3);
    EXPECT_EQ(doc.GetNextObjectId(), nNext + 4);
}

} // namespace qldoc_road_test

namespace qldoc_road_test {

// The saves over a file that is not the one the document was opened from, or may not be written.
class QLDocSaveOver : public QLDocRoad {
protected:
    // An opened deck with an edit not yet saved.
    void OpenEdited(CQLDoc& doc, const std::string& strPath)
    {
        ASSERT_TRUE(doc.OnOpenDocument(Utf8ToUtf16(strPath)));
        // The test opens the file directly, so it sets the path itself; DoFileSave needs it to
        // know where to write. FALSE keeps the path out of the recent-file list.
        doc.SetPathName(Utf8ToUtf16(strPath), FALSE);
        SetAuthor(doc, u"edited");
        // Cleared last, so that LastBoxText sees only messages of the save that follows.
        Host().ClearMessageBoxes();
    }
    // Only queues the answer. It has to be called before the save that opens the dialog.
    void AnswerSaveAs(const std::string& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(Utf8ToUtf16(strPath));
        answer.dwValue = 1;
        Host().QueueCommonDialogAnswer(answer);
    }
    // Gives an empty string when no box was shown, so a search in it fails in the normal way with
    // -1.
    CString LastBoxText() const
    {
        const auto arr = Host().GetMessageBoxes();
        return arr.empty() ? CString() : arr.back().strText;
    }
};

TEST_F(QLDocSaveOver, AFileAnotherProgramChangedIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const std::string strPath = PathOf("shared.lmd");
    WriteDocument(strPath, u"first");
    CQLDoc doc;
    OpenEdited(doc, strPath);
    // Another program writes its own version under the same name.
    const std::vector<char> arrTheirs(100, 'x');
    // The foreign version is written beside the document and renamed over it, so the path now
    // leads to a different file, not just to changed content.
    WriteBytes(strPath + ".new", arrTheirs);
    ASSERT_EQ(::rename((strPath + ".new").c_str(), strPath.c_str()), 0);

    // Cancel stops the save altogether: the result is FALSE, their bytes stay and the edit remains
    // unsaved.
    Host().QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(ReadBytes(strPath), arrTheirs);
    EXPECT_NE(LastBoxText().Find(u"已被其他程序修改"), -1) << Utf16ToUtf8(LastBoxText());
    EXPECT_TRUE(doc.IsModified());

    // No: the edit goes under another name, and theirs stays.
    const std::string strOther = PathOf("mine.lmd");
    // Two answers are needed in this order of events: No to the question, then the path for the
    // Save As dialog it leads to.
    Host().QueueMessageBoxAnswer(IDNO);
    AnswerSaveAs(strOther);
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(ReadBytes(strPath), arrTheirs);
    EXPECT_EQ(doc.GetPathName(), Utf8ToUtf16(strOther));

    // Yes replaces their version; a save over the file the document just wrote asks nothing.
    CQLDoc again;
    OpenEdited(again, strOther);
    // This time the file is rewritten in place, so the change has to be noticed without a new file
    // behind the path.
    WriteBytes(strOther, arrTheirs);
    Host().QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(again.DoFileSave());
    EXPECT_NE(ReadBytes(strOther), arrTheirs);
    SetAuthor(again, u"later");
    Host().ClearMessageBoxes();
    // Asks nothing because the document's own save renewed what it remembers of the file.
    // Otherwise each second save would look like a foreign change.
    EXPECT_TRUE(again.DoFileSave());
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(QLDocSaveOver, AFileWithoutWritePermissionIsNotReplacedAndSaveAsIsOffered)
{
    const std::string strPath = PathOf("locked.lmd");
    WriteDocument(strPath, u"first");
    // Replacing a file by rename needs write permission on the folder only, so the file's own
    // read-only mode would not stop it. The save has to check the mode itself.
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    const std::vector<char> arrBefore = ReadBytes(strPath);
    CQLDoc doc;
    OpenEdited(doc, strPath);

    // No declines the offered Save As, so the save ends with FALSE and nothing is written.
    Host().QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_NE(LastBoxText().Find(u"只读"), -1) << Utf16ToUtf8(LastBoxText());
    EXPECT_EQ(ReadBytes(strPath), arrBefore);

    // Save As onto the same file is refused too, with the system's message.
    Host().ClearMessageBoxes();
    EXPECT_FALSE(doc.DoSave(Utf8ToUtf16(strPath), TRUE));
    EXPECT_EQ(ReadBytes(strPath), arrBefore);
    EXPECT_FALSE(Host().GetMessageBoxes().empty());

    const std::string strOther = PathOf("unlocked.lmd");
    Host().QueueMessageBoxAnswer(IDYES);
    AnswerSaveAs(strOther);
    // Yes leads to the dialog, and the edit lands under the other name. TRUE reports that save,
    // while the read-only file keeps its bytes.
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(ReadBytes(strPath), arrBefore);
    EXPECT_FALSE(ReadBytes(strOther).empty());
    ::chmod(strPath.c_str(), 0644);
}

TEST_F(QLDocSaveOver, SavingOntoALinkLoopIsRefusedWithThePathAndKeepsTheLinks)
{
    const std::string strFirst = PathOf("loop-a.lmd");
    const std::string strSecond = PathOf("loop-b.lmd");
    // A link may point to a name that does not exist yet, so the first can be made before the
    // second. Together they never lead to a file, and following them fails.
    ASSERT_EQ(::symlink(strSecond.c_str(), strFirst.c_str()), 0);
    ASSERT_EQ(::symlink(strFirst.c_str(), strSecond.c_str()), 0);
    CQLDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SetAuthor(doc, u"looped");
    Host().ClearMessageBoxes();
    EXPECT_FALSE(doc.DoSave(Utf8ToUtf16(strFirst), TRUE));
    EXPECT_TRUE(doc.IsModified());
    // The message has to name the path the user chose, not a temporary name or the link's target.
    EXPECT_NE(LastBoxText().Find(Utf8ToUtf16(strFirst)), -1) << Utf16ToUtf8(LastBoxText());
    struct stat st {};
    // lstat looks at the link itself; stat would follow the loop and fail. A save that simply
    // renamed its new file over the path would have left a regular file here.
    ASSERT_EQ(::lstat(strFirst.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
}

} // namespace qldoc_road_test
