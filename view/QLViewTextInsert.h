#pragma once
// The editing view's text insertion commands: math symbols and symbol records, numbers, pinyin
// annotation and conversion, hyperlinks in texts and on whole objects, select all and the fit
// of a text box to its text. They act on the view's selection and on the text being edited;
// the dialogs they run belong to the formatting dialogs and come through CTextInsertDialogs.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/HyperLinkParam.h"
#include "view/QLViewCommandMap.h"

class CDrawableObj;
class CTextEditObj;
class CTextState;
struct SYMBOLRECORD;

constexpr UINT kCmdMathSymbolFirst = 41000;
constexpr UINT kCmdMathSymbolLast = 41640;
constexpr UINT kCmdInsertNumber = 33514;
constexpr UINT kCmdPinYinAnnotation = 35258;
constexpr UINT kCmdPinYinConversion = 38014;
constexpr UINT kCmdHyperlink = 35504;
constexpr UINT kCmdSelectAll = 57642;
constexpr UINT kCmdFitTextBox = 33918;
// The view's message that inserts the symbol record in lParam.
constexpr UINT kMsgInsertSymbolRecord = WM_USER + 501;

// The type of the script formula that pinyin annotation puts over a character.
constexpr WORD kTypeIdPinYinScript = 31307;
// Pinyin is written in this face.
inline constexpr WCHAR kPinYinFace[] = u"Century Gothic";
// At most this many characters of a selection are converted to pinyin.
constexpr int kPinYinConversionLimit = 31;

// A whole object's link code keeps at most this many characters.
constexpr int kObjectLinkCodeLimit = 1023;
// Hyperlinked text is blue (COLORREF) and underlined with kind 1.
constexpr COLORREF kHyperlinkColour = 0xFF0000;
constexpr int kHyperlinkUnderline = 1;

// The math symbol palette's record of a command (face "TVL Math", character set 0); FALSE for
// an id outside 41000..41640.
BOOL GetMathSymbolRecord(UINT nID, SYMBOLRECORD* pRecord);

// The field code of a link kind and address; FALSE for a kind that gives none.
BOOL MakeHyperlinkCode(int nKind, const CString& strAddress, CString* pstrCode);
// The address of a link code: the argument of "HYPERLINK", else of the switch "\L", without
// its double quotes; empty when the code names neither.
CString GetHyperlinkAddress(LPCWSTR pszCode);

// Makes the new document a kind-80 link names (relative to the deck's folder); an existing
// file is kept. FALSE when it cannot be written.
BOOL CreateLinkedDocument(CQLView* pView, const CString& strTarget);

// The dialogs the commands run; tests put answers of their own in their place.
class CTextInsertDialogs {
public:
    virtual ~CTextInsertDialogs() = default;
    // The text of the number the user chose in the insert number dialog; FALSE when cancelled.
    virtual BOOL AskNumberText(CQLView* pView, CString* pstrText);
    // Nonzero on OK with the record edited.
    // The hyperlink dialog over the slides of the view's deck.
    virtual int RunHyperlinkDialog(CQLView* pView, HYPERLINKPARAM* pRecord);
};
CTextInsertDialogs* GetTextInsertDialogs();
// Null restores the plain answers.
void SetTextInsertDialogs(CTextInsertDialogs* pDialogs);

class CViewTextInsertCommands : public CViewCommandFamilyHandler {
public:
    BOOL HasCommand(UINT nID) override;
    BOOL OnCommand(CQLView* pView, UINT nID) override;
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override;

    // Inserts the record into the one selected object that takes text formats, or, with
    // nothing selected outside drawing mode, into the page container; marks the document
    // modified unless drawing mode left it without a target (QLViewTextInsertSymbols.cpp).
    static void InsertSymbol(CQLView* pView, const SYMBOLRECORD& record);
    static void InsertMathSymbol(CQLView* pView, UINT nID);

    static void InsertNumber(CQLView* pView);
    static void SelectAll(CQLView* pView);
    static void FitTextBox(CQLView* pView);
    // (QLViewTextInsertPinYin.cpp)
    static void AnnotatePinYin(CQLView* pView);
    static void ConvertToPinYin(CQLView* pView);
    // The pinyin choice's dialogs are bound through the library manager, or unbound.
    static void BindPinYinDialogs(BOOL bBind);
    // (QLViewTextInsertHyperlink.cpp)
    static void EditHyperlink(CQLView* pView);

    // The text edit state of an object (message 2326); null without one.
    static CTextState* GetTextStateOf(CDrawableObj* pObject);
    // The editable text (4003, 35003) behind a state; null for other texts.
    static CTextEditObj* GetEditableText(CTextState* pState);
    // The one selected object, or null.
    static CDrawableObj* GetOnlySelected(CQLView* pView);
    // Exactly one object selected and it is a text box (30100, 35002, 35004).
    static BOOL IsTextBoxSelected(CQLView* pView);
    // Exactly one object selected whose text edit state has a selection.
    static BOOL HasSelectedText(CQLView* pView);
};
CViewTextInsertCommands* GetViewTextInsertCommands();
