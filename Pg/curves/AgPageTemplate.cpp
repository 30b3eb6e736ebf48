/*
 * Builds the dialog template the curve pages share, in steps. The caller makes the base template,
 * stacks field groups through one running top coordinate and adds the preview frame at a fixed
 * place on the right.
 */
#include "Pg/curves/AgPageTemplate.h"

#include "Pg/curves/AgCurvePage.h"

namespace ag_page_template {

constexpr int kMargin = 7;
constexpr int kGroupWidth = 92;
constexpr int kRowHeight = 16;
constexpr int kGroupPadding = 14;
constexpr int kLabelWidth = 24;
constexpr int kEditWidth = 54;
constexpr int kEditHeight = 12;
constexpr int kFrameLeft = kAgPageWidth - kMargin - kAgPreviewFrameDlu;

} // namespace ag_page_template

CDialogTemplate MakeAgPageTemplate(LPCWSTR pszCaption, LPCWSTR pszEquation)
{
    using namespace ag_page_template;
    CDialogTemplate t(pszCaption, kAgPageWidth, kAgPageHeight, WS_CHILD | DS_SETFONT);
    if (pszEquation != nullptr)
        t.AddLabel(pszEquation, 0xFFFF, kMargin, kMargin, kAgPageWidth - 2 * kMargin, 10);
    return t;
}

void AddAgFieldGroup(CDialogTemplate* pTemplate, LPCWSTR pszGroup, const AgFieldRow* pRows, int nRows, int* pnTop)
{
    using namespace ag_page_template;
    // Five rows give 5 * 16 + 14 = 94 units, so a group started at 22 moves *pnTop to 22 + 94 + 4
    // = 120.
    const int nHeight = nRows * kRowHeight + kGroupPadding;
    pTemplate->AddGroupBox(pszGroup, 0xFFFF, kMargin, *pnTop, kGroupWidth, nHeight);
    for (int i = 0; i < nRows; ++i) {
        const int y = *pnTop + 12 + i * kRowHeight;
        pTemplate->AddLabel(pRows[i].pszLabel, 0xFFFF, kMargin + 6, y + 2, kLabelWidth, 10);
        // The edit starts where the label ends, at 7 + 6 + 24 = 37, and ends at 91, inside the
        // box's right edge at 99.
        pTemplate->AddEdit(pRows[i].nID, kMargin + 6 + kLabelWidth, y, kEditWidth, kEditHeight,
                           ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    }
    *pnTop += nHeight + 4;
}

void AddAgPreviewFrame(CDialogTemplate* pTemplate)
{
    using namespace ag_page_template;
    pTemplate->AddControl(u"Static", u"", IDC_AG_PREVIEW_FRAME, SS_BLACKFRAME, kFrameLeft, kAgFirstGroupTop,
                          kAgPreviewFrameDlu, kAgPreviewFrameDlu);
}
