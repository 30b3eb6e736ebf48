// Pictures on a board: placed by a click at their natural size within the page's usable width,
// hit inside their corners, drawn into them (a crossed box while pictures are hidden, black for
// the mask), their sheet, their stream record with the file reference, and a paste whose file comes
// inside the stream.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "Pg/shapes/PgPictureIF.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgConstructionFixture.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/ImportFormatVersion.h"
#include "framework/PageSetupInfo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/Picture.h"
#include "graphics/PictureRef.h"
#include "platform/base/Exception.h"
#include "platform/base/Time.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace pgpicturetest {

using namespace pgtest;

// First of the consecutive edit ids on the picture page. The sheet test uses +0 for the length
// from V0 to V3, +1 for the width from V0 to V1 and +2 for the transparency.
constexpr UINT kIdcFirstCommonEdit = 44050;
constexpr int kPicturePage = 1;
// Written as 0x00RRGGBB, the order the test surface answers for a pixel, so one constant serves
// both to fill the PNG and to check the drawing.
constexpr DWORD kRed = 0xFF0000;

// A PNG of one colour (0x00RRGGBB) and the given pixel size.
CString WritePng(const CScratchFolder& scratch, const std::string& strName, int nWidth, int nHeight, DWORD crPixel)
{
    CImageData image;
    EXPECT_TRUE(image.Create(nWidth, nHeight));
    // The top byte is the alpha. Or-ing in 0xFF000000 makes each pixel opaque, so kRed is stored
    // as 0xFFFF0000; with alpha 0 the drawn colour could not be compared with kRed.
    std::fill(image.m_arrFrames[0].m_arrPixels.begin(), image.m_arrFrames[0].m_arrPixels.end(), 0xFF000000u | crPixel);
    std::vector<BYTE> bytes;
    // The leading :: is needed: inside this namespace the plain name finds this helper, which
    // hides the global encoder.
    EXPECT_EQ(::WritePng(image, bytes), ImageError::None);
    // The unnamed stream dies at the end of the statement, which flushes and closes it, so the
    // caller gets the path of a complete file.
    std::ofstream(scratch.Native(strName), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return scratch.Wide(strName);
}

// Fixture for one picture at a time. Place writes nothing itself: it takes a file from the scratch
// folder, creates the picture on the base fixture's board and plays the click. The tests then
// check the corners, draw onto m_surface, or send the board through bytes with BoardBytes and
// Reload. The usable width, the picture display and the playing show are settings outside the
// picture that change its size or its drawing, so a test that needs another value sets it first.
class PgPicture : public PgPolygon {
protected:
    PgPicture() : m_current(&m_doc.Doc())
    {
        // Done before any test runs, since AddShape and Place name the class only by its type id.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPictureIF), CPgPictureIF::kTypeId);
        // 10000 units is the width the first placement test counts on. At 1024 units to the inch
        // it is wider than the other tests' pictures, which therefore keep their natural size.
        SetUsableWidth(10000);
        CHeadlessHost::Get().Reset();
    }
    ~PgPicture() override
    {
        // The display and show settings are set through free functions and outlive the fixture.
        // Resetting them here covers a test that an ASSERT left halfway, which would otherwise
        // pass hidden pictures or a running show on to the next one.
        CHeadlessHost::Get().Reset();
        SetPictureDisplayOn(TRUE);
        PgSetShowPlaying(FALSE);
    }
    void SetUsableWidth(int nWidth) { m_doc.Doc().GetDocData()->GetPageLayout(-1)->nPrintableWidth = nWidth; }
    // A picture of the file placed by a click at the point, listed on the board.
    CPgPictureIF* Place(const CString& strPath, POINT ptClick)
    {
        // The path travels as a raw pointer in pExtra, which is not const, hence the cast. The
        // caller's string outlives the creation call.
        PgCreateParams params;
        params.wImplClass = CPgPictureIF::kTypeId;
        params.pExtra = const_cast<WCHAR*>(strPath.GetString());
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_pBoard->AppendElement(pHandle);
        auto* pPicture = ImplOf<CPgPictureIF>(pHandle);
        // Start and end at the same point with no drag between them make a click, so the size
        // comes from the file and not from the mouse.
        pPicture->OnCreateStart(ptClick.x, ptClick.y, 0);
        pPicture->OnCreateEnd(ptClick.x, ptClick.y, 0);
        return pPicture;
    }
    // a is vertex 0 and c the opposite vertex 2. The order runs 0, 1 along the x axis, then 2,
    // then 3 below vertex 0, so a picture whose vertices were swapped fails even when its bounds
    // are right.
    static void ExpectCorners(const CPgPictureIF* pPicture, POINT a, POINT c)
    {
        ExpectPoint(pPicture->VertexPos(0), a.x, a.y);
        ExpectPoint(pPicture->VertexPos(1), c.x, a.y);
        ExpectPoint(pPicture->VertexPos(2), c.x, c.y);
        ExpectPoint(pPicture->VertexPos(3), a.x, c.y);
    }
    static void ReadStream(const std::vector<BYTE>& bytes, const std::function<void(CEasyFile*)>& read)
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Writing leaves the position at the end; without the seek the reader would find no bytes.
        file.SeekToBegin();
        CEasyFile stream(&file);
        read(&stream);
    }
    static std::vector<BYTE> BoardBytes(CPgCollect* pBoard)
    {
        return StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pBoard->SaveToStream(p)); });
    }
    // The board read back from its stream; null when the load failed.
    CPgCollect* Reload(const std::vector<BYTE>& bytes)
    {
        // The new board belongs to the same document, so a picture's file reference read from the
        // stream still points into the table it was saved from.
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        BOOL bLoaded = FALSE;
        try {
            // A failed load shows itself in two ways, a FALSE answer or an exception. bLoaded
            // stays FALSE when one is thrown, so both end in the branch below, which destroys the
            // half-read board. A board that is returned is the caller's to destroy.
            ReadStream(bytes, [&](CEasyFile* p) { bLoaded = pBoard->LoadFromStream(p); });
        } catch (CException* pError) {
            pError->Delete();
        }
        if (!bLoaded) {
            DestroyDrawableObject(pBoard);
            return nullptr;
        }
        return pBoard;
    }
    void Draw(CPgPictureIF* pPicture)
    {
        // Without this, ink from an earlier draw would remain and a picture that drew nothing
        // would still pass.
        m_surface.Clear();
        pPicture->GetHandle()->DrawElement(&m_surface.DC(), nullptr, 0);
    }

    CScratchFolder m_scratch;
    CCurrentDocumentScope m_current;
    CPgTestSurface m_surface;
};

TEST_F(PgPicture, AClickPlacesThePictureAtItsNaturalSizeHeldWithinTheUsablePageWidth)
{
    // 1200 x 600 pixels at 96 per inch: 12800 x 6400 units.
    const CString strWide = WritePng(m_scratch, "wide.png", 1200, 600, kRed);
    CPgPictureIF* pPicture = Place(strWide, POINT{300, 200});
    ASSERT_NE(pPicture, nullptr);
    // 12800 units exceed the usable 10000, so both sides shrink by 10000/12800: 6400 becomes 5000,
    // and the far corner is 300 + 10000 by 200 + 5000.
    ExpectCorners(pPicture, POINT{300, 200}, POINT{10300, 5200});
    EXPECT_EQ(pPicture->GetLineStyle()->byDashType, kDashNone) << "no frame at creation";
    EXPECT_EQ(pPicture->GetVertexCount(), 4);

    // With 20000 units usable the 12800 fit, and the picture keeps its full size. The click at x =
    // -100 shows that the limit applies to the width, not to the right edge's position.
    SetUsableWidth(20000);
    CPgPictureIF* pNatural = Place(strWide, POINT{-100, 0});
    ExpectCorners(pNatural, POINT{-100, 0}, POINT{12700, 6400});

    // A portrait picture is held by its height.
    SetUsableWidth(3072);
    CPgPictureIF* pTall = Place(WritePng(m_scratch, "tall.png", 144, 576, kRed), POINT{0, 0});
    // 144 x 576 pixels are 1536 x 6144 units. The width alone would fit in 3072, but the height is
    // held to that same value, and halving both sides gives 768 x 3072.
    ExpectCorners(pTall, POINT{0, 0}, POINT{768, 3072});
}

TEST_F(PgPicture, AHitInsideTheCornersTakesTheBodyAndOutsideMisses)
{
    CPgPictureIF* pPicture = Place(WritePng(m_scratch, "a.png", 48, 24, kRed), POINT{100, 100});
    // 48 x 24 pixels at 96 per inch are 512 x 256 units, added to the click at (100, 100).
    ExpectCorners(pPicture, POINT{100, 100}, POINT{612, 356});
    EXPECT_EQ(pPicture->HitTest(POINT{250, 180}, 0, 0), kPgHitInside);
    EXPECT_EQ(pPicture->HitTest(POINT{700, 180}, 0, 0), kPgHitMiss);
}

TEST_F(PgPicture, ThePictureIsDrawnIntoItsCornersACrossedBoxWhenHiddenAndBlackForTheMask)
{
    CPgPictureIF* pPicture = Place(WritePng(m_scratch, "red.png", 24, 24, kRed), POINT{100, 40});
    ExpectCorners(pPicture, POINT{100, 40}, POINT{356, 296});
    Draw(pPicture);
    // The corners span x from 100 to 356. One sample lies inside, and the next two lie 10 pixels
    // beyond the left and right edges, where the paper must stay white.
    EXPECT_EQ(m_surface.At(180, 150), kRed);
    EXPECT_EQ(m_surface.At(90, 150), CPgTestSurface::kWhite);
    EXPECT_EQ(m_surface.At(366, 150), CPgTestSurface::kWhite);

    // Fully transparent: the image goes, nothing else is drawn without a frame.
    pPicture->SetTransparency(255);
    Draw(pPicture);
    EXPECT_EQ(m_surface.At(180, 150), CPgTestSurface::kWhite);
    pPicture->SetTransparency(0);

    SetPictureDisplayOn(FALSE);
    Draw(pPicture);
    // At x = 180 the diagonals pass y = 120 and y = 216, so (180, 148) is clear of both lines and
    // tells whether the picture itself was left out.
    EXPECT_NE(m_surface.At(180, 148), kRed);
    EXPECT_TRUE(m_surface.IsInk(100 + 128, 40 + 128)) << "on the diagonal from corner 0 to corner 2";
    // Either column counts, since the side at x = 356 may be rasterised on the pixel before it.
    EXPECT_TRUE(m_surface.IsInk(355, 150) || m_surface.IsInk(356, 150)) << "the box's right side";
    // Switched on again first, so that the black below comes from the mask and not from the hidden
    // state.
    SetPictureDisplayOn(TRUE);

    {
        // The braces end the mask scope right after the one draw it is meant for.
        CPgMaskRenderScope mask;
        m_surface.Clear();
        pPicture->GetHandle()->DrawElement(&m_surface.DC(), nullptr, 0);
    }
    EXPECT_EQ(m_surface.At(180, 150), 0u);
}

TEST_F(PgPicture, AGifPlaysItsFramesOnlyWhileAShowPlaysAndShowsItsFirstOneOtherwise)
{
    // A 1 x 1 GIF of a black frame and a white one, each shown for 1/10 s.
    const unsigned char kGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                                  0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,
                                  0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,
                                  0x3B};
    std::ofstream(m_scratch.Native("blink.gif"), std::ios::binary)
        .write(reinterpret_cast<const char*>(kGif), sizeof(kGif));
    CPgPictureIF* pPicture = Place(m_scratch.Wide("blink.gif"), POINT{0, 0});
    ASSERT_NE(pPicture, nullptr);
    lumora::CManualClockScope clock(1000);
    // Draws anew at the current clock and samples the centre. One pixel gives only about 10 units
    // a side, so a fixed point near an edge could miss the picture.
    auto middle = [&] {
        Draw(pPicture);
        const RECT& rc = pPicture->BoundRect();
        return m_surface.At((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    };
    EXPECT_EQ(middle(), 0u) << "the first frame";
    lumora::AdvanceManualClock(150);
    EXPECT_EQ(middle(), 0u) << "still the first frame outside a show";
    // The clock already stands 150 ms past its start. Were the frames counted from there, the
    // white one would be due; black shows that they count from the show.
    PgSetShowPlaying(TRUE);
    EXPECT_EQ(middle(), 0u) << "the show starts the frames now";
    lumora::AdvanceManualClock(150);
    EXPECT_EQ(middle(), CPgTestSurface::kWhite) << "the second frame";
    lumora::AdvanceManualClock(100);
    // 250 ms into the show are 50 ms into the second round of 200 ms, so the first frame is due.
    EXPECT_EQ(middle(), 0u) << "round to the first again";
    // After another 100 ms a running show would be at 350 ms, in the white frame. Black therefore
    // proves that stopping returns to the first frame.
    PgSetShowPlaying(FALSE);
    lumora::AdvanceManualClock(100);
    EXPECT_EQ(middle(), 0u);
}

TEST_F(PgPicture, TheSheetShowsTransparencyInTenthsOfAPercentKeepsItOnOkAndSetsTheSidesFromVertexZero)
{
    CPgPictureIF* pPicture = Place(WritePng(m_scratch, "photo.png", 96, 48, kRed), POINT{0, 0});
    pPicture->SetTransparency(128);
    CString strTransparency, strWidth;
    auto runSheet = [&](const std::function<void(HWND)>& fnOnPage) {
        // Queued before ShowProperties, which does not return until the sheet closes; the step
        // runs while it is open. That also keeps the locals captured by reference alive. The click
        // on OK is queued last, after fnOnPage has worked on the page.
        CHeadlessHost::Get().QueueStep([&] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            EXPECT_EQ(pSheet->GetPageCount(), 4) << "line, picture, rotation and format pages";
            fnOnPage(pSheet->GetPageEntry(kPicturePage).pPage->m_hWnd);
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, IDOK));
        });
        lumora::CManualClockScope clock;
        return pPicture->ShowProperties(0, 0, 0);
    };
    EXPECT_EQ(runSheet([&](HWND hPage) {
                  WCHAR sz[64] = {};
                  ::GetDlgItemTextW(hPage, static_cast<int>(kIdcFirstCommonEdit + 2), sz, 64);
                  strTransparency = sz;
                  ::GetDlgItemTextW(hPage, static_cast<int>(kIdcFirstCommonEdit + 1), sz, 64);
                  strWidth = sz;
              }),
              1);
    // 128 of 255 is 50.19 percent, shown cut to tenths. Turning 50.1% back gives 127.755, so an OK
    // that reread the untouched field could lose a step; the value must still be 128 afterwards.
    EXPECT_EQ(strTransparency, CString(u"50.1%"));
    EXPECT_EQ(strWidth.Left(5), CString(u"25.40"));
    EXPECT_EQ(pPicture->GetTransparency(), 128);
    ExpectCorners(pPicture, POINT{0, 0}, POINT{1024, 512});

    // A narrower width moves only vertex 1 and its opposite corner; vertex 0 stays.
    EXPECT_EQ(runSheet([&](HWND hPage) {
                  // Setting the text moves no focus, so the notice that the field was left is sent
                  // by hand. 12.7 mm is half an inch, hence 512 units.
                  const int nField = static_cast<int>(kIdcFirstCommonEdit + 1);
                  ::SetDlgItemTextW(hPage, nField, u"12.7");
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nField, EN_KILLFOCUS),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, nField)));
              }),
              1);
    ExpectCorners(pPicture, POINT{0, 0}, POINT{512, 512});

    // A side of no length stays as it is, whatever length is typed for it.
    pPicture->SetVertexPos(3, POINT{0, 0});
    // Vertices 0 and 3 now coincide, as do 1 and 2. The side from V0 to V3 has no direction along
    // which a typed 10 mm could be laid out.
    pPicture->SetVertexPos(2, POINT{512, 0});
    EXPECT_EQ(runSheet([&](HWND hPage) {
                  const int nField = static_cast<int>(kIdcFirstCommonEdit);
                  ::SetDlgItemTextW(hPage, nField, u"10");
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nField, EN_KILLFOCUS),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, nField)));
              }),
              1);
    ExpectPoint(pPicture->VertexPos(3), 0, 0);
    ExpectPoint(pPicture->VertexPos(1), 512, 0);
}

TEST_F(PgPicture, TheStreamRecordCarriesTheFileReferenceAndTheTransparency)
{
    CPgPictureIF* pPicture = Place(WritePng(m_scratch, "kept.png", 48, 48, kRed), POINT{50, 60});
    const int nIndex = pPicture->GetPictureRef().GetIndex();
    ASSERT_GE(nIndex, 0);
    pPicture->SetTransparency(40);
    CPgCollect* pLoaded = Reload(BoardBytes(m_pBoard));
    ASSERT_NE(pLoaded, nullptr);
    auto* pCopy = ImplOf<CPgPictureIF>(pLoaded->GetObjects().front());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetPictureRef().GetIndex(), nIndex);
    EXPECT_EQ(pCopy->GetPictureFilePath(), pPicture->GetPictureFilePath());
    EXPECT_EQ(pCopy->GetTransparency(), 40);
    ExpectCorners(pCopy, POINT{50, 60}, POINT{562, 572});
    // Equal bytes also cover the fields of the record that have no check of their own above.
    EXPECT_EQ(StreamBytes([&](CEasyFile* p) { pCopy->SaveToStream(p); }),
              StreamBytes([&](CEasyFile* p) { pPicture->SaveToStream(p); }));
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgPicture, AnOlderLibraryItemBringsItsFileInlineAndALengthBeyondTheBytesLeftFailsThePaste)
{
    CPgPictureIF* pPicture = Place(WritePng(m_scratch, "source.png", 30, 30, kRed), POINT{0, 0});
    std::vector<BYTE> file;
    {
        std::ifstream in(m_scratch.Native("source.png"), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Builds the inline form by hand: the rectangle's part, the extension, the length, then the
    // file's bytes. The qualified call bypasses the picture's own SaveForCopy. nLength is passed
    // separately so that it can disagree with the bytes that follow.
    auto pasteBytes = [&](LONG nLength, LPCWSTR pszExtension) {
        return StreamBytes([&](CEasyFile* p) {
            pPicture->CPgRectangleIF::SaveForCopy(p);
            p->WriteCString(CString(pszExtension));
            p->WriteLong(nLength);
            p->Write(file.data(), static_cast<UINT>(file.size()));
        });
    };
    // Stays in force to the end of the test, so all three pastes are read as the older format.
    CImportFormatVersionScope older(800);
    CPgBase* pTarget = AddShape(CPgPictureIF::kTypeId);
    auto* pPasted = ImplOf<CPgPictureIF>(pTarget);
    ReadStream(pasteBytes(static_cast<LONG>(file.size()), u"png"), [&](CEasyFile* p) { pPasted->LoadForPaste(p, 0); });
    const CString strPath = pPasted->GetPictureFilePath();
    ASSERT_FALSE(strPath.IsEmpty());
    EXPECT_EQ(strPath.Right(4), CString(u".png"));

    // An extension that names a path is cut to its letters and digits.
    CPgBase* pOther = AddShape(CPgPictureIF::kTypeId);
    ReadStream(pasteBytes(static_cast<LONG>(file.size()), u"/../x.png"),
               [&](CEasyFile* p) { ImplOf<CPgPictureIF>(pOther)->LoadForPaste(p, 0); });
    EXPECT_EQ(ImplOf<CPgPictureIF>(pOther)->GetPictureFilePath().Find(u".."), -1);

    CPgBase* pDamaged = AddShape(CPgPictureIF::kTypeId);
    EXPECT_TRUE(ThrowsException([&] {
        // One more than the bytes present: the record ends with the file, so the last byte asked
        // for does not exist.
        ReadStream(pasteBytes(static_cast<LONG>(file.size()) + 1, u"png"),
                   [&](CEasyFile* p) { ImplOf<CPgPictureIF>(pDamaged)->LoadForPaste(p, 0); });
    }));
}

} // namespace pgpicturetest
