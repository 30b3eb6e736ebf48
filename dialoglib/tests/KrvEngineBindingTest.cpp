// The engine binding as the library runs it while it loads: the rows in order by name, the
// first missing one stopping it and failing the load, the pinyin rows shared with the host's
// registration, and a host's own table in place of the engine.

#include <gtest/gtest.h>

#include <string>

#include "dialoglib/HostServices.h"
#include "dialoglib/KrvDlgApp.h"
#include "dialoglib/KrvEngineBinding.h"
#include "platform/host/HeadlessHost.h"

// Declared by hand with C linkage, so the signature here has to be kept equal to the library's
// definition.
extern "C" int KRVDLGSetEngineInterface(const KrvEngineInterface* pInterface);
extern "C" int KRVDLGSetPinYinInterface(const PinYinInterface* pInterface);

namespace krv_engine_binding_test {

// Answers every name but one with an address of its own, and counts what it was asked.
class CFakeEngine : public CKrvEntryResolver {
public:
    // An empty name matches no row, which makes an engine that has everything.
    explicit CFakeEngine(std::string strMissing) : m_strMissing(std::move(strMissing)) {}
    FARPROC Resolve(const char* pszName) override
    {
        // Counted before the comparison, so the missing name is included. As long as the rows are
        // asked in order, the count less one is the row's index.
        ++m_nAsked;
        if (m_strMissing == pszName)
            return nullptr;
        return reinterpret_cast<FARPROC>(AddressOf(m_nAsked - 1));
    }
    // Row 0 gives 0x10000 and row 3 gives 0x10030: distinct and never null, but no real functions.
    // They may be compared, not called.
    static ULONG_PTR AddressOf(int nRow) { return 0x10000 + static_cast<ULONG_PTR>(nRow) * 16; }
    int m_nAsked = 0;

private:
    std::string m_strMissing;
};

// The slots are shared by the whole process. Made-up addresses left in them could be called by
// later code, so the tests clear them before and after use.
void ClearSlots()
{
    for (int n = 0; n < kKrvEntryCount; ++n)
        *KrvEntrySlot(n) = nullptr;
}

int BoundCount()
{
    int nBound = 0;
    for (int n = 0; n < kKrvEntryCount; ++n)
        nBound += *KrvEntrySlot(n) != nullptr;
    return nBound;
}

TEST(KrvEngineBinding, TheRowsFollowTheEnginesOrderAndTheFirstMissingOneStopsTheBinding)
{
    ASSERT_STREQ(KrvEntryName(0), "KRVSetDllRes");
    ASSERT_STREQ(KrvEntryName(kKrvEntryCount - 1), "KRVSetMeasureUnit");
    EXPECT_STREQ(KrvEntryName(kKrvEntry_KRVEEMakeImage), "KRVEEMakeImage");
    // One past the last row has no name, which marks the end of the table.
    EXPECT_EQ(KrvEntryName(kKrvEntryCount), nullptr);

    ClearSlots();
    // With only the last row missing, all 766 are asked for and 765 stay bound: a failed binding
    // does not take back what it has filled.
    CFakeEngine lacksTheLast("KRVSetMeasureUnit");
    EXPECT_EQ(BindKrvEntries(lacksTheLast), 0);
    EXPECT_EQ(lacksTheLast.m_nAsked, 766);
    EXPECT_EQ(BoundCount(), 765);
    EXPECT_EQ(*KrvEntrySlot(kKrvEntry_KRVSetMeasureUnit), nullptr);
    // The typed view must show the address that was bound through the numbered slot.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(KrvDlgEngine().pfnEEValue), CFakeEngine::AddressOf(kKrvEntry_KRVEEValue));

    ClearSlots();
    // Index 399 is the 400th row, so 400 names are asked for and rows 0 to 398 are bound. Nothing
    // after the gap is tried.
    CFakeEngine lacksRow400(KrvEntryName(399));
    EXPECT_EQ(BindKrvEntries(lacksRow400), 0);
    EXPECT_EQ(lacksRow400.m_nAsked, 400);
    EXPECT_EQ(BoundCount(), 399);

    ClearSlots();
    CFakeEngine complete("");
    EXPECT_EQ(BindKrvEntries(complete), 1);
    EXPECT_EQ(BoundCount(), 766);
    ClearSlots();
}

TEST(KrvEngineBinding, ThePinYinRowsAreTheSlotsTheHostsRegistrationWrites)
{
    ClearSlots();
    CFakeEngine engine("");
    ASSERT_EQ(BindKrvEntries(engine), 1);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(KrvDlgPinYinEntries().pfnGetItemCount),
              CFakeEngine::AddressOf(kKrvEntry_KRVPinYinGetItemCount));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(KrvDlgPinYinEntries().pfnGetItemData),
              CFakeEngine::AddressOf(kKrvEntry_KRVPinYinGetItemData));

    // Only the count function is set. The registration replaces the whole group, so the item data
    // entry that the engine had filled must become null.
    PinYinInterface host{};
    host.pfnGetItemCount = [] { return 3; };
    ASSERT_EQ(KRVDLGSetPinYinInterface(&host), 1);
    EXPECT_EQ(KrvDlgPinYinEntries().pfnGetItemCount, host.pfnGetItemCount);
    EXPECT_EQ(*KrvEntrySlot(kKrvEntry_KRVPinYinGetItemData), nullptr);
    ClearSlots();
}

TEST(KrvEngineBinding, AHostsTableFillsTheTypedEntriesAndNullLeavesThemAsTheyWere)
{
    ClearSlots();
    KrvEngineInterface table{};
    table.pfnTriangleFromSSS = [](int, int, int, int*) { return 1; };
    table.pfnSetQVHLibPath = [](const WCHAR*) { return 1; };
    // A null table is answered with 0, a real one with 1.
    EXPECT_EQ(KRVDLGSetEngineInterface(nullptr), 0);
    ASSERT_EQ(KRVDLGSetEngineInterface(&table), 1);
    const KrvEngineInterface engine = KrvDlgEngine();
    EXPECT_EQ(engine.pfnTriangleFromSSS, table.pfnTriangleFromSSS);
    EXPECT_EQ(engine.pfnSetQVHLibPath, table.pfnSetQVHLibPath);
    EXPECT_EQ(engine.pfnEEMakeImage, nullptr);
    // The raw slot and the typed entry must agree, since the table writes to the same place the
    // binding does.
    EXPECT_EQ(*KrvEntrySlot(kKrvEntry_KRVSetQVHLibPath), reinterpret_cast<FARPROC>(table.pfnSetQVHLibPath));
    ClearSlots();
}

TEST(KrvEngineBinding, AskedForTheEngineTheLoadFailsWhenTheEngineLibraryIsMissing)
{
    CHeadlessHost::Get().Reset();
    // The flag is global to the process, so it is put back directly after the call; otherwise the
    // second InitInstance below would look for the engine too.
    KrvDlgEngineBindingFlag() = 1;
    EXPECT_FALSE(KrvDlgApp().InitInstance());
    KrvDlgEngineBindingFlag() = 0;
    const auto arrBoxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_FALSE(arrBoxes.empty());
    EXPECT_EQ(arrBoxes.back().strText, CString(u"Can't load krv.dll"));
    // The load must fail before any row is bound. This count depends on the slots having been
    // empty beforehand.
    EXPECT_EQ(BoundCount(), 0);
    EXPECT_TRUE(KrvDlgApp().InitInstance());
    CHeadlessHost::Get().Reset();
}

} // namespace krv_engine_binding_test
