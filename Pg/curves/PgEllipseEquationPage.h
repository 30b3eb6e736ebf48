#pragma once
// The equation page of an ellipse's property sheet ("圆锥曲线"): the semi-axes and the centre in
// axis units of the board's coordinate system. The analytic curves' pages make it; the
// ellipse's sheet asks for it through the factory bound here and shows it only while the axes
// are shown. The page speaks the circle page's interface, with records of kind 2.

#include <memory>

#include "Pg/curves/PgCircleEquationPage.h"

class CPgEllipseIFBase;

// Makes the page for the ellipse; null when there is none.
using PgEllipseEquationPageFactory = std::unique_ptr<IPgCircleEquationPage> (*)(CPgEllipseIFBase* pEllipse);
// Null restores the default, the analytic page CAgEllipseDlg.
void SetPgEllipseEquationPageFactory(PgEllipseEquationPageFactory pfnFactory);
std::unique_ptr<IPgCircleEquationPage> CreateAgEllipseEquationPage(CPgEllipseIFBase* pEllipse);
std::unique_ptr<IPgCircleEquationPage> CreatePgEllipseEquationPage(CPgEllipseIFBase* pEllipse);
