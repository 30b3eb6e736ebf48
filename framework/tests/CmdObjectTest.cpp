/*
 * Tests how object message maps route a message to a member handler. CSigProbe lists an entry for
 * each signature code, and its handlers record their code and arguments through Record, so a test
 * can compare what arrived with what was sent. CSigProbeDerived adds a second map on top to show
 * hiding and inheritance. The tests send messages through SendObjectMessage or
 * DispatchObjectMessage and then look at the answer and the record.
 */
#include "framework/CmdObject.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/DocObject.h"

namespace cmd_object_test {

constexpr UINT kProbeBase = 100;   // the entry for code n answers message 100 + n
// Listed twice in the probe's map, to show which entry is taken.
constexpr UINT kFirstWinsId = 300;
constexpr UINT kHiddenId = 6;
constexpr UINT kInheritedId = 7;
constexpr UINT kFarCodeId = 330;   // an entry with a code above 27

// Answers one message per signature code and records how each handler was called.
class CSigProbe : public CDocObject {
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    int m_nCalledCode = 0;
    // The arguments in the order the handler received them, widened to one type so that one
    // comparison fits all signatures.
    std::vector<LONG_PTR> m_args;

    // Each call replaces the last record, so a probe shows its latest handler only.
    void Record(int nCode, std::vector<LONG_PTR> args)
    {
        m_nCalledCode = nCode;
        m_args = std::move(args);
    }

    // Handler n records n and, unless it is void, returns 1000 + n, so record and answer both
    // identify it.
    void On1() { Record(1, {}); }
    LONG On2() { Record(2, {}); return 1002; }
    LONG On3(WPARAM w) { Record(3, {LONG_PTR(w)}); return 1003; }
    LONG On4(WPARAM w) { Record(4, {LONG_PTR(w)}); return 1004; }
    LONG On5(WPARAM w) { Record(5, {LONG_PTR(w)}); return 1005; }
    LONG On6(LPARAM l) { Record(6, {l}); return 1006; }
    LONG On7(LPARAM l) { Record(7, {l}); return 1007; }
    // The two values are read from the array lParam points to; wParam is not passed on.
    LONG On8(LONG a, LONG b) { Record(8, {a, b}); return 1008; }
    // Returns a value although its code is expected to report 0, which shows that the dispatcher
    // drops the result. On25 does the same.
    LONG On9(WPARAM w, LPARAM l) { Record(9, {LONG_PTR(w), l}); return 1009; }
    LONG On10(WPARAM w, LPARAM l) { Record(10, {LONG_PTR(w), l}); return 1010; }
    // Takes lParam before wParam, as do On21 to On23; the recorded order reveals a swap.
    LONG On11(LPARAM l, WPARAM w) { Record(11, {l, LONG_PTR(w)}); return 1011; }
    LONG On12(WPARAM w, LPARAM l) { Record(12, {LONG_PTR(w), l}); return 1012; }
    LONG On13(WPARAM w, LPARAM l) { Record(13, {LONG_PTR(w), l}); return 1013; }
    void On14(WPARAM w, LPARAM l) { Record(14, {LONG_PTR(w), l}); }
    // The first two values come from the array behind wParam, the third is lParam itself.
    LONG On15(LONG a, LONG b, LPARAM l) { Record(15, {a, b, l}); return 1015; }
    LONG On16(WPARAM w, LPARAM l) { Record(16, {LONG_PTR(w), l}); return 1016; }
    // Two values come through wParam and four through lParam, both used as pointers.
    LONG On17(LONG x, LONG y, LONG l, LONG t, LONG r, LONG b)
    {
        Record(17, {x, y, l, t, r, b});
        return 1017;
    }
    LONG On18(WPARAM w, LONG a, LONG b) { Record(18, {LONG_PTR(w), a, b}); return 1018; }
    LONG On19(WPARAM w, LPARAM l) { Record(19, {LONG_PTR(w), l}); return 1019; }
    LONG On20(WPARAM w, LPARAM l) { Record(20, {LONG_PTR(w), l}); return 1020; }
    LONG On21(LPARAM l, WPARAM w) { Record(21, {l, LONG_PTR(w)}); return 1021; }
    LONG On22(LPARAM l, WPARAM w) { Record(22, {l, LONG_PTR(w)}); return 1022; }
    LONG On23(LPARAM l, WPARAM w) { Record(23, {l, LONG_PTR(w)}); return 1023; }
    LONG On24(WPARAM w, LPARAM l) { Record(24, {LONG_PTR(w), l}); return 1024; }
    LONG On25(LPARAM l) { Record(25, {l}); return 1025; }
    // There is no On26, since code 26 is entered in the map without a handler.
    void On27(WPARAM w, LPARAM l) { Record(27, {LONG_PTR(w), l}); }

    // These handlers record negative numbers, which cannot be mistaken for a signature code.
    LONG OnFirst(WPARAM, LPARAM) { Record(-1, {}); return 1; }
    LONG OnSecond(WPARAM, LPARAM) { Record(-2, {}); return 2; }
    LONG OnHiddenInBase(WPARAM, LPARAM) { Record(-6, {}); return 60; }
    LONG OnInherited(WPARAM, LPARAM) { Record(-7, {}); return 70; }
};

// The order of the entries matters for kFirstWinsId, where OnFirst has to stand before OnSecond.
BEGIN_OBJECT_MESSAGE_MAP(CSigProbe, CDocObject)
    ON_OBJECT_MESSAGE(kProbeBase + 1, kObjSig_v_v, On1)
    ON_OBJECT_MESSAGE(kProbeBase + 2, kObjSig_l_v, On2)
    ON_OBJECT_MESSAGE(kProbeBase + 3, kObjSig_l_w, On3)
    ON_OBJECT_MESSAGE(kProbeBase + 4, kObjSig_l_w4, On4)
    ON_OBJECT_MESSAGE(kProbeBase + 5, kObjSig_l_w5, On5)
    ON_OBJECT_MESSAGE(kProbeBase + 6, kObjSig_l_l, On6)
    ON_OBJECT_MESSAGE(kProbeBase + 7, kObjSig_l_l7, On7)
    ON_OBJECT_MESSAGE(kProbeBase + 8, kObjSig_l_pl2, On8)
    ON_OBJECT_MESSAGE(kProbeBase + 9, kObjSig_v_wl, On9)
    ON_OBJECT_MESSAGE(kProbeBase + 10, kObjSig_l_wl, On10)
    ON_OBJECT_MESSAGE(kProbeBase + 11, kObjSig_l_lw, On11)
    ON_OBJECT_MESSAGE(kProbeBase + 12, kObjSig_l_wl12, On12)
    ON_OBJECT_MESSAGE(kProbeBase + 13, kObjSig_l_wl13, On13)
    ON_OBJECT_MESSAGE(kProbeBase + 14, kObjSig_v_wl14, On14)
    ON_OBJECT_MESSAGE(kProbeBase + 15, kObjSig_l_pw2l, On15)
    ON_OBJECT_MESSAGE(kProbeBase + 16, kObjSig_l_wl16, On16)
    ON_OBJECT_MESSAGE(kProbeBase + 17, kObjSig_l_pw2pl4, On17)
    ON_OBJECT_MESSAGE(kProbeBase + 18, kObjSig_l_wpl2, On18)
    ON_OBJECT_MESSAGE(kProbeBase + 19, kObjSig_l_wl19, On19)
    ON_OBJECT_MESSAGE(kProbeBase + 20, kObjSig_l_wl20, On20)
    ON_OBJECT_MESSAGE(kProbeBase + 21, kObjSig_l_lw21, On21)
    ON_OBJECT_MESSAGE(kProbeBase + 22, kObjSig_l_lw22, On22)
    ON_OBJECT_MESSAGE(kProbeBase + 23, kObjSig_l_lw23, On23)
    ON_OBJECT_MESSAGE(kProbeBase + 24, kObjSig_l_wl24, On24)
    ON_OBJECT_MESSAGE(kProbeBase + 25, kObjSig_v_l, On25)
    ON_OBJECT_MESSAGE_NOCALL(kProbeBase + 26, kObjSig_none)
    ON_OBJECT_MESSAGE(kProbeBase + 27, kObjSig_v_wl27, On27)
    ON_OBJECT_MESSAGE_NOCALL(kFarCodeId, 30)
    ON_OBJECT_MESSAGE(kFirstWinsId, kObjSig_l_wl, OnFirst)
    ON_OBJECT_MESSAGE(kFirstWinsId, kObjSig_l_wl, OnSecond)
    ON_OBJECT_MESSAGE(kHiddenId, kObjSig_l_wl, OnHiddenInBase)
    ON_OBJECT_MESSAGE(kInheritedId, kObjSig_l_wl, OnInherited)
END_OBJECT_MESSAGE_MAP()

class CSigProbeDerived : public CSigProbe {
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // Records -60 and returns 61, against -6 and 60 in the base, so the test can tell which of the
    // two ran.
    LONG OnHiddenInDerived(WPARAM, LPARAM) { Record(-60, {}); return 61; }
};

// Lists kHiddenId alone; the other ids have to be found through the base map.
BEGIN_OBJECT_MESSAGE_MAP(CSigProbeDerived, CSigProbe)
    ON_OBJECT_MESSAGE(kHiddenId, kObjSig_l_wl, OnHiddenInDerived)
END_OBJECT_MESSAGE_MAP()



TEST(CmdObject, EachSignatureCodeCallsItsHandlerAndReportsAsSpecified)
{
    // The values within each case differ, so a swapped or repeated element shows up in the
    // comparison.
    LONG pair[2] = {7, 8};
    LONG wpair[2] = {1, 2};
    LONG rect[4] = {3, 4, 5, 6};
    const auto ptr = [](LONG* p) { return reinterpret_cast<LONG_PTR>(p); };
    // One row per code: the parameters sent, the arguments the handler should see and the answer
    // SendObjectMessage should give.
    struct SigCase {
        UINT nCode;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<LONG_PTR> args;
        LONG nReported;
    };
    // Plain parameters are 11 and 22, so {22, 11} means that lParam came first. In row 8 lParam
    // points to pair, hence 7 and 8. Code 26 is left out because it calls nothing; the next test
    // covers it.
    const SigCase kCases[] = {
        {1, 11, 22, {}, 0},
        {2, 11, 22, {}, 1002},
        {3, 11, 22, {11}, 1003},
        {4, 11, 22, {11}, 1004},
        {5, 11, 22, {11}, 1005},
        {6, 11, 22, {22}, 1006},
        {7, 11, 22, {22}, 1007},
        {8, 11, ptr(pair), {7, 8}, 1008},
        {9, 11, 22, {11, 22}, 0},
        {10, 11, 22, {11, 22}, 1010},
        {11, 11, 22, {22, 11}, 1011},
        {12, 11, 22, {11, 22}, 1012},
        {13, 11, 22, {11, 22}, 1013},
        {14, 11, 22, {11, 22}, 0},
        {15, WPARAM(ptr(wpair)), 22, {1, 2, 22}, 1015},
        {16, 11, 22, {11, 22}, 1016},
        {17, WPARAM(ptr(wpair)), ptr(rect), {1, 2, 3, 4, 5, 6}, 1017},
        {18, 11, ptr(pair), {11, 7, 8}, 1018},
        {19, 11, 22, {11, 22}, 1019},
        {20, 11, 22, {11, 22}, 1020},
        {21, 11, 22, {22, 11}, 1021},
        {22, 11, 22, {22, 11}, 1022},
        {23, 11, 22, {22, 11}, 1023},
        {24, 11, 22, {11, 22}, 1024},
        {25, 11, 22, {22}, 0},
        {27, 11, 22, {11, 22}, 0},
    };
    for (const SigCase& c : kCases) {
        SCOPED_TRACE(c.nCode);
        // A new probe for each case keeps an earlier record from passing for this one.
        CSigProbe probe;
        EXPECT_EQ(probe.SendObjectMessage(cmd_object_test::kProbeBase + c.nCode, c.wParam, c.lParam), c.nReported);
        EXPECT_EQ(probe.m_nCalledCode, static_cast<int>(c.nCode));
        EXPECT_EQ(probe.m_args, c.args);
    }
}

TEST(CmdObject, CodesWithoutACallCountAsHandledAndAnswerZero)
{
    // One code within the range of known signatures and one beyond it must behave alike.
    for (UINT nMessage : {cmd_object_test::kProbeBase + 26, cmd_object_test::kFarCodeId}) {
        SCOPED_TRACE(nMessage);
        CSigProbe probe;
        // Starts at a value other than 0, so the 0 expected below must have been written by the
        // dispatch.
        LONG lResult = -5;
        EXPECT_TRUE(probe.DispatchObjectMessage(nMessage, 1, 2, &lResult));
        EXPECT_EQ(lResult, 0);
        EXPECT_EQ(probe.SendObjectMessage(nMessage, 1, 2), 0);
        // Still the initial 0, so no handler ran.
        EXPECT_EQ(probe.m_nCalledCode, 0);
    }
}

TEST(CmdObject, AnUnlistedMessageIsNotHandledAndAnswersZero)
{
    // The derived probe makes the search pass through both test maps before it gives up; neither
    // lists 999.
    CSigProbeDerived probe;
    LONG lResult = -5;
    EXPECT_FALSE(probe.DispatchObjectMessage(999, 1, 2, &lResult));
    // An unhandled message leaves the caller's result as it was, unlike a handled one without a
    // call, which sets it to 0.
    EXPECT_EQ(lResult, -5);
    EXPECT_EQ(probe.SendObjectMessage(999, 1, 2), 0);
    EXPECT_EQ(probe.m_nCalledCode, 0);
}

TEST(CmdObject, TheFirstMatchingEntryWinsAndADerivedEntryHidesTheBase)
{
    CSigProbeDerived probe;
    // The derived map does not list this id, so the first match is found in the base map.
    EXPECT_EQ(probe.SendObjectMessage(cmd_object_test::kFirstWinsId, 0, 0), 1);
    EXPECT_EQ(probe.m_nCalledCode, -1);

    EXPECT_EQ(probe.SendObjectMessage(cmd_object_test::kHiddenId, 0, 0), 61);
    EXPECT_EQ(probe.m_nCalledCode, -60);

    // Ids the derived map does not list still reach the base map.
    EXPECT_EQ(probe.SendObjectMessage(cmd_object_test::kInheritedId, 0, 0), 70);
    EXPECT_EQ(probe.m_nCalledCode, -7);

    // The hiding holds for derived objects only: a plain CSigProbe still reaches its own handler.
    CSigProbe base;
    EXPECT_EQ(base.SendObjectMessage(cmd_object_test::kHiddenId, 0, 0), 60);
}

TEST(CmdObject, TheRootMapsHaveNoEntries)
{
    // The temporary probe is gone after this statement, so the walk relies on the map outliving
    // the object.
    const AFX_OBJMSGMAP* pMap = CSigProbe().GetMessageMap();
    int nMaps = 0;
    const AFX_OBJMSGMAP* pLast = nullptr;
    // Follows the chain from the most derived map to the root, which is known by its null
    // pfnGetBaseMap.
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        ++nMaps;
        pLast = pMap;
    }
    // The probe's map, CDocObject's, then CCmdObject's, which has no base.
    EXPECT_EQ(nMaps, 3);
    ASSERT_NE(pLast, nullptr);
    // An end marker as the very first entry means that the root map is empty.
    EXPECT_EQ(pLast->lpEntries[0].nSig, static_cast<UINT>(kObjSig_end));
}

} // namespace cmd_object_test
