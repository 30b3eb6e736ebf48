#pragma once
// The equation page of a circle's property sheet: the centre and the radius in axis units of
// the board's coordinate system. The analytic pages make it (CAgCircleDlg); the circle's sheet
// asks for it through the factory bound here and shows it only while the axes are shown.

#include <memory>

#include "platform/base/WinTypes.h"

class CPropertyPage;
class CPgCircleIFBase;
struct PgEquationRecord;

class IPgCircleEquationPage {
public:
    virtual ~IPgCircleEquationPage() = default;
    virtual CPropertyPage* GetPropertyPage() = 0;
    // The values the page showed when it was built and the values it holds now, of kind 3:
    // first the radius, third and fourth the centre.
    virtual void GetInitialRecord(PgEquationRecord* pOut) const = 0;
    virtual void GetEditedRecord(PgEquationRecord* pOut) const = 0;
};

// Makes the page for the circle; null when there is none.
using PgCircleEquationPageFactory = std::unique_ptr<IPgCircleEquationPage> (*)(CPgCircleIFBase* pCircle);
// Null restores the default, the analytic page CAgCircleDlg.
void SetPgCircleEquationPageFactory(PgCircleEquationPageFactory pfnFactory);
std::unique_ptr<IPgCircleEquationPage> CreateAgCircleEquationPage(CPgCircleIFBase* pCircle);
std::unique_ptr<IPgCircleEquationPage> CreatePgCircleEquationPage(CPgCircleIFBase* pCircle);
