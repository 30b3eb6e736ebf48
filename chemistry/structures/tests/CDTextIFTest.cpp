/*
 * Checks text labels on atoms: where the bonds push the rest of the text, the stored record,
 * typing and script commands, and the height of drawn scripts. The fixture builds an atom with
 * bonds, ties a label to it in both directions, and finishes the label as a drawing gesture would.
 * A label is split into a head that sits on the atom and a rest that is placed around it. Its text
 * runs alongside a string of script codes, one for each character, where 1 is normal and 3 is
 * subscript. Editing is tested on the label directly and then through the structure.
 */
#include "chemistry/structures/CDTextIF.h"

#include <cstring>
#include <vector>

#include "chemistry/tests/ChemTestSupport.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/MemFile.h"
#include "platform/ui/WinMessages.h"

using chemtest::ChemTest;

namespace {

// Length of the test bonds. The slanted far point (-500, 866) is also about 1000 from the origin,
// at 120 degrees.
constexpr int kBond = 1000;

class LabelTest : public ChemTest {
protected:
    // A label on an atom at the origin whose bonds go to the given far points.
    CCDTextIF* LabelWithBonds(const std::vector<POINT>& arrFar, int nPreset, BYTE byStyle = kLabelStyleAuto)
    {
        // Order matters: the bonds exist before the label is finished, because its placement
        // depends on them. Atom and label are linked both ways, style and preset come next, and
        // EndElementDrawing comes last, after which the label no longer reports a preset.
        CCDCollect* pStructure = NewStructure();
        CCDPointIF* pAtom = AddAtom(pStructure, POINT{0, 0});
        for (POINT pt : arrFar)
            AddBond(pStructure, pAtom, AddAtom(pStructure, pt));
        auto* pLabel = static_cast<CCDTextIF*>(CreateElementByType(kTypeIdChemText, TRUE, m_pDoc, pStructure));
        pStructure->AddElement(pLabel);
        pLabel->SetAtom(pAtom);
        pAtom->SetLabel(pLabel);
        pLabel->SetStyle(byStyle);
        pLabel->SetPreset(nPreset);
        pLabel->EndElementDrawing(0, 0, 0);
        return pLabel;
    }
    // Joins head and rest as a reader sees them from left to right. The rest goes in front for a
    // left placement and behind for the others, so a label placed above also reads head first.
    static CString Written(const CCDTextIF* pLabel)
    {
        const CString strHead = pLabel->GetText().Left(pLabel->GetHeadLength());
        return pLabel->GetPlacement() == kLabelPlaceLeft ? pLabel->GetWrittenRest() + strHead
                                                         : strHead + pLabel->GetWrittenRest();
    }
};

// Preset numbers; the expected texts in the table below show what each one writes.
constexpr int kCOOH = 0;
constexpr int kCH3 = 5;
constexpr int kOH = 8;

TEST_F(LabelTest, TheBondsChooseWhereTheRestOfTheLabelGoes)
{
    struct Case {
        const char* pszName;
        std::vector<POINT> arrFar;
        int nPreset;
        BYTE byStyle;
        int nPlacement;
        const char16_t* pszWritten;
    };
    // With the bond on the right the rest moves left and its groups are reversed: COOH has the
    // head C and reads HOOC, and CH3 reads H3C because the 3 stays behind its H. Text order moves
    // the rest without reversing it, which gives OOHC.
    const Case kCases[] = {
        {"COOH, bond right", {{kBond, 0}}, kCOOH, kLabelStyleAuto, kLabelPlaceLeft, u"HOOC"},
        {"CH3, bond right", {{kBond, 0}}, kCH3, kLabelStyleAuto, kLabelPlaceLeft, u"H3C"},
        {"CH3, bond left", {{-kBond, 0}}, kCH3, kLabelStyleAuto, kLabelPlaceRight, u"CH3"},
        {"CH3, bonds at 0 and 120", {{kBond, 0}, {-kBond / 2, 866}}, kCH3, kLabelStyleAuto, kLabelPlaceLeft, u"H3C"},
        {"CH3, bonds up and down", {{0, -kBond}, {0, kBond}}, kCH3, kLabelStyleAuto, kLabelPlaceRight, u"CH3"},
        {"OH, bond right", {{kBond, 0}}, kOH, kLabelStyleAuto, kLabelPlaceRight, u"OH"},
        {"OH above", {{kBond, 0}}, kOH, kLabelStyleAboveAuto, kLabelPlaceRight, u"OH"},
        {"CH3 above", {{kBond, 0}}, kCH3, kLabelStyleAboveAuto, kLabelPlaceAbove, u"CH3"},
        {"CH3 without bonds", {}, kCH3, kLabelStyleAuto, kLabelPlaceRight, u"CH3"},
        {"CH3 forced right", {{kBond, 0}}, kCH3, kLabelStyleRight, kLabelPlaceRight, u"CH3"},
        {"COOH left in text order", {{-kBond, 0}}, kCOOH, kLabelStyleLeft | kLabelOrderText, kLabelPlaceLeft, u"OOHC"},
    };
    CActiveViewAt96 view;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CCDTextIF* pLabel = LabelWithBonds(c.arrFar, c.nPreset, c.byStyle);
        // The preset is used up once the label is finished and reads -1; from then on the text is
        // the label's own.
        EXPECT_EQ(pLabel->GetPreset(), -1);
        EXPECT_EQ(pLabel->GetPlacement(), c.nPlacement);
        EXPECT_EQ(Written(pLabel), CString(c.pszWritten));
    }
}

TEST_F(LabelTest, TheHeadSitsOnTheAtomAndBondsStopAtTheText)
{
    CActiveViewAt96 view;
    CCDTextIF* pLabel = LabelWithBonds({{kBond, 0}}, kCOOH);
    EXPECT_EQ(pLabel->GetText(), CString(u"COOH"));
    EXPECT_EQ(pLabel->GetHeadLength(), 1);
    const RECT& rcHead = pLabel->GetHeadRect();
    const RECT& rcRest = pLabel->GetRestRect();
    // The atom lies inside the head; the rest ends at the head's left edge.
    EXPECT_LT(rcHead.left, 0);
    EXPECT_GT(rcHead.right, 0);
    EXPECT_LT(rcHead.top, 0);
    EXPECT_GT(rcHead.bottom, 0);
    EXPECT_EQ(rcRest.right, rcHead.left);
    // The rest holds three letters, OOH, against the single C of the head, so it must be more than
    // twice as wide.
    EXPECT_GT(rcRest.right - rcRest.left, 2 * (rcHead.right - rcHead.left));
    RECT rcText;
    ASSERT_TRUE(pLabel->GetTextRect(&rcText));
    EXPECT_LE(rcText.left, rcRest.left);
    EXPECT_GE(rcText.right, rcHead.right);
    EXPECT_EQ(pLabel->HitTest(POINT{0, 0}, 0, 0), kChemHit);
    // The far end of the bond lies outside the text, so a label does not claim hits along its
    // atom's bonds.
    EXPECT_EQ(pLabel->HitTest(POINT{kBond, 0}, 0, 0), 0);
}

TEST_F(LabelTest, TheRecordHoldsTheWideFontTheTextItsCodesAndTheStyle)
{
    CActiveViewAt96 view;
    CCDTextIF* pLabel = LabelWithBonds({{-kBond, 0}}, kCH3, kLabelStyleBelowLeft | kLabelOrderAuto);
    pLabel->SetTextColor(RGB(200, 0, 0));
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(pLabel->SaveToStream(&file));
    // 121 bytes: 8 leading, 92 of font, 12 more, a 2-byte length, then 3 of text, 3 of codes and 1
    // of style. The text therefore starts at 114 and the style is byte 120.
    ASSERT_EQ(memory.GetLength(), 121u);
    std::vector<BYTE> bytes(121);
    memory.SeekToBegin();
    memory.Read(bytes.data(), 121);
    LONG nWeight = 0;
    // The weight is the fifth 4-byte field of the font, 16 bytes in. Its top bit is set in the
    // record to mark a font with a wide face name, and the load takes it off again, so the copy
    // below reports a weight of 0.
    std::memcpy(&nWeight, bytes.data() + 8 + 16, 4);
    EXPECT_NE(static_cast<DWORD>(nWeight) & 0x80000000u, 0u);
    EXPECT_EQ(std::memcmp(bytes.data() + 114, "CH3\x01\x01\x03", 6), 0);
    EXPECT_EQ(bytes[120], kLabelStyleBelowLeft | kLabelOrderAuto);

    memory.SeekToBegin();
    // The copy belongs to no structure. It still loads and keeps the atom's id as a plain number.
    CCDTextIF copy;
    ASSERT_TRUE(copy.LoadFromStream(&file));
    EXPECT_EQ(copy.GetText(), CString(u"CH3"));
    EXPECT_EQ(copy.GetCodes(), pLabel->GetCodes());
    EXPECT_EQ(copy.GetAtomId(), pLabel->GetAtomId());
    EXPECT_EQ(copy.GetTextColor(), RGB(200, 0, 0));
    EXPECT_EQ(copy.GetStyle(), pLabel->GetStyle());
    EXPECT_EQ(copy.Font().lfHeight, -14);
    EXPECT_EQ(CString(copy.Font().lfFaceName), CString(u"Times New Roman"));
    EXPECT_EQ(copy.Font().lfWeight, 0);
}

TEST_F(LabelTest, AStoredLengthAboveTheBufferOrATruncatedRecordFailsTheLoad)
{
    CCDTextIF label;
    CMemFile memory;
    CEasyFile file(&memory);
    ASSERT_TRUE(label.SaveToStream(&file));
    const WORD wTooLong = kLabelMostBytes + 1;
    // Offset 112 is the stored text length: 8 leading bytes, 92 of font and 12 more. A length one
    // above the most must be refused before that many bytes are read into the buffer.
    memory.Seek(8 + 92 + 12, CFile::begin);
    memory.Write(&wTooLong, 2);
    memory.SeekToBegin();
    CCDTextIF tooLong;
    EXPECT_FALSE(tooLong.LoadFromStream(&file));

    CMemFile cut;
    CEasyFile cutFile(&cut);
    ASSERT_TRUE(label.SaveToStream(&cutFile));
    // Drops the last byte, the style, so everything up to the end of the codes is intact and the
    // load still has to fail.
    cut.SetLength(cut.GetLength() - 1);
    cut.SeekToBegin();
    CCDTextIF truncated;
    EXPECT_FALSE(truncated.LoadFromStream(&cutFile));
}

TEST_F(LabelTest, TypingGivesDigitsSubscriptsAndTheKeysStopAtTheEnds)
{
    CActiveViewAt96 view;
    CCDTextIF* pLabel = LabelWithBonds({}, kCH3);
    pLabel->SetEditing(TRUE);
    EXPECT_EQ(pLabel->GetPlacement(), kLabelPlaceRight);
    EXPECT_EQ(pLabel->GetCurrentScript(), kScriptAuto);
    // Editing starts with the caret at 0, so there is nothing to delete and the label reports that
    // it did not take the key.
    EXPECT_FALSE(pLabel->OnChar(8)) << "Backspace at position 0";
    EXPECT_TRUE(pLabel->OnChar('O'));
    EXPECT_TRUE(pLabel->OnChar('2'));
    EXPECT_EQ(pLabel->GetText(), CString(u"O2CH3"));
    // With the automatic script the letter O gets 1 and the digit 2 gets 3. The typed characters
    // go in front of CH3, whose own codes stay as they were.
    EXPECT_EQ(pLabel->GetCodes(), CString(u"\x1\x3\x1\x1\x3"));
    EXPECT_TRUE(pLabel->OnKeyDown(VK_END, 1, 0));
    EXPECT_EQ(pLabel->GetCurrentScript(), kScriptSub) << "the script of the character before the caret";
    EXPECT_FALSE(pLabel->OnKeyDown(VK_DELETE, 1, 0)) << "Delete at the end";
    EXPECT_EQ(pLabel->GetText(), CString(u"O2CH3"));
    // Shift+Home selects everything; a letter replaces it.
    EXPECT_TRUE(pLabel->OnKeyDown(VK_HOME, 1, kChemFlagShift));
    // The anchor stays where End left the caret, behind the fifth character, and the caret alone
    // moves to 0.
    EXPECT_EQ(pLabel->GetAnchor(), 5);
    EXPECT_EQ(pLabel->GetCaret(), 0);
    // Changing the script keeps the selection, so the N typed next replaces all five characters.
    EXPECT_TRUE(pLabel->ApplyScriptToSelection(kScriptSuper));
    EXPECT_EQ(pLabel->GetSelectionScript(), kScriptSuper);
    EXPECT_TRUE(pLabel->OnChar('N'));
    EXPECT_EQ(pLabel->GetText(), CString(u"N"));
    EXPECT_TRUE(pLabel->OnChar(8));
    EXPECT_TRUE(pLabel->GetText().IsEmpty());
    // Enter returns false like a refused key but also ends editing, so the result alone does not
    // tell the two apart.
    EXPECT_FALSE(pLabel->OnChar(13));
    EXPECT_FALSE(pLabel->IsEditing());
}

TEST_F(LabelTest, TypingStopsWhereTheRecordWouldOverflow)
{
    CCDTextIF label;
    label.SetText(CString(), CString());
    int nTaken = 0;
    // The limit counts stored bytes, not characters. This character takes two bytes, so half of
    // kLabelMostBytes fit and the next one is refused.
    while (label.InsertChar(u'\x4E2D', kScriptNormal))
        ++nTaken;
    EXPECT_EQ(nTaken, kLabelMostBytes / 2);
    EXPECT_LE(LabelTextToAnsi(label.GetText()).GetLength(), kLabelMostBytes);
}

TEST_F(LabelTest, TheStructureEditsALabelOnADoubleClickAndTheScriptCommandsToggle)
{
    CActiveViewAt96 view;
    CCDTextIF* pLabel = LabelWithBonds({{kBond, 0}}, kOH);
    CCDCollect* pStructure = pLabel->GetCollect();
    pStructure->RecomputeAll();
    // The double click lands on the atom at the origin, which the label's head covers. From here
    // keys go to the structure, which passes them on to the label being edited.
    ASSERT_TRUE(pStructure->OnLButtonDblClk(0, 0, 0));
    ASSERT_TRUE(pStructure->IsEditingLabel());
    EXPECT_TRUE(pLabel->IsEditing());
    EXPECT_TRUE(pStructure->OnKeyDown(VK_HOME, 1, kChemFlagShift));
    pStructure->SetEditedLabelScript(kScriptSub);
    EXPECT_EQ(pLabel->GetCodes(), CString(u"\x1\x1"));
    EXPECT_TRUE(pStructure->OnKeyDown(VK_END, 1, 0));
    // Selects the H alone, so the subscript command changes the second code to 3 and leaves the O
    // at 1. The selection outlasts the command, and the x typed next replaces the H.
    EXPECT_TRUE(pStructure->OnKeyDown(VK_LEFT, 1, kChemFlagShift));
    pStructure->SetEditedLabelScript(kScriptSub);
    EXPECT_EQ(pLabel->GetCodes(), CString(u"\x1\x3"));
    EXPECT_TRUE(pStructure->OnChar('x'));
    EXPECT_EQ(pLabel->GetText(), CString(u"Ox"));
    // Escape ends editing in both places, the structure's and the label's own state, and returns
    // false as Enter does.
    EXPECT_FALSE(pStructure->OnChar(27));
    EXPECT_FALSE(pStructure->IsEditingLabel());
    EXPECT_FALSE(pLabel->IsEditing());
}

// The topmost inked row of the surface, or -1.
int TopInk(const CStyledSurface& surface)
{
    // Rows are scanned from the top, so the first inked pixel found already gives the answer.
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.IsInked(x, y))
                return y;
        }
    }
    return -1;
}

TEST_F(LabelTest, AtFullSizeSubscriptsDropSixPixelsAndSuperscriptsRiseTwoInANinePixelFont)
{
    CActiveViewAt96 view;
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    mapper.SetZoom(1000);
    CCDTextIF* pLabel = LabelWithBonds({}, kCH3);
    // Moves the atom away from the surface's corner, so that the head and a raised script are not
    // cut off at the edge.
    pLabel->GetLabelAtom()->SetPos(POINT{kBond, kBond});
    const ChemLabelLayout layout = pLabel->Measure(nullptr, &mapper);
    EXPECT_EQ(layout.nFontHeight, 14);
    // One character each, drawn alone: the small font's ink top moves with the script.
    auto inkTop = [&](WCHAR code) {
        pLabel->SetText(CString(u"CH"), CString(u"\x1") + code);
        CStyledSurface surface(200, 200);
        pLabel->Draw(surface.DC(), &mapper, 0);
        CStyledSurface head(200, 200);
        pLabel->SetText(CString(u"C"), CString(u"\x1"));
        pLabel->Draw(head.DC(), &mapper, 0);
        // Erase the head's ink so only the H remains.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (head.IsInked(x, y))
                    surface.DC()->SetPixel(x, y, RGB(255, 255, 255));
        return TopInk(surface);
    };
    const int nNormal = inkTop(kScriptNormal);
    // TopInk gives -1 when no ink is left, so this makes sure the H is still there after the head
    // was erased.
    ASSERT_GE(nNormal, 0);
    const int nSub = inkTop(kScriptSub);
    const int nSuper = inkTop(kScriptSuper);
    // The small H is shorter, so its top lies lower by the size difference on top of the shift.
    EXPECT_EQ(nSub - nSuper, 6 + 2);
}

} // namespace
