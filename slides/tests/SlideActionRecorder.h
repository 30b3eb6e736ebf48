#pragma once
// A main window for the task pane's tests: it keeps every slide action it is sent, with the
// new effect and the item indexes of an effect change, and answers 0.

#include <vector>

#include "framework/IntArray.h"
#include "platform/ui/FrameWnd.h"
#include "slides/SlideActionMessage.h"

namespace slide_pane_test {

class CSlideActionRecorder : public CFrameWnd {
public:
    struct Sent {
        WPARAM nCode;
        LPARAM nArgument;
        std::vector<int> arrIndexes;
        LONG nReserved = 0;
    };
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg != WM_SLIDE_ACTION)
            return CFrameWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
        Sent sent{wParam, lParam, {}};
        if (wParam == kSlideActionChangeEffect) {
            const auto* pChange = reinterpret_cast<const SLIDEACTIONCHANGEEFFECT*>(lParam);
            sent.nArgument = pChange->nEffect;
            sent.nReserved = pChange->nReserved;
            for (INT_PTR i = 0; i < pChange->pIndexes->GetSize(); ++i)
                sent.arrIndexes.push_back((*pChange->pIndexes)[i]);
        }
        OnRequest(wParam, lParam, sent);
        m_arrSent.push_back(sent);
        *pResult = 0;
        return TRUE;
    }
    // What a test's window does beside keeping the request.
    virtual void OnRequest(WPARAM /*nCode*/, LPARAM /*lParam*/, Sent& /*sent*/) {}

    std::vector<Sent> m_arrSent;
};

} // namespace slide_pane_test
