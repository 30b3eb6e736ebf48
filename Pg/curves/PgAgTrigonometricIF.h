#pragma once
// One of the eight trigonometric and inverse trigonometric functions on the board's coordinate
// system, with angles in radians or in multiples of pi. The tangent and cotangent are drawn
// branch by branch between their asymptotes, the inverse tangents as several shifted branches.
// Type id 25120.

#include "Pg/curves/PgAgIFBase.h"

enum PgTrigKind : LONG {
    kTrigSine = 0,
    kTrigCosine,
    kTrigArcSine,
    kTrigArcCosine,
    kTrigTangent,
    kTrigCotangent,
    kTrigArcTangent,
    kTrigArcCotangent,
};

// The block as records hold it: A, F, P, D, the kind, the x range (flag word: angles in pi),
// the y range. The fields add up to 84 bytes; no padding follows the kind.
struct AgTrigonometricParam {
    double dAmplitude = 1.0;
    double dAngularFrequency = 1.0;
    double dPhase = 0.0;
    double dVerticalShift = 0.0;
    LONG nTrigKind = kTrigSine;
    PgAgRangeRecord xRange;
    PgAgRangeRecord yRange;
};
constexpr UINT kPgAgTrigBlockSize = 4 * 8 + 4 + 2 * 24;

class CPgAgTrigonometricIF : public CPgAgIFBase {
    DECLARE_DYNCREATE(CPgAgTrigonometricIF)
    DECLARE_OBJECT_TYPEID(25120)

public:
    CPgAgTrigonometricIF();
    void InitFromParams(const PgCreateParams* pParams) override;
    void ComputePath() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    AgTrigonometricParam& Block() { return m_block; }
    // The function on its principal branch at x.
    double ValueAt(double x) const;

protected:
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override;
    double AngleUnit() const;
    void ComputeColumns(const PgAxisMapping& map);
    void ComputeTangentBranches(const PgAxisMapping& map);
    void ComputeArcTangentBranches(const PgAxisMapping& map);

    AgTrigonometricParam m_block;
};
