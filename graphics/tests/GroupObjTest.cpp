/*
 * Exercises the group object through a probe child: how it combines its children's capabilities
 * and bounds, how its stream form is laid out and read back, and how hits, double clicks,
 * selection and moves reach the children. The fixture registers the probe's type id, and its
 * helpers build objects in the fixture's document, save them to bytes and load them again. The
 * stream tests rely on one layout: a common record, a child count, then for each child a head
 * whose last field is the length of the record that follows it. They reach fields by offsets from
 * it.
 */
#include "graphics/GroupObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/tests/DocFileFixture.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "slides/RectObj.h"

namespace group_obj_test {

constexpr WORD kProbeTypeId = 61101;
constexpr WORD kUnknownTypeId = 61102;
constexpr DWORD kProbeVersion = 0x03000000;

// A child that stores a number after its common record, is hit anywhere inside its bounds
// and counts the double clicks it receives.
class CProbeChild : public CDrawableObj {
    DECLARE_DYNCREATE(CProbeChild)
    DECLARE_OBJECT_TYPEID(kProbeTypeId)

public:
    LONG m_nNumber = 0;
    int m_nDoubleClicks = 0;

    BOOL Save(CArchive& ar) override
    {
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar << m_nNumber;
        return TRUE;
    }
    BOOL Load(CArchive& ar) override
    {
        if (!CDrawableObj::Load(ar))
            return FALSE;
        ar >> m_nNumber;
        return TRUE;
    }
    void OffsetBy(int dx, int dy) override
    {
        RECT rc = m_rcBounds;
        ::OffsetRect(&rc, dx, dy);
        SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    }
    int HitTestHandles(const POINT* pPoint, UINT, LPARAM) override
    {
        // Answers one more than kHitGroupMove, so the hit tests can tell the group's own answer
        // from a child's answer passed through. PtInRect leaves out the right and bottom edges.
        return ::PtInRect(&m_rcBounds, *pPoint) ? kHitGroupMove + 1 : kHitMiss;
    }
    BOOL OnLButtonDblClk(WPARAM, LPARAM, LPARAM) override
    {
        ++m_nDoubleClicks;
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CProbeChild, CDrawableObj)

// The same record under a type id the reader does not know.
class CUnknownChild : public CProbeChild {
    DECLARE_DYNCREATE(CUnknownChild)

public:
    // SetUp leaves this id unregistered, while Save is inherited, so the record is written in the
    // probe's layout under an id the reader cannot match to a class.
    WORD GetTypeId() const override { return kUnknownTypeId; }
};

IMPLEMENT_DYNCREATE(CUnknownChild, CProbeChild)

// The view's selection, for the group's hit answers.
class CSelectionLink : public CObjectViewLink {
public:
    // The link is set for exactly the lifetime of this object, so no pointer to a dead local
    // remains. The destructor clears it rather than restoring an earlier link, so two of these
    // must not overlap.
    CSelectionLink() { SetObjectViewLink(this); }
    ~CSelectionLink() override { SetObjectViewLink(nullptr); }
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override { return m_selected.count(pObject) != 0; }
    std::set<const CDrawableObj*> m_selected;
};

class GroupObjTest : public CDocFileFixture {
protected:
    void SetUp() override
    {
        m_types.RegisterObject(RUNTIME_CLASS(CProbeChild), kProbeTypeId);
        m_types.RegisterVersions(kProbeTypeId, kProbeVersion, kProbeVersion);
        CDocFileFixture::SetUp();
    }

    CDrawableObj* Create(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_qlDoc;
        create.wTypeId = wTypeId;
        return CreateDrawableObject(&m_qlDoc, &create);
    }
    CGroupObj* NewGroup() { return dynamic_cast<CGroupObj*>(Create(CGroupObj::kTypeId)); }
    CProbeChild* NewProbe(RECT rc, LONG nNumber, UINT nCaps = kObjCapsInitial)
    {
        auto* pChild = dynamic_cast<CProbeChild*>(Create(kProbeTypeId));
        pChild->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pChild->m_nNumber = nNumber;
        pChild->SetCapabilities(nCaps);
        return pChild;
    }
    static std::vector<BYTE> Bytes(CMemFile& mem)
    {
        std::vector<BYTE> bytes(static_cast<size_t>(mem.GetLength()));
        mem.SeekToBegin();
        if (!bytes.empty())
            mem.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    static std::vector<BYTE> StreamOf(CDrawableObj* pObject)
    {
        CMemFile mem;
        CEasyFile file(&mem);
        EXPECT_TRUE(pObject->SaveToStream(&file));
        return Bytes(mem);
    }
    static LONG LongAt(const std::vector<BYTE>& bytes, size_t nAt)
    {
        LONG n = 0;
        // Copied with memcpy because the offsets need not be aligned: a length sits 38 bytes into
        // a head. The caller must make sure that nAt + 4 does not pass the end of the bytes.
        std::memcpy(&n, bytes.data() + nAt, sizeof(n));
        return n;
    }
    // Reads the group back from stored bytes, as opening a document does.
    BOOL LoadGroup(CGroupObj* pGroup, const std::vector<BYTE>& bytes)
    {
        CMemFile mem;
        mem.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        mem.SeekToBegin();
        CEasyFile file(&mem);
        CLoadModeScope loadMode(&m_qlDoc, kLoadModeDocument);
        return pGroup->LoadFromStream(&file);
    }

    CTypeRegistryScope m_types;
};

// The child heads begin after the common record and the count.
constexpr size_t kFirstHead = kDrawableRecordSize + 4;
// A head is a 2-byte type id, two 16-byte blocks, a 4-byte object id and a 4-byte length. The
// object id is therefore at 2 + 32 = 34, the length at 38, and the child's own record starts at
// 42.
constexpr size_t kHeadLengthAt = 2 + 16 + 16 + 4;
constexpr size_t kHeadBytes = kHeadLengthAt + 4;

TEST_F(GroupObjTest, ChildrenNarrowTheCapabilitiesAndBoundsSkipEmptyChildren)
{
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCapabilities(), kGroupCapsInitial);
    RECT rc = {1, 1, 1, 1};
    pGroup->GetBounds(&rc);
    EXPECT_TRUE(::IsRectEmpty(&rc) && rc.left == 0 && rc.right == 0);

    // The group keeps only bits that its children share: 0x1F5 & 0x0FF leaves 0x0F5, and the third
    // child's default set removes nothing more. That child has zero width, so counting it would
    // stretch the right edge to 5000 and the bottom to 9000.
    pGroup->AddChildren({NewProbe({100, 100, 500, 400}, 1, 0x1F5), NewProbe({300, 200, 900, 800}, 2, 0x0FF),
                         NewProbe({5000, 5000, 5000, 9000}, 3)});
    EXPECT_EQ(pGroup->GetCapabilities(), kGroupCapsInitial & 0x1F5u & 0x0FFu);
    const RECT rcExpected = {100, 100, 900, 800};
    EXPECT_TRUE(::EqualRect(&pGroup->GetBoundsRect(), &rcExpected));
}

TEST_F(GroupObjTest, TheStreamFormPatchesEachChildLengthAndReadsBack)
{
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    CProbeChild* pA = NewProbe({100, 100, 500, 400}, 11);
    CProbeChild* pB = NewProbe({600, 100, 900, 800}, 22);
    pA->SetObjectIdDirect(701);
    pB->SetObjectIdDirect(702);
    pGroup->AddChildren({pA, pB});

    const std::vector<BYTE> bytes = StreamOf(pGroup.get());
    ASSERT_GT(bytes.size(), kFirstHead);
    EXPECT_EQ(LongAt(bytes, kDrawableRecordSize), 2);
    const LONG nLengthA = LongAt(bytes, kFirstHead + kHeadLengthAt);
    EXPECT_EQ(static_cast<size_t>(nLengthA), StreamOf(pA).size());
    // Walks to the second head: past the first head of 42 bytes and then the first child's record,
    // whose size is the length just read. A wrong stored length would make the checks that follow
    // read from the wrong place.
    const size_t nSecondHead = kFirstHead + kHeadBytes + static_cast<size_t>(nLengthA);
    EXPECT_EQ(LongAt(bytes, nSecondHead + 2 + 32), 702);
    EXPECT_EQ(static_cast<size_t>(LongAt(bytes, nSecondHead + kHeadLengthAt)), StreamOf(pB).size());
    EXPECT_EQ(nSecondHead + kHeadBytes + StreamOf(pB).size(), bytes.size());

    std::unique_ptr<CGroupObj> pRead(NewGroup());
    ASSERT_TRUE(LoadGroup(pRead.get(), bytes));
    ASSERT_EQ(pRead->GetChildCount(), 2);
    auto* pReadB = dynamic_cast<CProbeChild*>(pRead->GetChild(1));
    ASSERT_NE(pReadB, nullptr);
    EXPECT_EQ(pReadB->m_nNumber, 22);
    EXPECT_EQ(pReadB->GetObjectId(), 702);
    EXPECT_EQ(pReadB->GetBoundsRect().right, 900);
    EXPECT_EQ(StreamOf(pRead.get()), bytes);
}

TEST_F(GroupObjTest, AChildOfAnUnknownKindStandsInAtItsStoredPlaceAndIsWrittenBackAsRead)
{
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    // Made with new because Create goes through the type id, which is not registered for this
    // class; the document that Create would have passed in is set by hand.
    auto* pUnknown = new CUnknownChild;
    pUnknown->SetDocument(&m_qlDoc);
    pUnknown->SetBounds(1000, 1000, 3000, 2000);
    pUnknown->SetObjectIdDirect(801);
    pGroup->AddChildren({NewProbe({100, 100, 500, 400}, 5), pUnknown});
    const std::vector<BYTE> bytes = StreamOf(pGroup.get());

    std::unique_ptr<CGroupObj> pRead(NewGroup());
    ASSERT_TRUE(LoadGroup(pRead.get(), bytes));
    ASSERT_EQ(pRead->GetChildCount(), 2);
    EXPECT_EQ(dynamic_cast<CProbeChild*>(pRead->GetChild(0))->m_nNumber, 5);
    auto* pStandIn = dynamic_cast<CRectObj*>(pRead->GetChild(1));
    ASSERT_NE(pStandIn, nullptr);
    EXPECT_EQ(pStandIn->GetObjectId(), 801);
    const RECT rcStored = {1000, 1000, 3000, 2000};
    EXPECT_TRUE(::EqualRect(&pStandIn->GetBoundsRect(), &rcStored));
    // The rectangle cannot interpret the unknown record, yet saving must give back the same bytes,
    // type id and number included, so it has to carry the original data along.
    EXPECT_EQ(StreamOf(pRead.get()), bytes);
}

TEST_F(GroupObjTest, AChildLengthOutsideTheDataFailsTheReadAndKeepsNothing)
{
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    pGroup->AddChildren({NewProbe({100, 100, 500, 400}, 1), NewProbe({600, 100, 900, 800}, 2)});
    const std::vector<BYTE> good = StreamOf(pGroup.get());
    const size_t nSecondLengthAt =
        kFirstHead + kHeadBytes + static_cast<size_t>(LongAt(good, kFirstHead + kHeadLengthAt)) + kHeadLengthAt;
    struct Case {
        const char* pszName;
        size_t nAt;
        LONG nValue;
    };
    // Each case overwrites one 4-byte field of an otherwise good stream. In the third, size -
    // (nSecondLengthAt + 4) is exactly what remains for the second child, so adding 1 asks for a
    // single byte too many.
    const Case kCases[] = {
        {"negative first length", kFirstHead + kHeadLengthAt, -5},
        {"first length past the end", kFirstHead + kHeadLengthAt, 100000},
        {"second length one past the end", nSecondLengthAt,
         static_cast<LONG>(good.size() - (nSecondLengthAt + 4) + 1)},
        {"count beyond the data", kDrawableRecordSize, 0x40000000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> bad = good;
        std::memcpy(bad.data() + c.nAt, &c.nValue, sizeof(c.nValue));
        std::unique_ptr<CGroupObj> pRead(NewGroup());
        // A child present before the read shows what a failed load leaves behind: the same pointer
        // must still be the only child, so the reader may not replace the children until the data
        // has proved good.
        CProbeChild* pKept = NewProbe({0, 0, 10, 10}, 99);
        pRead->AddChildren({pKept});
        CMemFile mem;
        mem.Write(bad.data(), static_cast<UINT>(bad.size()));
        mem.SeekToBegin();
        CEasyFile file(&mem);
        BOOL bThrown = FALSE;
        try {
            (void)pRead->LoadFromStream(&file);
        } catch (CArchiveException* e) {
            e->Delete();
            bThrown = TRUE;
        }
        EXPECT_TRUE(bThrown);
        ASSERT_EQ(pRead->GetChildCount(), 1);
        EXPECT_EQ(pRead->GetChild(0), pKept);
    }
}

// Deeper than the stack holds when each level is read by a call: the reader keeps a bounded
// depth, the innermost levels stand in as one unreadable record, written back whole.
TEST_F(GroupObjTest, GroupsNestedFarTooDeepLoadBoundedAndKeepEveryLevelsBytes)
{
    std::unique_ptr<CGroupObj> pEmpty(NewGroup());
    const std::vector<BYTE> empty = StreamOf(pEmpty.get());
    ASSERT_EQ(empty.size(), kDrawableRecordSize + 4);
    constexpr size_t kLevels = 60000;
    const size_t nLevelBytes = kDrawableRecordSize + 4 + kHeadBytes;
    std::vector<BYTE> bytes;
    bytes.reserve(kLevels * nLevelBytes + empty.size());
    auto appendLong = [&bytes](LONG n) {
        const auto* p = reinterpret_cast<const BYTE*>(&n);
        bytes.insert(bytes.end(), p, p + sizeof(n));
    };
    for (size_t nLevel = 0; nLevel < kLevels; ++nLevel) {
        bytes.insert(bytes.end(), empty.begin(), empty.begin() + kDrawableRecordSize);
        appendLong(1);
        const WORD wType = CGroupObj::kTypeId;
        bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&wType), reinterpret_cast<const BYTE*>(&wType) + 2);
        bytes.insert(bytes.end(), 32, 0);
        appendLong(-1);
        // The length covers everything deeper: the outermost head holds 59999 * nLevelBytes plus
        // the empty group, the innermost just the empty group's size. Knowing the lengths up front
        // avoids building the nesting from real objects.
        appendLong(static_cast<LONG>((kLevels - 1 - nLevel) * nLevelBytes + empty.size()));
    }
    bytes.insert(bytes.end(), empty.begin(), empty.end());

    std::unique_ptr<CGroupObj> pRead(NewGroup());
    ASSERT_TRUE(LoadGroup(pRead.get(), bytes));
    int nDepth = 0;
    // Counts the groups that hold exactly one child. The walk ends where the cast gives null or a
    // level has no single child; the limits below leave the reader's exact depth open.
    for (CGroupObj* pLevel = pRead.get(); pLevel != nullptr && pLevel->GetChildCount() == 1; ++nDepth)
        pLevel = dynamic_cast<CGroupObj*>(pLevel->GetChild(0));
    EXPECT_GT(nDepth, 100);
    EXPECT_LT(nDepth, 1000);
    // Object ids and bounds are the reader's own; every level and the stand-in keep their bytes.
    EXPECT_EQ(StreamOf(pRead.get()).size(), bytes.size());
}

TEST_F(GroupObjTest, AHitOnAChildMovesASelectedGroupAndIsMinusOneForAnUnselectedOne)
{
    CSelectionLink link;
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    pGroup->AddChildren({NewProbe({1000, 1000, 4000, 4000}, 1), NewProbe({6000, 1000, 9000, 4000}, 2)});
    const POINT ptInChild = {7500, 2500};
    // Lies inside the group's bounds, 1000 to 9000, but in the gap between the children, so the
    // bounds alone must not count as a hit.
    const POINT ptBetween = {5000, 2500};
    EXPECT_EQ(pGroup->HitTestHandles(&ptInChild, 0), kHitGroupNotSelected);
    EXPECT_EQ(pGroup->HitTestHandles(&ptBetween, 0), kHitMiss);
    link.m_selected.insert(pGroup.get());
    EXPECT_EQ(pGroup->HitTestHandles(&ptInChild, 0), kHitGroupMove);
}

TEST_F(GroupObjTest, ADoubleClickReachesTheFirstChildHitInArrayOrder)
{
    std::unique_ptr<CGroupObj> pGroup(NewGroup());
    CProbeChild* pLow = NewProbe({1000, 1000, 5000, 5000}, 1);
    CProbeChild* pHigh = NewProbe({3000, 3000, 8000, 8000}, 2);
    pGroup->AddChildren({pLow, pHigh});
    // This point is inside both children, and the one added first gets the click. (7000, 7000) is
    // only in the second. (1500, 7500) is within the group's bounds but in neither child, so the
    // group reports it as not handled.
    EXPECT_TRUE(pGroup->OnLButtonDblClk(0, 4000, 4000));
    EXPECT_EQ(pLow->m_nDoubleClicks, 1);
    EXPECT_EQ(pHigh->m_nDoubleClicks, 0);
    EXPECT_TRUE(pGroup->OnLButtonDblClk(0, 7000, 7000));
    EXPECT_EQ(pHigh->m_nDoubleClicks, 1);
    EXPECT_FALSE(pGroup->OnLButtonDblClk(0, 1500, 7500));
}

TEST_F(GroupObjTest, SelectingOffsettingAndLookupReachEveryChild)
{
    std::unique_ptr<CGroupObj> pOuter(NewGroup());
    CGroupObj* pInner = NewGroup();
    CProbeChild* pDeep = NewProbe({100, 100, 200, 200}, 1);
    pDeep->SetObjectIdDirect(901);
    pInner->AddChildren({pDeep});
    CProbeChild* pFlat = NewProbe({300, 100, 400, 200}, 2);
    pOuter->AddChildren({pFlat, pInner});

    pOuter->SetSelected(TRUE);
    EXPECT_TRUE(pDeep->IsSelected());
    EXPECT_TRUE(pFlat->IsSelected());
    EXPECT_NE(pOuter->GetStateFlags() & kObjStateGroupNormal, 0u);
    EXPECT_EQ(pOuter->FindDescendantById(901), pDeep);
    EXPECT_EQ(pOuter->FindDescendantById(12345), nullptr);

    pOuter->OffsetBy(50, 10);
    // 100 + 50 = 150: the nested child must move exactly once, though it is reached through the
    // inner group. The outer bounds follow, with left at 150 and bottom at 200 + 10 = 210.
    EXPECT_EQ(pDeep->GetBoundsRect().left, 150);
    EXPECT_EQ(pOuter->GetBoundsRect().left, 150);
    EXPECT_EQ(pOuter->GetBoundsRect().bottom, 210);

    CIntArray ids;
    pInner->GetChildIds(&ids);
    ASSERT_EQ(ids.GetSize(), 1);
    EXPECT_EQ(ids[0], 901);
}

} // namespace group_obj_test
