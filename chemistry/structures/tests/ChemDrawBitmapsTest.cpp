// The chemistry bar's picture strips beside the program: one picture per palette cell at the
// palette's size (the aromatic strip six more), the sixteen label pictures, the twelve group
// images, the bond styles and the bar's own buttons; every template's picture has ink, every heading cell is
// white, and the files (the template file too) are what the drawing and the table give now.
#include "chemistry/structures/ChemDrawBitmaps.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

#include "chemistry/structures/CDBondStyleCombo.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "platform/base/Path.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/ImageFile.h"

namespace chem_draw_bitmaps_test {

using ChemDrawBitmapsTest = chemtest::ChemTest;

std::vector<BYTE> ReadProgramFile(const CString& strName)
{
    const CString strPath = lumora::ProgramFolder() + u"/" + strName;
    std::ifstream in(std::filesystem::path(std::u16string(strPath.GetString())), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The strip of a bitmap resource, as a 32-bit DC to read pixels from.
class CLoadedStrip {
public:
    explicit CLoadedStrip(UINT nID)
    {
        if (!m_bitmap.LoadBitmap(nID) || !m_dc.CreateCompatibleDC(nullptr))
            return;
        m_bitmap.GetBitmap(&m_info);
        if (m_info.bmBits == nullptr || m_info.bmBitsPixel < 24)
            return;
        m_pOld = m_dc.SelectObject(&m_bitmap);
    }
    ~CLoadedStrip()
    {
        if (m_pOld != nullptr)
            m_dc.SelectObject(m_pOld);
    }
    bool IsLoaded() const { return m_pOld != nullptr; }
    CSize Size() const { return CSize(m_info.bmWidth, m_info.bmHeight); }
    // The dark pixels of the picture nIndex cx wide (the green byte of each pixel).
    int CountInk(int nIndex, int cx) const
    {
        const auto* pBits = static_cast<const BYTE*>(m_info.bmBits);
        const int nPixelBytes = m_info.bmBitsPixel / 8;
        int n = 0;
        for (int y = 0; y < m_info.bmHeight; ++y)
            for (int x = nIndex * cx; x < (nIndex + 1) * cx; ++x)
                n += pBits[static_cast<size_t>(y) * m_info.bmWidthBytes + static_cast<size_t>(x * nPixelBytes) + 1] < 128 ? 1 : 0;
        return n;
    }

private:
    CBitmap m_bitmap;
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
    BITMAP m_info{};
};

TEST_F(ChemDrawBitmapsTest, EveryStripHoldsAPictureOfInkForEachTemplateCellAtItsSize)
{
    ASSERT_EQ(RegisterChemDrawBitmaps(), static_cast<int>(GetChemDrawBitmapIds().size())) << "the generated pictures are missing";
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes()) {
        SCOPED_TRACE(palette.nBitmap);
        CLoadedStrip strip(palette.nBitmap);
        ASSERT_TRUE(strip.IsLoaded());
        const size_t nPictures = palette.arrCells.size() + (palette.nBitmap == 192 ? 6 : 0);
        EXPECT_EQ(strip.Size(), CSize(palette.nPicture * static_cast<int>(nPictures), palette.nPicture));
        for (size_t i = 0; i < nPictures; ++i) {
            const int nInk = strip.CountInk(static_cast<int>(i), palette.nPicture);
            if (i < palette.arrCells.size() && palette.arrCells[i] == 0)
                EXPECT_EQ(nInk, 0) << "heading cell " << i;
            else
                EXPECT_GT(nInk, palette.nPicture) << "cell " << i;
        }
    }
    CLoadedStrip labels(kIdbChemLabelGroups);
    ASSERT_TRUE(labels.IsLoaded());
    EXPECT_EQ(labels.Size(), CSize(16 * kChemLabelPictureWidth, kChemLabelPictureHeight));
    for (int i = 0; i < 16; ++i)
        EXPECT_GT(labels.CountInk(i, kChemLabelPictureWidth), 3) << "label " << i;
    CLoadedStrip groups(kIdrChemTemplateGroups);
    ASSERT_TRUE(groups.IsLoaded());
    EXPECT_EQ(groups.Size(), CSize(12 * kChemGroupImageSize, kChemGroupImageSize));
    for (int i = 0; i < 12; ++i)
        EXPECT_GT(groups.CountInk(i, kChemGroupImageSize), 4) << "group " << i;
    CLoadedStrip styles(kIdbBondStyles);
    ASSERT_TRUE(styles.IsLoaded());
    EXPECT_EQ(styles.Size(), CSize(kBondStyleCount * CCDBondStyleCombo::kPictureWidth, CCDBondStyleCombo::kItemHeight));
    for (int i = 0; i < kBondStyleCount; ++i)
        EXPECT_GT(styles.CountInk(i, CCDBondStyleCombo::kPictureWidth), 20) << "bond style " << i;
}

// The files beside the program are those the drawing makes now, so the two cannot drift.
TEST_F(ChemDrawBitmapsTest, TheFilesBesideTheProgramAreWhatTheDrawingGivesNow)
{
    const std::vector<ChemDrawBitmap> arrDrawn = DrawChemDrawBitmaps(m_pDoc, GetBondDefaults().nBondLineLen);
    ASSERT_EQ(arrDrawn.size(), GetChemDrawBitmapIds().size() + 1) << "the bitmaps and the bar's own strip";
    for (const ChemDrawBitmap& bitmap : arrDrawn) {
        SCOPED_TRACE(bitmap.nID);
        EXPECT_TRUE(ReadProgramFile(ChemDrawBitmapFileName(bitmap.nID)) == bitmap.arrBmp);
    }
    // The template file's records carry their elements' ids, given out by a new document as the
    // generator's.
    CQLDoc fresh;
    fresh.m_bAutoDelete = FALSE;
    ASSERT_TRUE(fresh.GetDocData()->InitNewDocument());
    EXPECT_TRUE(ReadProgramFile(kChemTemplateFileName) == BuildChemTemplateFileBytes(&fresh, GetBondDefaults().nBondLineLen))
        << "the template file is what the template table gives now";
}

// The bar's own strip: one 16-pixel picture per button over the mask grey, each with ink and no
// two alike; the bond length the pictures are drawn with is given back.
TEST_F(ChemDrawBitmapsTest, TheBarsStripHoldsADifferentPictureForEachButton)
{
    const int nBondLength = GetBondDefaults().nBondLineLen;
    const std::vector<BYTE> arrBmp = DrawChemDrawToolbarStrip(m_pDoc, nBondLength);
    EXPECT_EQ(GetBondDefaults().nBondLineLen, nBondLength);
    CImageData strip;
    ASSERT_EQ(LoadImageFromMemory(arrBmp.data(), arrBmp.size(), strip), ImageError::None);
    const size_t nPictures = GetChemDrawToolbarCommands().size();
    ASSERT_EQ(nPictures, 17u);
    ASSERT_EQ(strip.m_nWidth, 16 * static_cast<int>(nPictures));
    ASSERT_EQ(strip.m_nHeight, 16);
    constexpr DWORD kMask = 0xC0C0C0;
    std::vector<std::vector<DWORD>> arrSeen;
    for (size_t i = 0; i < nPictures; ++i) {
        SCOPED_TRACE(GetChemDrawToolbarCommands()[i]);
        std::vector<DWORD> arrPixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                arrPixels.push_back(strip.GetPixel(16 * static_cast<int>(i) + x, y) & 0xFFFFFF);
        EXPECT_EQ(arrPixels.front(), kMask) << "the corner shows the bar";
        EXPECT_GT(std::count_if(arrPixels.begin(), arrPixels.end(), [](DWORD dw) { return dw != kMask; }), 6);
        for (const std::vector<DWORD>& arrOther : arrSeen)
            EXPECT_NE(arrOther, arrPixels);
        arrSeen.push_back(arrPixels);
    }
}

} // namespace chem_draw_bitmaps_test
