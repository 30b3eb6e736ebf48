#pragma once
// The hyperbola (x - h)^2/a^2 - (y - k)^2/b^2 = 1, or = -1 for any other orientation. One half
// of each branch is sampled per device-pixel column and the other half mirrored across the
// centre line, so each branch is one stroke that turns at its end. Type id 25140.

#include "Pg/curves/PgAgIFBase.h"

// The hyperbola's block as records hold it (64 bytes); the branch case follows it.
struct PgAgHyperbolaBlock {
    LONG nOrientation = 0;
    BYTE reserved[4] = {};
    double dSemiAxisA = 1.0;
    double dSemiAxisB = 1.0;
    double dCenterX = 0.0;
    double dCenterY = 0.0;
    PgAgRangeRecord range;
};
static_assert(sizeof(PgAgHyperbolaBlock) == 64);

// The branch cases: -1 nothing in the domain, 0 and 1 beyond the gap, 2 and 3 before it, 4 both.
constexpr LONG kPgAgHyperbolaEmpty = -1;
constexpr LONG kPgAgHyperbolaBoth = 4;

class CPgAgHyperbolaIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgHyperbolaIF)
    DECLARE_OBJECT_TYPEID(25140)

public:
    // The creation record's extra block is a PgAgHyperbolaBlock.
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    PgAgHyperbolaBlock& Block() { return m_block; }
    LONG GetBranchCase() const { return m_nBranchCase; }

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;
    // The half-branch point of column value t, before rotation.
    DPOINT HalfBranchPoint(double t) const;
    // Writes range [nFrom .. nTo] stepping by nStep and its mirrored half from path index n.
    int AppendBranch(int nIndex, int nFrom, int nTo, int nStep, int u, double s);

    PgAgHyperbolaBlock m_block;
    LONG m_nBranchCase = kPgAgHyperbolaEmpty;
};
