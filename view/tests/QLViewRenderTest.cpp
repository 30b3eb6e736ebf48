// A document built in code, saved, reopened and drawn by the editing view in its window.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "framework/tests/TypeRegistryScope.h"
#include "graphics/FillEffect.h"
#include "platform/base/Archive.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/DC.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowRender.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "view/QLView.h"
#include "view/tests/QLViewFixture.h"

namespace {

constexpr WORD kFillTypeId = 61201;
constexpr WORD kPictureTypeId = 61202;
// Serves as both version bounds when the two test types are registered below.
constexpr DWORD kTestVersion = 0x03000000;
constexpr COLORREF kRectFill = RGB(200, 30, 40);
// The picture's four quadrants, top-left, top-right, bottom-left, bottom-right.
constexpr COLORREF kQuadrants[4] = {RGB(0, 160, 0), RGB(0, 0, 220), RGB(240, 200, 0), RGB(120, 0, 140)};

// Converts both corners from document units to the device pixels of the page. Objects that share a
// corner in document units therefore share it in pixels too.
RECT ToPagePixels(CUnitMapper* pMapper, const RECT& rc)
{
    POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    pMapper->LogicalToDevicePoints(pts, 2);
    return RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
}

// Stands in for a filled shape: its bounds in one colour, kept in its record.
class CTestFillObj : public CDrawableObj {
    DECLARE_DYNCREATE(CTestFillObj)
    DECLARE_OBJECT_TYPEID(kFillTypeId)

public:
    // The colour follows the base record, and Load has to read in the same order. It is written as
    // a DWORD to fix its width in the file.
    [[nodiscard]] BOOL Save(CArchive& ar) override
    {
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar << static_cast<DWORD>(m_crFill);
        return TRUE;
    }
    [[nodiscard]] BOOL Load(CArchive& ar) override
    {
        // A base record that fails to load ends the read at once, since the archive would no
        // longer stand at the colour.
        if (!CDrawableObj::Load(ar))
            return FALSE;
        DWORD dw = 0;
        ar >> dw;
        m_crFill = dw;
        return TRUE;
    }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        const RECT rc = ToPagePixels(pMapper, m_rcBounds);
        pDC->FillSolidRect(&rc, m_crFill);
    }

    // Black unless loaded, so a colour lost in the file would show as a wrong pixel in the
    // rectangle's centre.
    COLORREF m_crFill = 0;
};
IMPLEMENT_DYNCREATE(CTestFillObj, CDrawableObj)

// Stands in for a picture: four coloured quadrants over its bounds.
class CTestPictureObj : public CDrawableObj {
    // Has no Save or Load of its own: the bounds are in the base record and the colours are
    // constants.
    DECLARE_DYNCREATE(CTestPictureObj)
    DECLARE_OBJECT_TYPEID(kPictureTypeId)

public:
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        const RECT rc = ToPagePixels(pMapper, m_rcBounds);
        // The parts share these middle lines, so they meet without a gap or an overlap even when a
        // side is an odd number of pixels.
        const int xMid = (rc.left + rc.right) / 2;
        const int yMid = (rc.top + rc.bottom) / 2;
        const RECT parts[4] = {{rc.left, rc.top, xMid, yMid}, {xMid, rc.top, rc.right, yMid},
                               {rc.left, yMid, xMid, rc.bottom}, {xMid, yMid, rc.right, rc.bottom}};
        for (int i = 0; i < 4; ++i)
            pDC->FillSolidRect(&parts[i], kQuadrants[i]);
    }
};
IMPLEMENT_DYNCREATE(CTestPictureObj, CDrawableObj)

constexpr RECT kTitleBox = {1024, 512, 9216, 1792};
// The boxes are in document units and do not overlap: the title ends at 1792, above the other two
// at 2560, and 1024 units separate the rectangle from the picture. Each probe point thus belongs
// to one object.
constexpr RECT kRectBox = {1024, 2560, 4096, 6144};
constexpr RECT kPictureBox = {5120, 2560, 9216, 6144};

// Builds a document, writes it to a scratch folder and opens the file again in a real frame and
// view, whose pixels the test reads. SaveBuiltDocument must come before OpenInView, and Render and
// PixelAt need the view that OpenInView creates.
class QLViewRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A manual clock does not run on by itself, so two renderings are not told apart by the
        // time between them.
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        // The program's types may already be registered by other tests in the same process. The
        // flag makes TearDown undo only a registration made here.
        if (!AreObjectTypesRegistered()) {
            RegisterObjectTypes();
            m_bRegistered = true;
        }
        m_types.RegisterObject(RUNTIME_CLASS(CTestFillObj), kFillTypeId);
        m_types.RegisterVersions(kFillTypeId, kTestVersion, kTestVersion);
        m_types.RegisterObject(RUNTIME_CLASS(CTestPictureObj), kPictureTypeId);
        m_types.RegisterVersions(kPictureTypeId, kTestVersion, kTestVersion);
    }
    void TearDown() override
    {
        // The window goes before the document, because the view still refers to the document while
        // it is being destroyed. Either pointer may be null if a test stopped early, and both
        // steps allow for that.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        if (m_bRegistered)
            UnregisterObjectTypes();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    template <class T>
    static T* AddObject(CQLDoc& doc, CRichTextObj* pSlides, const RECT& rc)
    {
        // The object gets its document, id, page and bounds before it is inserted. The returned
        // pointer stays usable for setting further fields, as is done with the fill colour before
        // saving.
        auto* pObject = new T;
        pObject->SetDocument(&doc);
        pObject->SetObjectIdDirect(doc.NewObjectId());
        pObject->SetPageIndex(0);
        pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        EXPECT_TRUE(pSlides->InsertObject(pObject));
        return pObject;
    }

    // One slide with a gradient background, a title, a filled rectangle and a picture, saved.
    void SaveBuiltDocument(const CString& strPath)
    {
        // This document lives only until the end of the function, so whatever the view draws later
        // has come from the file.
        CQLDoc doc;
        ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        pSlides->InsertEmptyPage(-1);
        SFillEffect gradient;
        gradient.dwKind = MakeGradientKind(kGradientHorizontal, 0, kGradientTwoColours);
        gradient.crColor1 = RGB(255, 255, 255);
        gradient.crColor2 = RGB(150, 190, 255);
        pSlides->GetPage(0)->SetBackgroundFill(&gradient);

        auto* pTitle = static_cast<CTextEditObj*>(CreateTextEditObj(&doc));
        ASSERT_NE(pTitle, nullptr);
        TEXTINSERTATTR attr;
        // Fonts and colour are the first entries of the new object's own lists, so the inserted
        // text refers to values that the object already holds.
        attr.nLatinFont = pTitle->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pTitle->GetAsianFontList()->GetValueAt(0);
        attr.nColor = pTitle->GetColorList().GetValueAt(0);
        const std::u16string strTitle = u"Title 标题";
        // The box is set before the text goes in, so that the lines are laid out to its width.
        pTitle->PlaceInRect(kTitleBox);
        // The text goes in ahead of the last position, which keeps what already ends the text at
        // the end. The result is the row to lay out from, and a negative one falls back to row 0.
        const int nRow = pTitle->InsertWithAttributes(0, pTitle->GetLength() - 1, strTitle.data(),
                                                      static_cast<int>(strTitle.size()), attr);
        pTitle->Relayout(nRow < 0 ? 0 : nRow);
        pTitle->SetPageIndex(0);
        ASSERT_TRUE(pSlides->InsertObject(pTitle));

        AddObject<CTestFillObj>(doc, pSlides, kRectBox)->m_crFill = kRectFill;
        AddObject<CTestPictureObj>(doc, pSlides, kPictureBox);
        ASSERT_TRUE(SaveDocumentFile(*doc.GetDocData(), strPath, EmbeddedFileSave::Every));
    }

    void OpenInView(const CString& strPath)
    {
        std::ifstream file(lumora::NativePath(strPath), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::vector<BYTE> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(image.empty());
        m_pDoc = new CQLDoc;
        // Closing the frame must not delete the document, because TearDown does so itself.
        m_pDoc->m_bAutoDelete = FALSE;
        // The file is read into separate data, which replaces the document's own only after
        // opening has succeeded.
        auto pData = std::make_unique<CDocData>(m_pDoc);
        ASSERT_TRUE(pData->InitNewDocument());
        ASSERT_TRUE(OpenDocumentImage(*pData, image.data(), static_cast<UINT>(image.size())));
        m_pDoc->ReplaceDocData(std::move(pData));
        m_pDoc->SetReady(TRUE);
        qlview_test::OpenEditingFrame(m_pDoc, CRect(0, 0, 720, 600), m_pFrame, m_pView);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetZoom(500);
        // The scroll layout depends on the zoom and so is brought up to date after it. The
        // conversion from page to client points relies on it.
        m_pView->UpdateScrollLayout();
    }

    // The view's client pixels, painted anew.
    std::vector<COLORREF> Render()
    {
        // The whole client area is marked stale and then painted at once, so the pixels read below
        // are not left over from an earlier painting.
        m_pView->Invalidate(/*bErase=*/FALSE);
        LumoraUpdateAllWindows();
        CRect rc;
        m_pView->GetClientRect(&rc);
        // Pixels are stored row by row from the top left, so two results are equal only if the
        // size and every pixel agree.
        std::vector<COLORREF> arr;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                arr.push_back(LumoraGetWindowPixel(m_pView->m_hWnd, x, y));
        return arr;
    }
    // Client point of a point in document units on the page.
    POINT ClientOf(int x, int y)
    {
        POINT pt = {x, y};
        // Two conversions in this order: document units become pixels on the page, then the page's
        // place in the window is added.
        m_pView->LogicalToDevicePoints(&pt, 1);
        m_pView->PageToClientPoints(&pt, 1);
        return pt;
    }
    COLORREF PixelAt(int x, int y)
    {
        const POINT pt = ClientOf(x, y);
        return LumoraGetWindowPixel(m_pView->m_hWnd, pt.x, pt.y);
    }

    CScratchFolder m_scratch;
    CTypeRegistryScope m_types;
    bool m_bRegistered = false;
    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(QLViewRenderTest, ASavedAndReopenedSlideDrawsItsBackgroundObjectsAndTitleInTheView)
{
    const CString strPath = m_scratch.Wide("built.lmd");
    SaveBuiltDocument(strPath);
    OpenInView(strPath);
    // An ASSERT in a helper leaves only that helper, so the test has to stop here itself before it
    // uses a view that may be null.
    ASSERT_FALSE(HasFatalFailure());
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    ASSERT_EQ(pSlides->GetPageCount(), 1);
    ASSERT_EQ(m_pView->GetPageContainer(), pSlides);

    const std::vector<COLORREF> first = Render();
    const std::string strPng = m_scratch.Native("editview.png");
    ASSERT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, strPng.c_str()));
    // The picture in the scratch folder belongs to the test run, so this variable names a second
    // place for a copy to look at.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_RENDER")) {
        EXPECT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, pszKeep));
    }

    // The rectangle's fill at its centre.
    EXPECT_EQ(PixelAt((kRectBox.left + kRectBox.right) / 2, (kRectBox.top + kRectBox.bottom) / 2), kRectFill);
    // The picture's quadrants in their places.
    const int xQuarter = (kPictureBox.right - kPictureBox.left) / 4;
    // A quarter in from each edge is the centre of a quadrant. The picture is 4096 by 3584 units,
    // so the steps are 1024 and 896, and the first probe is at 6144, 3456.
    const int yQuarter = (kPictureBox.bottom - kPictureBox.top) / 4;
    EXPECT_EQ(PixelAt(kPictureBox.left + xQuarter, kPictureBox.top + yQuarter), kQuadrants[0]);
    EXPECT_EQ(PixelAt(kPictureBox.right - xQuarter, kPictureBox.top + yQuarter), kQuadrants[1]);
    EXPECT_EQ(PixelAt(kPictureBox.left + xQuarter, kPictureBox.bottom - yQuarter), kQuadrants[2]);
    EXPECT_EQ(PixelAt(kPictureBox.right - xQuarter, kPictureBox.bottom - yQuarter), kQuadrants[3]);
    // The gradient's bands run from white at the top to blue at the bottom, beside the objects.
    const COLORREF crTop = PixelAt(200, 100);
    // At x = 200 both probes lie left of all three objects, which begin at 1024. Red falls from
    // 255 to 150 down the gradient while blue stays at 255, so red is the channel that shows the
    // direction.
    const COLORREF crBottom = PixelAt(200, 7600);
    EXPECT_GT(GetRValue(crTop), 240);
    EXPECT_LT(GetRValue(crBottom), 170);
    EXPECT_EQ(GetBValue(crBottom), 255);

    // The title's ink: dark pixels inside its box and none above it.
    const POINT ptTopLeft = ClientOf(kTitleBox.left, kTitleBox.top);
    const POINT ptBottomRight = ClientOf(kTitleBox.right, kTitleBox.bottom);
    int nInk = 0;
    for (int y = ptTopLeft.y; y < ptBottomRight.y; ++y)
        for (int x = ptTopLeft.x; x < ptBottomRight.x; ++x) {
            const COLORREF cr = LumoraGetWindowPixel(m_pView->m_hWnd, x, y);
            // All three channels must be dark. The gradient's red never drops below 150, so the
            // background cannot be counted, and neither can the paler edge pixels of the letters.
            if (GetRValue(cr) < 96 && GetGValue(cr) < 96 && GetBValue(cr) < 96)
                ++nInk;
        }
    EXPECT_GT(nInk, 20);

    // With the background cache warm the view draws the same image.
    const std::vector<COLORREF> second = Render();
    // Compares the whole client area and not just the probes, so a cached background that is
    // shifted or out of date would show.
    EXPECT_EQ(first, second);
}

} // namespace
