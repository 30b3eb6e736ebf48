// The chemistry bar's picture strips beside the program: one picture per palette cell at the
// palette's size (the aromatic strip six more), the sixteen label pictures and the twelve group
// images; every template's picture has ink, every heading cell is white, and the files are what
// the drawing gives now.
#include "chemistry/ChemDrawBitmaps.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "chemistry/CDCollect.h"
#include "chemistry/ChemTemplatePalettes.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "app/DrawingDefaults.h"
#include "platform/base/Path.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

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
}

// The files beside the program are those the drawing makes now, so the two cannot drift.
TEST_F(ChemDrawBitmapsTest, TheFilesBesideTheProgramAreWhatTheDrawingGivesNow)
{
    const std::vector<ChemDrawBitmap> arrDrawn = DrawChemDrawBitmaps(m_pDoc, GetBondDefaults().nBondLineLen);
    ASSERT_EQ(arrDrawn.size(), GetChemDrawBitmapIds().size());
    for (const ChemDrawBitmap& bitmap : arrDrawn) {
        SCOPED_TRACE(bitmap.nID);
        EXPECT_TRUE(ReadProgramFile(ChemDrawBitmapFileName(bitmap.nID)) == bitmap.arrBmp);
    }
}

} // namespace chem_draw_bitmaps_test
