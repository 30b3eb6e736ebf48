/*
 * Checks the picture object: dragging its handles, hit testing, rotation, resizing, streaming,
 * drawing and first placement. A picture is kept as four corner points plus a rotation angle in
 * hundredths of a degree, so most tests place the corners, send one kind of input and compare the
 * corners that result. What a click means depends on the global view link, which says whether the
 * object is selected, and files and streams go through the current document. The fixture sets the
 * document, and single tests install the link when they need a selected picture.
 */
#include "graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "slides/RichTextObj.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "view/SelectTrackRecord.h"

namespace picture_test {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kRed = 0xFF0000;

// Archive exceptions arrive as pointers that the catcher must free with Delete. Exceptions of
// other types pass through and fail the test.
template <class Fn>
bool ThrowsArchiveError(Fn fn)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// The view reports every object as selected.
class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
};

class Picture : public ::testing::Test {
protected:
    Picture() { SetCurrentDocument(&m_doc); }
    ~Picture() override
    {
        // The link may point at m_selecting and the document pointer at m_doc. Both globals are
        // cleared here, before the members are destroyed.
        SetObjectViewLink(nullptr);
        SetCurrentDocument(nullptr);
    }

    // Sets the order the other tests index by: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. Corner 2 is therefore opposite corner 0.
    static void Place(CPicture& picture, RECT rc)
    {
        const POINT pts[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        picture.SetCorners(pts);
    }
    static void ExpectCorners(const CPicture& picture, const std::vector<POINT>& arrExpected, int nTolerance = 0)
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(picture.GetCorners()[i].x, arrExpected[i].x, nTolerance);
            EXPECT_NEAR(picture.GetCorners()[i].y, arrExpected[i].y, nTolerance);
        }
    }
    // Presses the handle under pt and drags it to ptTo.
    static void DragHandle(CPicture& picture, POINT pt, POINT ptTo)
    {
        // The hit test comes before the press because it is the call that records which handle is
        // meant; the release sets that back to -1. A failing ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(picture.HitTestHandles(&pt, 0), kHitPictureHandle);
        ASSERT_TRUE(picture.OnLButtonDown(0, pt.x, pt.y));
        ASSERT_TRUE(picture.OnMouseMove(0, ptTo.x, ptTo.y));
        ASSERT_TRUE(picture.OnLButtonUp(0, ptTo.x, ptTo.y));
        EXPECT_EQ(picture.GetPressedHandle(), -1);
    }
    CString WriteRedPicture()
    {
        CImageData image;
        EXPECT_TRUE(image.Create(4, 4));
        // Pixels are alpha, red, green, blue from the top byte down, so the added 0xFF000000 makes
        // the red opaque.
        std::fill(image.m_arrFrames[0].m_arrPixels.begin(), image.m_arrFrames[0].m_arrPixels.end(), 0xFF000000u | kRed);
        const CString strPath = m_scratch.Wide("red.png");
        EXPECT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);
        return strPath;
    }

    CScratchFolder m_scratch;
    CQLDoc m_doc;
    CSelectingLink m_selecting;
};

// A white top-down 32-bit DIB section in a memory DC.
class CSurface {
public:
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO bmi{};
        // The negative height puts the top row first in memory, and 32-bit rows have no padding,
        // so pixel (x, y) is at y * width + x.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhite);
    }
    ~CSurface()
    {
        // The old bitmap goes back in first, since GDI does not delete one that is still selected.
        // Detach then takes the handle from m_dc, so that its destructor does not delete the DC
        // again.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // There is no range check, so x and y must lie within the surface. The mask drops the unused
    // top byte.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }

private:
    int m_nWidth;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(Picture, DraggingACornerKeepsTheOppositeCornerAndTheSideRatio)
{
    SetObjectViewLink(&m_selecting);
    CPicture picture;
    Place(picture, RECT{0, 0, 400, 200});
    DragHandle(picture, POINT{400, 200}, POINT{500, 500});
    // The drag asks for 500 / 400 = 1.25 times the width and 500 / 200 = 2.5 times the height. The
    // larger factor wins for both sides, which gives 1000 by 500.
    ExpectCorners(picture, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    const RECT& rc = picture.GetBoundsRect();
    EXPECT_EQ(rc.right, 1000);
    EXPECT_EQ(rc.bottom, 500);
    EXPECT_EQ(picture.GetRotationCentre().x, 500);

    // Turned by 30 degrees, corner 0 dragged anywhere: corner 2 stays, the sides keep 2 : 1.
    CPicture turned;
    Place(turned, RECT{10000, 10000, 14000, 12000});
    turned.RotateBy(3000, 0, 0);
    const POINT ptOpposite = turned.GetCorners()[2];
    DragHandle(turned, turned.GetCorners()[0], POINT{7000, 6500});
    const POINT* pt = turned.GetCorners();
    EXPECT_EQ(pt[2].x, ptOpposite.x);
    EXPECT_EQ(pt[2].y, ptOpposite.y);
    // The corners are whole numbers, so on a turned picture the ratio of the sides is only nearly
    // 2.
    EXPECT_NEAR(PointDistance(pt[0], pt[1]) / PointDistance(pt[1], pt[2]), 2.0, 0.005)
        << pt[0].x << "," << pt[0].y << " " << pt[1].x << "," << pt[1].y << " " << pt[2].x << "," << pt[2].y << " " << pt[3].x << "," << pt[3].y;
    // The top side was 4000 long, and the drag went outwards, so it must have grown.
    EXPECT_GT(PointDistance(pt[0], pt[1]), 4000.0);
}

TEST_F(Picture, DraggingASideMovesItParallelAndKeepsTheOppositeSide)
{
    SetObjectViewLink(&m_selecting);
    CPicture picture;
    Place(picture, RECT{0, 0, 400, 200});
    // Handle 5 is the middle of the right side.
    DragHandle(picture, POINT{400, 100}, POINT{650, 40});
    // Only the movement across the side counts: x grows by 250, while the 60 units upwards are
    // ignored.
    ExpectCorners(picture, {{0, 0}, {650, 0}, {650, 200}, {0, 200}});
}

TEST_F(Picture, AnUnselectedPictureAnswersMinusOneOnItsBodyAndShowsTheArrow)
{
    CPicture picture;
    Place(picture, RECT{0, 0, 400, 200});
    const POINT ptIn{200, 100};
    const POINT ptOut{900, 900};
    // No view link is installed yet, so the picture counts as unselected. Its body then gives -1,
    // which differs from kHitMiss for a point outside.
    EXPECT_EQ(picture.HitTestHandles(&ptIn, 0), -1);
    EXPECT_EQ(picture.HitTestHandles(&ptOut, 0), kHitMiss);
    EXPECT_EQ(picture.GetCursorForPoint(ptIn), kCursorArrow);

    SetObjectViewLink(&m_selecting);
    EXPECT_EQ(picture.HitTestHandles(&ptIn, 0), kHitMoveObject);
    EXPECT_EQ(picture.GetCursorForPoint(ptIn), kCursorArrowBox);
    const POINT ptCorner{0, 0};
    EXPECT_EQ(picture.HitTestHandles(&ptCorner, 0), kHitPictureHandle);
    // The hit test alone, without a button press, has already recorded the handle; corner 0 is
    // recorded as 100.
    EXPECT_EQ(picture.GetPressedHandle(), 100);
}

TEST_F(Picture, ATurnedPictureIsHitWhereItLiesNotWhereItsBoundsAre)
{
    CPicture picture;
    Place(picture, RECT{0, 0, 1000, 100});
    picture.RotateBy(4500, 0, 0);
    // The centre is (500, 50), and after 45 degrees the long axis runs down to the right. This
    // point is about 424 from the centre, inside the half length of 500. The bounds reach about
    // 389 each way, so the second point lies some 522 out on the same axis, past the short end.
    const POINT ptOnDiagonal{500 + 300, 50 + 300};
    const POINT ptCornerOfBounds{picture.GetBoundsRect().left + 20, picture.GetBoundsRect().top + 20};
    EXPECT_TRUE(picture.HitTestPoint(&ptOnDiagonal, 0));
    EXPECT_FALSE(picture.HitTestPoint(&ptCornerOfBounds, 0));
}

TEST_F(Picture, AnglesStayWithinOneTurnWhateverTheRotations)
{
    CPicture picture;
    Place(picture, RECT{0, 0, 400, 200});
    static const struct {
        int nBy;
        // The cases build on each other, since one picture takes all the turns. 35900 + 36100 is
        // two full turns and gives 0, then -72050 leaves -50, which becomes 35950, and 50 more
        // closes the turn at 0.
        int nAngle;
    } kCases[] = {{-100, 35900}, {36100, 0}, {-72050, 35950}, {50, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nBy);
        // A negative turn travels in an unsigned WPARAM and must be read back as a signed int.
        picture.RotateBy(static_cast<WPARAM>(c.nBy), 0, 0);
        EXPECT_EQ(picture.GetRotationAngle(), c.nAngle);
    }
}

TEST_F(Picture, ResizingScalesTheCornersAndAnInvertingTransformChangesNothing)
{
    CPicture picture;
    Place(picture, RECT{100, 100, 500, 300});
    picture.BeginResizeTrack(0);
    SelectTrackRecord record;
    record.nKind = 8;   // the bottom-right handle
    // The width goes from 400 to 800 and the height from 200 to 400, both measured from the fixed
    // corner (100, 100), so the far corner lands at (900, 500).
    record.dxTotal = 400;
    record.dyTotal = 200;
    picture.TrackResize(reinterpret_cast<LPARAM>(&record));
    // The totals count from the start of the drag, so passing the same record again must not scale
    // the picture a second time.
    picture.EndResizeTrack(reinterpret_cast<LPARAM>(&record));
    ExpectCorners(picture, {{100, 100}, {900, 100}, {900, 500}, {100, 500}});

    picture.TransformPoints(0, 5000, 5000);   // the top-left handle past the opposite corner
    ExpectCorners(picture, {{100, 100}, {900, 100}, {900, 500}, {100, 500}});

    // A picture one unit wide scales by the new width itself.
    CPicture thin;
    Place(thin, RECT{0, 0, 1, 100});
    thin.BeginResizeTrack(0);
    // The record still holds the earlier drag, so the handle and both distances are set anew.
    record.nKind = 5;
    record.dxTotal = 9;
    record.dyTotal = 0;
    thin.TrackResize(reinterpret_cast<LPARAM>(&record));
    EXPECT_GE(thin.GetBoundsRect().right - thin.GetBoundsRect().left, 1);
}

TEST_F(Picture, TheStreamFormKeepsCornersAndReferenceAndAShortRecordIsRefused)
{
    CPicture picture;
    picture.SetFile(WriteRedPicture());
    Place(picture, RECT{-5, 7, 400, 200});
    picture.RotateBy(1234, 0, 0);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(picture.SaveToStream(&stream));
    // The 32 bytes are the four corners, each two 4-byte numbers. The stream must be longer still,
    // because the picture reference is stored too.
    EXPECT_GT(file.GetLength(), kDrawableRecordSize + 32u);

    file.SeekToBegin();
    CPicture copy;
    ASSERT_TRUE(copy.LoadFromStream(&stream));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.GetCorners()[i].x, picture.GetCorners()[i].x);
        EXPECT_EQ(copy.GetCorners()[i].y, picture.GetCorners()[i].y);
    }
    EXPECT_EQ(copy.GetPictureRef().GetIndex(), picture.GetPictureRef().GetIndex());
    EXPECT_EQ(copy.GetRotationAngle(), 1234);

    const std::vector<BYTE> arrBytes = [&] {
        std::vector<BYTE> arr(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(arr.data(), static_cast<UINT>(arr.size()));
        return arr;
    }();
    // The cuts fall 4 bytes into the 32 corner bytes, one byte before their end, and one byte
    // before the end of the whole stream. Each must raise an archive exception instead of loading
    // a partial picture.
    for (size_t nCut : {size_t{kDrawableRecordSize} + 4, size_t{kDrawableRecordSize} + 31, arrBytes.size() - 1}) {
        SCOPED_TRACE(nCut);
        CMemFile cut;
        cut.Write(arrBytes.data(), static_cast<UINT>(nCut));
        cut.SeekToBegin();
        CEasyFile cutStream(&cut);
        CPicture damaged;
        Place(damaged, RECT{1, 2, 3, 4});
        EXPECT_TRUE(ThrowsArchiveError([&] { (void)damaged.LoadFromStream(&cutStream); }));
    }
}

TEST_F(Picture, ItDrawsItsImageOrItsFrameWithDiagonalsWhilePicturesAreHidden)
{
    CPicture picture;
    picture.SetFile(WriteRedPicture());
    Place(picture, RECT{0, 0, 1024, 512});   // 96 x 48 pixels on the screen mapper
    CSurface shown(120, 80);
    picture.Draw(shown.DC(), nullptr, 0);
    EXPECT_EQ(shown.At(48, 24), kRed);
    EXPECT_EQ(shown.At(5, 5), kRed);
    EXPECT_EQ(shown.At(100, 24), kWhite);

    // The display switch is global, so it is turned on again right after the draw and before the
    // checks.
    SetPictureDisplayOn(FALSE);
    CSurface hidden(120, 80);
    picture.Draw(hidden.DC(), nullptr, 0);
    SetPictureDisplayOn(TRUE);
    EXPECT_EQ(hidden.At(48, 24), 0u);    // where the diagonals cross
    EXPECT_EQ(hidden.At(48, 0), 0u);     // the frame
    // In row 12 the diagonals of the 96 by 48 frame pass at x = 24 and x = 72, so the middle stays
    // white. At x = 5 they pass near rows 2 and 45, well away from row 20.
    EXPECT_EQ(hidden.At(48, 12), kWhite);
    EXPECT_EQ(hidden.At(5, 20), kWhite);
}

TEST_F(Picture, APicturePlacedWithItsCentreOffThePageComesBackInside)
{
    // Type registration is shared by the whole process, so this test undoes it only if it did it
    // itself.
    const bool bRegistered = !AreObjectTypesRegistered();
    if (bRegistered)
        RegisterObjectTypes();
    // Works on early returns from a failed ASSERT too. It is declared before the document and the
    // pictures, and locals are destroyed in reverse order, so the types stay registered until
    // those are gone.
    struct CUnregister {
        bool b;
        ~CUnregister()
        {
            if (b)
                UnregisterObjectTypes();
        }
    } unregister{bRegistered};
    CQLDoc doc;
    SetCurrentDocument(&doc);
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    RECT rcPage{};
    ASSERT_EQ(pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rcPage)), 1);
    CImageData image;
    ASSERT_TRUE(image.Create(96, 48));   // one inch by half an inch at the screen's 96 dpi
    const CString strPath = m_scratch.Wide("inch.png");
    ASSERT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);

    CPicture inside;
    inside.SetFile(strPath);
    inside.SetParent(pSlides);
    EXPECT_EQ(inside.TrackDrawing(0, 1000, 2000), 1);
    // One inch is 1024 units, so the picture is 1024 by 512 and runs from (1000, 2000) to (2024,
    // 2512).
    ExpectCorners(inside, {{1000, 2000}, {2024, 2000}, {2024, 2512}, {1000, 2512}});

    CPicture beyond;
    beyond.SetFile(strPath);
    beyond.SetParent(pSlides);
    // Starting 100 units from the right edge, an inch-wide picture would have its centre 412 units
    // off the page. The fold gives 2 * right - (right - 100) - 100, which is exactly the page's
    // right edge.
    const int x = rcPage.right - 100;
    const int y = rcPage.bottom - 50;
    beyond.TrackDrawing(0, x, y);
    // The right edge folds to 2 * page right - left - 100, the bottom likewise; then normalised.
    const int nRight = 2 * rcPage.right - x - 100;
    const int nBottom = 2 * rcPage.bottom - y - 100;
    ExpectCorners(beyond, {{std::min(x, nRight), std::min(y, nBottom)},
                           {std::max(x, nRight), std::min(y, nBottom)},
                           {std::max(x, nRight), std::max(y, nBottom)},
                           {std::min(x, nRight), std::max(y, nBottom)}});
    // The rotation centre must follow the folded corners, not the place where the picture was
    // first put.
    EXPECT_EQ(beyond.GetRotationCentre().x, (std::min(x, nRight) + std::max(x, nRight)) / 2);
}

TEST_F(Picture, ItsNameIsPictureAndItsId)
{
    CPicture picture;
    picture.SetObjectIdDirect(7);
    CString strName;
    picture.GetDisplayName(strName);
    EXPECT_TRUE(strName == u"图片 7");
    // Compares the whole set of capability bits, so a change to any one of them shows up here.
    EXPECT_EQ(picture.GetCapabilities(), 0x2AB55u);
}

} // namespace picture_test
