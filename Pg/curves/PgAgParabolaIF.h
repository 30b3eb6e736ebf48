#pragma once
// The parabola (x - h)^2 = 2p(y - k), or (y - k)^2 = 2p(x - h) for any other orientation,
// sampled one device-pixel column of its variable at a time. Type id 25131.

#include "Pg/curves/PgAgIFBase.h"

// The parabola's block as records hold it (56 bytes).
struct PgAgParabolaBlock {
    LONG nOrientation = 0;
    BYTE reserved[4] = {};
    double dVertexX = 0.0;
    double dVertexY = 0.0;
    double dFocalParam = 1.0;
    PgAgRangeRecord range;
};
static_assert(sizeof(PgAgParabolaBlock) == 56);

class CPgAgParabolaIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgParabolaIF)
    DECLARE_OBJECT_TYPEID(25131)

public:
    // The creation record's extra block is a PgEquationRecord: kind the orientation, first p,
    // third h, fourth k, then the range.
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    PgAgParabolaBlock& Block() { return m_block; }
    // The dependent value at t.
    double ValueAt(double t) const;

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;

    PgAgParabolaBlock m_block;
};
