#pragma once
// The exponential y = A a^(kx + b) + c and the logarithm y = A log_a(kx + b) + c on the board's
// coordinate system, sampled one device-pixel column at a time. Type id 25160.

#include "Pg/curves/PgAgIFBase.h"

// The 72-byte block as records hold it.
struct AGPL_PARAM {
    LONG nFunctionKind = 0;   // 0 exponential, any other value logarithm
    BYTE padding[4] = {};
    double dCoefficientA = 1.0;
    double dBase = 2.0;
    double dInnerShift = 0.0;
    double dOuterShift = 0.0;
    double dInnerFactor = 1.0;
    PgAgRangeRecord xRange;
};
static_assert(sizeof(AGPL_PARAM) == 72);

class CPgAgPowerLogIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgPowerLogIF)
    DECLARE_OBJECT_TYPEID(25160)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    AGPL_PARAM& Block() { return m_block; }
    double ValueAt(double x) const;

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;

    AGPL_PARAM m_block;
};
