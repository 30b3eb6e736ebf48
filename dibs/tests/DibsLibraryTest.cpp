/*
 * Checks the library as a module: the names and ordinals it exports, and that loading and
 * unloading it leaves no log files behind. Those two tests load the module themselves and pair
 * each LoadLibrary with a FreeLibrary, while the bit-count test goes through the shared Dibs()
 * table.
 */
#include <filesystem>

#include "dibs/tests/DibsLibrary.h"
#include "platform/base/Path.h"

namespace {

struct ExportCase {
    int nOrdinal;
    const char* pszName;
};

// The ordinals callers bind to.
const ExportCase kExports[] = {
    {1, "DsCoordDdb2Dib"}, {2, "DsValidDdbRECT2DibRECT"}, {3, "DsCreate"}, {4, "DsCreateRefDC"},
    {5, "DsCreateRefDDB"}, {6, "DsCreateRefDIB"}, {7, "DsCloneFromBitmap"}, {8, "DsLoadFromBMPFile"},
    {9, "DsCreateFromRectOnDC"}, {10, "DsCreateFromRectOnBitmap"}, {11, "DsAttachToDIBSection"},
    {12, "DsDetachFromDIBSection"}, {13, "DsDeleteDIBS"}, {14, "DsCreateBITMAPINFO"}, {15, "DsDeleteBITMAPINFO"},
    {16, "DsColorTableSize"}, {17, "DsImageBitsSize"}, {18, "DsTotalBytesSize"}, {19, "BmIsDIBSection"},
    {20, "BmBitmapSize"}, {21, "DsIsSameColorFormat"}, {22, "DsCreateSpectrumPalette"}, {23, "DsCreatePalette"},
    {24, "DsGetPointerToImageBits"}, {25, "DsStoreInBMPFile"}, {26, "BmStoreInBMPFile"},
    {27, "DsCreateMonoClrMaskBmpUseBgClr"}, {28, "DsCreateMonoClrMaskBmpUseBgBmp"},
    {29, "DsCreateMonoClrMaskBmpUseBgWBBmp"}, {30, "DsCreateMonoClrMaskBmpUseBgWB"}, {31, "DsResizeBitmap"},
    {32, "DsResizeBitmapToNewSize"}, {33, "DsRotateBitmap"}, {34, "DsSkewBitmap"}, {35, "BmDrawBitmapOnDC"},
    {36, "DsBitBlt"}, {37, "DsMaskBlt"}, {38, "DsMaskDstToColor"}, {39, "DsInvertMask"}, {40, "BmBitBlt"},
    {41, "BmMaskBlt"}, {42, "BmMaskDstToColor"}, {43, "DsCreateAlphaUseBlackOnWhite"},
    {44, "DsSpecialAlphaBlend"}, {45, "DsSpecialAlphaBlendDimToColor"}, {46, "DsSpecialBlend"},
    {47, "DsSpecialBlendDimToColor"}, {48, "BmCountBits"}, {49, "DsCountBlankLines"},
    {50, "BmDeleteTopBottomBlankLines"}, {51, "BmDeleteTopBottomBlankLinesBMP"},
};

}  // namespace

TEST(DibsLibrary, EveryExportResolvesByNameAndByItsOrdinal)
{
    HMODULE hModule = LoadLibrary(u"Dibs");
    ASSERT_NE(hModule, nullptr);
    // Guards the table itself: a row lost from it would otherwise shrink the test without a
    // failure.
    ASSERT_EQ(std::size(kExports), 51u);
    for (const ExportCase& c : kExports) {
        SCOPED_TRACE(c.pszName);
        const FARPROC pByName = GetProcAddress(hModule, c.pszName);
        ASSERT_NE(pByName, nullptr);
        // MAKEINTRESOURCEA passes the number in place of a name pointer, so GetProcAddress looks
        // up the ordinal; equal addresses show that both routes reach one function.
        EXPECT_EQ(GetProcAddress(hModule, MAKEINTRESOURCEA(ULONG_PTR(c.nOrdinal))), pByName);
    }
    // The ordinals end at 51, so a new export needs a new row in the table and a higher bound
    // here.
    EXPECT_EQ(GetProcAddress(hModule, MAKEINTRESOURCEA(52)), nullptr);
    EXPECT_TRUE(FreeLibrary(hModule));
}

TEST(DibsLibrary, LoadingAndUnloadingWritesNoFile)
{
    const std::filesystem::path program = lumora::NativePath(lumora::ProgramFolder());
    HMODULE hModule = LoadLibrary(u"Dibs.dll");
    ASSERT_NE(hModule, nullptr);
    EXPECT_TRUE(FreeLibrary(hModule));
    // The current folder is searched as well as the program folder, since a log opened by its bare
    // name would land there.
    for (const char* pszLog : {"MemoryAllocState.log", "MemoryLeak.log"}) {
        EXPECT_FALSE(std::filesystem::exists(program / pszLog)) << pszLog;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / pszLog)) << pszLog;
    }
}

TEST(DibsLibrary, CountsTheBitsOfAChannelMask)
{
    EXPECT_EQ(Dibs().BmCountBits(0), 0);
    // 0x7C00 is 0111 1100 0000 0000, five set bits in a row; 0x07E0 has six.
    EXPECT_EQ(Dibs().BmCountBits(0x7C00), 5);
    EXPECT_EQ(Dibs().BmCountBits(0x07E0), 6);
    EXPECT_EQ(Dibs().BmCountBits(0xFFFFFFFF), 32);
}
