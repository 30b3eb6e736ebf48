// Ring templates: rings laid out from the press, dragged, attached to a bond or an atom of the
// edited structure, with alternating double bonds or an inner circle, and stored templates
// read from a template file or a file of the user's.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDRingTemlete.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/host/HeadlessHost.h"

namespace ring_template_test {

using chemtest::ChemTest;

// Fixture that runs whole template gestures and reads the outcome back from the structure's
// element list. Draw leaves the answer of the press in m_nBegin; the static helpers pick atoms,
// bond styles or the inner circle out of the list for the checks.
class RingTemplateTest : public ChemTest {
protected:
    // Draws the template through the structure's drawing steps: press, moves, release.
    void Draw(CCDCollect* pStructure, int nKind, int nCount, POINT ptPress, const std::vector<POINT>& arrMoves = {},
              UINT nFlags = 0, CCDCollect* pTarget = nullptr, const CString& strFile = CString())
    {
        // Type and template have to be set before the press, since BeginDrawing is where the
        // template is looked up and can be refused.
        pStructure->SetDrawingType(kTypeIdChemRingTemplate, nKind);
        pStructure->SetDrawingTemplate(nCount, strFile, pTarget);
        m_nBegin = pStructure->BeginDrawing(nFlags, ptPress.x, ptPress.y);
        // A refused press ends the gesture: no move or release follows, and the caller reads the
        // refusal from m_nBegin.
        if (m_nBegin == 0)
            return;
        // The release happens at the last move, or at the press point when there were no moves,
        // which makes it a plain click.
        POINT ptLast = ptPress;
        for (const POINT pt : arrMoves) {
            pStructure->TrackDrawing(nFlags, pt.x, pt.y);
            ptLast = pt;
        }
        pStructure->EndDrawing(nFlags, ptLast.x, ptLast.y);
    }
    // Positions come in element order. Tests use the index as the atom's number within the
    // template, so arr[0] is the first atom laid down and arr[1] the other end of the first side.
    static std::vector<POINT> AtomPositions(const CCDCollect* pStructure)
    {
        std::vector<POINT> arr;
        for (const CCDBase* pElement : pStructure->Elements()) {
            if (pElement->GetClassTypeId() == kTypeIdChemAtom)
                arr.push_back(static_cast<const CCDPointIF*>(pElement)->GetPos());
        }
        return arr;
    }
    // Styles come in element order as well, which lets a test compare them with an expected
    // sequence around the ring.
    static std::vector<int> BondStyles(const CCDCollect* pStructure)
    {
        std::vector<int> arr;
        for (const CCDBase* pElement : pStructure->Elements()) {
            if (pElement->IsBond())
                arr.push_back(static_cast<const CCDBondIF*>(pElement)->GetStyle());
        }
        return arr;
    }
    // Gives the first ellipse in the list, or null when the ring has no circle, so callers assert
    // before they use it.
    static const CCDEllipseIF* Circle(const CCDCollect* pStructure)
    {
        for (const CCDBase* pElement : pStructure->Elements()) {
            if (pElement->GetClassTypeId() == kTypeIdChemEllipse)
                return static_cast<const CCDEllipseIF*>(pElement);
        }
        return nullptr;
    }
    // Starts at -1 to set a test that has not drawn yet apart from a refused press, 0, and an
    // accepted one, 1.
    int m_nBegin = -1;
};

TEST_F(RingTemplateTest, APressedCyclobutaneTurnsItsFirstSideAboutThePress)
{
    CCDCollect* pStructure = NewStructure();
    // The expected coordinates below depend on this length. A side of 403 at 45 degrees spans 403
    // / 1.414, about 285, on each axis, and the diagonal of the square is 570.
    ASSERT_EQ(GetBondDefaults().nBondLineLen, 403);
    Draw(pStructure, kChemTemplateRing, 4, POINT{0, 0});
    ASSERT_EQ(m_nBegin, 1);
    const std::vector<POINT> arr = AtomPositions(pStructure);
    const std::vector<POINT> arrExpected = {{0, 0}, {-285, 285}, {0, 570}, {285, 285}};
    ASSERT_EQ(arr.size(), arrExpected.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        EXPECT_EQ(arr[i].x, arrExpected[i].x) << i;
        EXPECT_EQ(arr[i].y, arrExpected[i].y) << i;
    }
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemBond), 4);
    // Every atom holds two bonds: the ring is closed.
    for (const CCDBase* pElement : pStructure->Elements()) {
        if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            EXPECT_EQ(static_cast<const CCDPointIF*>(pElement)->GetBondCount(), 2);
        }
    }
}

// A drag points the first side from the press toward the pointer; the free-size bit makes
// its length the drag distance.
TEST_F(RingTemplateTest, ADraggedRingRunsItsFirstSideTowardThePointer)
{
    const int nLength = GetBondDefaults().nBondLineLen;
    struct Case {
        UINT nFlags;
        int nExpectedLength;
    };
    // The last move ends 3000 from the press, the one before it 1000. A free-size side of 3000
    // therefore shows that the final pointer position counts; without the flag the side keeps the
    // default bond length.
    for (const Case c : {Case{0, nLength}, Case{kChemFlagFree, 3000}}) {
        CCDCollect* pStructure = NewStructure();
        Draw(pStructure, kChemTemplateRing, 6, POINT{1000, 1000}, {{2000, 1000}, {4000, 1000}}, c.nFlags);
        const std::vector<POINT> arr = AtomPositions(pStructure);
        ASSERT_EQ(arr.size(), 6u);
        EXPECT_EQ(arr[0].x, 1000);
        EXPECT_EQ(arr[0].y, 1000);
        // The pointer moves straight to the right, so the second atom differs from the first in x
        // alone.
        EXPECT_EQ(arr[1].x, 1000 + c.nExpectedLength) << c.nFlags;
        EXPECT_EQ(arr[1].y, 1000) << c.nFlags;
    }
}

TEST_F(RingTemplateTest, AlternatingRingsDoubleEveryOtherBondAndTheCircleShrinksAfterADrag)
{
    CCDCollect* pSix = NewStructure();
    Draw(pSix, kChemTemplateAlternating, 6, POINT{0, 0});
    EXPECT_EQ(BondStyles(pSix), (std::vector<int>{kBondSingle, kBondDouble, kBondSingle, kBondDouble, kBondSingle, kBondDouble}));
    CCDCollect* pFive = NewStructure();
    Draw(pFive, kChemTemplateAlternating, 5, POINT{0, 0});
    // An odd ring cannot alternate all the way round. Starting with a single bond puts the two
    // neighbouring singles where the ring closes, so no atom gets two double bonds.
    EXPECT_EQ(BondStyles(pFive), (std::vector<int>{kBondSingle, kBondDouble, kBondSingle, kBondDouble, kBondSingle}));

    // The circle takes 3/5 of the ring's box after a press and 1/2 after a drag.
    for (const BOOL bDrag : {FALSE, TRUE}) {
        CCDCollect* pRing = NewStructure();
        std::vector<POINT> arrMoves;
        if (bDrag)
            arrMoves.push_back(POINT{3000, 0});
        Draw(pRing, kChemTemplateCircled, 6, POINT{0, 0}, arrMoves);
        const CCDEllipseIF* pCircle = Circle(pRing);
        ASSERT_NE(pCircle, nullptr);
        const std::vector<POINT> arr = AtomPositions(pRing);
        // The ring's box is not stored anywhere the test can read, so its width is taken from the
        // outermost atoms. The ring need not lie the same way after a press as after a drag, hence
        // a fresh measurement for each case.
        int nLeft = arr[0].x, nRight = arr[0].x;
        for (const POINT pt : arr) {
            nLeft = std::min<int>(nLeft, pt.x);
            nRight = std::max<int>(nRight, pt.x);
        }
        const int nWidth = nRight - nLeft;
        const RECT& rc = pCircle->GetRect();
        // Multiplying before dividing matters in whole numbers, as 3 / 5 alone is 0. A ring 806
        // wide gives 806 * 3 / 5 = 483 after a press and 403 after a drag; the tolerance of 2
        // absorbs rounding at both edges.
        EXPECT_NEAR(rc.right - rc.left, bDrag ? nWidth / 2 : nWidth * 3 / 5, 2) << bDrag;
    }
}

// Pressed onto a bond, the ring shares it, on the side away from the rest unless Ctrl turns it;
// pressed onto an atom with one bond, it grows away from the bond.
TEST_F(RingTemplateTest, ARingPressedOntoABondSharesItAndOntoAnAtomGrowsAway)
{
    // The target is a structure of its own. The ring is drawn into another one, so the counts
    // below see the six ring atoms and not the two of the chain.
    CCDCollect* pTarget = NewStructure();
    const std::vector<CCDPointIF*> arrChain = AddChain(pTarget, {{1000, 1000}, {1403, 1000}});
    // The bond's exact middle is 1201.5; whole coordinates leave the press half a unit off it.
    const POINT ptMiddle = {1201, 1000};
    std::vector<int> arrBelow;
    for (const UINT nFlags : {0u, kChemFlagCtrl}) {
        CCDCollect* pStructure = NewStructure();
        Draw(pStructure, kChemTemplateRing, 6, ptMiddle, {}, nFlags, pTarget);
        const std::vector<POINT> arr = AtomPositions(pStructure);
        ASSERT_EQ(arr.size(), 6u);
        int nOnEnds = 0;
        int nBelow = 0;
        for (const POINT pt : arr) {
            // Counts atoms that lie on either end of the bond, within one unit for rounding.
            nOnEnds += (std::abs(pt.y - 1000) <= 1 && (std::abs(pt.x - 1000) <= 1 || std::abs(pt.x - 1403) <= 1)) ? 1 : 0;
            // The limit of 1001 keeps the two shared atoms out of the count even when rounding
            // moves them by one.
            nBelow += pt.y > 1001 ? 1 : 0;
        }
        EXPECT_EQ(nOnEnds, 2) << "two atoms on the bond's ends, flags " << nFlags;
        // Two of the six atoms sit on the bond, so the other four must be together on one side: 0
        // or 4, never a mix.
        EXPECT_TRUE(nBelow == 0 || nBelow == 4) << nFlags;
        arrBelow.push_back(nBelow);
    }
    // The target has nothing besides this bond, so no side is the right one by itself. The test
    // therefore asks for different sides rather than naming one.
    EXPECT_NE(arrBelow[0], arrBelow[1]) << "Ctrl puts the ring on the bond's other side";
    CCDCollect* pAway = NewStructure();
    // The pressed atom is the right end of the chain and its bond runs left, so growing away means
    // towards larger x.
    Draw(pAway, kChemTemplateRing, 6, arrChain[1]->GetPos(), {}, 0, pTarget);
    const std::vector<POINT> arr = AtomPositions(pAway);
    ASSERT_EQ(arr.size(), 6u);
    EXPECT_EQ(arr[0].x, 1403);
    for (size_t i = 1; i < arr.size(); ++i)
        EXPECT_GT(arr[i].x, 1403) << "atom " << i << " lies away from the bond";
}

// ---- Stored templates

std::vector<BYTE> ReadWholeFile(const CString& strPath)
{
    // Goes through UTF-16 so that a path with characters outside ASCII opens as well. A file that
    // cannot be opened gives an empty vector, which callers catch by checking the size.
    std::ifstream in(std::filesystem::path(std::u16string(strPath.GetString())), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of the latest recorded message box, or an empty string when there was none; a search
// for the expected text then fails instead of reading from an empty list.
CString LastMessage()
{
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    return boxes.empty() ? CString() : boxes.back().strText;
}

// The file beside the program holds the whole table, and every template in it comes in with
// at least one bond, pressed on empty paper at its stored size and orientation.
TEST_F(RingTemplateTest, EveryTemplateOfTheGeneratedFileComesInAtItsStoredSize)
{
    const std::vector<BYTE> arrFile = ReadWholeFile(GetChemTemplateFilePath());
    ASSERT_GT(arrFile.size(), kChemTemplateDirectoryAt) << "the generated template file is missing";
    CMemFile memory(const_cast<BYTE*>(arrFile.data()), static_cast<UINT>(arrFile.size()));
    const int nCount = static_cast<int>(GetChemTemplateTable().size());
    ASSERT_EQ(nCount, kChemTemplateCount);
    DWORD dwVersion = 0;
    // Template numbers start at 1. The last number is found, while one past it and 0 both give -1.
    EXPECT_GE(FindChemTemplate(&memory, nCount, &dwVersion), 0);
    EXPECT_EQ(dwVersion, kChemTemplateNewestVersion);
    EXPECT_EQ(FindChemTemplate(&memory, nCount + 1, &dwVersion), -1);
    EXPECT_EQ(FindChemTemplate(&memory, 0, &dwVersion), -1);

    const int nLength = GetBondDefaults().nBondLineLen;
    for (int i = 1; i <= nCount; ++i) {
        SCOPED_TRACE(i);
        CCDCollect* pStructure = NewStructure();
        Draw(pStructure, kChemTemplateStored, i, POINT{5000, 5000});
        ASSERT_EQ(m_nBegin, 1);
        EXPECT_GE(CountOfType(pStructure, kTypeIdChemBond), 1);
        EXPECT_TRUE(pStructure->Is3DDisplay());
        // The first bond's first atom lies on the press point.
        const std::vector<POINT> arr = AtomPositions(pStructure);
        const ChemTemplateDef* pDef = FindChemTemplateDef(i);
        // The checks below index arr with the atom numbers of the definition. That holds when the
        // structure has the same number of atoms in the same order, so the size is asserted first.
        ASSERT_EQ(arr.size(), pDef->arrAtoms.size());
        ASSERT_FALSE(pDef->arrBonds.empty());
        const ChemTemplateBond& first = pDef->arrBonds.front();
        EXPECT_EQ(arr[first.nFirst].x, 5000);
        EXPECT_EQ(arr[first.nFirst].y, 5000);
        // Template coordinates are in bond lengths, so a stored distance of 1.0 stands for 403
        // units at a default length of 403.
        const double dStored = std::hypot(pDef->arrAtoms[first.nSecond].x - pDef->arrAtoms[first.nFirst].x,
                                          pDef->arrAtoms[first.nSecond].y - pDef->arrAtoms[first.nFirst].y) * nLength;
        // Both end atoms are rounded to whole units, which can shift their distance slightly;
        // hence the tolerance of 2.
        EXPECT_NEAR(std::hypot(arr[first.nSecond].x - arr[first.nFirst].x, arr[first.nSecond].y - arr[first.nFirst].y), dStored, 2);
    }
}

TEST_F(RingTemplateTest, AMissingTemplateOrAMalformedFileShowsTheMessageAndAddsNothing)
{
    CHeadlessHost::Get().ClearMessageBoxes();
    // The two numbers just outside the valid range, one on each side.
    for (const int nIndex : {0, static_cast<int>(GetChemTemplateTable().size()) + 1}) {
        CCDCollect* pStructure = NewStructure();
        Draw(pStructure, kChemTemplateStored, nIndex, POINT{0, 0});
        EXPECT_EQ(m_nBegin, 0) << nIndex;
        EXPECT_EQ(pStructure->GetElementCount(), 0);
        EXPECT_NE(LastMessage().Find(u"找不到化学库模板文件"), -1);
    }
    // A user's file: a structure's element list reads back whole; a cut one, or none, is refused.
    CCDCollect* pSource = NewStructure();
    AddChain(pSource, {{0, 0}, {403, 0}, {806, 200}});
    CMemFile memory;
    {
        CEasyFile stream(&memory);
        pSource->WriteElementList(&stream);
    }
    // The length is read before Detach, which hands over a bare pointer without a size. The inner
    // block has already ended the stream by then, so nothing still writes to the memory file.
    const auto nBytes = static_cast<size_t>(memory.GetLength());
    BYTE* pData = memory.Detach();
    const std::vector<BYTE> arrList(pData, pData + nBytes);
    // After Detach the buffer belongs to the test. It is freed here because arrList holds its own
    // copy for the cases below.
    std::free(pData);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "chem-user-templates";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* pszName;
        size_t nKeep;
        int nBegin;
    };
    // A kept size of 0 stands for a file that does not exist, not for an empty one, because
    // nothing is written in that case.
    for (const Case c : {Case{"whole", arrList.size(), 1}, Case{"cut", arrList.size() / 2, 0}, Case{"missing", 0, 0}}) {
        SCOPED_TRACE(c.pszName);
        const std::filesystem::path path = folder / c.pszName;
        // Removes what an earlier run may have left behind; otherwise the missing case could find
        // a file.
        std::filesystem::remove(path);
        if (c.nKeep > 0)
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(arrList.data()), static_cast<std::streamsize>(c.nKeep));
        CHeadlessHost::Get().ClearMessageBoxes();
        CCDCollect* pStructure = NewStructure();
        // A user's file goes in through the same drawing type, with kChemTemplateUserFile in place
        // of a number and the path saying what to read.
        Draw(pStructure, kChemTemplateStored, kChemTemplateUserFile, POINT{2000, 2000}, {}, 0, nullptr,
             CString(path.u16string().c_str()));
        EXPECT_EQ(m_nBegin, c.nBegin);
        EXPECT_EQ(CountOfType(pStructure, kTypeIdChemAtom), c.nBegin == 1 ? 3 : 0);
        // One message for each refused file and none for the accepted one. The boxes are cleared
        // before each case so that the count belongs to that case.
        EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), c.nBegin == 1 ? 0u : 1u);
    }
    std::filesystem::remove_all(folder);
}

// A user's template of atoms without a bond hangs its first atom on the press and keeps its
// stored size, dragged or not.
TEST_F(RingTemplateTest, ATemplateWithoutABondAnchorsItsFirstAtomAtItsStoredSize)
{
    CCDCollect* pSource = NewStructure();
    AddAtom(pSource, POINT{100, 100});
    // The second atom lies (600, 300) from the first. Added to the press at (2000, 2000), that
    // gives the (2600, 2300) expected below.
    AddAtom(pSource, POINT{700, 400});
    CMemFile memory;
    {
        CEasyFile stream(&memory);
        pSource->WriteElementList(&stream);
    }
    const auto nBytes = static_cast<size_t>(memory.GetLength());
    BYTE* pData = memory.Detach();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "chem-atoms-only";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the drawing opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nBytes));
    std::free(pData);
    // An empty list is a plain click. The other case drags well away from the press, which would
    // turn or stretch a ring's first side but must change nothing here.
    for (const std::vector<POINT>& arrMoves : {std::vector<POINT>{}, std::vector<POINT>{{2600, 2900}, {3500, 2000}}}) {
        SCOPED_TRACE(arrMoves.size());
        CCDCollect* pStructure = NewStructure();
        Draw(pStructure, kChemTemplateStored, kChemTemplateUserFile, POINT{2000, 2000}, arrMoves, 0, nullptr,
             CString(path.u16string().c_str()));
        ASSERT_EQ(m_nBegin, 1);
        const std::vector<POINT> arr = AtomPositions(pStructure);
        ASSERT_EQ(arr.size(), 2u);
        EXPECT_EQ(CPoint(arr[0]), CPoint(2000, 2000));
        EXPECT_EQ(CPoint(arr[1]), CPoint(2600, 2300));
    }
    std::filesystem::remove(path);
}

// The directory's version and the signature decide what the lookup gives.
TEST_F(RingTemplateTest, TheLookupChecksTheSignatureTheCountAndGivesTheVersion)
{
    ChemTemplateRecord record;
    record.arrElements = {0, 0, 0, 0};
    // Two records make a directory of two entries, enough to tell an offset that depends on the
    // number from a fixed one.
    std::vector<BYTE> arrFile = BuildChemTemplateFile({record, record});
    // Takes the bytes by value: each lookup works on its own writable copy, and a shortened or
    // altered file can be passed without touching arrFile.
    const auto find = [](std::vector<BYTE> arr, int nIndex, DWORD* pdwVersion) {
        CMemFile memory(arr.data(), static_cast<UINT>(arr.size()));
        return FindChemTemplate(&memory, nIndex, pdwVersion);
    };
    DWORD dwVersion = 0;
    // Template 2 starts after the directory's two entries and the four bytes of the first record.
    EXPECT_EQ(find(arrFile, 2, &dwVersion), static_cast<LONG>(kChemTemplateDirectoryAt + 2 * kChemTemplateEntryBytes + 4));
    // Sets two bytes at the start of the second entry. The version is read with its low byte
    // first: 0x01 stays in place and 0x03 in the third byte adds 0x30000, together 0x30001.
    arrFile[kChemTemplateDirectoryAt + kChemTemplateEntryBytes] = 0x01;
    arrFile[kChemTemplateDirectoryAt + kChemTemplateEntryBytes + 2] = 0x03;
    EXPECT_GE(find(arrFile, 2, &dwVersion), 0);
    EXPECT_EQ(dwVersion, 0x30001u);
    std::vector<BYTE> arrBad = arrFile;
    // One changed byte at the very start is enough for the signature check to refuse the file.
    arrBad[0] = 'X';
    EXPECT_EQ(find(arrBad, 1, &dwVersion), -1);
    EXPECT_EQ(find(std::vector<BYTE>(arrFile.begin(), arrFile.begin() + 100), 1, &dwVersion), -1);
    // This file is long enough to reach the directory but ends four bytes into it, so the cut
    // falls past the start checks that the 100-byte file tests.
    EXPECT_EQ(find(std::vector<BYTE>(arrFile.begin(), arrFile.begin() + kChemTemplateDirectoryAt + 4), 1, &dwVersion), -1);
    EXPECT_EQ(find(arrFile, 3, &dwVersion), -1);
}

} // namespace ring_template_test
