// Every break-character, graphics library, table, stroke, arithmetic, formula-style and matrix
// export's dialog as it opens, saved headless as a PNG picture (into the test root beside the
// attribute exports' pictures), then cancelled: each opens, paints and answers 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "dialoglib/BreakLibraryRecords.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/MathStrokeRecords.h"
#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/tests/HostEngineTest.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/ui/WindowRender.h"
#include "table/TableAttribBorderPage.h"
#include "table/TableAttribNormalPage.h"
#include "table/TableCellDialogs.h"

namespace host_dialog_pictures_test {

namespace fs = std::filesystem;

// The engine's entries are plain function pointers, made from lambdas that capture nothing, so the
// value their getters answer has to live at namespace scope.
int g_nStrokeValue = 3;

// An engine that answers every entry these dialogs call with a plain value.
KrvEngineInterface PictureEngine()
{
    // Entries not assigned below stay null.
    KrvEngineInterface e{};
    // Stands in for the engine's count of the text: the record arrives with its own figures and
    // the dialog gets 6 columns and 2 rows to show.
    e.pfnPreConvertText2Table = [](DWORD, void* p) {
        static_cast<KRVDLG_TXT2TBL_PARAM*>(p)->nColumns = 6;
        static_cast<KRVDLG_TXT2TBL_PARAM*>(p)->nRows = 2;
        return 1;
    };
    e.pfnGetBorderFill = [](void*, void*) { return 1; };
    e.pfnSetBorderFill = [](void*, void*) { return 1; };
    e.pfnMathTableIsValidExpression = [](void*, WCHAR*, int) { return 1; };
    e.pfnGetAutoTextStyle = [](void*, void*) { return 1; };
    e.pfnSetAutoTextStyle = [](void*, void*) { return 1; };
    // One getter and one setter serve all the stroke entries of the same signature. The setter
    // drops its value, so a later get still answers 3.
    const KRVSTROKEGET get = [](void*) { return g_nStrokeValue; };
    const KRVSTROKESET set = [](void*, int) { return 1; };
    // Kept apart from the shared getter because its answer is a character code, for which 3 would
    // not do.
    e.pfnStrokeGetChar = [](void*) { return 0xB0A1; };
    e.pfnStrokeGetStrokNum = e.pfnStrokeGetFlashNum = e.pfnStrokeGetFlashFreq = e.pfnStrokeGetFrameCount = get;
    e.pfnStrokeGetCurFrame = e.pfnStrokeGetFrameDelay = e.pfnStrokeIsPlayFrameEnd = get;
    e.pfnStrokePrePlay = e.pfnStrokeEndPlay = e.pfnStrokeGetShowType = get;
    e.pfnStrokeSetChar = e.pfnStrokeSetFlashNum = e.pfnStrokeSetFlashFreq = e.pfnStrokeSetCurFrame = set;
    e.pfnStrokeSetShowType = set;
    // Both drawing entries report success without touching the device context, so the pictures
    // hold what the dialogs paint themselves.
    e.pfnStrokeDrawFrame = [](void*, HDC, const RECT*) { return 1; };
    e.pfnStrokeDrawStroks = [](void*, HDC, const RECT*, int, int, COLORREF) { return 1; };
    e.pfnStrokeSaveChsStrokQueue = [](void*, const LONG*, int) { return 1; };
    // The comma expression stores 0 and 2 through the two pointers and then returns its last
    // operand, 1.
    e.pfnStrokeGetScriptRange = [](void*, int* pnFirst, int* pnLast) { return *pnFirst = 0, *pnLast = 2, 1; };
    e.pfnStrokeSetScriptRange = [](void*, int, int) { return 1; };
    return e;
}

class HostDialogPicturesTest : public OrvaneHostEngineTest {
protected:
    void SetUp() override
    {
        // The base class goes first: it loads the library in which UseEngine looks up its export.
        OrvaneHostEngineTest::SetUp();
        UseEngine(PictureEngine());
    }
    // Binds a record to an export found by name. Nothing checks Record against the export's real
    // parameter, so the pointer passed must have exactly its type, and the record must outlive the
    // returned function.
    template <typename Record>
    std::function<int()> Over(const char* pszName, Record* pRecord)
    {
        // A missing export gives a null pointer, which the lambda turns into -1. Picture expects
        // 0, so the test fails with the dialog's name instead of crashing.
        auto pfn = Export<int (*)(Record*)>(pszName);
        return [pfn, pRecord] { return pfn != nullptr ? pfn(pRecord) : -1; };
    }
    // Opens the dialog, saves its picture, cancels it.
    void Picture(const std::string& strName, const std::function<int()>& show)
    {
        SCOPED_TRACE(strName);
        // Without the variable the pictures go to /tmp, so "breakchar" becomes
        // /tmp/orvane-breakchar.png.
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-" + strName + ".png";
        // Removes an earlier run's picture, which could otherwise satisfy the size check below.
        fs::remove(strPath);
        BOOL bSaved = FALSE;
        // Queued before show(), which blocks until the dialog ends. The picture is taken before
        // the cancel, while the window still exists.
        Host().QueueStep([&] {
            bSaved = LumoraSaveWindowPng(::GetActiveWindow(), strPath.c_str());
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(show(), 0);
        EXPECT_TRUE(bSaved);
        // The existence test comes first because file_size throws for a missing file; a missing
        // picture counts as 0 bytes and fails the check.
        EXPECT_GT(fs::exists(strPath) ? fs::file_size(strPath) : 0, 1000u);
    }
};

TEST_F(HostDialogPicturesTest, EachBreakLibraryAndTableExportsDialogIsSaved)
{
    BREAKCHAR breakChar{};
    Picture("breakchar", Over("KRVDLGGetBreakCharDlg", &breakChar));

    // The process id keeps the folders of test runs going on at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("orvane-library-pictures-" + std::to_string(::getpid()));
    // Creates the root along with its subfolder, giving the library one folder and, with the next
    // line, one item.
    fs::create_directories(root / "animals");
    // The temporary stream closes at the end of this statement, so the item is on disk before the
    // dialog reads the folder.
    std::ofstream(root / "new.lqh") << "item";
    WCHAR szPath[kKrvLibraryPathUnits] = {};
    const CString strItem = Utf8ToUtf16((root / "new.lqh").string());
    // One unit more than the length is copied, to bring the terminator along.
    std::copy_n(strItem.GetString(), strItem.GetLength() + 1, szPath);
    const CString strRoot = Utf8ToUtf16(root.string());
    // Over binds a single record, so this export with its five arguments gets a lambda of its own.
    Picture("library", [&] {
        return Export<int (*)(const WCHAR*, WCHAR*, const WCHAR*, int, const WCHAR*)>("KRVDLGGetLibrary")(
            strRoot, szPath, u"保存到图形库", kKrvLibraryStore, nullptr);
    });
    fs::remove_all(root);

    KRVDLG_CREATETABLESTRUCT create{4, 3, {0, 0}, 1};
    BYTE byChoice = 1;
    SPLITECELLSTRUCT split;
    UINT nSeparator = u';';
    KRVDLG_TXT2TBL_PARAM text{1, 0, 0, {}, kSeparatorComma};
    Picture("inserttable", Over("KRVDLGGetTableInsertTblData", &create));
    Picture("insertcells", Over("KRVDLGGetTableInstCellType", &byChoice));
    Picture("splitcell", Over("KRVDLGGetTableSplitCellStruct", &split));
    Picture("tbl2txt", Over("KRVDLGGetTableTbl2TxtData", &nSeparator));
    Picture("txt2tbl", Over("KRVDLGGetTableTxt2TblData", &text));

    SFillStyle fills[2]{};
    TABLEBORDERRECORD borders[2];
    // Only the first border record is switched on; the second keeps its defaults, so the two
    // differ in the picture.
    for (TABLEBORDERENTRY& entry : borders[0].arrEntries)
        entry.nState = kBorderOn;
    TABLENORMALRECORD normal{100, 100, 100, 100, 0, 0};
    // The record holds addresses alone, so the fills, borders and margins have to stay alive until
    // the dialog closes.
    KRVDS_TABLECOLLECT_ATTR collect{0, &fills[0], &fills[1], &borders[0], &borders[1], &normal};
    Picture("tablecollect", Over("KRVDLGGetTableCollectAttr", &collect));
    // Its address serves as an opaque host object. The engine's two border-fill entries ignore
    // their arguments, so the int's value has no meaning.
    int nHostObject = 0;
    Picture("borderfill", [&] { return Export<int (*)(void*)>("KRVDLGGetBorderFillAttr")(&nHostObject); });
    // Spot checks that cancelling left the caller's values as they were passed in.
    EXPECT_EQ(create.nColumns, 4);
    EXPECT_EQ(nSeparator, static_cast<UINT>(u';'));
}

TEST_F(HostDialogPicturesTest, EachStrokeArithmeticStyleAndMatrixExportsDialogIsSaved)
{
    int nStroke = 0;
    SFillStyle fills[5]{};
    LineAttr lines[2]{};
    // The order of the pointers matters: the last fill stands between the two lines, not beside
    // the other four.
    KRVDLG_GP_HANZISCRIPT_ATTR stroke{0, &nStroke, &fills[0], &fills[1], &fills[2], &fills[3], &lines[0], &fills[4], &lines[1],
                                      3000, 2000};
    Picture("bihuaattr", Over("KRVDLGDoBiHuaAttr", &stroke));
    // The same address as in the attribute record above; PictureEngine's stroke entries do not
    // look at it.
    Picture("bihuamanage", [&] { return Export<int (*)(void*)>("KRVDLGDoBiHuaManage")(&nStroke); });
    MATHGRID cell;
    cell.nHeight = cell.nWidth = 800;
    cell.chChar = '5';
    KRVDLG_MATHTABLEGRID grid{&cell};
    Picture("mathgrid", Over("KRVDLGGetMathTableGridAttr", &grid));
    MATHTABLEATTR attr;
    KRVDLG_MATHTABLE table{&attr, 0};
    Picture("mathtable", Over("KRVDLGGetMathTableAttr", &table));
    int nDocument = 0;
    Picture("equstyle", [&] { return Export<int (*)(void*)>("KRVDLGSetEquTextStyle")(&nDocument); });
    // Passed by address as the dialog's in and out values; after the cancel the row count must
    // still be 3.
    LONG nRows = 3, nColumns = 4;
    Picture("matrix", [&] { return Export<int (*)(LONG*, LONG*)>("KRVDLGGetEqMetrixSetParam")(&nRows, &nColumns); });
    EXPECT_EQ(cell.nWidth, 800);
    EXPECT_EQ(nRows, 3);
}

} // namespace host_dialog_pictures_test
