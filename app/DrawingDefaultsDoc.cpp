// The document's side of its drawing defaults, kept in the application's profile, and of its
// measure units, kept with the open document.

#include <algorithm>
#include <iterator>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "platform/ui/WinApp.h"

void CQLDoc::LoadDrawingDefaults()
{
    // The bond values are the process's: every new document resets and reloads them.
    ::LoadDrawingDefaults(*m_pDrawingDefaults, GetBondDefaults(), AfxGetApp());
}

void CQLDoc::SetBuiltInDrawingDefaults() { ::SetBuiltInDrawingDefaults(*m_pDrawingDefaults, GetBondDefaults()); }

BOOL CQLDoc::SaveDrawingDefaults() const
{
    return ::SaveDrawingDefaults(*m_pDrawingDefaults, GetBondDefaults(), AfxGetApp());
}

void CQLDoc::GetApparatusDefaults(ApparatusDefaults* pOut) const
{
    const DrawingDefaults& d = *m_pDrawingDefaults;
    pOut->outlineStyle = d.cpgpOutLineStyle;
    pOut->polishStyle = d.cpgpPolishLineStyle;
    pOut->backgroundFill = d.cpgpBkGroundStyle;
    pOut->liquidFill = d.cpgpFillStyle;
    pOut->liquidBorder = d.cpgpBorderFillStyle;
    pOut->plugFill = d.cpgpPlug;
    pOut->bHaveFill = d.bHaveCpGpFill;
    pOut->bDrawPolish = d.bDrawPolish;
}

void CQLDoc::GetMeasureUnitBytes(BYTE* pBytes) const { std::copy(std::begin(m_arrMeasureUnits), std::end(m_arrMeasureUnits), pBytes); }

void CQLDoc::SetMeasureUnitBytes(const BYTE* pBytes) { std::copy(pBytes, pBytes + kPgMeasureUnitBytes, m_arrMeasureUnits); }
