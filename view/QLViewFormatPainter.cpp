// Arming the format painter: it takes the document's typing fonts and colour, and the
// paragraph format of the one selected text box; the next click applies them
// (QLViewInput.cpp).

#include "view/QLView.h"

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/QLViewFormat.h"

namespace qlview_format_painter {

constexpr int kDefaultFontWestern = 0;
constexpr int kDefaultFontAsian = 1;

// The selection of the text box's text runs past the end of the paragraph it starts in.
BOOL SelectionSpansParagraphs(CDrawableObj* pTextBox)
{
    CTextState* pState = nullptr;
    pTextBox->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    auto* pFrame = dynamic_cast<CTextRectObj*>(pTextBox);
    CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
    int nStart = 0;
    int nCount = 0;
    if (pState == nullptr || pText == nullptr || !pState->GetSelection(&nStart, &nCount) || nCount <= 0)
        return FALSE;
    return pText->FindParagraphEnd(nStart) < nStart + nCount;
}

} // namespace qlview_format_painter

void CQLView::OnFormatPainter()
{
    using namespace qlview_format_painter;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    m_formatPainter.color = pDoc->GetFontColor();
    m_formatPainter.fontAsian = *pDoc->GetDefaultFont(kDefaultFontAsian);
    m_formatPainter.fontWestern = *pDoc->GetDefaultFont(kDefaultFontWestern);
    m_formatPainter.bParagraph = 0;
    m_formatPainter.bArmed = 0;
    CDrawableObj* pOnly = m_selectTool.GetSelectedCount() == 1 ? m_selectTool.GetSelected(0) : nullptr;
    if (pOnly == nullptr || !IsTextBoxType(pOnly->GetTypeId()))
        return;
    pOnly->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&m_formatPainter.para), 0);
    if (SelectionSpansParagraphs(pOnly))
        m_formatPainter.bParagraph = 1;
    m_formatPainter.bArmed = 1;
}
