/*
 * Checks how the base object routes messages, follows parent links, fills a new object and scans
 * text for control characters. A sent message meets the object's pre-filter first; if that answers
 * TRUE the send returns 1 and the map is not reached, otherwise the mapped handler's result comes
 * back. CFilteredObj makes both stages visible through a copied record and a handler count, while
 * CPlainObj adds nothing and so shows the base behaviour.
 */
#include "framework/DocObject.h"

#include <gtest/gtest.h>

namespace doc_object_test {

constexpr UINT kSwallowedId = 770;
constexpr UINT kPassedId = 771;

// Swallows one message in its pre-filter and answers another through its map.
class CFilteredObj : public CDocObject {
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    int m_nHandled = 0;
    OBJECTMSG m_seenByFilter;

    BOOL PreFilterMessage(OBJECTMSG* pMsg) override
    {
        m_seenByFilter = *pMsg;
        return pMsg->nMessage == kSwallowedId ? TRUE : FALSE;
    }
    LONG OnMessage(WPARAM, LPARAM)
    {
        ++m_nHandled;
        return 42;
    }
};

// Both ids are mapped to the same handler, so a count that stays at 0 for kSwallowedId can only
// come from the filter, not from a missing entry.
BEGIN_OBJECT_MESSAGE_MAP(CFilteredObj, CDocObject)
    ON_OBJECT_MESSAGE(kSwallowedId, kObjSig_l_wl, OnMessage)
    ON_OBJECT_MESSAGE(kPassedId, kObjSig_l_wl, OnMessage)
END_OBJECT_MESSAGE_MAP()

class CPlainObj : public CDocObject {
};



TEST(DocObject, SendWritesTheMessageRecordAndThePreFilterCanSwallow)
{
    CFilteredObj obj;
    EXPECT_EQ(obj.SendObjectMessage(doc_object_test::kSwallowedId, 5, 6), 1);
    EXPECT_EQ(obj.m_nHandled, 0);
    EXPECT_EQ(obj.m_seenByFilter.pTarget, &obj);
    EXPECT_EQ(obj.m_seenByFilter.nMessage, doc_object_test::kSwallowedId);
    EXPECT_EQ(obj.m_seenByFilter.wParam, 5u);
    EXPECT_EQ(obj.m_seenByFilter.lParam, 6);

    EXPECT_EQ(obj.SendObjectMessage(doc_object_test::kPassedId, 7, 8), 42);
    EXPECT_EQ(obj.m_nHandled, 1);
    // The record keeps the last message sent.
    EXPECT_EQ(obj.GetLastMessage().nMessage, doc_object_test::kPassedId);
    EXPECT_EQ(obj.GetLastMessage().wParam, 7u);
    EXPECT_EQ(obj.GetLastMessage().lParam, 8);
}

TEST(DocObject, AnObjectWithoutMapEntriesAnswersZero)
{
    CPlainObj obj;
    for (UINT nMessage : {1u, 2u, 6u, 2324u, 0xFFFFu}) {
        SCOPED_TRACE(nMessage);
        EXPECT_EQ(obj.SendObjectMessage(nMessage, 1, 2), 0);
    }
}

TEST(DocObject, RootParentFollowsTheParentLinksAndIsNullWithoutAParent)
{
    CPlainObj top;
    CPlainObj middle;
    CPlainObj leaf;
    middle.SetParent(&top);
    leaf.SetParent(&middle);
    // The topmost object is not its own root: with no parent the answer is null.
    EXPECT_EQ(top.GetRootParent(), nullptr);
    EXPECT_EQ(middle.GetRootParent(), &top);
    EXPECT_EQ(leaf.GetRootParent(), &top);
}

TEST(DocObject, ANewObjectHasVersionFourAndItsDisplayNameIsObjectZero)
{
    CPlainObj obj;
    EXPECT_EQ(obj.GetVersion(), 4);
    EXPECT_EQ(obj.GetTypeTag(), 0x00040000u);
    EXPECT_EQ(obj.GetClassTypeId(), 9997);
    EXPECT_EQ(obj.GetBaseTypeId(), 9997);
    EXPECT_EQ(obj.GetDocument(), nullptr);
    EXPECT_EQ(obj.GetParent(), nullptr);
    CString strName;
    obj.GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"对象 0"));
}

TEST(DocObject, ContainsControlCharsFlagsOnlyTheControlRanges)
{
    struct ControlCase {
        WCHAR ch;
        BOOL bControl;
    };
    // The samples sit on both sides of the limits: 0x08 is flagged and 0x09 is not, 0x11 is not
    // and 0x12 is, 0x1F is and 0x20 is not.
    const ControlCase kCases[] = {
        {u'a', FALSE}, {0x0009, FALSE}, {0x000A, FALSE}, {0x0011, FALSE}, {0x0020, FALSE},
        {0x4E2D, FALSE}, {0x0000, TRUE}, {0x0008, TRUE}, {0x0012, TRUE}, {0x001F, TRUE},
    };
    for (const ControlCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ch));
        // The array has no terminator, and one case puts 0x0000 in the middle, so the scan has to
        // go by the count of 3 alone.
        const WCHAR szText[] = {u'x', c.ch, u'y'};
        EXPECT_EQ(ContainsControlChars(szText, 3), c.bControl);
    }
    const WCHAR szControl[] = {0x0001};
    EXPECT_EQ(ContainsControlChars(szControl, 0), FALSE);
    // Only the first count characters are looked at.
    const WCHAR szLate[] = {u'a', u'b', 0x0001};
    EXPECT_EQ(ContainsControlChars(szLate, 2), FALSE);
}

} // namespace doc_object_test
