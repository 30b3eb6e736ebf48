/*
 * Turns a list of macros into a static table of rows per class. BEGIN_MESSAGE_MAP opens the table,
 * the ON_ macros add rows, and END_MESSAGE_MAP closes it with an End row and a link to the base
 * class's map. Each row pairs what to match with a lambda that casts the target to the class,
 * converts the raw arguments in AfxMsgArgs and calls the handler. The row macros rely on names
 * that BEGIN_MESSAGE_MAP declares, so they work between those two. Where two rows of a table
 * match, the earlier one wins.
 */
#pragma once
// Message maps: tables of (message, notification code, id range) -> handler, one per class,
// chained to the base class's table. Lookup walks the chain from the most derived class and
// takes the first entry that matches, so a derived class overrides its bases.
//
// Each entry carries a small thunk that unpacks wParam and lParam into the handler's typed
// parameters, so a handler keeps the signature its message gives it.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/UiForward.h"
#include "platform/ui/WinMessages.h"

// The codes OnCmdMsg is called with besides control notifications.
constexpr int CN_COMMAND = 0;
// Kept in the unsigned nCode, so -1 is stored as 0xFFFFFFFF. A WM_COMMAND notification code is 16
// bits wide and can't collide with it; WM_NOTIFY codes may be negative too, but nMessage tells
// those rows apart.
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr int CN_EVENT = -2;
constexpr int CN_OLECOMMAND = -3;
// nCode of OnCmdMsg for WM_NOTIFY entries: the notification code sits in the high word.
constexpr UINT WM_REFLECT_NOTIFY = WM_REFLECT_BASE + WM_NOTIFY;
// The offset gives a reflected message a number of its own, so a control's map can tell its own
// notification, sent back to it, from one sent by a child of the control.
constexpr UINT WM_REFLECT_COMMAND = WM_REFLECT_BASE + WM_COMMAND;

// What an entry is, which decides how it is matched.
enum class AfxSig : UINT {
    // A table has no length field, so a walk over it must stop at the row of this kind.
    End = 0,
    Message,        // a window message; the thunk unpacks it
    Registered,     // a message registered by name; pnRegistered holds its number
    Command,        // WM_COMMAND (or a control notification) over [nID, nLastID]
    CommandEx,      // the same, the handler answers whether it handled the command
    UpdateCommandUI,
    Notify,         // WM_NOTIFY over [nID, nLastID]
    NotifyEx,
};

// The arguments a thunk gets. For commands, nID is the command id; for notifications pNMHDR
// and pResult are set; for update handlers pCmdUI.
struct AfxMsgArgs {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    // The id that arrived, not the first of the range, so a range handler can tell which one it
    // serves.
    UINT nID;
    NMHDR* pNMHDR;
    LRESULT* pResult;
    CCmdUI* pCmdUI;
};

// A thunk calls the handler and returns TRUE when the message counts as handled; it writes
// the message's result into *pResult when the message has one.
using AFX_PMSGTHUNK = BOOL (*)(CCmdTarget* pTarget, AfxMsgArgs& args, LRESULT& lResult);

// The macros fill rows by position, so reordering or inserting fields breaks them. pnRegistered
// comes last with a default so that the other macros can leave it out.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    // Inclusive: a range of 100 to 105 covers six ids. Single-id macros write the same id in both
    // fields.
    UINT nLastID;
    AfxSig nSig;
    AFX_PMSGTHUNK pfn;
    // The address of the variable, not its value, so the number may be assigned after the table is
    // built.
    const UINT* pnRegistered = nullptr;
};

struct AFX_MSGMAP {
    // A function and not a table pointer, so the base's table is set up when first asked for,
    // whatever the order in which source files initialise.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry of one map (not its bases) that matches a window message; null when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, UINT nCode, UINT nID);

// Declares two accessors: the static one lets a derived class name this class's map as its base,
// the virtual one gives the map of the object's actual class. It ends in public:, so members
// written after it are public until the next access label.
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();              \
    const AFX_MSGMAP* GetMessageMap() const override;          \
                                                               \
public:

// The base class must have a GetThisMessageMap of its own. Both aliases live inside the function,
// so several maps can share a source file. The thunks are written inside a member function, which
// lets them call private and protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                               \
    {                                                                             \
        using ThisClass = theClass;                                               \
        using TheBaseClass = baseClass;                                           \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Takes the address of the base's function without calling it, so building one map doesn't build
// the chain. The table and the map are function statics, so the pointer returned stays valid and
// is the same on each call.
#define END_MESSAGE_MAP()                                                         \
        {0, 0, 0, 0, AfxSig::End, nullptr, nullptr}};                             \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                       \
    }

// ---- Generic entries ---------------------------------------------------------------------------
#define LUMORA_MSG_THUNK(body) [](CCmdTarget* pT, AfxMsgArgs& a, LRESULT& r) -> BOOL { \
        auto* p = static_cast<ThisClass*>(pT); (void)p; (void)a; (void)r; body }

// LRESULT OnMessage(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    {(message), 0, 0, 0, AfxSig::Message, LUMORA_MSG_THUNK(r = p->memberFxn(a.wParam, a.lParam); return TRUE;)},
// void OnMessage()
#define ON_MESSAGE_VOID(message, memberFxn) \
    {(message), 0, 0, 0, AfxSig::Message, LUMORA_MSG_THUNK(p->memberFxn(); r = 0; return TRUE;)},
// Needs a variable that lives as long as the table, since its address is kept. The 0xC000 in the
// row is not the number to match; that is read through pnRegistered.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                        \
    {0xC000, 0, 0, 0, AfxSig::Registered, LUMORA_MSG_THUNK(r = p->memberFxn(a.wParam, a.lParam); return TRUE;), \
     &(nMessageVariable)},

// void OnCommand()
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig::Command, \
     LUMORA_MSG_THUNK(p->memberFxn(); return TRUE;)},
// BOOL OnCommandEx(UINT nID)
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig::CommandEx, \
     LUMORA_MSG_THUNK(return p->memberFxn(a.nID);)},
// void OnCommandRange(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig::Command, \
     LUMORA_MSG_THUNK(p->memberFxn(a.nID); return TRUE;)},
// With a range of 100 to 109, command 104 calls the handler with 104, which can then use 104 - 100
// = 4 as an index. Returning FALSE reports the command as not handled.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig::CommandEx, \
     LUMORA_MSG_THUNK(return p->memberFxn(a.nID);)},
// void OnUpdate(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
     AfxSig::UpdateCommandUI, LUMORA_MSG_THUNK(p->memberFxn(a.pCmdUI); return TRUE;)},
// The handler gets pCmdUI alone, without nID, so it must learn from that object which id is being
// updated.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AfxSig::UpdateCommandUI, LUMORA_MSG_THUNK(p->memberFxn(a.pCmdUI); return TRUE;)},
// void OnControl() for a control notification code
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig::Command, \
     LUMORA_MSG_THUNK(p->memberFxn(); return TRUE;)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig::Command, \
     LUMORA_MSG_THUNK(p->memberFxn(a.nID); return TRUE;)},
// void OnNotify(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig::Notify, \
     LUMORA_MSG_THUNK(p->memberFxn(a.pNMHDR, a.pResult); return TRUE;)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig::Notify, \
     LUMORA_MSG_THUNK(p->memberFxn(a.nID, a.pNMHDR, a.pResult); return TRUE;)},
// BOOL OnNotifyEx(UINT nID, NMHDR*, LRESULT*)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig::NotifyEx, \
     LUMORA_MSG_THUNK(return p->memberFxn(a.nID, a.pNMHDR, a.pResult);)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig::NotifyEx, \
     LUMORA_MSG_THUNK(return p->memberFxn(a.nID, a.pNMHDR, a.pResult);)},
// Reflected notifications come back to the control that sent them.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, AfxSig::Notify, \
     LUMORA_MSG_THUNK(p->memberFxn(a.pNMHDR, a.pResult); return TRUE;)},
// The id fields are 0 because the target is the control itself; the handler gets no nID, unlike
// that of ON_NOTIFY_EX.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, AfxSig::NotifyEx, \
     LUMORA_MSG_THUNK(return p->memberFxn(a.pNMHDR, a.pResult);)},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, AfxSig::Command, \
     LUMORA_MSG_THUNK(p->memberFxn(); return TRUE;)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, AfxSig::CommandEx, \
     LUMORA_MSG_THUNK(return p->memberFxn();)},

// Control notifications by name.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// BN_CLICKED is 0, like CN_COMMAND, so ON_BN_CLICKED and ON_COMMAND for the same id make rows that
// match the same thing, and the first in the table wins.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// Code values repeat between kinds of control: CBN_SELCHANGE and LBN_SELCHANGE are both 1. The id
// in the row is what keeps them apart.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- Window messages with typed handlers ---------------------------------------------------------
#define LUMORA_ON_WM(message, call) {(message), 0, 0, 0, AfxSig::Message, LUMORA_MSG_THUNK(call return TRUE;)},

#define ON_WM_CREATE() LUMORA_ON_WM(WM_CREATE, r = p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(a.lParam));)
#define ON_WM_DESTROY() LUMORA_ON_WM(WM_DESTROY, p->OnDestroy(); r = 0;)
#define ON_WM_NCDESTROY() LUMORA_ON_WM(WM_NCDESTROY, p->OnNcDestroy(); r = 0;)
#define ON_WM_CLOSE() LUMORA_ON_WM(WM_CLOSE, p->OnClose(); r = 0;)
// lParam packs the width in the low word and the height in the high word: 0x00C80140 gives 320 by
// 200.
#define ON_WM_SIZE() LUMORA_ON_WM(WM_SIZE, p->OnSize(static_cast<UINT>(a.wParam), \
    static_cast<short>(LOWORD(a.lParam)), static_cast<short>(HIWORD(a.lParam))); r = 0;)
// The short casts keep the sign: a left edge of -10 arrives as 0xFFF6 and would otherwise read as
// 65526.
#define ON_WM_MOVE() LUMORA_ON_WM(WM_MOVE, p->OnMove(static_cast<short>(LOWORD(a.lParam)), \
    static_cast<short>(HIWORD(a.lParam))); r = 0;)
#define ON_WM_SIZING() LUMORA_ON_WM(WM_SIZING, p->OnSizing(static_cast<UINT>(a.wParam), \
    reinterpret_cast<LPRECT>(a.lParam)); r = TRUE;)
#define ON_WM_GETMINMAXINFO() LUMORA_ON_WM(WM_GETMINMAXINFO, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(a.lParam)); r = 0;)
#define ON_WM_WINDOWPOSCHANGING() LUMORA_ON_WM(WM_WINDOWPOSCHANGING, p->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(a.lParam)); r = 0;)
#define ON_WM_WINDOWPOSCHANGED() LUMORA_ON_WM(WM_WINDOWPOSCHANGED, p->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(a.lParam)); r = 0;)
#define ON_WM_SHOWWINDOW() LUMORA_ON_WM(WM_SHOWWINDOW, p->OnShowWindow(static_cast<BOOL>(a.wParam), static_cast<UINT>(a.lParam)); r = 0;)
#define ON_WM_ENABLE() LUMORA_ON_WM(WM_ENABLE, p->OnEnable(static_cast<BOOL>(a.wParam)); r = 0;)
#define ON_WM_ACTIVATE() LUMORA_ON_WM(WM_ACTIVATE, p->OnActivate(LOWORD(a.wParam), \
    CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), static_cast<BOOL>(HIWORD(a.wParam))); r = 0;)
#define ON_WM_PAINT() LUMORA_ON_WM(WM_PAINT, p->OnPaint(); r = 0;)
#define ON_WM_NCPAINT() LUMORA_ON_WM(WM_NCPAINT, p->OnNcPaint(); r = 0;)
#define ON_WM_ERASEBKGND() LUMORA_ON_WM(WM_ERASEBKGND, r = p->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)));)
#define ON_WM_TIMER() LUMORA_ON_WM(WM_TIMER, p->OnTimer(static_cast<UINT_PTR>(a.wParam)); r = 0;)
#define ON_WM_SETFOCUS() LUMORA_ON_WM(WM_SETFOCUS, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam))); r = 0;)
#define ON_WM_KILLFOCUS() LUMORA_ON_WM(WM_KILLFOCUS, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam))); r = 0;)
#define ON_WM_CAPTURECHANGED() LUMORA_ON_WM(WM_CAPTURECHANGED, p->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam))); r = 0;)
#define ON_WM_CANCELMODE() LUMORA_ON_WM(WM_CANCELMODE, p->OnCancelMode(); r = 0;)
// The hit-test code is signed, as HTTRANSPARENT is -1 and HTERROR -2; the high word is the mouse
// message. The handler's result is passed on, and nonzero stops further cursor handling.
#define ON_WM_SETCURSOR() LUMORA_ON_WM(WM_SETCURSOR, r = p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam)), \
    static_cast<short>(LOWORD(a.lParam)), HIWORD(a.lParam));)
#define ON_WM_MOUSEACTIVATE() LUMORA_ON_WM(WM_MOUSEACTIVATE, r = p->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam)), \
    static_cast<short>(LOWORD(a.lParam)), HIWORD(a.lParam));)
// The point is in screen coordinates, whereas the button and move messages below carry client
// coordinates.
#define ON_WM_NCHITTEST() LUMORA_ON_WM(WM_NCHITTEST, r = p->OnNcHitTest(CPoint(a.lParam));)
#define ON_WM_GETDLGCODE() LUMORA_ON_WM(WM_GETDLGCODE, r = p->OnGetDlgCode();)
#define LUMORA_ON_MOUSE(message, fn) LUMORA_ON_WM(message, p->fn(static_cast<UINT>(a.wParam), CPoint(a.lParam)); r = 0;)
#define ON_WM_MOUSEMOVE() LUMORA_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() LUMORA_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() LUMORA_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() LUMORA_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() LUMORA_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() LUMORA_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() LUMORA_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() LUMORA_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() LUMORA_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
// The delta is signed: 0xFF88 in the high word is -120, one notch back. The point is in screen
// coordinates, unlike that of WM_MOUSEMOVE, and the handler's own result is returned.
#define ON_WM_MOUSEWHEEL() LUMORA_ON_WM(WM_MOUSEWHEEL, r = p->OnMouseWheel(LOWORD(a.wParam), \
    GET_WHEEL_DELTA_WPARAM(a.wParam), CPoint(a.lParam));)
#define ON_WM_MOUSELEAVE() LUMORA_ON_WM(WM_MOUSELEAVE, p->OnMouseLeave(); r = 0;)
// The low word of lParam is the repeat count, the high word the scan code and flag bits. wParam is
// a virtual key for the key messages and a character for the char messages.
#define LUMORA_ON_KEY(message, fn) LUMORA_ON_WM(message, p->fn(static_cast<UINT>(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)); r = 0;)
#define ON_WM_KEYDOWN() LUMORA_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() LUMORA_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() LUMORA_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() LUMORA_ON_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() LUMORA_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() LUMORA_ON_KEY(WM_SYSCHAR, OnSysChar)
// The position has 16 bits: 40000 arrives as -25536, so for longer ranges the handler must ask the
// scroll bar itself. lParam is 0 for a window's own scroll bar.
#define ON_WM_HSCROLL() LUMORA_ON_WM(WM_HSCROLL, p->OnHScroll(LOWORD(a.wParam), static_cast<short>(HIWORD(a.wParam)), \
    reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)))); r = 0;)
#define ON_WM_VSCROLL() LUMORA_ON_WM(WM_VSCROLL, p->OnVScroll(LOWORD(a.wParam), static_cast<short>(HIWORD(a.wParam)), \
    reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)))); r = 0;)
// From the keyboard lParam is -1, so the point is (-1, -1) and the handler has to pick a place.
#define ON_WM_CONTEXTMENU() LUMORA_ON_WM(WM_CONTEXTMENU, p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam)), \
    CPoint(a.lParam)); r = 0;)
// Adds five rows for one handler, since each kind of control has its own message. AfxCtlColorType
// turns the message number into the CTLCOLOR_ value, and the brush handle returned becomes the
// result.
#define ON_WM_CTLCOLOR() LUMORA_ON_WM(WM_CTLCOLORSTATIC, r = reinterpret_cast<LRESULT>(p->OnCtlColor( \
    CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), \
    AfxCtlColorType(a.nMessage)));)                                                                    \
    LUMORA_ON_WM(WM_CTLCOLOREDIT, r = reinterpret_cast<LRESULT>(p->OnCtlColor( \
    CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), \
    AfxCtlColorType(a.nMessage)));)                                                                    \
    LUMORA_ON_WM(WM_CTLCOLORBTN, r = reinterpret_cast<LRESULT>(p->OnCtlColor( \
    CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), \
    AfxCtlColorType(a.nMessage)));)                                                                    \
    LUMORA_ON_WM(WM_CTLCOLORLISTBOX, r = reinterpret_cast<LRESULT>(p->OnCtlColor( \
    CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), \
    AfxCtlColorType(a.nMessage)));)                                                                    \
    LUMORA_ON_WM(WM_CTLCOLORDLG, r = reinterpret_cast<LRESULT>(p->OnCtlColor( \
    CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(a.lParam)), \
    AfxCtlColorType(a.nMessage)));)
#define ON_WM_DRAWITEM() LUMORA_ON_WM(WM_DRAWITEM, p->OnDrawItem(static_cast<int>(a.wParam), \
    reinterpret_cast<LPDRAWITEMSTRUCT>(a.lParam)); r = TRUE;)
#define ON_WM_MEASUREITEM() LUMORA_ON_WM(WM_MEASUREITEM, p->OnMeasureItem(static_cast<int>(a.wParam), \
    reinterpret_cast<LPMEASUREITEMSTRUCT>(a.lParam)); r = TRUE;)
#define ON_WM_INITMENUPOPUP() LUMORA_ON_WM(WM_INITMENUPOPUP, p->OnInitMenuPopup( \
    CMenu::FromHandle(reinterpret_cast<HMENU>(a.wParam)), LOWORD(a.lParam), static_cast<BOOL>(HIWORD(a.lParam))); r = 0;)
// The data belongs to the sender and is valid during the call, so a handler that needs it later
// must copy it.
#define ON_WM_COPYDATA() LUMORA_ON_WM(WM_COPYDATA, r = p->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(a.wParam)), \
    reinterpret_cast<COPYDATASTRUCT*>(a.lParam));)
// wParam is passed unmasked, and its low four bits are the system's: a handler must compare it
// after & 0xFFF0, so that 0xF012 is seen as SC_MOVE, 0xF010.
#define ON_WM_SYSCOMMAND() LUMORA_ON_WM(WM_SYSCOMMAND, p->OnSysCommand(static_cast<UINT>(a.wParam), a.lParam); r = 0;)
// The cast to int brings back the negative index: GWL_STYLE is -16, GWL_EXSTYLE -20.
#define ON_WM_STYLECHANGED() LUMORA_ON_WM(WM_STYLECHANGED, p->OnStyleChanged(static_cast<int>(a.wParam), \
    reinterpret_cast<LPSTYLESTRUCT>(a.lParam)); r = 0;)

// Reflected window messages, handled by the control that caused them.
#define ON_WM_CTLCOLOR_REFLECT() LUMORA_ON_WM(WM_REFLECT_BASE + WM_CTLCOLOR, r = reinterpret_cast<LRESULT>( \
    p->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), static_cast<UINT>(a.lParam)));)
// Drops the control id, since the control is the target, and calls DrawItem, not OnDrawItem.
#define ON_WM_DRAWITEM_REFLECT() LUMORA_ON_WM(WM_REFLECT_BASE + WM_DRAWITEM, \
    p->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(a.lParam)); r = TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() LUMORA_ON_WM(WM_REFLECT_BASE + WM_MEASUREITEM, \
    p->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(a.lParam)); r = TRUE;)
#define ON_WM_HSCROLL_REFLECT() LUMORA_ON_WM(WM_REFLECT_BASE + WM_HSCROLL, \
    p->HScroll(LOWORD(a.wParam), static_cast<short>(HIWORD(a.wParam))); r = 0;)
#define ON_WM_VSCROLL_REFLECT() LUMORA_ON_WM(WM_REFLECT_BASE + WM_VSCROLL, \
    p->VScroll(LOWORD(a.wParam), static_cast<short>(HIWORD(a.wParam))); r = 0;)

// CTLCOLOR_* of OnCtlColor.
constexpr UINT CTLCOLOR_MSGBOX = 0;
// These values follow the order of the WM_CTLCOLOR messages, which AfxCtlColorType depends on;
// keep them in step.
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;
// For WM_CTLCOLORSTATIC, 0x0138 - 0x0132 = 6, CTLCOLOR_STATIC. Valid for the seven messages from
// WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC; a smaller number would wrap round, the type being
// unsigned.
constexpr UINT AfxCtlColorType(UINT nMessage) { return nMessage - WM_CTLCOLORMSGBOX; }
using LPSTYLESTRUCT = STYLESTRUCT*;
