#pragma once
// Objects that answer object messages: numbered requests with two parameters that an object
// answers through its own message map, the way windows answer window messages. CCmdObject
// holds the root of the map chain; the send and the dispatch belong to CDocObject.
//
// A map is a table of entries {message id, code 0, id range 0..0, signature code, handler}
// ended by an entry with signature code 0, and a link to the map of the parent class. The
// signature code says how the handler is called and whether its result is reported:
//
//     BEGIN_OBJECT_MESSAGE_MAP(CFooObj, CDocObject)
//         ON_OBJECT_MESSAGE(6, kObjSig_l_wl, OnActivate)   // LONG OnActivate(WPARAM, LPARAM)
//         ON_OBJECT_MESSAGE_NOCALL(2324, kObjSig_none)
//     END_OBJECT_MESSAGE_MAP()
//
// The handler's type must match its code exactly; a mismatch does not compile.

#include <tuple>
#include <type_traits>

#include "framework/ObjectEx.h"

class CCmdObject;

// Signature codes: how a handler is called ("w" wparam, "l" lparam, "pw"/"pl" the 32-bit
// values the parameter points to) and what the dispatch reports (r: the handler's result,
// 0: the result is dropped and 0 reported).
enum ObjectMessageSig : UINT {
    kObjSig_end = 0,        // ends the entries
    kObjSig_v_v = 1,        // ()                    -> 0
    kObjSig_l_v = 2,        // ()                    -> r
    kObjSig_l_w = 3,        // (wparam)              -> r
    kObjSig_l_w4 = 4,       // (wparam)              -> r
    kObjSig_l_w5 = 5,       // (wparam)              -> r
    kObjSig_l_l = 6,        // (lparam)              -> r
    kObjSig_l_l7 = 7,       // (lparam)              -> r
    kObjSig_l_pl2 = 8,      // (lparam[0], lparam[1]) -> r
    kObjSig_v_wl = 9,       // (wparam, lparam)      -> 0
    kObjSig_l_wl = 10,      // (wparam, lparam)      -> r
    kObjSig_l_lw = 11,      // (lparam, wparam)      -> r
    kObjSig_l_wl12 = 12,
    kObjSig_l_wl13 = 13,
    kObjSig_v_wl14 = 14,
    kObjSig_l_pw2l = 15,    // (wparam[0], wparam[1], lparam) -> r
    kObjSig_l_wl16 = 16,
    kObjSig_l_pw2pl4 = 17,  // (wparam[0], wparam[1], lparam[0..3]): a point and a rectangle -> r
    kObjSig_l_wpl2 = 18,    // (wparam, lparam[0], lparam[1]) -> r
    kObjSig_l_wl19 = 19,
    kObjSig_l_wl20 = 20,
    kObjSig_l_lw21 = 21,
    kObjSig_l_lw22 = 22,
    kObjSig_l_lw23 = 23,
    kObjSig_l_wl24 = 24,
    kObjSig_v_l = 25,       // (lparam)              -> 0
    kObjSig_none = 26,      // no call               -> 0
    kObjSig_v_wl27 = 27,    // (wparam, lparam)      -> 0
    kObjSig_last = 27,      // codes above call nothing and report 0
};

// Calls an entry's handler on the target; unpacks the parameters as the entry's code says.
using AFX_OBJMSG_THUNK = LONG (*)(CCmdObject* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_OBJMSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;      // always 0
    UINT nID;        // always 0
    UINT nLastID;    // always 0
    UINT nSig;
    AFX_OBJMSG_THUNK pfn;   // null for the codes that call nothing
};

struct AFX_OBJMSGMAP {
    // Null for the root of the chain.
    const AFX_OBJMSGMAP* (*pfnGetBaseMap)();
    const AFX_OBJMSGMAP_ENTRY* lpEntries;
};

// The first entry of one map (not its base maps) that answers the message, or null.
const AFX_OBJMSGMAP_ENTRY* FindObjectMessageEntry(const AFX_OBJMSGMAP_ENTRY* lpEntry, UINT nMessage,
                                                  UINT nCode, UINT nID);
// Calls the entry's handler as its code says and returns what the dispatch reports.
LONG CallObjectMessageEntry(const AFX_OBJMSGMAP_ENTRY& entry, CCmdObject* pTarget, WPARAM wParam,
                            LPARAM lParam);

class CCmdObject : public CObjectEx {
    DECLARE_DYNAMIC(CCmdObject)

public:
    ~CCmdObject() override = default;

    // CCmdObject's own map has no entries and no base.
    virtual const AFX_OBJMSGMAP* GetMessageMap() const;

protected:
    CCmdObject() = default;
    static const AFX_OBJMSGMAP* GetThisObjectMessageMap();
};

namespace lumora::objmsg {

template <class PFN>
struct HandlerTraits;
template <class C, class R, class... A>
struct HandlerTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct HandlerTraits<R (C::*)(A...) const> : HandlerTraits<R (C::*)(A...)> {
};

// The parameters a handler of each code takes.
template <UINT nSig>
struct SigArgs;
template <> struct SigArgs<1> { using type = std::tuple<>; };
template <> struct SigArgs<2> { using type = std::tuple<>; };
template <> struct SigArgs<3> { using type = std::tuple<WPARAM>; };
template <> struct SigArgs<4> { using type = std::tuple<WPARAM>; };
template <> struct SigArgs<5> { using type = std::tuple<WPARAM>; };
template <> struct SigArgs<6> { using type = std::tuple<LPARAM>; };
template <> struct SigArgs<7> { using type = std::tuple<LPARAM>; };
template <> struct SigArgs<8> { using type = std::tuple<LONG, LONG>; };
template <> struct SigArgs<9> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<10> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<11> { using type = std::tuple<LPARAM, WPARAM>; };
template <> struct SigArgs<12> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<13> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<14> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<15> { using type = std::tuple<LONG, LONG, LPARAM>; };
template <> struct SigArgs<16> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<17> { using type = std::tuple<LONG, LONG, LONG, LONG, LONG, LONG>; };
template <> struct SigArgs<18> { using type = std::tuple<WPARAM, LONG, LONG>; };
template <> struct SigArgs<19> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<20> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<21> { using type = std::tuple<LPARAM, WPARAM>; };
template <> struct SigArgs<22> { using type = std::tuple<LPARAM, WPARAM>; };
template <> struct SigArgs<23> { using type = std::tuple<LPARAM, WPARAM>; };
template <> struct SigArgs<24> { using type = std::tuple<WPARAM, LPARAM>; };
template <> struct SigArgs<25> { using type = std::tuple<LPARAM>; };
template <> struct SigArgs<27> { using type = std::tuple<WPARAM, LPARAM>; };

// The codes whose handler's result the dispatch reports.
constexpr bool SigReportsResult(UINT nSig)
{
    switch (nSig) {
    case 1: case 9: case 14: case 25: case 26: case 27:
        return false;
    default:
        return nSig >= 2 && nSig <= kObjSig_last;
    }
}

// The 32-bit value at index i of the block a parameter points to; 0 for a null parameter.
inline LONG ParamWord(UINT_PTR nParam, int i)
{
    const LONG* pValues = reinterpret_cast<const LONG*>(nParam);
    return pValues != nullptr ? pValues[i] : 0;
}

// Calls the handler and turns its result into LONG (0 for a handler without one).
template <auto pfn, class C, class... A>
LONG InvokeHandler(C* p, A... args)
{
    using R = typename HandlerTraits<decltype(pfn)>::Result;
    if constexpr (std::is_void_v<R>) {
        (p->*pfn)(args...);
        return 0;
    } else {
        return static_cast<LONG>((p->*pfn)(args...));
    }
}

template <UINT nSig, auto pfn>
LONG Thunk(CCmdObject* pTarget, WPARAM w, LPARAM l)
{
    using Traits = HandlerTraits<decltype(pfn)>;
    using Class = typename Traits::Class;
    static_assert(std::is_base_of_v<CCmdObject, Class>, "object message handlers are members of a CCmdObject");
    static_assert(std::is_same_v<typename Traits::Args, typename SigArgs<nSig>::type>,
                  "the handler's parameters do not match its signature code");
    static_assert(!SigReportsResult(nSig) || std::is_same_v<typename Traits::Result, LONG>,
                  "a handler whose result is reported returns LONG");
    Class* p = static_cast<Class*>(pTarget);
    if constexpr (nSig == 1 || nSig == 2)
        return InvokeHandler<pfn>(p);
    else if constexpr (nSig >= 3 && nSig <= 5)
        return InvokeHandler<pfn>(p, w);
    else if constexpr (nSig == 6 || nSig == 7 || nSig == 25)
        return InvokeHandler<pfn>(p, l);
    else if constexpr (nSig == 8)
        return InvokeHandler<pfn>(p, ParamWord(static_cast<UINT_PTR>(l), 0), ParamWord(static_cast<UINT_PTR>(l), 1));
    else if constexpr (nSig == 11 || (nSig >= 21 && nSig <= 23))
        return InvokeHandler<pfn>(p, l, w);
    else if constexpr (nSig == 15)
        return InvokeHandler<pfn>(p, ParamWord(w, 0), ParamWord(w, 1), l);
    else if constexpr (nSig == 17)
        return InvokeHandler<pfn>(p, ParamWord(w, 0), ParamWord(w, 1), ParamWord(static_cast<UINT_PTR>(l), 0),
                                  ParamWord(static_cast<UINT_PTR>(l), 1), ParamWord(static_cast<UINT_PTR>(l), 2),
                                  ParamWord(static_cast<UINT_PTR>(l), 3));
    else if constexpr (nSig == 18)
        return InvokeHandler<pfn>(p, w, ParamWord(static_cast<UINT_PTR>(l), 0), ParamWord(static_cast<UINT_PTR>(l), 1));
    else
        return InvokeHandler<pfn>(p, w, l);
}

consteval UINT NoCallSig(UINT nSig)
{
    if (nSig != kObjSig_none && nSig <= kObjSig_last)
        throw "this signature code calls a handler";
    return nSig;
}

} // namespace lumora::objmsg

#define DECLARE_OBJECT_MESSAGE_MAP()                                                          \
protected:                                                                                    \
    static const AFX_OBJMSGMAP* GetThisObjectMessageMap();                                    \
                                                                                              \
public:                                                                                       \
    const AFX_OBJMSGMAP* GetMessageMap() const override;

#define BEGIN_OBJECT_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_OBJMSGMAP* theClass::GetMessageMap() const { return GetThisObjectMessageMap(); } \
    const AFX_OBJMSGMAP* theClass::GetThisObjectMessageMap()                                  \
    {                                                                                         \
        using ThisClass [[maybe_unused]] = theClass;                                          \
        using TheBaseClass = baseClass;                                                       \
        static constexpr AFX_OBJMSGMAP_ENTRY kObjectMessageEntries[] = {

#define ON_OBJECT_MESSAGE(id, sig, memberFxn)                                                 \
    {(id), 0, 0, 0, (sig), &::lumora::objmsg::Thunk<(sig), &ThisClass::memberFxn>},

// An entry that answers without calling anything (code 26, or a code above 27).
#define ON_OBJECT_MESSAGE_NOCALL(id, sig)                                                     \
    {(id), 0, 0, 0, ::lumora::objmsg::NoCallSig(sig), nullptr},

#define END_OBJECT_MESSAGE_MAP()                                                              \
    {0, 0, 0, 0, kObjSig_end, nullptr}                                                        \
    }                                                                                         \
    ;                                                                                         \
    static constexpr AFX_OBJMSGMAP kObjectMessageMap = {&TheBaseClass::GetThisObjectMessageMap, \
                                                        &kObjectMessageEntries[0]};           \
    return &kObjectMessageMap;                                                                \
    }

// Object message ids shared across subsystems (wparam / lparam as the senders pass them).
constexpr UINT kObjMsgCreate = 1;                  // 0 / OBJCREATE*: 0 success
constexpr UINT kObjMsgDestroy = 2;                 // sent before deletion
constexpr UINT kObjMsgActivate = 6;                // view / 1 activate, 0 deactivate
constexpr UINT kObjMsgCopyRange = 769;             // CArchive* / context
constexpr UINT kObjMsgPaste = 770;                 // CArchive* / context
constexpr UINT kObjMsgWriteAnsiText = 1152;        // CArchive* / {start, count}
constexpr UINT kObjMsgWriteUnicodeText = 1153;     // CArchive* / {start, count}
constexpr UINT kObjMsgCaretAfterObject = 1290;     // 1290..1295: caret out of an embedded object
constexpr UINT kObjMsgCaretTextEnd = 1295;
constexpr UINT kObjMsgMetricsBefore = 1296;        // object / out record
constexpr UINT kObjMsgMetricsAfter = 1297;
constexpr UINT kObjMsgNewObjectId = 1300;
constexpr UINT kObjMsgCollectFonts = 1301;
constexpr UINT kObjMsgCollectColors = 1302;
constexpr UINT kObjMsgTypeChar = 1537;             // character / 0
constexpr UINT kObjMsgOverwriteChar = 1538;
constexpr UINT kObjMsgInsertString = 1539;         // string / count
constexpr UINT kObjMsgOverwriteString = 1540;      // string / count
constexpr UINT kObjMsgDeleteAtCaret = 1541;
constexpr UINT kObjMsgPlaceCaret = 1793;
constexpr UINT kObjMsgCaretLeft = 1795;            // count / extend
constexpr UINT kObjMsgCellTextRequest = 1817;
constexpr UINT kObjMsgFormatFirst = 2049;          // 2049..2066: formatting requests and queries
constexpr UINT kObjMsgFormatLast = 2066;
constexpr UINT kObjMsgTakeChild = 2316;            // 0 / object
constexpr UINT kObjMsgCollectHits = 2317;          // output array / further arguments
constexpr UINT kObjMsgInsertAtCaret = 2318;        // 0 / object
constexpr UINT kObjMsgRemoveChild = 2319;          // 0 / object: the container removes and deletes it
constexpr UINT kObjMsgPageDescription = 2323;      // page description record / 0
constexpr UINT kObjMsgIsPageContainer = 2324;      // answers 1
constexpr UINT kObjMsgGetBounds = 2325;            // 0 / RECT* out
constexpr UINT kObjMsgGetTextState = 2326;         // 0 / out pointer
constexpr UINT kObjMsgFindEmbedded = 2327;         // 0 / LONG_PTR[2] {id, out}
constexpr UINT kObjMsgTextStatistics = 2328;      // statistic kind / 0: the count
constexpr UINT kObjMsgInsertSymbol = 2329;         // font or 0 / string
constexpr UINT kObjMsgWritePreview = 2330;         // 0 / stream
constexpr UINT kObjMsgCurrentPage = 2331;
constexpr UINT kObjMsgSetCurrentPage = 2332;       // page index / 0
