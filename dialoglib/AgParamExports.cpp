// The analytic-curve parameter exports: the program's creation sheet of a family, all pages
// at the family's defaults; the page active at OK decides the kind and fills the host's record.
// The formula families keep asking until the formula passes its test or the user cancels, and
// test through the engine when its compiler and evaluator are bound. The host pointer is
// handed over and not used.

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgCurveSheets.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "dialoglib/AgParamRecords.h"
#include "dialoglib/KrvFormulaCheck.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"

namespace ag_param_exports {

// The chosen range and the formula that passed its test, into the host's record.
template <typename Chosen, typename Record>
void TakeFormula(const Chosen& chosen, const CString& strFormula, Record& param)
{
    param.dStart = chosen.range.dStart;
    param.dEnd = chosen.range.dEnd;
    param.strFormula = strFormula;
}

} // namespace ag_param_exports

KRVDLG_EXPORT int KRVDLGGetAgTrigonmetricParam(void* /*pHost*/, AgTrigonometricParam& param)
{
    CLocalResource resource;
    return ShowTrigCurveCreateSheet(nullptr, &param);
}

KRVDLG_EXPORT int KRVDLGGetAgLineParam(void* /*pHost*/, AGLINE_PARAM* pParam)
{
    if (pParam == nullptr)
        return 0;
    CLocalResource resource;
    return ShowLineCreateSheet(nullptr, pParam);
}

KRVDLG_EXPORT int KRVDLGGetAgPowerLogParam(void* /*pHost*/, AGPL_PARAM& param)
{
    CLocalResource resource;
    return ShowPowerLogCreateSheet(nullptr, &param);
}

KRVDLG_EXPORT int KRVDLGGetAg2XParam(void* /*pHost*/, AGCONE_PARAM& param)
{
    CLocalResource resource;
    return ShowConicCreateSheet(nullptr, &param);
}

KRVDLG_EXPORT int KRVDLGGetAgPointParam(void* /*pHost*/, double* pX, double* pY)
{
    if (pX == nullptr || pY == nullptr)
        return 0;
    CLocalResource resource;
    return ShowPointCreateSheet(nullptr, pX, pY);
}

KRVDLG_EXPORT int KRVDLGGetAgGeneralParam(void* /*pHost*/, krvdlg::AgGeneralParam& param)
{
    CLocalResource resource;
    CEngineFormulaScope engineFormulas;
    ::AgGeneralParam chosen;
    CString strFormula;
    if (!ShowGeneralCurveCreateSheet(nullptr, &chosen, &strFormula))
        return 0;
    param.nKind = chosen.nOrientation;
    ag_param_exports::TakeFormula(chosen, strFormula, param);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgPolarParam(void* /*pHost*/, krvdlg::AgPolarParam& param)
{
    CLocalResource resource;
    CEngineFormulaScope engineFormulas;
    ::AgPolarParam chosen;
    CString strFormula;
    if (!ShowPolarCurveCreateSheet(nullptr, &chosen, &strFormula))
        return 0;
    param.nKind = chosen.nPolarKind;
    ag_param_exports::TakeFormula(chosen, strFormula, param);
    if (chosen.nPolarKind == 0)
        param.nAngleInPi = chosen.nAngleInPi;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgParamEquationParam(void* /*pHost*/, krvdlg::AgParamEquationParam& param)
{
    CLocalResource resource;
    CEngineFormulaScope engineFormulas;
    ::AgParamEquationParam chosen;
    CString strX, strY;
    if (!ShowParamCurveCreateSheet(nullptr, &chosen, &strX, &strY))
        return 0;
    param.strFormulaX = strX;
    param.strFormulaY = strY;
    param.dStart = chosen.range.dStart;
    param.dEnd = chosen.range.dEnd;
    return 1;
}
