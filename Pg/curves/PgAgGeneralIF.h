#pragma once
// The graph of an explicit equation typed by the user, y = f(x) or x = f(y), over a domain of
// the independent variable, sampled one device-pixel column at a time. Type id 25170.

#include "Pg/curves/PgAgFormula.h"
#include "Pg/curves/PgAgIFBase.h"

// The creation block: orientation, four unused bytes, the range, the formula.
struct AgGeneralParam {
    LONG nOrientation = 0;
    LONG nUnused = 0;
    PgAgRangeRecord range;
    const WCHAR* pszFormula = nullptr;
};

class CPgAgGeneralIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgGeneralIF)
    DECLARE_OBJECT_TYPEID(25170)

public:
    CPgAgGeneralIF() = default;

    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // The compiler's code for the current formula (0 compiled).
    virtual int CompileEquation();

    LONG GetOrientation() const { return m_nOrientation; }
    void SetOrientation(LONG nOrientation) { m_nOrientation = nOrientation; }
    PgAgRangeRecord& Range() { return m_range; }
    const CString& GetFormula() const { return m_strFormula; }
    void SetFormula(const CString& str) { m_strFormula = str; }
    const CPgAgFormula& Formula() const { return m_formula; }

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;

    double m_dLastValue = 0.0;
    CPgAgFormula m_formula;
    // 0: y = f(x); 1: x = f(y).
    LONG m_nOrientation = 0;
    // The flag word is the range axis the pages store; the curve never reads it.
    PgAgRangeRecord m_range;
    CString m_strFormula;
};
