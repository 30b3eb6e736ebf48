// The board's own object messages: deactivation, and the text-format messages that go on to the
// text object of the text mark being edited, with the search for a text object by id.

#include "Pg/board/PgCollect.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
// FIXME: the board reaches the stroke-order element; needs a text-relay interface the board declares that the text elements implement.
#include "Pg/shapes/PgHanziScript.h"
// FIXME: the board reaches the marks and labels; needs a label interface the board declares (place, relay text, furnish) that the marks implement.
#include "Pg/shapes/PgMarkIF.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "platform/ui/WinUser.h"
#include "text/TextMessages.h"
#include "view/QLView.h"

BEGIN_OBJECT_MESSAGE_MAP(CPgCollect, CPgcCoord)
    ON_OBJECT_MESSAGE(kObjMsgActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgGetTextState, kObjSig_l_wl, OnGetTextState)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnFontRequest)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnColorRequest)
    ON_OBJECT_MESSAGE(kMsgFontDialog, kObjSig_l_wl, OnFontDialog)
    ON_OBJECT_MESSAGE(kMsgLineSpacingRequest, kObjSig_l_wl, OnLineSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgCharSpacingRequest, kObjSig_l_wl, OnCharSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgAlignmentRequest, kObjSig_l_wl, OnAlignmentRequest)
    ON_OBJECT_MESSAGE(kMsgSpreadRequest, kObjSig_l_wl, OnSpreadRequest)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnWholeTextFont)
    ON_OBJECT_MESSAGE(kMsgWholeTextColor, kObjSig_l_wl, OnWholeTextColor)
    ON_OBJECT_MESSAGE(kMsgFindObjectById, kObjSig_l_wl, OnFindTextObject)
    ON_OBJECT_MESSAGE(kMsgInsertSymbol, kObjSig_l_wl, OnInsertSymbol)
    ON_OBJECT_MESSAGE(kMsgGetParagraphFormat, kObjSig_l_wl, OnGetParagraphFormat)
    ON_OBJECT_MESSAGE(kMsgParagraphDialog, kObjSig_l_wl, OnParagraphDialog)
    ON_OBJECT_MESSAGE(kMsgGetAlignment, kObjSig_l_wl, OnGetAlignment)
    ON_OBJECT_MESSAGE(kMsgBulletRequest, kObjSig_l_wl, OnBulletRequest)
END_OBJECT_MESSAGE_MAP()

namespace pg_collect_relay {

// How the board answers a relayed message and whether the view repaints after it.
enum class Answer { Nothing, Relayed, TextAnswer };
enum class Repaint { No, Yes };

struct RelayRule {
    UINT nMessage;
    Answer answer;
    Repaint repaint;
};

constexpr RelayRule kRelayRules[] = {
    {kMsgGetTextState, Answer::Nothing, Repaint::No},
    {kMsgFontRequest, Answer::Relayed, Repaint::Yes},
    {kMsgColorRequest, Answer::Nothing, Repaint::Yes},
    {kMsgFontDialog, Answer::Relayed, Repaint::Yes},
    {kMsgLineSpacingRequest, Answer::Relayed, Repaint::Yes},
    {kMsgCharSpacingRequest, Answer::Relayed, Repaint::Yes},
    {kMsgAlignmentRequest, Answer::Relayed, Repaint::Yes},
    {kMsgSpreadRequest, Answer::Relayed, Repaint::Yes},
    {kMsgWholeTextFont, Answer::Relayed, Repaint::Yes},
    {kMsgWholeTextColor, Answer::Nothing, Repaint::Yes},
    {kMsgInsertSymbol, Answer::Relayed, Repaint::Yes},
    {kMsgGetParagraphFormat, Answer::Nothing, Repaint::No},
    {kMsgParagraphDialog, Answer::Nothing, Repaint::Yes},
    {kMsgGetAlignment, Answer::TextAnswer, Repaint::No},
    {kMsgBulletRequest, Answer::Relayed, Repaint::No},
};

const RelayRule* FindRule(UINT nMessage)
{
    for (const RelayRule& rule : kRelayRules)
        if (rule.nMessage == nMessage)
            return &rule;
    return nullptr;
}

void RepaintActiveView()
{
    HWND hWnd = GetObjectViewLink()->GetViewWindow();
    if (hWnd != nullptr)
        ::InvalidateRect(hWnd, nullptr, /*bErase=*/FALSE);
}

} // namespace pg_collect_relay

LONG CPgCollect::RelayTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    using namespace pg_collect_relay;
    const RelayRule* pRule = FindRule(nMessage);
    CPgMarkIF* pMark = GetEditedTextMark();
    if (pRule == nullptr || pMark == nullptr || pMark->GetTextObject() == nullptr)
        return 0;
    if (pRule->answer == Answer::TextAnswer)
        return pMark->RelayTextMessage(nMessage, 0, 0);
    (void)pMark->RelayTextMessage(nMessage, wParam, lParam);
    UpdateBounds();
    if (pRule->repaint == Repaint::Yes)
        RepaintActiveView();
    return pRule->answer == Answer::Relayed ? 1 : 0;
}

// The view's stroke animation of one of the board's elements stops with the board's activation:
// its play command runs again, which stops it.
void CPgCollect::StopStrokePreview()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView == nullptr || !pView->IsStrokeTimerRunning() || pView->m_hWnd == nullptr)
        return;
    const auto* pElement = dynamic_cast<const CPgBase*>(pView->GetStrokeElement());
    if (std::find(m_arrObjects.begin(), m_arrObjects.end(), pElement) != m_arrObjects.end())
        ::SendMessage(pView->m_hWnd, WM_COMMAND, kPgCommandPlayStrokes, 0);
}

LONG CPgCollect::OnActivate(WPARAM /*wParam*/, LPARAM lParam)
{
    if (lParam != 0)
        return 0;
    StopStrokePreview();
    ClearSelection();
    m_pHitElement = nullptr;
    m_pHitSubElement = nullptr;
    m_nMouseState = 0;
    return 0;
}

LONG CPgCollect::OnGetTextState(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgGetTextState, w, l); }
LONG CPgCollect::OnFontRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgFontRequest, w, l); }
LONG CPgCollect::OnColorRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgColorRequest, w, l); }
LONG CPgCollect::OnFontDialog(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgFontDialog, w, l); }
LONG CPgCollect::OnLineSpacingRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgLineSpacingRequest, w, l); }
LONG CPgCollect::OnCharSpacingRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgCharSpacingRequest, w, l); }
LONG CPgCollect::OnAlignmentRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgAlignmentRequest, w, l); }
LONG CPgCollect::OnSpreadRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgSpreadRequest, w, l); }
LONG CPgCollect::OnWholeTextFont(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgWholeTextFont, w, l); }
LONG CPgCollect::OnWholeTextColor(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgWholeTextColor, w, l); }
LONG CPgCollect::OnInsertSymbol(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgInsertSymbol, w, l); }
LONG CPgCollect::OnGetParagraphFormat(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgGetParagraphFormat, w, l); }
LONG CPgCollect::OnParagraphDialog(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgParagraphDialog, w, l); }
LONG CPgCollect::OnGetAlignment(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgGetAlignment, w, l); }
LONG CPgCollect::OnBulletRequest(WPARAM w, LPARAM l) { return RelayTextMessage(kMsgBulletRequest, w, l); }

// The request is the id and the object found, as the text objects take it.
LONG CPgCollect::OnFindTextObject(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr)
        return 0;
    LONG nId = static_cast<LONG>(pRequest[0]);
    CDocObject* pFound = nullptr;
    if (!FindTextObjectById(&nId, &pFound))
        return 0;
    pRequest[1] = reinterpret_cast<LONG_PTR>(pFound);
    return 1;
}
