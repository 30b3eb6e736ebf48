#pragma once
// The layout the analytic curve pages share: the equation text across the top, groups of
// labelled number fields down the left and the preview frame on the right.

#include "platform/ui/DialogTemplate.h"

// The page's size in dialog units.
constexpr int kAgPageWidth = 264;
constexpr int kAgPageHeight = 200;
// Where the groups start, below the equation text.
constexpr int kAgFirstGroupTop = 22;

struct AgFieldRow {
    UINT nID = 0;
    LPCWSTR pszLabel = nullptr;
};

// A child page template with the equation text (no text: none).
CDialogTemplate MakeAgPageTemplate(LPCWSTR pszCaption, LPCWSTR pszEquation);
// A group box of fields, one row each, at *pnTop; *pnTop moves below it.
void AddAgFieldGroup(CDialogTemplate* pTemplate, LPCWSTR pszGroup, const AgFieldRow* pRows, int nRows, int* pnTop);
// The black preview frame, control 1398, right of the fields.
void AddAgPreviewFrame(CDialogTemplate* pTemplate);
