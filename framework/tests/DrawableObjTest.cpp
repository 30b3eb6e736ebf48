/*
 * Checks the common behaviour of drawable objects: state flags, geometry, hit testing, creation,
 * the stored record, drawing, view updates and document colours. CProbeObj opens up fields the
 * base merely stores, and CTestViewLink stands in for the active view by registering itself for
 * its lifetime, which supplies the scale, rotate mode, selection and paste format that objects ask
 * for. The storage tests write one 78-byte record through the archive, stream and journal forms
 * and read it back; the load mode or the journal kind decides which fields are taken. Drawing goes
 * to a memory bitmap whose pixels are then read.
 */
#include "framework/DrawableObj.h"

#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/View.h"

namespace drawable_obj_test {

// A view whose handle length is exactly 128 units and whose device pixels are 8 units.
class CTestViewLink : public CObjectViewLink {
public:
    // Registers this view as the shared link that objects consult, and the destructor sets the
    // link back to null. Two of these alive at once would disturb each other, and the link is gone
    // once the first is destroyed.
    CTestViewLink()
    {
        m_mapper.SetResolution(128, 128);
        SetObjectViewLink(this);
    }
    ~CTestViewLink() override { SetObjectViewLink(nullptr); }

    const CUnitMapper& GetUnitMapper() const override { return m_mapper; }
    BOOL IsRotateMode() const override { return m_bRotate; }
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override { return m_selected.count(pObject) != 0; }
    void PageToDevicePoints(POINT* pPoints, int nCount, int) const override
    {
        // Eight units make one pixel, and the integer division drops the remainder: 400 becomes 50
        // and 1200 becomes 150. Test coordinates that are multiples of 8 convert exactly.
        for (int i = 0; i < nCount; ++i)
            pPoints[i] = POINT{pPoints[i].x / 8, pPoints[i].y / 8};
    }
    void PageToDeviceRects(RECT* pRects, int nCount, int) const override
    {
        for (int i = 0; i < nCount; ++i)
            pRects[i] = RECT{pRects[i].left / 8, pRects[i].top / 8, pRects[i].right / 8, pRects[i].bottom / 8};
    }
    // When TRUE, readers expect a length and that many bytes after the common record and skip
    // them.
    BOOL IsQuintorNewPasteFormat() const override { return m_bForeignPaste; }

    CUnitMapper m_mapper;
    BOOL m_bRotate = FALSE;
    BOOL m_bForeignPaste = FALSE;
    std::set<const CDrawableObj*> m_selected;
};

// Must equal the resolution set in CTestViewLink, since the expected handle positions are built
// from it.
constexpr int kL = 128;

// Exposes the fields the base only stores, and moves.
class CProbeObj : public CDrawableObj {
public:
    // Adds up the moves as well as shifting the bounds, so a test can see the distance the base
    // asked for. The second rectangle and the rotation centre stay where they are.
    void OffsetBy(int dx, int dy) override
    {
        m_nOffsetX += dx;
        m_nOffsetY += dy;
        ::OffsetRect(&m_rcBounds, dx, dy);
    }
    // Gives the fields distinct values, several of them negative, so that a field skipped, swapped
    // or read with the wrong width shows up after a round trip. The flags are stored directly,
    // without passing through ModifyFlags.
    void SetAll()
    {
        m_nObjectId = 41;
        m_nStateFlags = 0x1013;
        m_nCapabilities = 0x28A1F;
        m_nPageIndex = 3;
        m_nValueA = 0x0A0A0A0A;
        m_nValueB = -2;
        m_ptValueC = POINT{-5, 6};
        m_ptRotationCentre = POINT{700, 800};
        m_nRotationAngle = 4500;
        m_nValueD = 99;
        m_rcBounds = RECT{10, 20, 30, 40};
        m_rcSecond = RECT{-1, -2, -3, -4};
    }
    LONG ValueA() const { return m_nValueA; }
    short ValueB() const { return m_nValueB; }
    POINT ValueC() const { return m_ptValueC; }
    LONG ValueD() const { return m_nValueD; }
    RECT Second() const { return m_rcSecond; }
    void SetPage(int n) { m_nPageIndex = n; }
    void SetValueA(LONG n) { m_nValueA = n; }
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
};

// Compares the stored fields except the object id, because the load mode decides whether the
// stored id is taken; the tests check that one themselves.
void ExpectSameRecord(const CProbeObj& a, const CProbeObj& b)
{
    EXPECT_EQ(a.GetStateFlags(), b.GetStateFlags());
    EXPECT_EQ(a.GetCapabilities(), b.GetCapabilities());
    EXPECT_EQ(a.GetPageIndex(), b.GetPageIndex());
    EXPECT_EQ(a.ValueA(), b.ValueA());
    EXPECT_EQ(a.ValueB(), b.ValueB());
    EXPECT_EQ(a.ValueC().x, b.ValueC().x);
    EXPECT_EQ(a.ValueC().y, b.ValueC().y);
    EXPECT_EQ(a.GetRotationCentre().x, b.GetRotationCentre().x);
    EXPECT_EQ(a.GetRotationCentre().y, b.GetRotationCentre().y);
    EXPECT_EQ(a.GetRotationAngle(), b.GetRotationAngle());
    EXPECT_EQ(a.ValueD(), b.ValueD());
    EXPECT_TRUE(::EqualRect(&a.GetBoundsRect(), &b.GetBoundsRect()));
    // Second() returns by value, so named copies are needed to have addresses to pass.
    const RECT ra = a.Second(), rb = b.Second();
    EXPECT_TRUE(::EqualRect(&ra, &rb));
}

// Binds an object to a document the way creation does.
void Bind(CDrawableObj& obj, CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    // Creation answers 0 on success and -1 without a document. A failing ASSERT leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(obj.SendObjectMessage(kObjMsgCreate, 0, reinterpret_cast<LPARAM>(&create)), 0);
}

// Reads the whole file from the start and leaves the position at the start again, so a caller that
// wants to append must seek to the end first.
std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // An empty vector may have a null data pointer, so nothing is read for an empty file.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    return bytes;
}

// Takes over the caught exception: the cause is read first, then the exception is deleted, so the
// caller must not use it afterwards. Any kind other than an archive exception gives -1.
int CauseOf(CException* e)
{
    auto* pArchive = dynamic_cast<CArchiveException*>(e);
    const int nCause = pArchive != nullptr ? pArchive->m_cause : -1;
    e->Delete();
    return nCause;
}

// A white 32-bit memory DC.
class CTestSurface {
public:
    CTestSurface(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // A negative height makes the bitmap top-down, so row 0 is the top row and At can index
        // with y * width + x. At 32 bits per pixel the rows need no padding.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        // The bitmap replaced here is remembered because it has to be selected back before this
        // one can be deleted.
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
        for (int i = 0; i < nWidth * nHeight; ++i)
            m_pBits[i] = 0xFFFFFF;
        m_nCount = nWidth * nHeight;
    }
    ~CTestSurface()
    {
        // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old
        // one goes back first.
        SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    CDC* DC() { return &m_dc; }
    // The top byte holds no colour and drawing may change it, so it is masked off before
    // comparing.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }
    std::vector<DWORD> Pixels() const { return std::vector<DWORD>(m_pBits, m_pBits + m_nCount); }

private:
    int m_nWidth;
    int m_nCount = 0;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

// A view that records every update it is told of.
class CRecordingView : public CView {
public:
    // Holds the pointers exactly as they were passed; they are not owned and are meant for
    // comparison.
    struct Update {
        CView* pSender;
        LPARAM lHint;
        CObject* pHint;
    };
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override { m_updates.push_back({pSender, lHint, pHint}); }
    // The recording views live on the stack, so this override must not delete the view.
    void PostNcDestroy() override {}
    std::vector<Update> m_updates;
};

} // namespace drawable_obj_test

using drawable_obj_test::CProbeObj;
using drawable_obj_test::CTestViewLink;
using drawable_obj_test::kL;

TEST(DrawableObj, StartsWithTheDocumentedDefaults)
{
    CProbeObj obj;
    // The id stays at -1 until the object is given one through kObjMsgNewObjectId.
    EXPECT_EQ(obj.GetObjectId(), -1);
    EXPECT_EQ(obj.GetStateFlags(), 0x11u);
    EXPECT_EQ(obj.GetCapabilities(), 0x7FFFFu);
    EXPECT_EQ(obj.GetPageIndex(), 0);
    EXPECT_EQ(obj.ValueA(), -1);
    EXPECT_EQ(obj.ValueB(), 0);
    EXPECT_EQ(obj.ValueD(), 0);
    EXPECT_EQ(obj.GetRotationAngle(), 0);
    EXPECT_TRUE(::IsRectEmpty(&obj.GetBoundsRect()));
    EXPECT_EQ(obj.GetActiveChild(), nullptr);
    EXPECT_EQ(obj.GetClassTypeId(), 9998);
    EXPECT_EQ(obj.GetBaseTypeId(), 9998);
    EXPECT_EQ(obj.GetCursorForPoint(POINT{0, 0}), 30);
}

TEST(DrawableObj, ModifyFlagsSetsSingleBitsAndAtMostOneStateGroupBit)
{
    struct FlagCase {
        // nChanged is the start state XOR the resulting flags. Going from 0x11 to 0x21 gives 0x30,
        // because one group bit goes off while another comes on.
        UINT nStart, nValue, nMask, nFlags, nChanged;
    };
    static const FlagCase kCases[] = {
        {0x11, 0x40, 0x50, 0x01, 0x10},              // the first named group bit decides: the value lacks 0x10
        {0x10, 0x00, 0x10, 0x00, 0x10},              // clearing the normal state leaves the group empty
        {0x11, 0x13, 0x311F3, 0x13, 0x02},           // the whole mask takes every defined bit
        {0x11, 0x20022, 0x20002, 0x20013, 0x20002},  // single bits only: the group stays
        {0x11, 0x20, 0x20, 0x21, 0x30},              // a group bit replaces the one that was on
        {0x11, 0xFFFF, 0x0C, 0x11, 0x00},            // undefined bits change nothing
        {0x1013, 0x0, 0x1002, 0x11, 0x1002},
    };
    for (const FlagCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nStart << " " << c.nValue << " " << c.nMask);
        CProbeObj obj;
        // The start state is itself set through ModifyFlags with the full mask, so it is checked
        // first; a wrong start would make the rest of the case meaningless.
        obj.ModifyFlags(c.nStart, kObjStateDefined);
        ASSERT_EQ(obj.GetStateFlags(), c.nStart);
        EXPECT_EQ(obj.ModifyFlags(c.nValue, c.nMask), c.nChanged);
        EXPECT_EQ(obj.GetStateFlags(), c.nFlags);
    }
}

TEST(DrawableObj, SelectingSetsTheNormalStateAndDeselectingKeepsTheGroup)
{
    CProbeObj obj;
    obj.ModifyFlags(0x41, kObjStateDefined);
    obj.SetSelected(TRUE);
    // Selecting turns on 0x02 and replaces the group bit 0x40 with the normal state 0x10, so 0x41
    // becomes 0x13.
    EXPECT_EQ(obj.GetStateFlags(), 0x13u);
    obj.ModifyFlags(0x80, 0x80);
    obj.SetSelected(FALSE);
    // Setting 0x80 replaced 0x10 and gave 0x83. Deselecting removes just 0x02 and does not bring
    // the normal state back.
    EXPECT_EQ(obj.GetStateFlags(), 0x81u);
}

TEST(DrawableObj, SizeInfoReportsHundredthsOfAMillimetreAndTheNegatedAngle)
{
    struct SizeCase {
        int nAngle, nReported;
    };
    // The reported angle is the negated one brought into 0 to 35999, in hundredths of a degree:
    // 9000 gives -9000 and so 27000, while -45000 gives 45000 and so 9000.
    static const SizeCase kCases[] = {{9000, 27000}, {0, 0}, {-9000, 9000}, {36000, 0}, {27000, 9000}, {-45000, 9000}};
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.nAngle);
        CProbeObj obj;
        // 1024 units make one inch, which is 2540 hundredths of a millimetre. The corner at 100
        // shows that the extent counts, not the position.
        obj.SetBounds(100, 100, 100 + 1024, 100 + 2048);
        obj.SetRotationAngle(c.nAngle);
        OBJSIZEINFO info;
        obj.GetSizeInfo(&info);
        EXPECT_EQ(info.cx, 2540);
        EXPECT_EQ(info.cy, 5080);
        EXPECT_EQ(info.nAngle, c.nReported);
    }
}

TEST(DrawableObj, GeometryDefaultsPlaceSizeAndCompareRectangles)
{
    CProbeObj obj;
    obj.SetBounds(100, 200, 300, 400);
    obj.PlaceInRect(RECT{150, 150, 160, 160});
    // The object moves by the difference between the top-left corners, 150 - 100 and 150 - 200,
    // and does so through OffsetBy, which is what fills these counters.
    EXPECT_EQ(obj.m_nOffsetX, 50);
    EXPECT_EQ(obj.m_nOffsetY, -50);
    obj.SetSize(10, 20);
    // SetSize keeps the top-left corner at 150, 150 and moves the right and bottom edges.
    const RECT rcSized{150, 150, 160, 170};
    EXPECT_TRUE(::EqualRect(&obj.GetBoundsRect(), &rcSized));

    // Equal to the bounds: shared edges still count as inside. The next rectangle starts one unit
    // further right and no longer contains the object, though it still meets it.
    const RECT rcTouching{150, 150, 160, 170};
    const RECT rcSmaller{151, 150, 160, 170};
    // Lies within the bounds but has no width, so it cannot intersect anything.
    const RECT rcEmpty{155, 155, 155, 160};
    EXPECT_TRUE(obj.IsInsideRect(&rcTouching));
    EXPECT_FALSE(obj.IsInsideRect(&rcSmaller));
    EXPECT_TRUE(obj.IntersectsRect(&rcSmaller));
    EXPECT_FALSE(obj.IntersectsRect(&rcEmpty));

    // A far placement holds the far edges at the ends of the range.
    obj.SetBounds(1500000000, -1500000000, 1500000010, -1499999990);
    // 1500000000 + 2000000000 is 3500000000, beyond the int range, so the right edge stops at
    // INT_MAX. The bottom edge mirrors this and stops at INT_MIN instead of wrapping round.
    obj.SetSize(2000000000, -2000000000);
    EXPECT_EQ(obj.GetBoundsRect().right, INT_MAX);
    EXPECT_EQ(obj.GetBoundsRect().bottom, INT_MIN);
}

TEST(DrawableObj, HandleHitsFollowCapabilitiesSelectionAndRotateMode)
{
    struct HitCase {
        // Bit 0 governs square 0, so 510 refuses the top-left handle. 0x1EF is 511 without 0x10,
        // the bit that edge hits need.
        UINT nCaps;
        bool bSelected, bRotate;
        POINT pt;
        UINT nFlags;
        // Squares are numbered row by row from 0 at the top left to 8 at the bottom right. A
        // usable one gives (number + 1) << 20, so square 8 gives 0x00900000; in rotate mode the
        // shift is 24, so square 0 gives 0x01000000. An allowed edge gives 0x00500000, the value
        // square 4 would have.
        int nExpected;
    };
    // Bounds 1000..3000 x 1000..2000; the handle points lie on the bounds inflated by L = 128.
    static const HitCase kCases[] = {
        {511, true, false, {872, 872}, 0, 0x00100000},     // top left
        {511, true, false, {2000, 1500}, 0, 0},            // the centre square is no handle
        {511, true, true, {872, 872}, 0, 0x20000000},      // no rotate bits: a handle that may not be used
        {511, true, false, {3128, 2128}, 0, 0x00900000},   // bottom right
        {510, true, false, {872, 872}, 0, 0x20000000},
        {511, true, false, {950, 1300}, 0, 0x00500000},    // an edge with capability 0x10
        {511, true, false, {950, 1300}, 4, 0x10000000},
        {0x1EF, true, false, {950, 1300}, 0, 0x10000000},
        {511, false, false, {950, 1300}, 0, 0},            // unselected: never an edge
        {511, true, true, {950, 1300}, 0, 0},              // rotate mode: never an edge
        {0x7FFFF, true, true, {872, 872}, 0, 0x01000000},
        {0x7FFFF, true, true, {5000, 5000}, 0, 0x05000000},  // the rotation centre replaces square 4
        {0x7FFFF, true, true, {2000, 1500}, 0, 0},
        {511, true, false, {6000, 6000}, 0, 0},
    };
    CTestViewLink view;
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nCaps << " " << c.pt.x << "," << c.pt.y);
        CProbeObj obj;
        obj.SetBounds(1000, 1000, 3000, 2000);
        obj.SetRotationCentre(POINT{5000, 5000});
        obj.SetCapabilities(c.nCaps);
        // The probe is a local of the loop and may get the same address in each pass, so a pointer
        // left over from the last case could make an unselected object look selected.
        view.m_selected.clear();
        if (c.bSelected)
            view.m_selected.insert(&obj);
        view.m_bRotate = c.bRotate ? TRUE : FALSE;
        EXPECT_EQ(obj.HitTestHandles(&c.pt, c.nFlags), c.nExpected);
    }
}

TEST(DrawableObj, PointHitsTheBodyTheEdgesOnlyOrTheRotationCentre)
{
    CTestViewLink view;
    CProbeObj obj;
    obj.SetBounds(1000, 1000, 3000, 2000);
    obj.SetRotationCentre(POINT{5000, 5000});
    // ptCentre lies at x = 5063, 63 units from the rotation centre and so just within half a
    // handle length of 64. It is far outside the bounds, so only the rotation centre can make it a
    // hit.
    const POINT ptInside{2000, 1500}, ptEdge{1000, 1500}, ptCentre{5000 + kL / 2 - 1, 5000}, ptFar{9000, 9000};
    EXPECT_TRUE(obj.HitTestPoint(&ptInside, 10));
    EXPECT_FALSE(obj.HitTestPoint(&ptCentre, 10));

    obj.ModifyFlags(kObjStateEdgesOnly, kObjStateEdgesOnly);
    // With the edges-only state the interior stops counting; this point is 500 units from the
    // nearest edge.
    EXPECT_FALSE(obj.HitTestPoint(&ptInside, 10));
    EXPECT_TRUE(obj.HitTestPoint(&ptEdge, 10));

    // The rotation centre counts only when three things hold together: rotate mode, selection and
    // a capability to rotate. The steps below supply or remove them one at a time.
    view.m_bRotate = TRUE;
    EXPECT_FALSE(obj.HitTestPoint(&ptCentre, 10));   // not selected
    view.m_selected.insert(&obj);
    EXPECT_TRUE(obj.HitTestPoint(&ptCentre, 10));
    EXPECT_FALSE(obj.HitTestPoint(&ptFar, 10));
    // 511 keeps the low nine bits and drops the higher ones that rotation depends on.
    obj.SetCapabilities(511);                         // not rotatable
    EXPECT_FALSE(obj.HitTestPoint(&ptCentre, 10));
}

TEST(DrawableObj, CreationMessagesBindTheDocumentAndTakeIdsOnlyOutsideLoading)
{
    CQLDoc doc;
    doc.SetNextObjectId(7);
    CProbeObj obj;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    // pDoc has not been set yet, so creation is refused with -1 and the object stays unbound.
    EXPECT_EQ(obj.SendObjectMessage(kObjMsgCreate, 0, reinterpret_cast<LPARAM>(&create)), -1);
    EXPECT_EQ(obj.GetDocument(), nullptr);
    create.pDoc = &doc;
    EXPECT_EQ(obj.SendObjectMessage(kObjMsgCreate, 0, reinterpret_cast<LPARAM>(&create)), 0);
    EXPECT_EQ(obj.GetDocument(), &doc);

    obj.SendObjectMessage(kObjMsgNewObjectId, 0, 0);
    EXPECT_EQ(obj.GetObjectId(), 7);
    // While a document loads, ids come from the stored records, so the message neither changes the
    // object's id nor uses up the next one.
    doc.SetLoadMode(kLoadModeDocument);
    obj.SendObjectMessage(kObjMsgNewObjectId, 0, 0);
    EXPECT_EQ(obj.GetObjectId(), 7);
    EXPECT_EQ(doc.GetNextObjectId(), 8);

    CString strName;
    obj.GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"对象 7"));
}

TEST(DrawableObj, SaveWritesTheRecordFieldsAtTheirOffsets)
{
    CProbeObj obj;
    obj.SetAll();
    CMemFile file;
    {
        // The archive lives in its own block so that its destructor writes out what it has
        // buffered before the file is examined.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(obj.Save(ar));
    }
    const std::vector<BYTE> bytes = drawable_obj_test::BytesOf(file);
    // Five 4-byte fields, a 2-byte one, two points of 8, two more 4-byte fields and two rectangles
    // of 16 add up to 20 + 2 + 16 + 8 + 32 = 78.
    ASSERT_EQ(bytes.size(), 78u);
    struct FieldCase {
        size_t nOffset;
        LONG nValue;
    };
    // The rectangles are checked at their first and last members: 46 and 58 for the bounds, 62 and
    // 74 for the second one. Offset 20 is absent because the field there is only two bytes wide
    // and is read separately below.
    static const FieldCase kFields[] = {{0, 41},  {4, 0x1013}, {8, 0x28A1F}, {12, 3},  {16, 0x0A0A0A0A},
                                        {22, -5}, {26, 6},     {30, 700},    {34, 800}, {38, 4500},
                                        {42, 99}, {46, 10},    {58, 40},     {62, -1},  {74, -4}};
    for (const FieldCase& f : kFields) {
        SCOPED_TRACE(f.nOffset);
        LONG nValue = 0;
        // The 2-byte field at offset 20 leaves later fields off 4-byte boundaries, so values are
        // copied out rather than read through a cast pointer.
        std::memcpy(&nValue, &bytes[f.nOffset], 4);
        EXPECT_EQ(nValue, f.nValue);
    }
    short nValueB = 0;
    std::memcpy(&nValueB, &bytes[20], 2);
    EXPECT_EQ(nValueB, -2);
}

TEST(DrawableObj, LoadTakesTheStoredIdOnlyInLoadModeOne)
{
    CProbeObj source;
    source.SetAll();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(source.Save(ar));
    }
    for (int nMode : {kLoadModeNormal, kLoadModeDocument}) {
        SCOPED_TRACE(nMode);
        CQLDoc doc;
        doc.SetNextObjectId(500);
        CProbeObj target;
        drawable_obj_test::Bind(target, doc);
        // The id of 500 must be taken before the load mode is set, because no ids are given out in
        // document load mode.
        target.SendObjectMessage(kObjMsgNewObjectId, 0, 0);
        doc.SetLoadMode(nMode);
        // Both passes read the same record, so the file is rewound each time.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(target.Load(ar));
        // A normal load, such as a paste, keeps the fresh id 500; a document load takes the stored
        // 41.
        EXPECT_EQ(target.GetObjectId(), nMode == kLoadModeDocument ? 41 : 500);
        drawable_obj_test::ExpectSameRecord(source, target);
    }
}

TEST(DrawableObj, ArchiveFormRaisesTheArchiveCausesOnWrongDirectionAndShortData)
{
    CProbeObj obj;
    CMemFile file;
    file.Write("short", 5);
    file.SeekToBegin();
    {
        // The causes are named after what the archive is: readOnly for saving into a loading one,
        // and writeOnly for loading from a storing one. The refused save comes first, and the load
        // that follows then fails only for want of data.
        CArchive ar(&file, CArchive::load);
        try {
            (void)obj.Save(ar);
            ADD_FAILURE() << "saving into a loading archive";
        } catch (CException* e) {
            EXPECT_EQ(drawable_obj_test::CauseOf(e), CArchiveException::readOnly);
        }
        try {
            (void)obj.Load(ar);
            ADD_FAILURE() << "five bytes are no record";
        } catch (CException* e) {
            EXPECT_EQ(drawable_obj_test::CauseOf(e), CArchiveException::endOfFile);
        }
    }
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    try {
        (void)obj.Load(ar);
        ADD_FAILURE() << "loading from a storing archive";
    } catch (CException* e) {
        EXPECT_EQ(drawable_obj_test::CauseOf(e), CArchiveException::writeOnly);
    }
}

TEST(DrawableObj, StateAndStreamFormsRoundTripAndAPasteKeepsTheFreshId)
{
    CProbeObj source;
    source.SetAll();
    CMemFile file;
    CEasyFile stream(&file);
    // Both stream forms write the same 78-byte record, one after the other, giving 156 bytes.
    source.WriteState(&stream);
    EXPECT_EQ(file.GetLength(), 78u);
    EXPECT_TRUE(source.SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), 156u);
    // The expected value is the file's own content with its first half copied over its second, so
    // equality means that the two records are identical. BytesOf rewinds on each call, so the
    // order in which the two arguments are evaluated does not matter.
    EXPECT_EQ(drawable_obj_test::BytesOf(file), [&] {
        std::vector<BYTE> twice = drawable_obj_test::BytesOf(file);
        std::copy(twice.begin(), twice.begin() + 78, twice.begin() + 78);
        return twice;
    }());

    CQLDoc doc;
    doc.SetNextObjectId(900);
    for (int nMode : {kLoadModeNormal, kLoadModeDocument}) {
        SCOPED_TRACE(nMode);
        CProbeObj target;
        drawable_obj_test::Bind(target, doc);
        target.SetObjectIdDirect(900);
        doc.SetLoadMode(nMode);
        file.SeekToBegin();
        target.ReadState(&stream, nullptr);
        EXPECT_EQ(target.GetObjectId(), nMode == kLoadModeDocument ? 41 : 900);
        drawable_obj_test::ExpectSameRecord(source, target);
        CProbeObj second;
        drawable_obj_test::Bind(second, doc);
        // Continues where ReadState stopped. The position of 156 afterwards shows that both
        // readers consumed exactly one record each.
        EXPECT_TRUE(second.LoadFromStream(&stream));
        drawable_obj_test::ExpectSameRecord(source, second);
        EXPECT_EQ(file.GetPosition(), 156u);
        // The document is shared by both passes, so the mode is set back before the next pass
        // binds its objects.
        doc.SetLoadMode(kLoadModeNormal);
    }

    CMemFile shortFile;
    shortFile.Write("abc", 3);
    shortFile.SeekToBegin();
    CEasyFile shortStream(&shortFile);
    CProbeObj target;
    try {
        target.ReadState(&shortStream, nullptr);
        ADD_FAILURE() << "three bytes are no record";
    } catch (CException* e) {
        // The stream form has no archive, yet it reports short data with the same archive
        // exception and cause.
        EXPECT_EQ(drawable_obj_test::CauseOf(e), CArchiveException::endOfFile);
    }
}

TEST(DrawableObj, ForeignPasteRecordsCarryABlockThatReadersSkip)
{
    CTestViewLink view;
    CProbeObj source;
    source.SetAll();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(source.Save(ar));
        // The block is a 4-byte length followed by that many bytes, here 3 and then 1, 2, 3. The
        // marker behind it can be read correctly only if the reader skips exactly 7 bytes after
        // the record.
        ar << 3 << BYTE(1) << BYTE(2) << BYTE(3) << 0x5A5A5A5A;
        EXPECT_TRUE(source.Save(ar));
        ar << 1000;   // a block longer than the data
    }
    // Switched on only after the records were saved, and the blocks above were written by hand.
    view.m_bForeignPaste = TRUE;
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CProbeObj target;
    EXPECT_TRUE(target.Load(ar));
    LONG nMarker = 0;
    ar >> nMarker;
    EXPECT_EQ(nMarker, 0x5A5A5A5A);
    try {
        (void)target.Load(ar);
        ADD_FAILURE() << "the block runs past the data";
    } catch (CException* e) {
        EXPECT_EQ(drawable_obj_test::CauseOf(e), CArchiveException::endOfFile);
    }

    CMemFile stateFile;
    CEasyFile stream(&stateFile);
    source.WriteState(&stream);
    // The block is added by hand here too, although the paste format is on: WriteState writes just
    // the common record, and only the reader cares about the block.
    const LONG nBlock = 2;
    stream.Write(&nBlock, 4);
    stream.Write("xy", 2);
    stream.Write(&nMarker, 4);
    stateFile.SeekToBegin();
    target.ReadState(&stream, nullptr);
    LONG nAfter = 0;
    EXPECT_EQ(stream.ReadInt32(&nAfter), 4u);
    EXPECT_EQ(nAfter, 0x5A5A5A5A);
}

TEST(DrawableObj, UndoReadsKeepPageAndValueAForKindsTwoAndNineOnly)
{
    CProbeObj source;
    source.SetAll();
    CMemFile file;
    CEasyFile stream(&file);
    // The file holds an undo record followed by a redo record, and each pass below reads them in
    // that order.
    source.WriteUndoState(&stream, 0);
    source.WriteRedoState(&stream, 0);
    EXPECT_EQ(file.GetLength(), 156u);

    struct UndoCase {
        int nKind;
        bool bKeepsPage;
    };
    static const UndoCase kCases[] = {{9, true}, {2, true}, {3, false}, {28, false}};
    for (const UndoCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        CProbeObj target;
        target.SetPage(12);
        target.SetValueA(77);
        file.SeekToBegin();
        target.ReadUndoState(&stream, c.nKind);
        // The target has no document and hence no load mode, yet the stored id is restored: a
        // journal read brings back the same object.
        EXPECT_EQ(target.GetObjectId(), 41);
        EXPECT_EQ(target.GetPageIndex(), c.bKeepsPage ? 12 : 3);
        EXPECT_EQ(target.ValueA(), c.bKeepsPage ? 77 : 0x0A0A0A0A);
        EXPECT_EQ(target.GetRotationAngle(), 4500);
        // Kind 9 makes no difference to a redo read: the page and value A kept by the undo read
        // are now replaced, which the comparison would otherwise catch.
        target.ReadRedoState(&stream, 9);
        drawable_obj_test::ExpectSameRecord(source, target);
    }
}

// A class whose state form adds its own fields writes them into the journals itself; the
// base puts only the common record there, so that a restore reads back what was written.
TEST(DrawableObj, TheJournalFormsHoldTheCommonRecordAloneWhateverTheStateFormAdds)
{
    class CFieldedProbe : public CProbeObj {
    public:
        // Adds 4 bytes to the state form. If the base wrote its journals through this virtual
        // method, the lengths checked below would each be 4 bytes too long.
        void WriteState(CEasyFile* pFile) override
        {
            CDrawableObj::WriteState(pFile);
            pFile->WriteLong(0x12345678);
        }
    };
    CFieldedProbe source;
    source.SetAll();
    CMemFile file;
    CEasyFile stream(&file);
    source.WriteUndoState(&stream, 0);
    EXPECT_EQ(file.GetLength(), kDrawableRecordSize);
    source.WriteRedoState(&stream, 0);
    EXPECT_EQ(file.GetLength(), 2 * kDrawableRecordSize);
    // Shows that the override really does add its 4 bytes, without which the two checks above
    // would prove nothing.
    source.WriteState(&stream);
    EXPECT_EQ(file.GetLength(), 3 * kDrawableRecordSize + 4);
}

TEST(DrawableObj, SelectionHandlesAndFrameDrawAtTheDevicePoints)
{
    CTestViewLink view;
    CProbeObj obj;
    obj.SetBounds(400, 400, 1200, 800);   // device 50..150 x 50..100
    obj.SetCapabilities(510);             // no top-left handle
    drawable_obj_test::CTestSurface surface(200, 140);
    obj.DrawSelectionHandles(surface.DC());
    // Handle points lie on the bounds inflated by L (16 pixels): 34, 100, 166 by 34, 75, 116.
    EXPECT_EQ(surface.At(27, 27), 0xFFFFFFu);        // handle 0 not drawn
    // The sampled points lie 7 pixels left of and above the handle points, on the corner of the
    // handle's frame: 100 - 7 is 93 and 34 - 7 is 27.
    EXPECT_EQ(surface.At(93, 27), 0x000000u);        // handle 1 frame
    // The fill is white on a white surface, so this shows only that the handle is not solid black.
    EXPECT_EQ(surface.At(100, 34), 0xFFFFFFu);       // handle 1 fill
    EXPECT_EQ(surface.At(159, 109), 0x000000u);      // handle 8 frame
    EXPECT_EQ(surface.At(93, 68), 0xFFFFFFu);        // never at point 4

    drawable_obj_test::CTestSurface frame(200, 140);
    const std::vector<DWORD> before = frame.Pixels();
    obj.DrawSelectionFrame(frame.DC());
    // Despite its name, nChangedInside counts any changed pixel that is not in the ring, including
    // those beyond the band. Requiring 0 therefore confines the frame to the 6 pixels around the
    // bounds.
    int nChangedOutside = 0, nChangedInside = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (frame.At(x, y) == 0xFFFFFFu)
                continue;
            const bool bInBand = x >= 44 && x < 156 && y >= 44 && y < 106;
            const bool bInside = x >= 50 && x < 150 && y >= 50 && y < 100;
            (bInBand && !bInside ? nChangedOutside : nChangedInside)++;
        }
    }
    EXPECT_GT(nChangedOutside, 0);
    EXPECT_EQ(nChangedInside, 0);
    obj.DrawSelectionFrame(frame.DC());
    EXPECT_EQ(frame.Pixels(), before);   // XOR: the second drawing erases the first
}

TEST(DrawableObj, ObjectUpdatesReachEveryViewButTheSenderWithTheirHints)
{
    using drawable_obj_test::CRecordingView;
    CQLDoc doc;
    CRecordingView sender, other;
    doc.AddView(&sender);
    doc.AddView(&other);
    CProbeObj obj;
    // Found without its namespace because CProbeObj belongs to drawable_obj_test.
    Bind(obj, doc);
    CProbeObj hint;

    // The first two calls name a sender, which is left out, while the third has none and reaches
    // both views. That gives one update for the sender and three for the other view.
    obj.UpdateViewsForObject(&sender);
    obj.UpdateAllViews(&hint, &sender);
    obj.UpdateAllViews(nullptr, nullptr);
    ASSERT_EQ(sender.m_updates.size(), 1u);
    ASSERT_EQ(other.m_updates.size(), 3u);
    EXPECT_EQ(other.m_updates[0].pSender, &sender);
    EXPECT_EQ(other.m_updates[0].lHint, kHintObjectChanged);
    EXPECT_EQ(other.m_updates[0].pHint, &obj);
    EXPECT_EQ(other.m_updates[1].lHint, kHintObject);
    EXPECT_EQ(other.m_updates[1].pHint, &hint);
    EXPECT_EQ(sender.m_updates[0].pSender, nullptr);
    EXPECT_EQ(sender.m_updates[0].lHint, kHintObject);
    EXPECT_EQ(other.m_updates[2].pHint, nullptr);
    // The views were declared after the document and so are destroyed before it; they are detached
    // while they still exist.
    doc.RemoveView(&sender);
    doc.RemoveView(&other);

    // Without a document there is no one to tell, and nothing breaks.
    CProbeObj loose;
    loose.UpdateViewsForObject(nullptr);
    loose.UpdateAllViews(&hint, nullptr);
}

TEST(DrawableObj, DocumentColoursAreFoundOrAddedOnce)
{
    CQLDoc doc;
    CProbeObj obj;
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(1, 2, 3), TRUE), -1);   // no document yet
    Bind(obj, doc);
    // A reference to the document's own table, so the sizes read below follow the additions.
    CDWordArray& colours = doc.GetDocData()->GetColorTable();

    // FALSE only looks the colour up: a miss gives -1 and leaves the table empty.
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(200, 0, 0), FALSE), -1);
    EXPECT_EQ(colours.GetSize(), 0);
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(200, 0, 0), TRUE), 0);
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(0, 0, 200), TRUE), 1);
    // A colour already present gives its existing index even when adding is allowed, so the table
    // ends with two entries after three calls that may add.
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(200, 0, 0), TRUE), 0);
    EXPECT_EQ(obj.FindOrAddDocColor(RGB(0, 0, 200), FALSE), 1);
    ASSERT_EQ(colours.GetSize(), 2);
    EXPECT_EQ(colours[1], RGB(0, 0, 200));
}
