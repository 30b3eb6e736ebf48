// Page containers with real pages through the document file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/RectObj.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CForeignObj;
using page_test::CNumberObj;
using page_test::CPageFileFixture;

namespace {

constexpr LONG kFirstId = 500;

// Gives the units low byte first and leaves out the terminator, so the result also matches text
// inside a longer, padded field. For example, u"Pa" becomes 50 00 61 00.
std::vector<BYTE> Utf16(const char16_t* psz)
{
    std::vector<BYTE> bytes;
    for (; *psz != 0; ++psz) {
        bytes.push_back(static_cast<BYTE>(*psz & 0xFF));
        bytes.push_back(static_cast<BYTE>(*psz >> 8));
    }
    return bytes;
}

// The offset of the first occurrence of the pattern; the test fails when there is none.
size_t Find(const std::vector<BYTE>& image, const std::vector<BYTE>& pattern)
{
    // The search goes byte by byte without regard to alignment, and the first match wins, so a
    // pattern has to be distinctive enough not to turn up earlier in the image.
    const auto it = std::search(image.begin(), image.end(), pattern.begin(), pattern.end());
    EXPECT_NE(it, image.end());
    return static_cast<size_t>(it - image.begin());
}

// A counted tag as the container writes it: its count, then its units.
std::vector<BYTE> CountedTag(const char16_t* psz)
{
    // The count is in UTF-16 units, not bytes: "PageInfo" gives 8, so its tag takes 4 + 16 = 20
    // bytes. With the count in front, the tag "RichText" cannot match the start of "RichTextObj
    // Data End", whose count is 20.
    const LONG nCount = static_cast<LONG>(std::char_traits<char16_t>::length(psz));
    std::vector<BYTE> bytes(4);
    std::memcpy(bytes.data(), &nCount, 4);
    const std::vector<BYTE> units = Utf16(psz);
    bytes.insert(bytes.end(), units.begin(), units.end());
    return bytes;
}

// Overwrites four bytes in place, so the image keeps its size and the fields around the patched
// one stay where they were. The caller must make sure that four bytes exist from nAt on, as the
// index is not checked.
void PutLong(std::vector<BYTE>& image, size_t nAt, LONG nValue)
{
    std::memcpy(&image[nAt], &nValue, sizeof(nValue));
}

} // namespace

class PageContainerFileTest : public CPageFileFixture {
protected:
    // Three slides: two objects with a hyperlink association and two animation items on the
    // first, an object with a whole-object hyperlink on the second, the third hidden and
    // starting a page group.
    void BuildDeck(CDocData& doc)
    {
        CRichTextObj* pSlides = Slides(doc);
        // The argument is the index of the page to insert after, so -1 puts the first page into an
        // empty container and 0 and 1 append the other two.
        for (int i = 0; i < 3; ++i)
            pSlides->InsertEmptyPage(i - 1);
        CNumberObj* pFirst = AddNumber(pSlides, 0, kFirstId, 7);
        AddNumber(pSlides, 0, kFirstId + 1, 8, RECT{2000, 2000, 4000, 3000});
        CNumberObj* pThird = AddNumber(pSlides, 1, kFirstId + 2, 9);

        CPageInfo* pPage = pSlides->GetPage(0);
        for (LONG nId : {kFirstId, kFirstId + 1}) {
            // The build is released from its smart pointer because AddAnimationItem takes a raw
            // pointer; nothing here deletes it afterwards.
            PageBuild* pBuild = NewPageBuild().release();
            SetBuildObjectId(*pBuild, nId);
            // The | binds tighter than the conditional, so the first object's item gets plain
            // effect 1 and the second one's gets the motion path bit together with 1. That second
            // item is the one that is given a path below, so flag and path agree.
            pBuild->effect.dwEffect = nId == kFirstId ? 0x0001 : kEffectMotionPath | 1;
            if (nId != kFirstId) {
                auto pPath = std::make_unique<CAnimationPath>();
                // The vertex count comes first because the anchors are then written by index. The
                // end point's x of 1500 is what the round trip looks for later.
                pPath->SetVertexCount(2);
                pPath->GetAnchors()[0] = POINT{0, 0};
                pPath->GetAnchors()[1] = POINT{1500, 700};
                pBuild->effect.pPath = std::move(pPath);
            }
            pPage->AddAnimationItem(pBuild);
        }
        auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
        // The association refers to its object by id, not by pointer, so it can be matched to the
        // newly created object after loading.
        pLink->SetObjectId(pFirst->GetObjectId());
        pLink->SetLinkText("http://example.org/a");
        // Ownership moves to the page here, so the id and the link text have to be set before this
        // call; pLink is empty after it.
        EXPECT_TRUE(pPage->AddAssociation(std::move(pLink)));

        pSlides->GetPage(1)->SetObjectHyperlinkText(pThird->GetObjectId(), u"HYPERLINK \"http://example.org/b\"");
        CPageInfo* pLast = pSlides->GetPage(2);
        pLast->SetHidden(TRUE);
        pLast->SetGroupStart(TRUE);
        pLast->SetGroupName(u"第二部分");
        pSlides->ShowDate(TRUE);
        pSlides->SetFixedDateText(u"2026-12-17");
    }
};

// Checks the loaded deck field by field and then by saving it again. The field checks tell which
// part went wrong, while the byte comparison also covers what they leave out, such as the fixed
// date text.
TEST_F(PageContainerFileTest, ADeckWithPagesSavesAgainToTheSameBytes)
{
    BuildDeck(*m_pDoc);
    const std::vector<BYTE> first = SavedImage(*m_pDoc);
    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(first, &pOpened));
    EXPECT_TRUE(BoxTexts().empty());

    CRichTextObj* pSlides = Slides(*pOpened);
    // The page count has to hold before the test goes on, because the lines below use the pages by
    // index.
    ASSERT_EQ(pSlides->GetPageCount(), 3);
    const CPageInfo* pPage = pSlides->GetPage(0);
    ASSERT_EQ(pPage->GetObjectCount(), 2);
    auto* pFirst = dynamic_cast<CNumberObj*>(pPage->GetObjectAt(0));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetObjectId(), kFirstId);
    EXPECT_EQ(pFirst->m_nNumber, 7);
    EXPECT_EQ(pFirst->GetParent(), pSlides);
    EXPECT_EQ(pPage->GetAnimationItemCount(), 2);
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(1)), kFirstId + 1);
    ASSERT_NE(pPage->GetAnimationItem(1)->effect.pPath, nullptr);
    EXPECT_EQ(pPage->GetAnimationItem(1)->effect.pPath->GetVertexCount(), 2);
    EXPECT_EQ(pPage->GetAnimationItem(1)->effect.pPath->GetAnchors()[1].x, 1500);
    ASSERT_NE(pPage->FindHyperlinkAssociation(pFirst), nullptr);
    EXPECT_STREQ(static_cast<CXAssociateHyperlinkObj*>(pPage->FindHyperlinkAssociation(pFirst))->GetLinkText(),
                 "http://example.org/a");
    CPageInfo* pSecond = pSlides->GetPage(1);
    ASSERT_NE(pSecond->FindObjectHyperlink(pSecond->GetObjectAt(0)), nullptr);
    EXPECT_EQ(pSecond->GetObjectAt(0)->GetPageIndex(), 1);
    EXPECT_TRUE(pSlides->GetPage(2)->IsHidden());
    EXPECT_TRUE(pSlides->GetPage(2)->IsGroupStart());
    EXPECT_EQ(CString(pSlides->GetPage(2)->GetGroupName()), CString(u"第二部分"));
    EXPECT_TRUE(pSlides->IsDateShown());
    // An exact comparison, so it also shows that the hidden and group marks of the third page have
    // not leaked into the first page's flags.
    EXPECT_EQ(pSlides->GetPage(0)->GetFlags(), kPageFlagHyperlinks | kPageFlagPageId);

    EXPECT_EQ(SavedImage(*pOpened), first);
}

// The unknown object sits between two known ones. If its record were skipped by the wrong length,
// the number read for the third object would be wrong.
TEST_F(PageContainerFileTest, AnUnknownObjectStandsInAndIsWrittenBackUnchanged)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    std::vector<BYTE> image;
    {
        // The foreign type is known only inside this block. The image is saved before the block
        // ends, and the file is opened after it, when the type id no longer leads to a class.
        CTypeRegistryScope foreign;
        foreign.RegisterObject(RUNTIME_CLASS(CForeignObj), page_test::kForeignTypeId);
        AddNumber(pSlides, 0, kFirstId, 1);
        auto* pForeign = new CForeignObj;
        pForeign->SetDocument(&m_qlDoc);
        pForeign->SetObjectIdDirect(kFirstId + 1);
        pForeign->SetBounds(1000, 1500, 3000, 2500);
        pForeign->m_nNumber = 42;
        pForeign->m_nTrailingWords = 5;
        ASSERT_TRUE(pSlides->InsertObject(pForeign));
        AddNumber(pSlides, 0, kFirstId + 2, 3);
        image = SavedImage(*m_pDoc);
    }

    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(image, &pOpened));
    const CPageInfo* pPage = Slides(*pOpened)->GetPage(0);
    ASSERT_EQ(pPage->GetObjectCount(), 3);
    auto* pStandIn = dynamic_cast<CRectObj*>(pPage->GetObjectAt(1));
    ASSERT_NE(pStandIn, nullptr);
    EXPECT_EQ(pStandIn->GetObjectId(), kFirstId + 1);
    EXPECT_EQ(pStandIn->GetBoundsRect().left, 1000);
    EXPECT_EQ(pStandIn->GetBoundsRect().bottom, 2500);
    CString strName;
    pStandIn->GetDisplayName(strName);
    // The number in the name is the object's id, kFirstId + 1 = 501.
    EXPECT_EQ(strName, CString(u"基本对象 501"));
    auto* pAfter = dynamic_cast<CNumberObj*>(pPage->GetObjectAt(2));
    ASSERT_NE(pAfter, nullptr);
    EXPECT_EQ(pAfter->m_nNumber, 3);

    EXPECT_EQ(SavedImage(*pOpened), image);
}

TEST_F(PageContainerFileTest, AMovedStandInWritesItsObjectBackAtTheNewPlace)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    std::vector<BYTE> image;
    {
        CTypeRegistryScope foreign;
        foreign.RegisterObject(RUNTIME_CLASS(CForeignObj), page_test::kForeignTypeId);
        auto* pForeign = new CForeignObj;
        pForeign->SetDocument(&m_qlDoc);
        pForeign->SetObjectIdDirect(kFirstId);
        pForeign->SetBounds(1000, 1500, 3000, 2500);
        pForeign->m_nNumber = 42;
        ASSERT_TRUE(pSlides->InsertObject(pForeign));
        image = SavedImage(*m_pDoc);
    }
    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(image, &pOpened));
    auto* pStandIn = dynamic_cast<CRectObj*>(Slides(*pOpened)->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pStandIn, nullptr);
    // The selection's move track steps the object by its offsets.
    pStandIn->OffsetBy(500, 250);
    const std::vector<BYTE> moved = SavedImage(*pOpened);

    // Read again, still unknown: the stand-in stands where it was moved to.
    std::unique_ptr<CDocData> pAgain;
    ASSERT_TRUE(Open(moved, &pAgain));
    auto* pMovedStandIn = dynamic_cast<CRectObj*>(Slides(*pAgain)->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pMovedStandIn, nullptr);
    // The offsets are added to both corners: 1000 + 500 and 1500 + 250 give the top left, 3000 +
    // 500 and 2500 + 250 the bottom right.
    EXPECT_EQ(pMovedStandIn->GetBoundsRect(), CRect(1500, 1750, 3500, 2750));

    // Read by a program that knows the type: its object moved, its own data as it was.
    CTypeRegistryScope foreign;
    foreign.RegisterObject(RUNTIME_CLASS(CForeignObj), page_test::kForeignTypeId);
    std::unique_ptr<CDocData> pKnown;
    ASSERT_TRUE(Open(moved, &pKnown));
    auto* pKnownObject = dynamic_cast<CForeignObj*>(Slides(*pKnown)->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pKnownObject, nullptr);
    EXPECT_EQ(pKnownObject->GetBoundsRect(), CRect(1500, 1750, 3500, 2750));
    EXPECT_EQ(pKnownObject->m_nNumber, 42);
}

TEST_F(PageContainerFileTest, ARecordLongerThanItsReaderDoesNotShiftTheNextEntry)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    // The extra words go on the first object, so a reader that continued where its own fields end,
    // and not at the end of the record, would take them for the start of the second entry.
    AddNumber(pSlides, 0, kFirstId, 11)->m_nTrailingWords = 9;
    AddNumber(pSlides, 0, kFirstId + 1, 12);
    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(SavedImage(*m_pDoc), &pOpened));
    const CPageInfo* pPage = Slides(*pOpened)->GetPage(0);
    ASSERT_EQ(pPage->GetObjectCount(), 2);
    EXPECT_EQ(static_cast<CNumberObj*>(pPage->GetObjectAt(1))->m_nNumber, 12);
    EXPECT_EQ(pPage->GetObjectAt(1)->GetObjectId(), kFirstId + 1);
}

TEST_F(PageContainerFileTest, DamageInPageRecordsGivesTheDamageMessage)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    AddNumber(pSlides, 0, kFirstId, 1);
    SXMASTERDESIGN design;
    design.Reset();
    // Twelve letters and the terminator make 13 units. The name serves as a landmark for finding
    // the design record in the saved bytes.
    std::memcpy(design.szName, u"SchemeMarker", 13 * sizeof(WCHAR));
    // The good file holds the highest count allowed, so the damaged case, one more, tests the
    // limit itself.
    design.nSchemeCount = kMaxColorSchemes;
    pSlides->GetPage(0)->SetDesignRecord(&design);
    const std::vector<BYTE> good = SavedImage(*m_pDoc);
    // The unpatched image must open; otherwise the failures below would prove nothing about the
    // patched values.
    ASSERT_TRUE(Open(good));

    struct DamageCase {
        const char* pszWhat;
        std::vector<BYTE> pattern;
        size_t nOffset;   // from the pattern's start
        LONG nValue;
    };
    const size_t nPageInfoTag = CountedTag(u"PageInfo").size();
    const size_t nRichTextTag = CountedTag(u"RichText").size();
    // An offset counts from the start of the match, tag included. Both tags take 20 bytes, so the
    // part length is patched at 20 + 4 = 24 and the string count at 20 + 12 = 32, after three
    // four-byte fields.
    const DamageCase kCases[] = {
        // The first page's record part: after the tag and the page count.
        {"page part length past the data", CountedTag(u"PageInfo"), nPageInfoTag + 4, 0x7FFFFFF0},
        // The design name starts 4 bytes into the record; the count follows the 520-byte name.
        {"scheme count 17", Utf16(u"SchemeMarker"), 520, kMaxColorSchemes + 1},
        // Kind, flags and display option, then the fixed date text's count.
        {"string count -1", CountedTag(u"RichText"), nRichTextTag + 12, -1},
    };
    for (const DamageCase& damage : kCases) {
        SCOPED_TRACE(damage.pszWhat);
        // A fresh copy for each case, so that a failure comes from one damaged value and not from
        // those patched before it.
        std::vector<BYTE> image = good;
        PutLong(image, Find(image, damage.pattern) + damage.nOffset, damage.nValue);
        std::unique_ptr<CDocData> pOpened;
        EXPECT_FALSE(Open(image, &pOpened));
        // The comparison is with a list of one, so a case fails both when no message appears and
        // when the same damage is reported twice.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(u"文件被破坏或者文件格式不对，打开文件可能出错！")});
    }
    // The damaged files were opened into documents of their own, and the document they were made
    // from must still have its object.
    EXPECT_EQ(Slides(*m_pDoc)->GetPage(0)->GetObjectCount(), 1);
}

// Loads a saved slide container into a master container that already holds a page. The load has to
// replace both: the page is gone and the kind is the one from the stream.
TEST_F(PageContainerFileTest, AnEmptyContainerRoundTripsWithoutPages)
{
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(Slides(*m_pDoc)->SaveToStream(&file));
    // The file object works on the same memory file, so the position is set back to the start
    // before reading what was just written.
    memory.SeekToBegin();
    CRichTextObj* pMasters = Container(*m_pDoc, kPageKindSlideMasters);
    pMasters->InsertEmptyPage(-1);
    ASSERT_TRUE(pMasters->LoadFromStream(&file));
    EXPECT_EQ(pMasters->GetPageCount(), 0);
    EXPECT_EQ(pMasters->GetKind(), kPageKindSlides);
    EXPECT_EQ(memory.GetPosition(), memory.GetLength());
}

TEST_F(PageContainerFileTest, AnOldWriterHasNoShowSettingsBlock)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    // A value other than the expected 0, so that a reader that still picked up the settings from
    // somewhere would be noticed.
    pSlides->GetShowSettings()->nLoop = 1;
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(pSlides->SaveToStream(&file));
    std::vector<BYTE> record(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(record.data(), static_cast<UINT>(record.size()));
    // Take the settings block and its zeros out, and fix the record length.
    const size_t nEnd = Find(record, CountedTag(u"RichTextObj Data End"));
    // The block lies directly before the end tag, so its start is found by counting back from
    // there over the settings, the custom show header and the zeros.
    const size_t nBlock = 60 + kCustomShowHeaderBytes + kRichTextZeroBlock;
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(nEnd - nBlock), record.begin() + static_cast<std::ptrdiff_t>(nEnd));
    // The record starts with a two-byte word and a four-byte length that counts what follows the
    // length, hence offset 2 and size - 6. A record of 1006 bytes would store 1000.
    PutLong(record, 2, static_cast<LONG>(record.size() - 6));

    // The version is set after the save, so the bytes above were written in the current form. At
    // exactly this version the reader must not expect the block.
    m_pDoc->SetWriterVersion(kShowSettingsWriterVersion);
    CMemFile old(record.data(), static_cast<UINT>(record.size()));
    CEasyFile oldFile(&old);
    CRichTextObj* pOther = Container(*m_pDoc, kPageKindNotesPages);
    ASSERT_TRUE(pOther->LoadFromStream(&oldFile));
    EXPECT_EQ(pOther->GetShowSettings()->nLoop, 0);
    EXPECT_EQ(old.GetPosition(), old.GetLength());
}

TEST_F(PageContainerFileTest, OldFormWithTooManySectionsIsDamage)
{
    CMemFile memory;
    CEasyFile file(&memory);
    // The body is built in a memory file of its own because its length has to be written in front
    // of it.
    CMemFile body;
    CEasyFile bodyFile(&body);
    bodyFile.WriteCString(CString(u"FileDataPointer"));
    bodyFile.WriteLong(21);
    for (int i = 0; i < 21; ++i)
        bodyFile.WriteLong(0);
    std::vector<BYTE> bytes(static_cast<size_t>(body.GetLength()));
    body.SeekToBegin();
    body.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.WriteWord(4000);
    file.WriteLong(static_cast<LONG>(bytes.size()));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    memory.SeekToBegin();
    // The exception is thrown as a pointer and has to be deleted by its catcher, so the inner
    // handler does that and throws an int for the macro to see. With no exception, or one of
    // another type, the check fails.
    EXPECT_THROW(
        {
            try {
                (void)Slides(*m_pDoc)->LoadLegacy(&file);
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(PageContainerFileTest, APageTravelsWithItsObjectsButNotItsItems)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    AddNumber(pSlides, 0, kFirstId, 5);
    AddNumber(pSlides, 0, kFirstId + 1, 6);
    CPageInfo* pPage = pSlides->GetPage(0);
    pPage->SetGroupName(u"Unit");
    PageBuild* pBuild = NewPageBuild().release();
    // The item points at an object that does travel, so its absence from the copy cannot be put
    // down to a missing target.
    SetBuildObjectId(*pBuild, kFirstId);
    pPage->AddAnimationItem(pBuild);

    CMemFile memory;
    CEasyFile file(&memory);
    pSlides->WritePageToStream(&file, 0);
    memory.SeekToBegin();
    // The copy belongs to this pointer and is not inserted into the container, which is why its
    // objects are reached through the page itself.
    std::unique_ptr<CPageInfo> pCopy = pSlides->ReadPageFromStream(&file);
    ASSERT_NE(pCopy, nullptr);
    // The reader must stop exactly at the end of what was written, so that more data could follow
    // a page in the same stream.
    EXPECT_EQ(memory.GetPosition(), memory.GetLength());
    ASSERT_EQ(pCopy->GetObjectCount(), 2);
    EXPECT_EQ(static_cast<CNumberObj*>(pCopy->GetObjectAt(1))->m_nNumber, 6);
    EXPECT_EQ(pCopy->GetAnimationItemCount(), 0);
    EXPECT_EQ(CString(pCopy->GetGroupName()), CString(u"Unit"));
    // The copy gets an id of its own, so the two pages can be told apart if both end up in one
    // document.
    EXPECT_NE(pCopy->GetPageId(), pPage->GetPageId());
}

TEST_F(PageContainerFileTest, AnObjectOfANewerFormStandsIn)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    AddNumber(pSlides, 0, kFirstId, 5);
    std::vector<BYTE> image = SavedImage(*m_pDoc);
    // The class-version entry of the number object: type id, version, compatible version.
    std::vector<BYTE> entry = {0x49, 0xEE, 0, 0, 0, 3, 0, 0, 0, 3};
    // Offset 6 skips the two-byte type id and the four-byte version, so the compatible version
    // alone changes, from 0x03000000 to 0x04000000.
    PutLong(image, Find(image, entry) + 6, 0x04000000);
    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(image, &pOpened));
    const CRectObj* pStandIn = dynamic_cast<const CRectObj*>(Slides(*pOpened)->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pStandIn, nullptr);
    EXPECT_EQ(pStandIn->GetRawRecord().wTypeId, page_test::kNumberObjectTypeId);
    // The type is listed in the file's class table, so the object counts as newer and not as
    // damaged.
    EXPECT_FALSE(pStandIn->IsDamaged());
}

// A type word that no class and no entry of the file's class table knows is damage, not a newer
// program's object: it stands in as damage, and its bytes are still written back.
TEST_F(PageContainerFileTest, AnUnlistedTypeStandsInAsDamage)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    // Uneven coordinates make the type word and the rectangle after it an 18-byte pattern that
    // finds the object's record and not the class table entry, which has the same type word.
    const RECT rc = {1234, 2345, 3456, 4567};
    AddNumber(pSlides, 0, kFirstId, 5, rc);
    std::vector<BYTE> image = SavedImage(*m_pDoc);
    std::vector<BYTE> head(2 + sizeof(rc));
    std::memcpy(head.data() + 2, &rc, sizeof(rc));
    head[0] = 0x49, head[1] = 0xEE;
    const size_t nAt = Find(image, head);
    image[nAt] = 0x4A;  // 0xEE4A: no class
    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(image, &pOpened));
    const CRectObj* pStandIn = dynamic_cast<const CRectObj*>(Slides(*pOpened)->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pStandIn, nullptr);
    EXPECT_TRUE(pStandIn->IsDamaged());
    EXPECT_EQ(SavedImage(*pOpened), image);
}
