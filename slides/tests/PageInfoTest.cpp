/*
 * Exercises a single page record outside any document: stacking order, what goes along when an
 * object is removed, numbered design names, the stream layout and the undo state. One helper makes
 * objects with fixed ids. Another saves a real record and rewrites its flags and tail, so that the
 * loader can be fed several forms of the page-id field. Records travel through a CEasyFile wrapped
 * around a CMemFile with one shared position, so the memory has to be rewound between writing and
 * reading back.
 */
#include "slides/PageInfo.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <vector>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CNumberObj;

namespace {

CNumberObj* NewObject(LONG nId)
{
    auto* pObject = new CNumberObj;
    pObject->SetObjectIdDirect(nId);
    return pObject;
}

std::vector<BYTE> Bytes(CMemFile& memory)
{
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    // Writing left the position at the end, so without this seek Read would find nothing to copy.
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The page record with the flags word and the page-id field replaced.
std::vector<BYTE> RecordWithIdField(DWORD dwFlags, LONG nSize, const std::vector<LONG>& arrWords)
{
    CPageInfo page;
    page.SetPageId(33);
    CMemFile memory;
    CEasyFile file(&memory);
    page.SaveToStream(&file, nullptr);
    std::vector<BYTE> bytes = Bytes(memory);
    // The flags word is the first four bytes of the record and can be overwritten in place.
    std::memcpy(bytes.data(), &dwFlags, 4);
    // The saved record ends with a 4-byte size and a 4-byte id. Cutting these 8 bytes leaves what
    // a record without the page-id flag holds.
    bytes.resize(bytes.size() - 8);
    if ((dwFlags & kPageFlagPageId) != 0) {
        const size_t nAt = bytes.size();
        // For {44, 99} this adds 4 + 4 * 2 = 12 bytes: the size and two words.
        bytes.resize(nAt + 4 + 4 * arrWords.size());
        std::memcpy(&bytes[nAt], &nSize, 4);
        std::memcpy(&bytes[nAt + 4], arrWords.data(), 4 * arrWords.size());
    }
    return bytes;
}

} // namespace

TEST(PageInfo, ZOrderStepsStopAtTheEnds)
{
    CPageInfo page;
    CNumberObj* pA = NewObject(1);
    CNumberObj* pB = NewObject(2);
    CNumberObj* pC = NewObject(3);
    EXPECT_TRUE(page.AddObject(pA));
    EXPECT_TRUE(page.AddObject(pB));
    EXPECT_TRUE(page.AddObject(pC));
    EXPECT_FALSE(page.AddObject(pB));
    // Index 0 is the back. A step beyond either end answers TRUE and leaves the object where it
    // is; FALSE is the answer for an object that is not on the page.
    EXPECT_TRUE(page.MoveObjectOneStep(pA, /*bBackward=*/TRUE));
    EXPECT_EQ(page.FindObject(pA), 0);
    EXPECT_TRUE(page.MoveObjectOneStep(pC, /*bBackward=*/FALSE));
    EXPECT_EQ(page.FindObject(pC), 2);
    EXPECT_TRUE(page.MoveObjectOneStep(pA, /*bBackward=*/FALSE));
    EXPECT_EQ(page.FindObject(pA), 1);
    // The order is now B, A, C. Sending C back gives C, B, A, and bringing it to the front
    // restores index 2.
    page.SendObjectToBack(pC);
    EXPECT_EQ(page.GetObjectAt(0), pC);
    page.BringObjectToFront(pC);
    EXPECT_EQ(page.GetObjectAt(2), pC);
    CNumberObj stray;
    EXPECT_FALSE(page.MoveObjectOneStep(&stray, TRUE));
}

TEST(PageInfo, RemovingAnObjectTakesItsReferencesAlong)
{
    CPageInfo page;
    CNumberObj* pA = NewObject(1);
    CNumberObj* pB = NewObject(2);
    page.AddObject(pA);
    page.AddObject(pB);
    // Object 1 gets two items and object 2 gets one, so detaching pA has to drop both of its
    // items, not just the first match.
    for (LONG nId : {1L, 2L, 1L}) {
        PageBuild* pBuild = NewPageBuild().release();
        SetBuildObjectId(*pBuild, nId);
        page.AddAnimationItem(pBuild);
    }
    page.SetObjectHyperlinkText(1, u"HYPERLINK a");
    // The answer is the index of the link. Object 2 adds one at 1, while the second text for
    // object 1 replaces the link at 0.
    EXPECT_EQ(page.SetObjectHyperlinkText(2, u"HYPERLINK b"), 1);
    EXPECT_EQ(page.SetObjectHyperlinkText(1, u"HYPERLINK c"), 0);
    EXPECT_EQ(CString(page.FindObjectHyperlink(pA)->szLink), CString(u"HYPERLINK c"));
    auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
    pLink->SetObjectId(1);
    // Cloned before the move empties pLink. The clone carries the same object id and is refused as
    // a duplicate.
    auto pSame = pLink->Clone();
    EXPECT_TRUE(page.AddAssociation(std::move(pLink)));
    EXPECT_FALSE(page.AddAssociation(std::move(pSame)));

    // Detaching drops pA's animation items and its link but keeps the association, and the object
    // lives on, so it can be added again below. DeleteObject then removes the association too.
    EXPECT_TRUE(page.DetachObject(pA));
    EXPECT_EQ(page.GetAnimationItemCount(), 1);
    EXPECT_EQ(page.GetObjectHyperlinkCount(), 1);
    EXPECT_EQ(page.GetAssociationCount(), 1);
    page.AddObject(pA);
    EXPECT_TRUE(page.DeleteObject(pA));
    EXPECT_EQ(page.GetAssociationCount(), 0);
    CNumberObj stray;
    EXPECT_FALSE(page.DeleteObject(&stray));
    // Null stands for the whole list: the answer is -1, and object 2's item, the last one left,
    // goes as well.
    EXPECT_EQ(page.RemoveAnimationItem(nullptr), -1);
    EXPECT_EQ(page.GetAnimationItemCount(), 0);
}

TEST(PageInfo, GroupNameKeeps127Characters)
{
    CPageInfo page;
    std::u16string strLong(200, u'页');
    page.SetGroupName(strLong.c_str());
    EXPECT_EQ(CString(page.GetGroupName()).GetLength(), 127);
}

TEST(PageInfo, NumberPrefixesOfDesignNames)
{
    struct NameCase {
        const char16_t* pszA;
        const char16_t* pszB;
        BOOL bSame;
    };
    // Digits count as a prefix only when an underscore follows, and the rest is compared without
    // regard to case. Both 2_Blue and 5_Blue come down to Blue, while 2Blue keeps its digit.
    const NameCase kCases[] = {
        {u"2_Blue", u"blue", TRUE},   {u"2_Blue", u"5_Blue", TRUE}, {u"2Blue", u"Blue", FALSE},
        {u"12_", u"_", TRUE},         {u"12", u"", FALSE},          {u"Ocean", u"ocean", TRUE},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const NameCase& c = kCases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(SameNameIgnoringNumberPrefix(c.pszA, c.pszB), c.bSame);
    }
    SXMASTERDESIGN design;
    design.Reset();
    std::memcpy(design.szName, u"3_Ocean", 8 * sizeof(WCHAR));
    EXPECT_EQ(GetNumberedNamePrefix(&design), 3);
    SXMASTERDESIGN longRun;
    longRun.Reset();
    std::memcpy(longRun.szName, u"99999999999999999999_Ocean", 27 * sizeof(WCHAR));
    EXPECT_EQ(GetNumberedNamePrefix(&longRun), INT_MAX) << "a run of digits past an int keeps the largest";
    // This number is exactly INT_MAX, so it must come through without the cap. The copied
    // terminator hides the tail of the longer name still in the array.
    std::memcpy(longRun.szName, u"2147483647_Ocean", 17 * sizeof(WCHAR));
    EXPECT_EQ(GetNumberedNamePrefix(&longRun), INT_MAX);
    // The 12 replaces the 3 in front of the same base name. Zero then leaves the name alone
    // instead of removing the prefix.
    SetNumberedName(&design, 12);
    EXPECT_EQ(CString(design.szName), CString(u"12_Ocean"));
    SetNumberedName(&design, 0);
    EXPECT_EQ(CString(design.szName), CString(u"12_Ocean"));
}

TEST(PageInfo, PageIdFieldForms)
{
    // Written by this writer: both flags and the id.
    CPageInfo written;
    written.SetPageId(33);
    CMemFile memory;
    CEasyFile file(&memory);
    written.SaveToStream(&file, nullptr);
    EXPECT_EQ(written.GetFlags(), kPageFlagHyperlinks | kPageFlagPageId);

    struct IdCase {
        const char* pszWhat;
        DWORD dwFlags;
        LONG nSize;
        std::vector<LONG> arrWords;
        LONG nId;
    };
    // In the 8-byte form the first word is the id and 99 is skipped. Without the flag there is no
    // field to read, and the page answers -1.
    const IdCase kCases[] = {
        {"4-byte id", kPageFlagHyperlinks | kPageFlagPageId, 4, {33}, 33},
        {"8-byte id field", kPageFlagHyperlinks | kPageFlagPageId, 8, {44, 99}, 44},
        {"no id flag", kPageFlagHyperlinks, 0, {}, -1},
    };
    for (const IdCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<BYTE> bytes = RecordWithIdField(c.dwFlags, c.nSize, c.arrWords);
        bytes.push_back(0x5A);   // what follows the record must stay unread
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CEasyFile inFile(&in);
        CPageInfo page;
        page.LoadFromStream(&inFile, nullptr);
        EXPECT_EQ(page.GetPageId(), c.nId);
        // Only the 0x5A byte may be left. A loader that ignored the size would stop before 99 and
        // put everything after the record out of step.
        EXPECT_EQ(in.GetPosition() + 1, in.GetLength());
    }
}

TEST(PageInfo, StringsAreCutToTheirFieldsAndNegativeCountsAreDamage)
{
    CMemFile memory;
    CEasyFile file(&memory);
    std::u16string strLong(300, u'x');
    file.WriteStringW(strLong.c_str());
    file.WriteLong(-1);
    memory.SeekToBegin();
    WCHAR szField[kGroupTitleUnits];
    ReadStringIntoField(&file, szField, kGroupTitleUnits);
    EXPECT_EQ(CString(szField).GetLength(), kGroupTitleUnits - 1);
    // The whole string is consumed, a 4-byte count and 300 two-byte units, although the field
    // keeps fewer. Stopping at the cut would make the next read take text for a count.
    EXPECT_EQ(memory.GetPosition(), 4u + 600u);
    try {
        ReadStringIntoField(&file, szField, kGroupTitleUnits);
        ADD_FAILURE() << "a negative count was read";
    } catch (CArchiveException* e) {
        e->Delete();
    }
}

TEST(PageInfo, UndoStateCarriesTheHiddenFlag)
{
    CPageInfo page;
    page.SetHidden(TRUE);
    page.SetMasterIndex(3);
    SFillEffect fill;
    fill.crColor2 = 0x123456;
    page.SetBackgroundFill(&fill);
    CMemFile memory;
    CEasyFile file(&memory);
    page.SaveStateForUndo(&file, nullptr);
    memory.SeekToBegin();
    CPageInfo restored;
    restored.LoadStateForUndo(&file, nullptr);
    EXPECT_TRUE(restored.IsHidden());
    EXPECT_EQ(restored.GetMasterIndex(), 3);
    ASSERT_NE(restored.GetBackgroundFill(), nullptr);
    EXPECT_EQ(restored.GetBackgroundFill()->crColor2, 0x123456u);
    // Null removes the fill, and a page without one answers null rather than a default fill.
    restored.SetBackgroundFill(nullptr);
    EXPECT_EQ(restored.GetBackgroundFill(), nullptr);
}
