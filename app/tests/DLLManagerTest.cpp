/*
 * Loads libraries by plain name and looks up their exports, then hands the host's callbacks to the
 * dialog library through the same loader. A lookup loads the library when it is first needed and
 * keeps it for later lookups; a failure returns null, shows message boxes and raises the failure
 * count. The tests read those boxes from the headless host. The binding uses the manager it is
 * given, so its failures appear in that manager's count. Orvane and Rizivazaro have to be present
 * in the program folder.
 */
#include "app/DLLManager.h"

#include "app/DialogLibraryBinding.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "text/PinYinInterface.h"

namespace dll_manager_test {

using apptest::Host;

class DLLManagerTest : public apptest::AppTest {};

// Keeps just the texts, in the order shown. Comparing the whole list therefore also checks that no
// further box appeared.
std::vector<CString> BoxTexts()
{
    std::vector<CString> arr;
    for (const HeadlessMessageBox& box : Host().GetMessageBoxes())
        arr.push_back(box.strText);
    return arr;
}

TEST_F(DLLManagerTest, NamesDifferingInCaseShareOneLoadedLibrary)
{
    CDLLManager manager;
    FARPROC pfnLower = manager.GetFunction(u"orvane", "SetEEFunc");
    FARPROC pfnUpper = manager.GetFunction(u"Orvane", "KRVDLGSetEnumPgVarFunc");
    ASSERT_NE(pfnLower, nullptr);
    ASSERT_NE(pfnUpper, nullptr);
    // Both spellings lead to one entry. FindModule ignores case in the same way, and gives null
    // for a library that was not loaded.
    EXPECT_EQ(manager.GetLibraryCount(), 1);
    EXPECT_EQ(manager.FindModule(u"ORVANE"), manager.FindModule(u"orvane"));
    EXPECT_EQ(manager.FindModule(u"Halvex"), nullptr);
    EXPECT_EQ(manager.GetFailureCount(), 0);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(DLLManagerTest, AMissingLibraryShowsTheSystemTextThenItsNameAndIsTriedAgain)
{
    // A folder of the program folder without the library.
    CDLLManager manager;
    // The base folder is what remains after the last part of the path is cut off, so this names
    // the Language folder and not something called Lumora inside it.
    manager.SetBaseFolder(lumora::ProgramFolder() + u"/Language/Lumora");
    // The second round shows that a failed load is not remembered: both boxes come up again and
    // the failure count goes from 1 to 2.
    for (int nAttempt = 1; nAttempt <= 2; ++nAttempt) {
        SCOPED_TRACE(nAttempt);
        // Without this the second round would find four boxes and not two.
        Host().ClearMessageBoxes();
        EXPECT_EQ(manager.GetFunction(u"Orvane", "SetEEFunc"), nullptr);
        const auto arrBoxes = Host().GetMessageBoxes();
        ASSERT_EQ(arrBoxes.size(), 2u);
        EXPECT_EQ(arrBoxes[0].strText, CString(u"The specified module could not be found.\r\n"));
        EXPECT_EQ(arrBoxes[0].strCaption, CString(u"Error"));
        EXPECT_EQ(arrBoxes[0].hWndOwner, nullptr);
        EXPECT_EQ(arrBoxes[1].strText, CString(u"Can't load Orvane.dll"));
        EXPECT_EQ(manager.GetFailureCount(), nAttempt);
        EXPECT_EQ(manager.GetLibraryCount(), 0);
    }
}

TEST_F(DLLManagerTest, AMissingExportIsReportedAloneAndTheLibraryStaysLoaded)
{
    CDLLManager manager;
    // The library itself loads, so there is no system text, just the one box about the export. The
    // good lookup further down leaves the failure count at 1.
    EXPECT_EQ(manager.GetFunction(u"Orvane", "NoSuchExport"), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(u"Can't find func NoSuchExport in Orvane.dll")});
    EXPECT_EQ(manager.GetFailureCount(), 1);
    EXPECT_EQ(manager.GetLibraryCount(), 1);
    EXPECT_NE(manager.GetFunction(u"Orvane", "SetEEFunc"), nullptr);
    EXPECT_EQ(manager.GetFailureCount(), 1);
}

TEST_F(DLLManagerTest, OnlyPlainNamesInTheProgramFolderAreLoaded)
{
    CDLLManager manager;
    manager.SetBaseFolder(nullptr);
    EXPECT_EQ(CString(manager.GetBaseFolder()), CString(u""));
    manager.SetBaseFolder(u"C:\\Program\\Lumora.exe");
    EXPECT_EQ(CString(manager.GetBaseFolder()), CString(u"C:\\Program\\"));

    // A folder outside the program folder, and names that climb out of it, load nothing.
    const std::string strOutside = apptest::MakeScratchFolder("dll-outside");
    // The last part is cut off again, which leaves the scratch folder itself as the base.
    manager.SetBaseFolder(lumora::PathFromNative(strOutside + "/Lumora"));
    EXPECT_EQ(manager.GetFunction(u"Orvane", "SetEEFunc"), nullptr);
    manager.SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    // A path that climbs out, a path into a subfolder and an empty name are all refused. With the
    // outside folder before them that makes 1 + 3 = 4 failures.
    const LPCWSTR kNames[] = {u"../bin/Orvane", u"Language/LMRST2052", u""};
    for (LPCWSTR pszName : kNames) {
        SCOPED_TRACE(&pszName - kNames);
        EXPECT_EQ(manager.GetFunction(pszName, "SetEEFunc"), nullptr);
    }
    EXPECT_EQ(manager.GetFailureCount(), 4);
    // The same base folder works with a plain name, so the refusals above came from the names.
    EXPECT_NE(manager.GetFunction(u"Orvane", "SetEEFunc"), nullptr);
}

TEST_F(DLLManagerTest, TheDialogLibraryTakesItsFourCallbacks)
{
    CDLLManager manager;
    CDialogLibraryBinding binding(&manager, u"Orvane");
    EXPECT_EQ(binding.Bind(GetDialogLibraryHost()), 1);
    EXPECT_EQ(manager.GetFailureCount(), 0);

    // The library keeps what it is given and refuses null.
    using SetVarFunc = int (*)(ENUMPGVARFUNC);
    // GetFunction returns an untyped function pointer, so the cast has to match the export's real
    // signature and calling convention.
    auto pfnSetVar = reinterpret_cast<SetVarFunc>(manager.GetFunction(u"Orvane", "KRVDLGSetEnumPgVarFunc"));
    ASSERT_NE(pfnSetVar, nullptr);
    EXPECT_EQ(pfnSetVar(nullptr), 0);
    EXPECT_EQ(pfnSetVar([](void*, ENUMPGVARITEMFUNC, void*) { return 7; }), 1);
    auto pfnSetPinYin = reinterpret_cast<SETPINYININTERFACE>(manager.GetFunction(u"Orvane", "KRVDLGSetPinYinInterface"));
    ASSERT_NE(pfnSetPinYin, nullptr);
    const PinYinInterface table{};
    EXPECT_EQ(pfnSetPinYin(&table), 1);
    EXPECT_EQ(pfnSetPinYin(nullptr), 0);
}

TEST_F(DLLManagerTest, TheDialogLibraryIsHandedTheDictionarysOwnPinYinTable)
{
    const DIALOGLIBRARYHOST host = GetDialogLibraryHost();
    // The host must carry the dictionary's own table, the same pointer and not a copy with equal
    // entries.
    ASSERT_EQ(host.pPinYin, GetPinYinInterface());
    EXPECT_EQ(host.pPinYin->pfnGetItemCount, &PinYinGetCount);
    EXPECT_EQ(host.pPinYin->pfnDeleteItem, &PinYinDelete);
    EXPECT_EQ(host.pPinYin->pfnGetItemData, &PinYinGetEntry);
    CDLLManager manager;
    auto pfnSetPinYin = reinterpret_cast<SETPINYININTERFACE>(manager.GetFunction(u"Orvane", "KRVDLGSetPinYinInterface"));
    ASSERT_NE(pfnSetPinYin, nullptr);
    EXPECT_EQ(pfnSetPinYin(host.pPinYin), 1) << "the library takes the table";
}

TEST_F(DLLManagerTest, ALibraryWithoutTheCallbacksEndsTheBindingAtTheFirstMissingExport)
{
    CDLLManager manager;
    CDialogLibraryBinding binding(&manager, u"Rizivazaro");
    // Bind stops at the first export it cannot find. If it went on to the other callbacks, there
    // would be more than one box and a higher failure count.
    EXPECT_EQ(binding.Bind(GetDialogLibraryHost()), 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(u"Can't find func SetEEFunc in Rizivazaro.dll")});
    EXPECT_EQ(manager.GetFailureCount(), 1);
}

} // namespace dll_manager_test
