#pragma once
// The property sheets of the analytic curves, reached through a small interface so that the
// board does not depend on the pages. The sheet edits the curve; its answer is the dialog's.

class CPgCollect;
class CPgAgIFBase;

class IPgAgCurveSheets {
public:
    virtual ~IPgAgCurveSheets() = default;
    // The sheet of the curve's kind; IDOK after the curve was changed, else 0.
    virtual int ShowCurveSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve) = 0;
};

// By default the sheets of Pg/AgCurveSheets.h.
IPgAgCurveSheets& PgAgCurveSheets();
// Installs the sheets (null restores the default); the caller keeps them alive.
void SetPgAgCurveSheets(IPgAgCurveSheets* pSheets);
