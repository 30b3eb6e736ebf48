// The text faces of variables, vectors and buttons: the bracket markup of subscripts and
// superscripts, measuring and drawing a face, the push-button frame, where a new face is
// placed, and the faces' hit codes and selection marks.

#include <gtest/gtest.h>

#include <algorithm>

#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgFaceText.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgPointFixture.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

using namespace pgtest;

namespace {

// The type id in the class, the registration and the creation parameters all have to use this one
// value, or AddFace would not get a CTestFace.
constexpr WORD kTestFaceClass = 10800;
// At this resolution 3 mm come to 3 / 25.4 * 96 = 11.3, so 11 whole pixels, the strip width the
// frame test expects.
constexpr int kScreenDpi = 96;
constexpr COLORREF kPaper = 0xFFFFFF;
// Differs from both white and black, so a strip pixel cannot be mistaken for a highlight, a shadow
// or the outline.
constexpr COLORREF kStrip = 0x3050D0;

} // namespace

// A face with its text, kind and pressed state set by the test.
class CTestFace : public CPgFaceIF {
    DECLARE_DYNCREATE(CTestFace)
    DECLARE_OBJECT_TYPEID(kTestFaceClass)

public:
    void GetFaceText(CString& strOut) const override { strOut = m_strText; }
    FaceKind GetFaceKind() const override { return m_nKind; }
    BOOL IsFacePressed() const override { return m_bPressed; }
    // Only the vector kind reports the vector family. The button kinds report the variable family,
    // just as variables do.
    int GetFamilyId() const override { return m_nKind == kFaceVector ? kPgFamilyVector : kPgFamilyVariable; }

    CString m_strText = u"a = 1";
    // The tests change the kind on a live face and then measure or hit it again, so one object
    // serves for several kinds.
    FaceKind m_nKind = kFaceVariable;
    BOOL m_bPressed = FALSE;
};

IMPLEMENT_DYNCREATE(CTestFace, CPgFaceIF)

namespace {

// A white 32-bit bitmap in a memory DC.
class CSurface {
public:
    // The bitmap has to be selected before the fill, since a new memory DC holds only a one-pixel
    // monochrome bitmap. The object it replaces is kept for the destructor.
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        // The negative height makes the rows run from the top down, and 32 bits per pixel keep the
        // colours exact for the comparisons.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        const RECT rc = {0, 0, nWidth, nHeight};
        m_dc.FillSolidRect(&rc, kPaper);
    }
    ~CSurface()
    {
        // A bitmap cannot be deleted while a DC holds it, so the old object goes back first.
        // Detach then takes the handle out of m_dc, so that it is deleted once, here.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    // A copy would hold the same handles, and both destructors would delete them.
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // The mask leaves the three colour bytes, so the result compares directly with constants such
    // as kPaper. CLR_INVALID, which has all bits set, would read as kPaper and count as no ink.
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    BOOL IsInk(int x, int y) const { return At(x, y) != kPaper; }
    // The columns with ink between the rows [y1, y2), from column x on; {-1, -1} when none.
    std::pair<int, int> InkColumns(int x, int y1, int y2) const
    {
        // Both ends are inclusive. Gaps between inked columns are not reported: ink in columns 12
        // and 20 alone gives {12, 20}.
        std::pair<int, int> range = {-1, -1};
        for (int cx = x; cx < m_nWidth; ++cx) {
            for (int cy = y1; cy < y2; ++cy) {
                if (IsInk(cx, cy)) {
                    if (range.first < 0)
                        range.first = cx;
                    range.second = cx;
                    // One inked pixel settles the column, so the remaining rows need no look.
                    break;
                }
            }
        }
        return range;
    }
    int Height() const { return m_nHeight; }

private:
    int m_nWidth;
    int m_nHeight;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// The negative height asks for the height of the characters without the internal leading. The
// tests derive their margins from the same number, such as 40 / 4 for a font of 40.
LOGFONTW TestFont(int nHeight)
{
    LOGFONTW lf{};
    lf.lfHeight = -nHeight;
    lf.lfWeight = FW_NORMAL;
    const WCHAR szFace[] = u"Times New Roman";
    // The end of the array lies behind its terminating zero, so the zero is copied too: 16
    // characters into a field of 32.
    std::copy(std::begin(szFace), std::end(szFace), lf.lfFaceName);
    return lf;
}

} // namespace

// Runs the faces on the point board at screen resolution, so that lengths in pixels and in
// document units convert by a known scale. A test that wants another scale sets it itself before
// adding its face.
class PgFaceText : public PgPoint {
protected:
    PgFaceText()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CTestFace), kTestFaceClass);
        // Screen pixels: 3 mm are 11 pixels.
        m_mapper.SetResolution(kScreenDpi, kScreenDpi);
    }
    // The text is set only after creation, so anything creation does with the text sees the
    // default one. The face joins the board last, and the placement of the next face takes it into
    // account from then on.
    CPgBase* AddFace(const WCHAR* pszText)
    {
        PgCreateParams params;
        params.wImplClass = kTestFaceClass;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        Face(pHandle)->m_strText = pszText;
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // Meant for handles from AddFace. With any other implementation the cast gives null, which the
    // callers would dereference at once.
    static CTestFace* Face(CPgBase* pHandle) { return dynamic_cast<CTestFace*>(pHandle->GetImpl()); }
};

namespace {

// A failed ASSERT leaves only this helper, so the calling test goes on with its next text. The
// sizes are compared before the loop because it indexes both arrays by the expected count.
void ExpectSegments(const WCHAR* pszText, std::vector<std::pair<CString, BYTE>> expected)
{
    CStringArray segments;
    CByteArray kinds;
    ASSERT_TRUE(SplitFaceMarkup(CString(pszText), &segments, &kinds)) << CStringA(pszText).GetString();
    ASSERT_EQ(segments.GetSize(), static_cast<INT_PTR>(expected.size()));
    ASSERT_EQ(kinds.GetSize(), segments.GetSize());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segments[static_cast<INT_PTR>(i)], expected[i].first) << i;
        EXPECT_EQ(kinds[static_cast<INT_PTR>(i)], expected[i].second) << i;
    }
}

} // namespace

// Only a pair directly behind another pair becomes a superscript. Plain text in between starts
// afresh, so in a[i]b[j][k] the j is a subscript again and k its superscript.
TEST(PgFaceMarkup, BracketsMakeSubscriptsAndAFollowingPairASuperscript)
{
    ExpectSegments(u"x[1][2]", {{u"x", kPgFacePlain}, {u"1", kPgFaceSubscript}, {u"2", kPgFaceSuperscript}});
    ExpectSegments(u"A[1]B", {{u"A", kPgFacePlain}, {u"1", kPgFaceSubscript}, {u"B", kPgFacePlain}});
    // A leading bracket still gets a plain segment in front of it, an empty one, and an empty text
    // gives one empty segment. In all these cases the first segment is plain.
    ExpectSegments(u"[1]", {{u"", kPgFacePlain}, {u"1", kPgFaceSubscript}});
    ExpectSegments(u"v = 2", {{u"v = 2", kPgFacePlain}});
    ExpectSegments(u"", {{u"", kPgFacePlain}});
    ExpectSegments(u"a[i]b[j][k]", {{u"a", kPgFacePlain}, {u"i", kPgFaceSubscript}, {u"b", kPgFacePlain},
                                    {u"j", kPgFaceSubscript}, {u"k", kPgFaceSuperscript}});
}

TEST(PgFaceMarkup, AnOpeningBracketWithoutItsClosingOneDoesNotParse)
{
    CStringArray segments;
    CByteArray kinds;
    EXPECT_FALSE(SplitFaceMarkup(CString(u"a[b"), &segments, &kinds));
    // The first pair is complete here, but one open bracket later on makes the whole text fail.
    EXPECT_FALSE(SplitFaceMarkup(CString(u"a[1][2"), &segments, &kinds));
}

TEST_F(PgFaceText, StackedScriptsMeasureAsWideAsTheWiderOfThem)
{
    const LOGFONTW lf = TestFont(20);
    SIZE plain, sub, stacked, unparsed;
    MeasureFaceText(&plain, CString(u"x"), &lf);
    MeasureFaceText(&sub, CString(u"x[1]"), &lf);
    MeasureFaceText(&stacked, CString(u"x[1][2]"), &lf);
    MeasureFaceText(&unparsed, CString(u"x[1"), &lf);
    EXPECT_GT(plain.cx, 0);
    EXPECT_GT(sub.cx, plain.cx);
    // The digits are equally wide: the superscript adds nothing beside the subscript.
    EXPECT_EQ(stacked.cx, sub.cx);
    // The scripts fit within the height of the plain text, so stacking them makes the face no
    // taller.
    EXPECT_EQ(stacked.cy, plain.cy);
    EXPECT_GT(unparsed.cx, plain.cx);

    // An unparsed text measures as its extent, 4 pixels and half the font height.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    font.CreateFontIndirect(&lf);
    // The extent is taken with the same font in a DC of its own. The old font goes back
    // afterwards, because CFont deletes its handle at the end of the scope and must not be
    // selected then.
    CFont* pOld = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(CString(u"x[1"));
    dc.SelectObject(pOld);
    // The 10 is half of the font height 20. The sum is formed in pixels and converted once, since
    // converting each part alone could round differently.
    EXPECT_EQ(unparsed.cx, PgDeviceLengthToDoc(extent.cx + 4 + 10, kAxisX));
    EXPECT_EQ(unparsed.cy, PgDeviceLengthToDoc(extent.cy * 3 / 2, kAxisY));
}

TEST_F(PgFaceText, ASubscriptAndItsSuperscriptAreDrawnAtTheSamePlace)
{
    const LOGFONTW lf = TestFont(40);
    CSurface surface(200, 60);
    const RECT rc = {0, 0, 200, 60};
    DrawFaceText(CString(u"x[1][2]"), surface.DC(), &lf, 0, kPaper, rc, FALSE);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&font);
    // A quarter of the font height, 10 pixels, is the left margin of the drawn text. Adding the
    // width of the x gives the column where the scripts begin.
    const int nBaseEnd = 40 / 4 + dc.GetTextExtent(CString(u"x")).cx;
    dc.SelectObject(pOld);
    // The superscript stands in the top third, the subscript in the bottom third, both right
    // of the x and overlapping in their columns.
    const auto top = surface.InkColumns(nBaseEnd + 1, 0, 18);
    // The rows 18 to 41 in the middle are left out, as ink there could belong to either script.
    const auto bottom = surface.InkColumns(nBaseEnd + 1, 42, 60);
    ASSERT_GE(top.first, 0);
    ASSERT_GE(bottom.first, 0);
    // Two column ranges overlap when the later start is not beyond the earlier end. With 30..38
    // and 32..40, for instance, 32 <= 38 holds.
    EXPECT_LE(std::max(top.first, bottom.first), std::min(top.second, bottom.second));
}

TEST_F(PgFaceText, AnUnparsedTextIsDrawnPlainOnItsBackground)
{
    const LOGFONTW lf = TestFont(30);
    CSurface marked(200, 50);
    CSurface plain(200, 50);
    const RECT rc = {0, 0, 200, 50};
    constexpr COLORREF kBack = 0xE0F0FF;
    // The last argument is FALSE, so the rectangle is filled with the background first; the call
    // with TRUE further down draws over what is there.
    DrawFaceText(CString(u"a[b"), marked.DC(), &lf, 0, kBack, rc, FALSE);
    plain.DC()->FillSolidRect(&rc, kBack);
    plain.DC()->SetBkMode(TRANSPARENT);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = plain.DC()->SelectObject(&font);
    // The expected picture is built by hand with the same left margin, 30 / 4 = 7 pixels, and has
    // to match in every pixel.
    RECT rcText = {30 / 4, 0, 200, 50};
    plain.DC()->DrawText(CString(u"a[b"), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_LEFT);
    plain.DC()->SelectObject(pOld);
    EXPECT_EQ(marked.At(1, 1), kBack);
    int nDiffering = 0;
    int nInk = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x) {
            nDiffering += marked.At(x, y) != plain.At(x, y) ? 1 : 0;
            nInk += marked.At(x, y) != kBack ? 1 : 0;
        }
    }
    EXPECT_EQ(nDiffering, 0);
    // Without this check two pictures with no text at all would also count as equal.
    EXPECT_GT(nInk, 0);

    // Without filling the background stays.
    CSurface unfilled(200, 50);
    DrawFaceText(CString(u"a[b"), unfilled.DC(), &lf, 0, kBack, rc, TRUE);
    EXPECT_EQ(unfilled.At(1, 1), kPaper);
}

TEST_F(PgFaceText, TheButtonFrameIsRaisedOrPressedWithItsStripAtTheLeft)
{
    const int nStrip = GetFaceStripPixels();
    EXPECT_EQ(nStrip, 11);
    const RECT rc = {0, 0, 100, 30};
    // The surface is larger than the frame, so that the pixels just outside the rectangle can be
    // read as well.
    CSurface raised(120, 40);
    DrawButtonFrame(raised.DC(), rc, FALSE, kStrip);
    EXPECT_EQ(raised.At(50, 15), kPgFaceRaised);
    EXPECT_EQ(raised.At(nStrip / 2, 15), kStrip);
    // The strip still covers the column nStrip itself, and the highlight starts one column further
    // on.
    EXPECT_EQ(raised.At(nStrip, 15), kStrip);
    // The highlight at the inner left and top, the shadow at the inner right and bottom, the
    // black outline outside them.
    EXPECT_EQ(raised.At(nStrip + 1, 15), kPaper);
    EXPECT_EQ(raised.At(50, 1), kPaper);
    EXPECT_EQ(raised.At(99, 15), 0u);
    EXPECT_EQ(raised.At(50, 29), 0u);
    // The right and bottom edges of the rectangle are 100 and 30. The outline is drawn on those
    // coordinates, one pixel beyond the last ones inside.
    EXPECT_EQ(raised.At(100, 15), 0u);
    EXPECT_EQ(raised.At(50, 30), 0u);

    // Pressing swaps the two edges: the inner left and top turn black and the inner right and
    // bottom turn white. The strip keeps its colour.
    CSurface pressed(120, 40);
    DrawButtonFrame(pressed.DC(), rc, TRUE, kStrip);
    EXPECT_EQ(pressed.At(50, 15), kPgFacePressed);
    EXPECT_EQ(pressed.At(nStrip / 2, 15), kStrip);
    EXPECT_EQ(pressed.At(nStrip + 1, 15), 0u);
    EXPECT_EQ(pressed.At(50, 1), 0u);
    EXPECT_EQ(pressed.At(99, 15), kPaper);
    EXPECT_EQ(pressed.At(50, 29), kPaper);
}

TEST_F(PgFaceText, WithMappedStylesTheWholeButtonIsBlack)
{
    // Takes effect for as long as the object lives, so it has to exist before the frame is drawn.
    // Face, strip and highlight then all come out black, while the paper outside stays white.
    CPgMaskRenderScope mapped;
    const RECT rc = {0, 0, 100, 30};
    CSurface surface(120, 40);
    DrawButtonFrame(surface.DC(), rc, FALSE, kStrip);
    EXPECT_EQ(surface.At(50, 15), 0u);
    EXPECT_EQ(surface.At(3, 15), 0u);
    EXPECT_EQ(surface.At(12, 15), 0u);
    EXPECT_EQ(surface.At(50, 1), 0u);
    EXPECT_EQ(surface.At(110, 15), kPaper);
}

TEST_F(PgFaceText, NewFacesArePlacedEach512UnitsAboveTheLastOne)
{
    const RECT rcBoard = m_pBoard->GetBoundsRect();
    CPgBase* pFirst = AddFace(u"a = 1");
    ASSERT_NE(pFirst, nullptr);
    const RECT rcFirst = Face(pFirst)->BoundRect();
    EXPECT_EQ(rcFirst.left, rcBoard.left);
    EXPECT_EQ(rcFirst.top, rcBoard.top - 512);
    // The width of 10 is only what placement gives. The measured width comes with
    // RecomputeBoundRect, as the next test shows.
    EXPECT_EQ(rcFirst.right - rcFirst.left, 10);
    EXPECT_TRUE(EqualRect(&rcFirst, &Face(pFirst)->GetLaidOutRect()));

    // A point between does not count; the next face goes above the first.
    AddPoint(POINT{3000, 3000});
    CPgBase* pSecond = AddFace(u"b = 2");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(Face(pSecond)->BoundRect().left, rcFirst.left);
    // The steps add up: the first face stands 512 above the top of the board and the second 1024
    // above it, in the same column.
    EXPECT_EQ(Face(pSecond)->BoundRect().top, rcFirst.top - 512);
}

// Measuring may change the width and the height but must keep the upper left corner where
// placement put it. The expected size is measured with the font the face itself reports, so the
// test depends on no particular font.
TEST_F(PgFaceText, AFaceTakesItsMeasuredSizeAtItsCornerAndButtonsAddTheirStrip)
{
    CPgBase* pHandle = AddFace(u"t[0] = 5");
    ASSERT_NE(pHandle, nullptr);
    CTestFace* pFace = Face(pHandle);
    const RECT rcPlaced = pFace->BoundRect();
    pFace->RecomputeBoundRect();
    const LOGFONTW lf = pFace->GetFaceFont();
    SIZE size;
    MeasureFaceText(&size, CString(u"t[0] = 5"), &lf);
    const RECT& rc = pFace->BoundRect();
    EXPECT_EQ(rc.left, rcPlaced.left);
    EXPECT_EQ(rc.top, rcPlaced.top);
    EXPECT_EQ(rc.right - rc.left, size.cx);
    EXPECT_EQ(rc.bottom - rc.top, size.cy);
    EXPECT_TRUE(EqualRect(&rc, &pFace->GetLaidOutRect()));

    pFace->m_nKind = CPgFaceIF::kFaceMotionButton;
    pFace->RecomputeBoundRect();
    // The strip is fixed in pixels, so it is converted to document units before it is added to the
    // measured text width.
    EXPECT_EQ(pFace->BoundRect().right - rc.left, size.cx + PgDeviceLengthToDoc(GetFaceStripPixels(), kAxisX));
}

// A recompute measures the face again when its text or its label's font changed, and gives the
// same size again when both are back as they were.
TEST_F(PgFaceText, AFaceIsMeasuredAgainWhenItsTextOrFontChanges)
{
    CPgBase* pHandle = AddFace(u"a = 1");
    ASSERT_NE(pHandle, nullptr);
    CTestFace* pFace = Face(pHandle);
    // The font of the face comes from the label of its mark, so the mark has to exist before the
    // test can change the font.
    auto* pMark = dynamic_cast<CPgMarkIF*>(m_pBoard->EnsureMarkFor(pHandle));
    ASSERT_NE(pMark, nullptr);
    pMark->Label().font = TestFont(300);
    // Returns the size by value after a fresh recompute, so earlier results stay comparable when
    // the face changes later.
    const auto Size = [pFace]() {
        pFace->RecomputeBoundRect();
        const RECT& rc = pFace->BoundRect();
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    };
    const SIZE first = Size();
    // Nothing changed between the two calls, so the second recompute must not let the face grow or
    // shrink.
    EXPECT_EQ(Size().cx, first.cx);

    pFace->m_strText = u"a = 1000000";
    const SIZE wider = Size();
    EXPECT_GT(wider.cx, first.cx);
    EXPECT_EQ(wider.cy, first.cy);

    pMark->Label().font = TestFont(600);
    const SIZE taller = Size();
    EXPECT_GT(taller.cy, wider.cy);
    EXPECT_GT(taller.cx, wider.cx);

    // The size may depend only on the present text and font; anything kept from the longer text or
    // the larger font would show here.
    pFace->m_strText = u"a = 1";
    pMark->Label().font = TestFont(300);
    const SIZE back = Size();
    EXPECT_EQ(back.cx, first.cx);
    EXPECT_EQ(back.cy, first.cy);
}

// The margin is 10 units on each side, so the inner area of a 100 by 50 face runs from 10 to 89
// across and from 10 to 39 down. Left and top edges belong to it, right and bottom ones do not: 10
// hits the button, 90 hits the margin.
TEST_F(PgFaceText, ShowHideButtonsAnswerFromTheirInnerAreaAndTheMarginIsTheMark)
{
    CTestFace face;
    face.m_nKind = CPgFaceIF::kFaceShowHideButton;
    face.SetBoundRect(0, 0, 100, 50);
    EXPECT_EQ(face.HitTest(POINT{50, 25}, 0, 0), kPgHitShowHideButton);
    EXPECT_EQ(face.HitTest(POINT{10, 25}, 0, 0), kPgHitShowHideButton);
    EXPECT_EQ(face.HitTest(POINT{9, 25}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{89, 25}, 0, 0), kPgHitShowHideButton);
    EXPECT_EQ(face.HitTest(POINT{90, 25}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{50, 10}, 0, 0), kPgHitShowHideButton);
    EXPECT_EQ(face.HitTest(POINT{50, 9}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{50, 39}, 0, 0), kPgHitShowHideButton);
    EXPECT_EQ(face.HitTest(POINT{50, 40}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{150, 25}, 0, 0), 0);

    face.m_nKind = CPgFaceIF::kFaceButtonSeries;
    EXPECT_EQ(face.HitTest(POINT{50, 25}, 0, 0), kPgHitButtonSeries);
    EXPECT_EQ(face.HitTest(POINT{2, 2}, 0, 0), 0x4000);
}

TEST_F(PgFaceText, MotionButtonsAnswerFromTheirFaceAndVariablesFromAllOfIt)
{
    CTestFace face;
    face.m_nKind = CPgFaceIF::kFaceMotionButton;
    face.SetBoundRect(1000, 1000, 1400, 1100);
    // The strip is converted to document units because hits are tested in them. The button face
    // begins exactly at this offset, and a point half as far in still hits the strip.
    const int nStrip = PgDeviceLengthToDoc(GetFaceStripPixels(), kAxisX);
    EXPECT_EQ(face.HitTest(POINT{1000 + nStrip / 2, 1050}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{1000 + nStrip, 1050}, 0, 0), kPgHitMotionButton);
    EXPECT_EQ(face.HitTest(POINT{1399, 1099}, 0, 0), kPgHitMotionButton);
    // The right edge is exclusive: 1399 still hits and 1400 misses.
    EXPECT_EQ(face.HitTest(POINT{1400, 1050}, 0, 0), 0);

    // A variable has no strip and no margin, so even its corner answers with the code for the
    // mark.
    face.m_nKind = CPgFaceIF::kFaceVariable;
    EXPECT_EQ(face.HitTest(POINT{1000, 1000}, 0, 0), 0x4000);
    EXPECT_EQ(face.HitTest(POINT{999, 1000}, 0, 0), 0);
}

TEST_F(PgFaceText, AVariableIsSelectedByInvertingItsFace)
{
    // One document unit becomes one pixel, which keeps the surface small. The resolution is set
    // before the face is added, so both use the same scale.
    m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
    CPgBase* pHandle = AddFace(u"a = 1");
    ASSERT_NE(pHandle, nullptr);
    CTestFace* pFace = Face(pHandle);
    pFace->SetBoundRect(10, 10, 60, 30);
    RECT rc = pFace->BoundRect();
    PgDocToDeviceRects(&rc, 1, pFace->GetBoardViewContext());
    CSurface surface(rc.right + 20, rc.bottom + 20);
    pFace->DrawHandles(surface.DC());
    // The face itself is not drawn, so the handles invert bare paper. The expected colour is
    // therefore white combined with the brush by exclusive or, and the paper outside keeps its
    // colour.
    EXPECT_EQ(surface.At((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), kPaper ^ kPgFaceSelectionBrush);
    EXPECT_EQ(surface.At(rc.right + 5, rc.bottom + 5), kPaper);
}

TEST_F(PgFaceText, StringsComeFromTheTable)
{
    CString str;
    EXPECT_TRUE(LoadStringById(&str, 35745));
    EXPECT_EQ(str, CString(u"标注"));
    EXPECT_FALSE(LoadStringById(&str, 1));
    // A failed load empties the string, so the text of the previous call cannot be taken for a
    // result.
    EXPECT_TRUE(str.IsEmpty());
}
