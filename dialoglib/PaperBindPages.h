#pragma once
// The six pages of an exam paper's binding area: the position page on its copy of the whole
// record, the binding line, fill-in and border line styles, and the fonts and colours of the
// text outside and on the binding line. The fonts' heights are shown in tenths of a point and
// converted by the engine both ways.

#include "dialoglib/DlgSetPaperbind.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/OrvaneTemplateIds.h"
#include "graphics/LineStylePage.h"
#include "textdialogs/YFontPageEx.h"

class CAttribExportSheet;


class CPaperBindPages {
public:
    // The engine's conversions must be bound.
    CPaperBindPages(void* pEngine, const PAPERBIND_DATA& record, const KrvEngineInterface& engine);
    CPaperBindPages(const CPaperBindPages&) = delete;
    CPaperBindPages& operator=(const CPaperBindPages&) = delete;

    // Without a group each page is a top-level item; with one the pages stand under it.
    void AddTo(CAttribExportSheet& sheet, UINT nGroupId);
    CDlgSetPaperbind& GetPositionPage() { return m_pagePosition; }
    // The position page's record with the line styles, fonts (back in document units) and
    // colours of the other pages.
    void Collect(PAPERBIND_DATA& record);

private:
    CDlgSetPaperbind m_pagePosition;
    LineAttr m_bindLine;
    LineAttr m_fieldLine;
    LineAttr m_borderLine;
    LOGFONTW m_outerFont{};
    LOGFONTW m_lineTextFont{};
    COLORREF m_crOuter = 0;
    COLORREF m_crLineText = 0;
    CLineStylePage m_pageBindLine;
    CLineStylePage m_pageFieldLine;
    CLineStylePage m_pageBorderLine;
    CYFontPageEx m_pageOuterFont;
    CYFontPageEx m_pageLineTextFont;
    KRVCONVERTINPLACE m_pfnToDocument = nullptr;
};

// Every entry the paper binding export calls is bound.
bool HasPaperBindEntries(const KrvEngineInterface& engine);
