/*
 * Checks a condenser made of a jacket, an inner tube and a stopper: its defaults and stored bytes,
 * how it turns when attached, and the sheet that switches the stopper off. Attaching needs two
 * calls, AttachTo to set the link and Recompute to take over the target's position and direction.
 * The small target class supplies fixed values for that, so no real apparatus is involved.
 */
#include <gtest/gtest.h>

#include "chemistry/apparatus/CPCooltubeIF.h"
#include "chemistry/apparatus/tests/TubeTestSupport.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"

namespace chemtest {
namespace {

// A target that gives a fixed position and direction, as an iron ring gives its gauze.
class CDirectionTarget : public CPgInterface {
public:
    // Fills in the position and direction and leaves the other words of the record, such as the
    // kind, as the caller set them. The direction 1000 is ten degrees.
    void GetAttachDirection(GPAttachRecord* pRecord) const override
    {
        (*pRecord)[kGPAttachXWord] = 3000;
        (*pRecord)[kGPAttachYWord] = 2000;
        (*pRecord)[kGPAttachDirectionWord] = 1000;
    }
};

class CPCooltube : public TubeTest {
protected:
    CCPCooltubeIF* Condenser(POINT ptPress, POINT ptRelease) { return CreateAs<CCPCooltubeIF>(ptPress, ptRelease); }
};

TEST_F(CPCooltube, ANewCondenserHasItsStopperAHatchedJacketAndAnUnfilledInnerTube)
{
    CCPCooltubeIF* pCondenser = Condenser(POINT{1000, 1000}, POINT{1000, 1000});
    ASSERT_NE(pCondenser, nullptr);
    ExpectFrame(pCondenser, {{1000, 1000}, {2290, 1000}, {2290, 1403}, {1000, 1403}});
    // The same 6 is stored as the first byte of the block, checked further down.
    EXPECT_EQ(pCondenser->GetApparatusFlags(), 6);
    EXPECT_EQ(pCondenser->GetBackgroundFill().nType, 2u);
    EXPECT_EQ(pCondenser->GetBackgroundFill().crColor, 0u);
    EXPECT_EQ(pCondenser->GetBackgroundFill().nValue, 3u);
    EXPECT_EQ(pCondenser->GetSteamTubeFill().nType, 1u);
    EXPECT_EQ(pCondenser->GetSteamTubeFill().crColor, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(GetAttachPosition(*pCondenser->GetAttachRecord()), 0.5);
    POINT ptRef;
    pCondenser->GetRefPoint(&ptRef);
    // The frame's middle is (1000 + 2290) / 2 = 1645 across and 1201.5 down, which rounds up to
    // 1202.
    EXPECT_EQ(ptRef.x, 1645) << "it turns about the middle of its axis";
    EXPECT_EQ(ptRef.y, 1202);
    const std::vector<BYTE> bytes = ElementBytes(pCondenser);
    EXPECT_EQ(bytes[bytes.size() - CCPCooltubeIF::kBlockSize], 6);
    CPgInterface* pSame = LoadElement(CCPCooltubeIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes) << "the never-shown 3-D line is kept";
    // The bytes of a complete element serve as the base from which the shortened records are made.
    ExpectShortRecordsFail(CCPCooltubeIF::kTypeId, bytes);
}

TEST_F(CPCooltube, AttachedItTurnsToTheTargetsDirectionOrTheOppositeOne)
{
    CPgBase target;
    target.AttachImpl(std::make_unique<CDirectionTarget>());
    struct TurnCase {
        int nFrom;
        int nTo;
    };
    // The cases fit a plain difference from the target's 1000. Below 9000 the condenser takes
    // 1000, as 9999 does with 8999; from 9000 on it takes the opposite 19000, as 10000 does. The
    // difference is not wrapped: 35000 is only 60 degrees away through zero, yet it turns to
    // 19000.
    static const TurnCase kCases[] = {{5000, 1000}, {35000, 19000}, {9999, 1000}, {10000, 19000}, {0, 1000}};
    for (const TurnCase& c : kCases) {
        SCOPED_TRACE(c.nFrom);
        CCPCooltubeIF* pCondenser = Condenser(POINT{500, 500}, POINT{500, 500});
        POINT ptRef;
        pCondenser->GetRefPoint(&ptRef);
        // The turn is made about the condenser's own reference point, so it sets the starting
        // angle without moving its middle.
        pCondenser->RotateBy(c.nFrom, ptRef.x, ptRef.y);
        ASSERT_EQ(pCondenser->GetRotation(), c.nFrom);
        pCondenser->AttachTo(&target, *pCondenser->GetAttachRecord());
        pCondenser->Recompute();
        // The angle is brought into one full turn before comparing, so the check does not depend
        // on how many turns the stored value holds.
        EXPECT_EQ(NormalizeAngle100(pCondenser->GetRotation()), c.nTo);
        POINT ptAttach;
        pCondenser->GetAttachPoint(&ptAttach);
        // Turning rounds the corners to whole units, so the attach point may be one unit off.
        EXPECT_NEAR(ptAttach.x, 3000, 1);
        EXPECT_NEAR(ptAttach.y, 2000, 1);
    }
}

TEST_F(CPCooltube, UntickingTheStopperLeavesFlagsTwoAndItsBlockStillHits)
{
    CCPCooltubeIF* pCondenser = Condenser(POINT{1000, 1000}, POINT{5000, 2500});
    static int s_nPages = 0;
    EXPECT_EQ(RunSheet(pCondenser, [] {
                  s_nPages = Sheet()->GetPageCount();
                  // Index 5 is the last of the six pages. CheckDlgButton changes the box without
                  // telling the page, so the click message is sent by hand; without it the page
                  // would not hear of the change.
                  HWND hPage = Sheet()->GetPageEntry(5).pPage->m_hWnd;
                  ::CheckDlgButton(hPage, IDC_COMMON_CHECK_FIRST, BST_UNCHECKED);
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_COMMON_CHECK_FIRST, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, IDC_COMMON_CHECK_FIRST)));
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_nPages, 6);
    // The flags go from 6 to 2, so unticking takes away the 4 and leaves the rest.
    EXPECT_EQ(pCondenser->GetApparatusFlags(), 2);
    // The stopper block spans 0..4 % of the width, 23.5..80.9 % of the height.
    EXPECT_EQ(pCondenser->HitTest(POINT{1000 + 100, 1000 + 750}, 0, 0), kPgHitInside);
    // A nozzle outside the jacket and the tube misses the body.
    EXPECT_EQ(pCondenser->HitTest(POINT{1000 + 1400, 1000 + 60}, 0, 0), kPgHitMiss);
}

} // namespace
} // namespace chemtest
