/*
 * Exercises a content placeholder from button layout through hit testing, dragging, drawing and
 * hovering to its stored record and its creation from a slide layout. Most tests size an object
 * with Place and then compare what LayoutButtons, ButtonAt or HitTestHandles report, while the
 * drawing tests read pixels back from a memory surface. Selection and hover drawing reach the
 * object through the global view link, which a test sets before the calls that depend on it and
 * the fixture clears afterwards. The record tests compare raw bytes, so a change in field order or
 * size shows up there first.
 */
#include "text/XContentObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/RichTextObj.h"
#include "view/SelectTrackRecord.h"

namespace content_test {

// These are compared with DIB pixels, whose red is in the high byte of the three. A COLORREF has
// red in the low byte, so only colours with equal red and blue read the same in both forms.
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kGrey = 0x808080;
// The buttons' backgrounds as the DIB stores them (0x00RRGGBB).
constexpr DWORD kButtonBack = 0xD4D4D4;
constexpr DWORD kButtonBackHot = 0xC0D4D4;

// A white top-down 32-bit DIB section in a memory DC.
class CSurface {
public:
    // The surface must have a positive width and height; the created handles are used without a
    // check.
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO bmi{};
        // The negative height puts row 0 at the top of the memory, and 32-bit rows need no
        // padding. At can therefore find a pixel as y * width + x.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhite);
    }
    ~CSurface()
    {
        // The old bitmap goes back first because GDI does not delete a bitmap that is still
        // selected into a DC. Detach takes the handle out of m_dc, so the CDC destructor has
        // nothing left to delete.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    // A copy would share the bitmap and the DC handle and release them a second time.
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // The mask drops the unused high byte, which GDI calls may leave at different values. The
    // caller keeps x and y inside the surface, as the index isn't checked.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }

private:
    int m_nWidth;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// The view reports every object as selected and draws hover feedback on the surface given.
class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
    CDC* GetTrackingDC() const override { return m_pTrackingDC; }
    // Borrowed from the test that sets it; null means there is no surface for hover feedback.
    CDC* m_pTrackingDC = nullptr;
};

// The screen mapper the tests run on: 96 pixels to 1024 document units, so 3 pixels are 32
// units and a 24-pixel button is 256.
LONG Pixels(int n)
{
    // Multiplying first keeps the precision, and the division then rounds towards zero: Pixels(24)
    // is exactly 256, while Pixels(50) is 1600 / 3 = 533.
    return n * 32 / 3;
}

// Gives the object a kind and a size in pixels; the origin is already in document units. The
// layout rectangle stays zero because the bounds are set directly.
void Place(CXContentObj& placeholder, int nKind, int nWidthPixels, int nHeightPixels, POINT ptOrigin = {0, 0})
{
    placeholder.SetLayoutPlaceholder(LayoutPlaceholder{nKind, 0, 0, 0, 0});
    placeholder.SetBounds(ptOrigin.x, ptOrigin.y, ptOrigin.x + Pixels(nWidthPixels), ptOrigin.y + Pixels(nHeightPixels));
}

std::vector<int> CodesOf(CXContentObj& placeholder)
{
    // The array has room for the largest possible count, and LayoutButtons returns how many
    // entries it filled. Null is passed for the rectangles and images, which aren't wanted here.
    int nCodes[kPlaceholderMaxButtons] = {};
    const int nCount = placeholder.LayoutButtons(nullptr, nCodes, nullptr);
    return std::vector<int>(nCodes, nCodes + nCount);
}

class XContentObj : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early. The link is cleared before m_selecting is
    // destroyed, so the global pointer doesn't outlive its target.
    ~XContentObj() override { SetObjectViewLink(nullptr); }
    CSelectingLink m_selecting;
};

TEST_F(XContentObj, TheAllContentKindShowsAsManyButtonsAsItsWidthHolds)
{
    struct WidthCase {
        int nWidth;
        int nHeight;
        std::vector<int> arrCodes;
    };
    // A 24-pixel button alone would fit into 47 pixels, so the two empty cases show that spare
    // room is required in both directions. A height of 48 is enough where 47 is not.
    const WidthCase kCases[] = {
        {100, 48, {11, 12, 13}},
        {80, 48, {11, 12}},
        {60, 48, {11}},
        {47, 48, {}},
        {100, 47, {}},
    };
    for (const WidthCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight);
        CXContentObj placeholder;
        Place(placeholder, kContentKindAll, c.nWidth, c.nHeight);
        EXPECT_EQ(CodesOf(placeholder), c.arrCodes);
    }
}

TEST_F(XContentObj, EachSingleKindOffersItsOwnButtonCentred)
{
    struct KindCase {
        int nKind;
        int nCode;
        int nImage;
    };
    // 0x10D: only the low byte counts.
    const KindCase kCases[] = {{11, 11, 0}, {12, 12, 3}, {13, 13, 6}, {0x10D, 13, 6},
                               {14, 14, 5}, {15, 15, 1}, {16, 16, 2}};
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        CXContentObj placeholder;
        // The origin away from zero shows that the button is placed relative to the bounds, here
        // 1000 to 1533 across and 2000 to 2533 down.
        Place(placeholder, c.nKind, 50, 50, POINT{1000, 2000});
        RECT rc{};
        int nCode = 0;
        int nImage = 0;
        ASSERT_EQ(placeholder.LayoutButtons(&rc, &nCode, &nImage), 1);
        EXPECT_EQ(nCode, c.nCode);
        EXPECT_EQ(nImage, c.nImage);
        const RECT& rcBounds = placeholder.GetBoundsRect();
        EXPECT_EQ(rc.right - rc.left, 256);
        EXPECT_EQ(rc.bottom - rc.top, 256);
        // A 50-pixel side is 533 units and the button takes 256, leaving 277. That splits into 138
        // and 139, hence the tolerance of one unit.
        EXPECT_LE(std::abs((rc.left - rcBounds.left) - (rcBounds.right - rc.right)), 1);
        EXPECT_LE(std::abs((rc.top - rcBounds.top) - (rcBounds.bottom - rc.bottom)), 1);
        EXPECT_EQ(placeholder.ButtonAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), c.nCode);
        // One unit left of the button is still inside the placeholder, yet ButtonAt gives -1
        // because it tests the button rectangles and not the bounds.
        EXPECT_EQ(placeholder.ButtonAt(POINT{rc.left - 1, rc.top}), -1);
    }
    CXContentObj other;
    // At 200 pixels there is ample room, so the empty result comes from the kind and not from the
    // size.
    Place(other, 17, 200, 200);
    EXPECT_TRUE(CodesOf(other).empty());
}

TEST_F(XContentObj, ASelectedPlaceholderResizesByItsHandlesButNotByTheCentre)
{
    SetObjectViewLink(&m_selecting);
    CXContentObj plain;   // a kind without buttons, so the centre lies on nothing
    plain.SetLayoutPlaceholder(LayoutPlaceholder{0, 0, 0, 0, 0});
    plain.SetBounds(1000, 1000, 3000, 2000);
    struct HitCase {
        POINT pt;
        int nExpected;
        int nGrabbed;
    };
    // With bounds from (1000, 1000) to (3000, 2000), handle 8 is the bottom right corner and 3 the
    // middle of the left edge. The margin of 8 pixels is 85 units, so x = 3200 lies well outside
    // it.
    const HitCase kCases[] = {
        {{2000, 1500}, kHitPlaceholderMove, -1},   // the centre square falls through to inside
        {{3000, 2000}, kHitPlaceholderHandle, 8},
        {{1000, 1500}, kHitPlaceholderHandle, 3},
        {{1500, 1000}, kHitPlaceholderMove, -1},   // on the top edge between handles
        {{1500, 1300}, kHitPlaceholderMove, -1},   // inside
        {{3200, 1500}, kHitMiss, -1},              // beyond the 8-pixel margin
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // One object serves all the cases, so this also checks that a hit test replaces the handle
        // grabbed before: the fourth case must go back from 3 to -1.
        EXPECT_EQ(plain.HitTestHandles(&c.pt, 0), c.nExpected);
        EXPECT_EQ(plain.GetGrabbedHandle(), c.nGrabbed);
    }

    // A drag of the grabbed corner moves that corner; a drag by any other code moves nothing.
    POINT ptCorner{3000, 2000};
    // The last case above left no handle grabbed, and the drag acts on the grabbed one, so the
    // corner has to be hit again first.
    ASSERT_EQ(plain.HitTestHandles(&ptCorner, 0), kHitPlaceholderHandle);
    EXPECT_EQ(plain.GetCursorForPoint(ptCorner), 3);
    SelectTrackRecord record;
    record.nKind = kTrackSpecialPoint;
    record.dxTotal = 500;
    record.dyTotal = 250;
    // The track begins before it is applied. The corner then moves by the totals in the record,
    // from 3000 + 500 to 3500 and from 2000 + 250 to 2250, while the left edge stays.
    plain.BeginResizeTrack(reinterpret_cast<LPARAM>(&record));
    plain.TrackResize(reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(plain.GetBoundsRect().right, 3500);
    EXPECT_EQ(plain.GetBoundsRect().bottom, 2250);
    EXPECT_EQ(plain.GetBoundsRect().left, 1000);
    // The code equals the number of the grabbed handle, but that does not make it a drag of that
    // handle; the larger dxTotal would show if it did.
    record.nKind = 8;
    record.dxTotal = 2000;
    plain.TrackResize(reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(plain.GetBoundsRect().right, 3500);

    // Over a button the grabbed handle is the button area and the cursor is left to it.
    CXContentObj table;
    Place(table, kContentKindTable, 100, 100);
    RECT rc{};
    ASSERT_EQ(table.LayoutButtons(&rc, nullptr, nullptr), 1);
    POINT ptButton{rc.left + 10, rc.top + 10};
    EXPECT_EQ(table.HitTestHandles(&ptButton, 0), -1);
    EXPECT_EQ(table.GetGrabbedHandle(), kPlaceholderButtonHandle);
    EXPECT_EQ(table.GetCursorForPoint(ptButton), -1);

    SetObjectViewLink(nullptr);
    // The answer over a button is the same without the selecting link, so clicking a button does
    // not depend on selection.
    EXPECT_EQ(table.HitTestHandles(&ptButton, 0), -1);
    POINT ptOutside{5000, 5000};
    EXPECT_EQ(table.HitTestHandles(&ptOutside, 0), kHitMiss);
}

TEST_F(XContentObj, ItDrawsADottedFrameItsButtonsAndABlackFrameAroundThem)
{
    CXContentObj placeholder;
    // The origin of 64 units is pixel 6, so the frame spans about 6 to 106 across and 6 to 66 down
    // and leaves a margin of page around it on the surface.
    Place(placeholder, kContentKindAll, 100, 60, POINT{Pixels(6), Pixels(6)});
    RECT rcButtons[kPlaceholderMaxButtons];
    ASSERT_EQ(placeholder.LayoutButtons(rcButtons, nullptr, nullptr), 3);
    // The buttons lie in one row, so joining the first and the last covers the middle one too.
    RECT rcUnion = rcButtons[0];
    ::UnionRect(&rcUnion, &rcUnion, &rcButtons[2]);
    // Converts the rectangle in place, so the pixel checks below can use it directly. The fixture
    // sets no link of its own here, so the getter must supply a usable one.
    GetObjectViewLink()->PageToDeviceRects(&rcUnion, 1, 0);
    CSurface surface(120, 80);
    // On a blue page: the dotted frame's gaps are white, the inside is left as it was.
    const RECT rcAll{0, 0, 120, 80};
    surface.DC()->FillSolidRect(&rcAll, RGB(0, 0, 255));
    placeholder.Draw(surface.DC(), nullptr, 0);

    int nGrey = 0;
    int nGaps = 0;
    // Samples 92 pixels of the top edge and stays clear of both corners. More than 30 of each
    // colour proves a dotted line without fixing its exact pattern.
    for (int x = 8; x < 100; ++x) {
        nGrey += surface.At(x, 6) == kGrey ? 1 : 0;
        nGaps += surface.At(x, 6) == kWhite ? 1 : 0;
    }
    EXPECT_GT(nGrey, 30);
    EXPECT_GT(nGaps, 30);
    // The page was filled with RGB(0, 0, 255), which is 0xFF0000 as a COLORREF but 0x0000FF in the
    // DIB.
    EXPECT_EQ(surface.At(30, 10), 0x0000FFu);
    // Each icon's corner is transparent, so the button's background shows there.
    EXPECT_EQ(surface.At(rcUnion.left, rcUnion.top), kButtonBack);
    EXPECT_EQ(surface.At(rcUnion.right - 1, rcUnion.bottom - 1), kButtonBack);
    // Right and bottom are exclusive, so the frame lies at left - 1 and top - 1 but at right and
    // bottom themselves. It is one pixel wide: left - 2 is page again.
    EXPECT_EQ(surface.At(rcUnion.left - 1, rcUnion.top + 5), kBlack);
    EXPECT_EQ(surface.At(rcUnion.right, rcUnion.top + 5), kBlack);
    EXPECT_EQ(surface.At(rcUnion.left + 5, rcUnion.top - 1), kBlack);
    EXPECT_EQ(surface.At(rcUnion.left + 5, rcUnion.bottom), kBlack);
    EXPECT_EQ(surface.At(rcUnion.left - 2, rcUnion.top + 5), 0x0000FFu);
}

TEST_F(XContentObj, HoveringDrawsTheButtonUnderThePointerHot)
{
    CSurface surface(120, 80);
    // HoverButtons gets no DC as an argument, so the surface must be in the link before the call.
    m_selecting.m_pTrackingDC = surface.DC();
    SetObjectViewLink(&m_selecting);
    CXContentObj placeholder;
    Place(placeholder, kContentKindAll, 100, 60);
    RECT rcButtons[kPlaceholderMaxButtons];
    ASSERT_EQ(placeholder.LayoutButtons(rcButtons, nullptr, nullptr), 3);
    const POINT ptOnSecond{rcButtons[1].left + 20, rcButtons[1].top + 20};
    // The result says that a button was hit; it is not the button's code, which would be 12.
    EXPECT_EQ(placeholder.HoverButtons(ptOnSecond), 1);
    RECT rcDevice[kPlaceholderMaxButtons];
    std::copy(std::begin(rcButtons), std::end(rcButtons), rcDevice);
    GetObjectViewLink()->PageToDeviceRects(rcDevice, kPlaceholderMaxButtons, 0);
    // The surface started white, so the plain background on the first and third buttons shows that
    // hovering repaints the whole row and not just the hot one.
    EXPECT_EQ(surface.At(rcDevice[0].left, rcDevice[0].top), kButtonBack);
    EXPECT_EQ(surface.At(rcDevice[1].left, rcDevice[1].top), kButtonBackHot);
    EXPECT_EQ(surface.At(rcDevice[2].left, rcDevice[2].top), kButtonBack);
    // Pixels(101) is 1077, just past the right edge at 1066.
    EXPECT_EQ(placeholder.HoverButtons(POINT{Pixels(101), 10}), 0);
}

// ---- the record

std::vector<BYTE> BytesOf(CMemFile& file)
{
    // Reads from the start whatever the position was and leaves the file at its end, so a caller
    // must seek before loading from it again.
    std::vector<BYTE> arr(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(arr.data(), static_cast<UINT>(arr.size()));
    return arr;
}

TEST_F(XContentObj, TheRecordFollowsTheCommonRecordAndShortOnesAreRefusedWhole)
{
    CXContentObj source;
    source.SetObjectIdDirect(5);
    source.SetLayoutPlaceholder(LayoutPlaceholder{kContentKindAll, 500, 1500, 9500, 9000});
    source.SetBounds(10, 20, 3000, 4000);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(source.Save(ar));
        // Closing flushes the archive's buffer; the file length is complete only after that.
        ar.Close();
    }
    const std::vector<BYTE> arrBytes = BytesOf(file);
    ASSERT_EQ(arrBytes.size(), kDrawableRecordSize + kContentRecordSize);
    // The record starts with the kind and then left, top, right and bottom, 20 bytes in all. The
    // line attributes follow at 20 and the fill at 56, both still at their defaults, and the last
    // 16 bytes are zero.
    const std::int32_t expectedHead[5] = {kContentKindAll, 500, 1500, 9500, 9000};
    EXPECT_EQ(std::memcmp(arrBytes.data() + kDrawableRecordSize, expectedHead, sizeof(expectedHead)), 0);
    const LineAttr line;
    EXPECT_EQ(std::memcmp(arrBytes.data() + kDrawableRecordSize + 20, &line, sizeof(line)), 0);
    const SFillEffect fill;
    EXPECT_EQ(std::memcmp(arrBytes.data() + kDrawableRecordSize + 56, &fill, sizeof(fill)), 0);
    EXPECT_TRUE(std::all_of(arrBytes.end() - 16, arrBytes.end(), [](BYTE b) { return b == 0; }));

    // The state form carries the same bytes.
    CMemFile state;
    CEasyFile stateStream(&state);
    source.WriteState(&stateStream);
    EXPECT_EQ(BytesOf(state), arrBytes);

    file.SeekToBegin();
    CXContentObj copy;
    {
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(copy.Load(ar));
    }
    EXPECT_EQ(copy.GetKind(), kContentKindAll);
    EXPECT_EQ(copy.GetRecord().nBottom, 9000);
    EXPECT_EQ(copy.GetBoundsRect().right, 3000);

    CMemFile shortFile;
    // Only the final byte is missing, so the common record could be read in full. Load must still
    // leave the object untouched, which means reading everything before it assigns anything.
    shortFile.Write(arrBytes.data(), static_cast<UINT>(arrBytes.size() - 1));
    shortFile.SeekToBegin();
    CXContentObj kept;
    kept.SetObjectIdDirect(77);
    kept.SetBounds(1, 2, 3, 4);
    bool bThrown = false;
    try {
        CArchive ar(&shortFile, CArchive::load);
        (void)kept.Load(ar);
    } catch (CArchiveException* e) {
        // The cause is read before Delete, which frees the exception. Any other cause leaves
        // bThrown false and fails the test.
        bThrown = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // Id and bounds belong to the common record and the kind to the content record; all must keep
    // their values from before the load.
    EXPECT_EQ(kept.GetObjectId(), 77);
    EXPECT_EQ(kept.GetBoundsRect().right, 3);
    EXPECT_EQ(kept.GetKind(), 0);
}

TEST_F(XContentObj, ALayoutPlaceholderBecomesAnObjectScaledToTheContainersPage)
{
    CQLDoc doc;
    SetCurrentDocument(&doc);
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    const PAGESETUPINFO* pPage = doc.GetDocData()->GetPageLayout(kPageKindSlides);
    // Layout coordinates are ten-thousandths of the page: 1000 gives a tenth of the width, 2500 a
    // quarter of the height, and 10000 the full height.
    CXContentObj* pContent = CreateContentPlaceholder(LayoutPlaceholder{13, 1000, 2500, 6000, 10000}, pSlides, 2);
    ASSERT_NE(pContent, nullptr);
    EXPECT_EQ(pContent->GetOwner(), pSlides);
    EXPECT_EQ(pContent->GetParent(), nullptr);
    EXPECT_EQ(pContent->GetPageIndex(), 2);
    EXPECT_EQ(pContent->GetKind(), 13);
    // The record keeps the layout's own numbers; only the bounds are scaled.
    EXPECT_EQ(pContent->GetRecord().nTop, 2500);
    const RECT& rc = pContent->GetBoundsRect();
    EXPECT_EQ(rc.left, pPage->nWidth / 10);
    EXPECT_EQ(rc.top, pPage->nHeight / 4);
    EXPECT_EQ(rc.right, pPage->nWidth * 6 / 10);
    EXPECT_EQ(rc.bottom, pPage->nHeight);
    EXPECT_NE(pContent->GetObjectId(), -1);
    // The object goes while its document is still current, and the current document is cleared
    // before doc leaves scope.
    DestroyDrawableObject(pContent);
    SetCurrentDocument(nullptr);
}

} // namespace content_test
