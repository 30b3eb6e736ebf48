/*
 * Checks a circuit piece that joins a row of left terminals and a row of right terminals through
 * one bus, or through two in the bridge variant. The layout stays unturned and the rotation is
 * kept beside it; the child points, left row first and then right, hold the terminals' turned
 * positions. Hit codes 0 and 1 name the buses and codes from 2 on name the terminals in child
 * order, and Reshape moves whichever one is set. The saved record ends in a 320-byte block holding
 * variant, counts, terminals and, as its last 36 bytes, the wire style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Pg/board/PgPointIFBase.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TempMemEasyFile.h"
#include "mathkit/GeoMath.h"
#include "physics/GPCircuitIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPCircuit : public PhysicsApparatus {
protected:
    // Builds a piece as the creation tool would: the parameters carry variant and terminal counts,
    // the element joins the board, then the start, drag and end calls follow in that order. Equal
    // points skip the drag call, which makes it a click. Returns null when the parameters produce
    // no element.
    CGPCircuitIF* Piece(BYTE byVariant, int nLeft, int nRight, POINT a, POINT b)
    {
        PgCreateParams params;
        params.wImplClass = CGPCircuitIF::kTypeId;
        params.nOption = byVariant;
        params.nSecond = nLeft;
        params.nThird = nRight;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc.get(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_pBoard->AppendElement(pHandle);
        auto* p = dynamic_cast<CGPCircuitIF*>(pHandle->GetImpl());
        p->OnCreateStart(a.x, a.y, 0);
        if (a.x != b.x || a.y != b.y)
            p->OnCreateDrag(b.x, b.y, 0);
        p->OnCreateEnd(b.x, b.y, 0);
        return p;
    }
    // Gives the position of child point i, or (-1, -1) when that child is not a point, so a
    // missing child shows up as a failed comparison.
    static POINT Child(CGPCircuitIF* p, int i)
    {
        POINT pt = {-1, -1};
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(p->GetChildPoint(i)))
            pPoint->GetPos(&pt);
        return pt;
    }
    static void ExpectPoint(POINT pt, POINT expected)
    {
        EXPECT_EQ(pt.x, expected.x);
        EXPECT_EQ(pt.y, expected.y);
    }
    // The offset of the piece's own block within its record.
    static size_t BlockOffset(CGPCircuitIF* p) { return OwnBytesOf(p).size() - 320; }
    static std::vector<BYTE> OwnBytesOf(CGPCircuitIF* p)
    {
        return StreamBytes([&](CEasyFile* f) { EXPECT_TRUE(p->SaveToStream(f)); });
    }
};

TEST_F(GPCircuit, TheCreationRectangleSpreadsTheTerminalsOverItsEdges)
{
    CGPCircuitIF* p = Piece(kCircuitSingleBus, 2, 3, POINT{1000, 1000}, POINT{1600, 1400});
    ASSERT_NE(p, nullptr);
    const SCircuitLayout& l = p->GetLayout();
    EXPECT_EQ(p->GetChildCount(), 5);
    ExpectPoint(l.left[0], POINT{1000, 1000});
    ExpectPoint(l.left[1], POINT{1000, 1400});
    // Three terminals divide the height of 400 into two steps of 200, so the middle one is at
    // 1200.
    ExpectPoint(l.right[1], POINT{1600, 1200});
    ExpectPoint(l.bus1, POINT{1300, 1200});
    ExpectPoint(Child(p, 4), POINT{1600, 1400});
    RECT rc;
    // The extent adds 60 units on each side of the terminals' rectangle.
    ExpectRect(*p->ComputeExtent(&rc), RECT{940, 940, 1660, 1460});

    // One terminal sits at mid-height; the bridge's buses at a third and two thirds.
    CGPCircuitIF* pBridge = Piece(kCircuitBridge, 1, 3, POINT{2000, 2000}, POINT{2900, 2301});
    const SCircuitLayout& b = pBridge->GetLayout();
    ExpectPoint(b.left[0], POINT{2000, 2151});
    EXPECT_EQ(b.bus1.x, 2300);
    EXPECT_EQ(b.bus2.x, 2600);
    // The height of 301 puts the middle at 2150.5. It comes out as 2151 for the first bus and the
    // lone terminal but as 2150 for the second bus, so the two must not share one rounding.
    EXPECT_EQ(b.bus1.y, 2151);
    EXPECT_EQ(b.bus2.y, 2150);

    // A click gives a 403-unit square down and to the right.
    CGPCircuitIF* pClick = Piece(kCircuitSingleBus, 2, 3, POINT{5000, 5000}, POINT{5000, 5000});
    ExpectRect(*pClick->GetTerminalBounds(&rc), RECT{5000, 5000, 5403, 5403});
    // Counts beyond what a row holds are kept within it.
    CGPCircuitIF* pMany = Piece(kCircuitSingleBus, 40, 0, POINT{0, 0}, POINT{900, 900});
    // A row holds 1 to 15 terminals: 40 is lowered to 15 and 0 raised to 1.
    EXPECT_EQ(pMany->GetLayout().nLeft, 15);
    EXPECT_EQ(pMany->GetLayout().nRight, 1);
}

TEST_F(GPCircuit, TerminalsSlideAlongTheirEdgeAndBusesSideways)
{
    CGPCircuitIF* p = Piece(kCircuitBridge, 2, 2, POINT{1000, 1000}, POINT{1900, 1600});
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // With two left terminals, code 3 is 2 + 1, the second left one, and code 4 is 2 + 2, the
    // first right one. (1100, 1000) lies on a stub between terminal and bus and hits the body.
    static const HitCase kCases[] = {
        {{1300, 1300}, 0x1000, 0}, {{1600, 1300}, 0x1000, 1}, {{1000, 1600}, 0x1000, 3},
        {{1900, 1000}, 0x1000, 4}, {{1100, 1000}, 0x4000, -1}, {{1450, 1450}, 0, -1},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        p->SetHitCode(-1);
        EXPECT_EQ(p->HitTest(c.pt, 0, 0), c.nAnswer);
        if (c.nCode >= 0)
            EXPECT_EQ(p->GetHitCode(), c.nCode);
    }
    p->SetHitCode(3);
    // Only y is taken, so the terminal stays on x = 1000. The rectangle now runs from 1000 to
    // 1800, which moves the bus to its middle, 1400.
    Reshape(p, POINT{1000, 1600}, POINT{1200, 1800});
    ExpectPoint(p->GetLayout().left[1], POINT{1000, 1800});
    EXPECT_EQ(p->GetLayout().bus1.y, 1400);
    ExpectPoint(Child(p, 1), POINT{1000, 1800});
    p->SetHitCode(0);
    // A bus takes only the x of the target; its y stays at 1400 although the pointer is at 1700.
    Reshape(p, POINT{1300, 1400}, POINT{1250, 1700});
    ExpectPoint(p->GetLayout().bus1, POINT{1250, 1400});
    p->SetHitCode(-1);
    // Code -1 names no part, so nothing may move.
    Reshape(p, POINT{1250, 1400}, POINT{0, 0});
    EXPECT_EQ(p->GetLayout().bus1.x, 1250);
}

TEST_F(GPCircuit, ARotationOnlyShiftsTheLayoutAndTurnsTheChildPoints)
{
    CGPCircuitIF* p = Piece(kCircuitSingleBus, 1, 2, POINT{1000, 1000}, POINT{1400, 1400});
    p->RotateBy(9000, 1200, 1200);
    EXPECT_EQ(p->GetRotation(), 9000);
    const SCircuitLayout& l = p->GetLayout();
    // The turn is about the piece's own centre, so the layout does not even shift here.
    ExpectPoint(l.left[0], POINT{1000, 1200});
    ExpectPoint(l.right[1], POINT{1400, 1400});
    // The child points stand on the terminals turned about the centre.
    const POINT c = {1200, 1200};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        POINT expected;
        // Hundredths of a degree become radians: 9000 x pi / 18000 is a quarter turn. Child 0 is
        // the single left terminal, children 1 and 2 are the right ones.
        RotatePointInt(&expected, c, i == 0 ? l.left[0] : l.right[i - 1], 9000 * kGeoPi / 18000.0);
        ExpectPoint(Child(p, i), expected);
    }
    // A press on a turned terminal finds it.
    p->SetHitCode(-1);
    EXPECT_EQ(p->HitTest(Child(p, 2), 0, 0), 0x1000);
    // Two buses, one left terminal and one right terminal come before it, so the second right
    // terminal has code 4.
    EXPECT_EQ(p->GetHitCode(), 4);
}

TEST_F(GPCircuit, TheWireStyleTravelsWithTheRecordAndOldRecordsTakeTheDefault)
{
    CGPCircuitIF* p = Piece(kCircuitBridge, 2, 3, POINT{1000, 1000}, POINT{1900, 1600});
    p->GetWireStyle()->nWidth = 50;
    p->GetWireStyle()->crColor = RGB(200, 0, 0);
    const std::vector<BYTE> own = OwnBytesOf(p);
    const size_t nBlockAt = BlockOffset(p);
    EXPECT_EQ(own[nBlockAt], kCircuitBridge);
    // Reserved bytes of a new piece and unused terminal entries are 0.
    EXPECT_EQ(own[nBlockAt + 1], 0);
    // Entries take 8 bytes from offset 12. Two are in use, so everything from 28 to the end of the
    // left row at 140 must be 0.
    EXPECT_TRUE(std::all_of(own.begin() + static_cast<long>(nBlockAt + 12 + 16), own.begin() + static_cast<long>(nBlockAt + 140),
                            [](BYTE by) { return by == 0; }));
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pBack = dynamic_cast<CGPCircuitIF*>(pLoaded->GetObjects().front()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetWireStyle()->nWidth, 50u);
    EXPECT_EQ(OwnBytesOf(pBack), own);
    ExpectPoint(Child(pBack, 4), POINT{1900, 1600});
    DestroyDrawableObject(pLoaded);

    // Paste carries it too.
    const std::vector<BYTE> copy = StreamBytes([&](CEasyFile* f) { p->SaveForCopy(f); });
    CGPCircuitIF* pPasted = Piece(kCircuitBridge, 2, 3, POINT{0, 0}, POINT{10, 10});
    CMemFile file;
    file.Write(copy.data(), static_cast<UINT>(copy.size()));
    // Writing leaves the position at the end of the file; without going back the paste would find
    // nothing to read.
    file.SeekToBegin();
    CEasyFile stream(&file);
    pPasted->LoadForPaste(&stream, 0);
    EXPECT_EQ(pPasted->GetWireStyle()->crColor, RGB(200, 0, 0));

    // A file that records the class at 0x300 has no wire style: the constructor's is taken.
    std::vector<BYTE> old(bytes);
    const auto at = std::search(old.begin(), old.end(), own.begin(), own.end());
    ASSERT_NE(at, old.end());
    // Dropping the last 36 bytes removes the wire style and leaves the record as the older class
    // version has it.
    old.erase(at + static_cast<long>(own.size() - 36), at + static_cast<long>(own.size()));
    CTempMemEasyFile table;
    DWORD dwBoardVersion = 0;
    (void)LookupTypeVersion(kTypeIdGeometryBoard, &dwBoardVersion);
    // The table starts with the number of entries, then gives a type id and two version values for
    // each. The board is entered at its current version so that only the piece is read as old.
    table.WriteLong(2);
    table.WriteWord(kTypeIdGeometryBoard);
    table.WriteLong(static_cast<LONG>(dwBoardVersion));
    table.WriteLong(static_cast<LONG>(dwBoardVersion));
    table.WriteWord(CGPCircuitIF::kTypeId);
    table.WriteLong(0x300);
    table.WriteLong(0x300);
    table.GetMemFile()->SeekToBegin();
    m_pDoc->GetDocData()->ReadClassVersions(&table);
    CPgCollect* pOld = Reload(old);
    // The document would otherwise go on applying the old versions to later loads.
    m_pDoc->GetDocData()->ClearFileClassVersions();
    ASSERT_NE(pOld, nullptr);
    auto* pOldPiece = dynamic_cast<CGPCircuitIF*>(pOld->GetObjects().front()->GetImpl());
    EXPECT_EQ(pOldPiece->GetWireStyle()->nWidth, 2u);
    EXPECT_EQ(pOldPiece->GetWireStyle()->crColor, RGB(0, 0, 0));
    EXPECT_EQ(pOldPiece->GetWireStyle()->dwPenFlags, 2u);
    // Saving again writes the wire style, so the piece is back at full length.
    EXPECT_EQ(OwnBytesOf(pOldPiece).size(), own.size());
    DestroyDrawableObject(pOld);
}

TEST_F(GPCircuit, CountsOutsideTheRowsOrAnotherChildCountFailTheLoad)
{
    CGPCircuitIF* p = Piece(kCircuitSingleBus, 2, 3, POINT{1000, 1000}, POINT{1900, 1600});
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = OwnBytesOf(p);
    const size_t nAt = static_cast<size_t>(std::search(bytes.begin(), bytes.end(), own.begin(), own.end()) - bytes.begin());
    const size_t nBlockAt = nAt + BlockOffset(p);
    struct DamageCase {
        size_t nOffset;
        BYTE byValue;
    };
    // The left count 0, 16 and 4 (one more than the children), the right count 200.
    static const DamageCase kCases[] = {{4, 0}, {4, 16}, {4, 3}, {8, 200}};
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nOffset << "=" << int(c.byValue));
        std::vector<BYTE> damaged = bytes;
        damaged[nBlockAt + c.nOffset] = c.byValue;
        EXPECT_EQ(Reload(damaged), nullptr);
    }
    EXPECT_EQ(Reload(std::vector<BYTE>(bytes.begin(), bytes.end() - 20)), nullptr);

    // Reserved bytes and unused terminal entries read from a file are written back as they were.
    std::vector<BYTE> kept = bytes;
    kept[nBlockAt + 1] = 0x5A;
    // This is the first byte of the sixteenth left entry. No valid count reaches it, as 16 is
    // refused on loading.
    kept[nBlockAt + 12 + 8 * 15] = 0x33;
    CPgCollect* pLoaded = Reload(kept);
    ASSERT_NE(pLoaded, nullptr);
    auto* pBack = dynamic_cast<CGPCircuitIF*>(pLoaded->GetObjects().front()->GetImpl());
    std::vector<BYTE> expected = own;
    expected[BlockOffset(p) + 1] = 0x5A;
    expected[BlockOffset(p) + 12 + 8 * 15] = 0x33;
    EXPECT_EQ(OwnBytesOf(pBack), expected);
    DestroyDrawableObject(pLoaded);
}

TEST_F(GPCircuit, WiresAndDotsAreDrawnInTheWireStyle)
{
    pgtest::CPgTestSurface surface;
    CGPCircuitIF* p = Piece(kCircuitSingleBus, 2, 1, POINT{100, 100}, POINT{300, 200});
    p->GetWireStyle()->crColor = RGB(255, 0, 0);
    p->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(200, 120), 0xFF0000u);   // the bus (the surface reads pixels as 0xRRGGBB)
    EXPECT_EQ(surface.At(150, 100), 0xFF0000u);   // a stub
    EXPECT_EQ(surface.At(250, 150), 0xFF0000u);   // the right stub at mid-height
    // This point lies left of the bus, halfway between the stubs at y = 100 and y = 200, where no
    // wire runs.
    EXPECT_FALSE(surface.IsInk(150, 150));
}

} // namespace phystest
