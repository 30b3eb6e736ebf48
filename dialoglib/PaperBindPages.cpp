/*
 * Splits a binding record among six property pages and puts it together again. The constructor
 * copies the line styles, fonts and colours into members and gives the pages their addresses,
 * AddTo lists the pages in a sheet, and Collect writes the results to a record once the sheet has
 * closed. The object must therefore outlive the sheet's run.
 */
#include "dialoglib/PaperBindPages.h"

#include <cstdlib>

#include "dialoglib/AttribExportSheet.h"

namespace paper_bind_pages {

constexpr UINT kIdsPosition = 5196;
constexpr UINT kIdsBindLine = 5197;
constexpr UINT kIdsFieldLine = 5198;
constexpr UINT kIdsBorderLine = 5199;
constexpr UINT kIdsLineTextFont = 5219;
constexpr UINT kIdsOuterFont = 5220;
constexpr int kFontPageMode = 1;

// The height made positive, then converted in place.
void ConvertHeight(LOGFONTW& font, KRVCONVERTINPLACE pfnConvert)
{
    // A LOGFONT height may be negative, meaning character height instead of cell height. That sign
    // is dropped here and not restored by Collect: -240 goes into the conversion as 240.
    font.lfHeight = std::abs(font.lfHeight);
    if (pfnConvert != nullptr)
        (void)pfnConvert(&font.lfHeight, 1);
}

} // namespace paper_bind_pages

// The position page gets the caller's record as it is, with heights in document units. Only the
// member copies of the fonts are converted, and that before the font pages are given them.
CPaperBindPages::CPaperBindPages(void* pEngine, const PAPERBIND_DATA& record, const KrvEngineInterface& engine)
    : m_bindLine(record.bindLine), m_fieldLine(record.fieldLine), m_borderLine(record.borderLine),
      m_outerFont(record.outerFont), m_lineTextFont(record.lineTextFont), m_crOuter(record.outerColor),
      m_crLineText(record.lineTextColor), m_pageOuterFont(0, paper_bind_pages::kFontPageMode),
      m_pageLineTextFont(0, paper_bind_pages::kFontPageMode), m_pfnToDocument(engine.pfnDeciPointsToDoc)
{
    m_pagePosition.SetData(pEngine, &record);
    paper_bind_pages::ConvertHeight(m_outerFont, engine.pfnDocToDeciPoints);
    paper_bind_pages::ConvertHeight(m_lineTextFont, engine.pfnDocToDeciPoints);
    m_pageBindLine.Attach(&m_bindLine, nullptr, nullptr);
    m_pageFieldLine.Attach(&m_fieldLine, nullptr, nullptr);
    m_pageBorderLine.Attach(&m_borderLine, nullptr, nullptr);
    m_pageOuterFont.SetFontData(&m_outerFont, &m_crOuter);
    m_pageLineTextFont.SetFontData(&m_lineTextFont, &m_crLineText);
}

void CPaperBindPages::AddTo(CAttribExportSheet& sheet, UINT nGroupId)
{
    using namespace paper_bind_pages;
    // Under a group the line pages are filed as line pages; at the top level they go with the
    // others.
    const int nLineCategory = nGroupId != 0 ? kAttribPageLine : kAttribPageOther;
    sheet.AddPage(&m_pagePosition, kAttribPageOther, CDlgSetPaperbind::IDD, kIdsPosition, nGroupId);
    sheet.AddPage(&m_pageBindLine, nLineCategory, kOrvaneLinePageTemplate, kIdsBindLine, nGroupId);
    sheet.AddPage(&m_pageFieldLine, nLineCategory, kOrvaneLinePageTemplate, kIdsFieldLine, nGroupId);
    sheet.AddPage(&m_pageBorderLine, nLineCategory, kOrvaneLinePageTemplate, kIdsBorderLine, nGroupId);
    sheet.AddPage(&m_pageOuterFont, kAttribPageOther, kOrvaneFontPageTemplate, kIdsOuterFont, nGroupId);
    sheet.AddPage(&m_pageLineTextFont, kAttribPageOther, kOrvaneFontPageTemplate, kIdsLineTextFont, nGroupId);
}

void CPaperBindPages::Collect(PAPERBIND_DATA& record)
{
    // This must come first: the position page works on a copy of the whole record, so its older
    // line styles, fonts and colours have to be overwritten by the assignments below.
    m_pagePosition.GetData(&record);
    record.bindLine = m_bindLine;
    record.fieldLine = m_fieldLine;
    record.borderLine = m_borderLine;
    record.outerFont = m_outerFont;
    record.lineTextFont = m_lineTextFont;
    // Converts the record's fonts, not the members, which stay in tenths of a point for the pages.
    paper_bind_pages::ConvertHeight(record.outerFont, m_pfnToDocument);
    paper_bind_pages::ConvertHeight(record.lineTextFont, m_pfnToDocument);
    record.outerColor = m_crOuter;
    record.lineTextColor = m_crLineText;
}

// To be asked before a CPaperBindPages is built: ConvertHeight passes over a null conversion
// silently, which would leave heights in the wrong unit.
bool HasPaperBindEntries(const KrvEngineInterface& engine)
{
    return engine.pfnDoGetPaperBind != nullptr && engine.pfnDoSetPaperBind != nullptr &&
           engine.pfnDocToDeciPoints != nullptr && engine.pfnDeciPointsToDoc != nullptr;
}
