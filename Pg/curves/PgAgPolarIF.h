#pragma once
// A curve in polar form typed by the user, r = f(t) or t = f(r), over a range of its variable,
// walked with the adaptive step of the sampler. Type id 25180.

#include "Pg/curves/PgAgFormula.h"
#include "Pg/curves/PgAgIFBase.h"

// The creation block: kind, range, formula, angles in pi.
struct AgPolarParam {
    LONG nPolarKind = 0;
    PgAgRangeRecord range;
    const WCHAR* pszFormula = nullptr;
    LONG nAngleInPi = 0;
};

class CPgAgPolarIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgPolarIF)
    DECLARE_OBJECT_TYPEID(25180)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // Lower-cases the stored formula and compiles it over t (kind 0) or r; the compiler's code.
    virtual int CompileEquation();

    LONG GetPolarKind() const { return m_nPolarKind; }
    void SetPolarKind(LONG nKind) { m_nPolarKind = nKind; }
    PgAgRangeRecord& Range() { return m_range; }
    const CString& GetFormula() const { return m_strFormula; }
    void SetFormula(const CString& str) { m_strFormula = str; }
    LONG GetAngleInPi() const { return m_nAngleInPi; }
    void SetAngleInPi(LONG nAngleInPi) { m_nAngleInPi = nAngleInPi; }
    // The curve point (before rotation) at the parameter value.
    DPOINT PointAt(double t) const;

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;
    void OnRecordRead() override;
    BOOL HitsAt(double c, POINT p, const PgAxisMapping& map, int nReach) const;

    CPgAgFormula m_formula;
    LONG m_nPolarKind = 0;
    PgAgRangeRecord m_range;
    CString m_strFormula;
    LONG m_nAngleInPi = 0;
};
