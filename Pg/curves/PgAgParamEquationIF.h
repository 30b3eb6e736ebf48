#pragma once
// A curve given by two formulas in one parameter, x = x(t) and y = y(t), over a range of t,
// walked with the adaptive step of the sampler. Type id 25190.

#include "Pg/curves/PgAgFormula.h"
#include "Pg/curves/PgAgIFBase.h"

// The creation block: x(t), y(t), the range of t.
struct AgParamEquationParam {
    const WCHAR* pszFormulaX = nullptr;
    const WCHAR* pszFormulaY = nullptr;
    PgAgRangeRecord range;
};

class CPgAgParamEquationIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgParamEquationIF)
    DECLARE_OBJECT_TYPEID(25190)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // Lower-cases and compiles both formulas over t; the code of y(t).
    virtual int CompileEquation();

    PgAgRangeRecord& Range() { return m_range; }
    const CString& GetFormulaX() const { return m_strFormulaX; }
    const CString& GetFormulaY() const { return m_strFormulaY; }
    void SetFormulas(const CString& strX, const CString& strY);

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;
    void OnRecordRead() override;

    CPgAgFormula m_formulaX;
    CString m_strFormulaX;
    CPgAgFormula m_formulaY;
    CString m_strFormulaY;
    PgAgRangeRecord m_range;
};
