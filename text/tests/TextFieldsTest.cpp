/*
 * Checks the fields that lie over ranges of an edited text: they are found by position, removed
 * without touching the characters, made once for a position, and rebuilt from an archive. The
 * texts come from the fixture's document, whose field table the last test measures around a load.
 */
#include "text/TextEditObj.h"

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "text/FieldInfo.h"
#include "text/tests/TextObjFixture.h"
#include "text/tests/TextTestSupport.h"

namespace text_fields_test {

using text_obj_test::TextObjTest;

TEST_F(TextObjTest, HyperlinksAreFoundInsideTheirRangeAndRemovedWithoutTheCharacters)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"see here now");
    ASSERT_GE(pText->AddField(4, 4, u"HYPERLINK \"https://example.org\""), 0);
    int nStart = 0;
    int nLength = 0;
    EXPECT_NE(pText->FindHyperlinkAt(5, &nStart, &nLength), nullptr);
    EXPECT_EQ(nStart, 4);
    EXPECT_EQ(nLength, 4);
    // The field covers [4, 8), the word "here"; position 9 is in "now".
    EXPECT_EQ(pText->FindHyperlinkAt(9), nullptr);
    EXPECT_TRUE(pText->SelectHyperlinkAt(6));
    EXPECT_TRUE(pText->RemoveHyperlinkAt(6));
    EXPECT_EQ(pText->FindHyperlinkAt(5), nullptr);
    EXPECT_EQ(TextOf(pText), u"see here now\r");
}

TEST_F(TextObjTest, AnAnimationFieldIsMadeOnceForItsPosition)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"step");
    const LONG nId = pText->GetAnimationFieldId(0, 7);
    ASSERT_GE(nId, 0);
    EXPECT_EQ(pText->GetAnimationFieldId(0, 7), nId);
    EXPECT_NE(pText->FindAnimationField(nId), nullptr);
    EXPECT_EQ(pText->GetFieldList().GetCount(), 1);
}

TEST_F(TextObjTest, FieldsComeBackWithTheArchiveAndJoinTheDocumentsTable)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"link text");
    ASSERT_GE(pText->AddField(0, 4, u"HYPERLINK \"https://example.org\""), 0);
    const std::vector<BYTE> bytes = ArchiveOf(pText);
    // Counted after the source was archived and before the target loads, so the growth by one
    // belongs to the load alone.
    const int nFields = m_pDoc->GetDocData()->GetFieldTable().GetSize();
    CTextEditObj* pTarget = m_pDoc->NewText();
    text_test::Load(bytes, [&](CArchive& ar) { ASSERT_TRUE(pTarget->Load(ar)); });
    EXPECT_NE(pTarget->FindHyperlinkAt(2), nullptr);
    EXPECT_EQ(m_pDoc->GetDocData()->GetFieldTable().GetSize(), nFields + 1);
}

} // namespace text_fields_test
