// The dialog library as the program loads it: by name from the program folder.

#include <gtest/gtest.h>

#include "dialoglib/HostCallbacks.h"
#include "dialoglib/HostServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"

// The set-up export as built into this program too.
extern "C" int KRVDLGSetPinYinInterface(const PinYinInterface* pInterface);

namespace {

using SetUiResourceFn = void (*)(void*);
using InitFuncFn = int (*)();

// Loads the library afresh for each test, without the headless host, since no dialog is opened
// here. Function pointers got from Export are valid until TearDown frees the library.
class OrvaneSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hOrvane = LoadLibrary(u"Orvane");
        ASSERT_NE(m_hOrvane, nullptr);
    }
    void TearDown() override
    {
        if (m_hOrvane != nullptr)
            FreeLibrary(m_hOrvane);
    }
    template <typename Function>
    Function Export(const char* pszName)
    {
        // An unknown name gives null, so a test has to check the pointer before calling it.
        return reinterpret_cast<Function>(GetProcAddress(m_hOrvane, pszName));
    }

    HMODULE m_hOrvane = nullptr;
};

// These three supply addresses to register; the tests look at the answers of the set-up calls and
// not at what these return.
int EnumNothing(void*, ENUMPGVARITEMFUNC, void*) { return 1; }
int EnumNoVectors(void*, ENUMPGVECTORITEMFUNC, void*) { return 1; }
int ItemCount() { return 0; }

TEST_F(OrvaneSetup, SetUpExportsRefuseNullAndAnswerAsTheirTable)
{
    auto pfnSetVar = Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc");
    auto pfnSetVector = Export<SETENUMPGVECTORFUNC>("KRVDLGSetEnumPgVectorFunc");
    auto pfnSetPinYin = Export<SETPINYININTERFACE>("KRVDLGSetPinYinInterface");
    auto pfnSetEvaluator = Export<SETEEFUNC>("SetEEFunc");
    auto pfnInitFunc = Export<InitFuncFn>("KRVDLGInitFuncFromKrvDLL");
    auto pfnSetUi = Export<SetUiResourceFn>("KRVDLGSetDLLUIRes");
    // Checked together before the first call, so a missing export fails the test instead of
    // crashing it.
    ASSERT_TRUE(pfnSetVar && pfnSetVector && pfnSetPinYin && pfnSetEvaluator && pfnInitFunc && pfnSetUi);

    EXPECT_EQ(pfnSetVar(&EnumNothing), 1);
    EXPECT_EQ(pfnSetVar(nullptr), 0);
    EXPECT_EQ(pfnSetVector(&EnumNoVectors), 1);
    EXPECT_EQ(pfnSetVector(nullptr), 0);
    PinYinInterface table{};
    table.pfnGetItemCount = &ItemCount;
    EXPECT_EQ(pfnSetPinYin(&table), 1);
    EXPECT_EQ(pfnSetPinYin(nullptr), 0);
    pfnSetEvaluator(nullptr);
    EXPECT_EQ(pfnInitFunc(), 1);
    // The second call shows that repeating the set-up is accepted as well.
    EXPECT_EQ(pfnInitFunc(), 1);
    pfnSetUi(nullptr);
}

// Needed beside ItemCount so that the two tables can be told apart by their pointers.
int OtherItemCount() { return 7; }

// Calls the export linked into this program and not the one in the loaded library, so that
// KrvDlgPinYinEntries reads the same table the export wrote.
TEST(OrvanePinYinEntries, TheTableIsCopiedByValueAndReplacedWhole)
{
    PinYinInterface table{};
    table.pfnGetItemCount = &ItemCount;
    ASSERT_EQ(KRVDLGSetPinYinInterface(&table), 1);
    // Changes the caller's table after it was handed over. The entries must still show ItemCount,
    // which they would not if the library kept a pointer to the table.
    table.pfnGetItemCount = &OtherItemCount;
    EXPECT_EQ(KrvDlgPinYinEntries().pfnGetItemCount, &ItemCount);
    PinYinInterface second{};
    second.pfnGetItemCount = &OtherItemCount;
    ASSERT_EQ(KRVDLGSetPinYinInterface(&second), 1);
    EXPECT_EQ(KrvDlgPinYinEntries().pfnGetItemCount, &OtherItemCount);
    EXPECT_EQ(KRVDLGSetPinYinInterface(nullptr), 0);
    // The refused null leaves the second table in force.
    EXPECT_EQ(KrvDlgPinYinEntries().pfnGetItemCount, &OtherItemCount);
}

TEST(OrvaneLoad, TheLibraryIsAResourceModuleOfItsOwn)
{
    HMODULE hOrvane = LoadLibrary(u"Orvane");
    ASSERT_NE(hOrvane, nullptr);
    // The library has to count as a resource module of its own while, as checked next, the
    // program's resource handle stays its instance handle.
    EXPECT_TRUE(LumoraIsOwnResourceModule(hOrvane));
    // Set-up changes nothing the program sees.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_TRUE(FreeLibrary(hOrvane));
}

} // namespace
