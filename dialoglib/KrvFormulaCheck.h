#pragma once
// The formula test of the library's expression pages: the blank-free formula compiled over
// the page's variable and evaluated at 1000 points of its range. Through the engine's compiler
// and evaluator when both are bound, else through the program's own, under the same texts.

#include "Pg/curves/AgFormulaCheck.h"
#include "dialoglib/KrvEngine.h"

class CKrvFormulaCheck {
public:
    // As CAgFormulaCheck::Test: TRUE when the formula compiled and every evaluation succeeded;
    // the range is put in order and the message says what happened.
    BOOL Test(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable, const AgFormulaTexts& texts,
              CString& strMessage);
    // The same through the given engine entries (both must be set).
    BOOL TestWithEngine(const KrvEngineInterface& engine, const CString& strFormula, double& dStart, double& dEnd,
                        const char* pszVariable, const AgFormulaTexts& texts, CString& strMessage);
    double GetLastValue() const { return m_dLastValue; }

private:
    CAgFormulaCheck m_local;
    double m_dLastValue = 0.0;
};

// While it lives, the program's expression pages test their formulas through the engine's
// entries, when both are bound; otherwise it changes nothing.
class CEngineFormulaScope {
public:
    CEngineFormulaScope();
    ~CEngineFormulaScope();
    CEngineFormulaScope(const CEngineFormulaScope&) = delete;
    CEngineFormulaScope& operator=(const CEngineFormulaScope&) = delete;

private:
    bool m_bSet = false;
};
