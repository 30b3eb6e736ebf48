/*
 * Runs the pinyin conversion and annotation commands on a selection in an edited text box, then
 * checks the characters, faces, undo step and modified flag they leave. Conversion rewrites the
 * text in place, while annotation creates a script object that replaces the character. A probe
 * class takes that object's place and records the text, keys and font requests sent to it. The
 * command creates the probe itself, so a test finds it through a static list, which has to be
 * cleared before the command runs.
 */
#include "view/QLViewTextInsert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DrawableObj.h"
#include "platform/ui/WinUser.h"
#include "text/FontInfo.h"
#include "text/PinYinInterface.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/PinYinTestFolder.h"
#include "view/tests/QLViewTextInsertFixture.h"

namespace qlview_text_insert_test {

// A script formula of two slots: it takes the character, moves to the pinyin slot on Right,
// and leaves for its text on the next Right, as the formula editor's script templates do.
class CScriptProbe : public CDrawableObj {
    DECLARE_DYNCREATE(CScriptProbe)
public:
    // The list holds raw pointers and does not own the probes; entries stay in it until a test
    // clears it.
    CScriptProbe() { s_arrMade.push_back(this); }
    BOOL InsertText(const WCHAR* pszText, int nCount) override
    {
        arrSlots[nSlot].append(pszText, static_cast<size_t>(nCount));
        return TRUE;
    }
    // A key sent with nonzero flags is stored with bit 0x10000 set, so VK_END with flags stays
    // distinct from a plain VK_END in the recorded sequence.
    BOOL OnKeyDown(WPARAM wKey, LPARAM, LPARAM lFlags) override
    {
        arrKeys.push_back(static_cast<UINT>(wKey) | (lFlags != 0 ? 0x10000u : 0u));
        if (wKey != VK_RIGHT)
            return TRUE;
        if (nSlot == 0) {
            nSlot = 1;
        } else if (CDrawableObj* pText = dynamic_cast<CDrawableObj*>(GetParent())) {
            // On the second Right the probe first stops being the active child, then names itself
            // in lParam as the object the caret is to follow.
            pText->SetActiveChild(nullptr);
            pText->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(this));
        }
        return TRUE;
    }
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Made active, the formula becomes its text's active child.
        if (nMessage == kObjMsgActivate && lParam != 0)
            if (auto* pText = dynamic_cast<CDrawableObj*>(GetParent()))
                pText->SetActiveChild(this);
        // The face name is copied into a string, so the later check does not need the font info to
        // outlive the message.
        if (nMessage == kMsgFontRequest && wParam != 0)
            arrFaces.emplace_back(reinterpret_cast<const CFontInfo*>(wParam)->GetFaceName());
        return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    static inline std::vector<CScriptProbe*> s_arrMade;
    std::u16string arrSlots[2];
    int nSlot = 0;
    std::vector<UINT> arrKeys;
    std::vector<std::u16string> arrFaces;
};
IMPLEMENT_DYNCREATE(CScriptProbe, CDrawableObj)

class PinYinCommandTest : public TextInsertTest {
protected:
    void SetUp() override
    {
        TextInsertTest::SetUp();
        // Freed before the test folder is attached, so entries loaded by an earlier test cannot
        // mix with the two readings added below.
        FreePinYinDictionary();
        m_folder.Attach(GetPinYinDictionary());
        (void)PinYinInsert(u'中', u"zhōng");
        (void)PinYinInsert(u'文', u"wén");
    }
    void TearDown() override
    {
        FreePinYinDictionary();
        TextInsertTest::TearDown();
    }
    pinyin_test::CPinYinTestFolder m_folder{"view"};
};

TEST_F(PinYinCommandTest, ConversionReplacesChineseCharactersByTheirPinyinInTheirFace)
{
    // Start 1 and length 3 select 中x文: the x must pass through unchanged inside the selection,
    // while a and b lie outside it.
    CTextEditObj* pText = EditTextBox(u"a中x文b", 1, 3);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Update(kCmdPinYinConversion).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdPinYinConversion));
    EXPECT_EQ(Chars(pText), u"azhōng xwén b");
    // In the result a is index 0, zhōng fills 1 to 5 and its space is 6, so index 1 is converted
    // text and index 7 is the untouched x.
    EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), kPinYinFace);
    EXPECT_NE(std::u16string(pText->GetFontAt(7)->GetFaceName()), kPinYinFace);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_FALSE(pText->GetTextState()->HasSelection());
    EXPECT_EQ(Update(kCmdPinYinConversion).nEnabled, 0);

    // The whole conversion is one undo step.
    EXPECT_TRUE(Command(57643));
    // Fetched from the box again instead of through pText, so the check holds even if undo gives
    // the box another text object.
    EXPECT_EQ(Chars(m_pBox->GetInnerText()), u"a中x文b");
}

TEST_F(PinYinCommandTest, AnnotationWithoutTheScriptFormulaLosesNoCharacter)
{
    m_types.HideObject(kTypeIdPinYinScript);
    CTextEditObj* pText = EditTextBox(u"中a", 0, 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(Command(kCmdPinYinAnnotation));
    EXPECT_EQ(Chars(pText), u"中a");
}

TEST_F(PinYinCommandTest, AnnotationPutsEachChineseCharacterUnderItsPinyinAndLeavesOtherLetters)
{
    m_types.RegisterObject(RUNTIME_CLASS(CScriptProbe), kTypeIdPinYinScript);
    CScriptProbe::s_arrMade.clear();
    CTextEditObj* pText = EditTextBox(u"中a", 0, 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Update(kCmdPinYinAnnotation).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdPinYinAnnotation));
    ASSERT_EQ(CScriptProbe::s_arrMade.size(), 1u);
    CScriptProbe* pScript = CScriptProbe::s_arrMade.front();
    EXPECT_EQ(pScript->arrSlots[0], u"中");
    EXPECT_EQ(pScript->arrSlots[1], u"zhōng");
    EXPECT_EQ(Chars(pText), std::u16string(1, kObjectMark) + u"a");
    EXPECT_EQ(pText->GetObjectAt(0), pScript);
    // On a Chinese UI the pinyin slot is selected and takes the pinyin face.
    EXPECT_EQ(pScript->arrFaces, std::vector<std::u16string>{kPinYinFace});
    // The first Right goes from slot 0 to slot 1, Home and the flagged End span the pinyin, the
    // plain End drops that span, and the last Right takes the probe's branch that leaves the
    // formula.
    EXPECT_EQ(pScript->arrKeys, (std::vector<UINT>{VK_RIGHT, VK_HOME, VK_END | 0x10000u, VK_END, VK_RIGHT}));
    EXPECT_TRUE(m_pDoc->IsModified());
}

} // namespace qlview_text_insert_test
