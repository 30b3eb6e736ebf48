#pragma once
// The free ellipse: drawn with the mouse as the box of the unturned ellipse (a click alone
// gives 30 mm by 12 mm), moved, reshaped by its frame corners, turned, and set from an
// equation in axis units. Old documents' ellipses are converted into it. Type id 10501.

#include "Pg/curves/PgEllipseIFBase.h"

// A creation record whose class word holds this marker carries a PgEquationRecord in its first
// parameter (pExtra).
constexpr LONG kPgEllipseEquationMarker = 99;
constexpr UINT kPgLegacyEllipseBodyBytes = 64;

class CPgEllipseIF : public CPgEllipseIFBase {
    DECLARE_DYNCREATE(CPgEllipseIF)
    DECLARE_OBJECT_TYPEID(10501)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;
    // Centre and semi-axes in axis units; the ellipse keeps its orientation on the page.
    void SetFromEquation(const PgEquationRecord& equation) override;
    // The body of an old document's ellipse, after the loader set its stored rotation.
    void SetFromLegacyEllipse(const PgEquationRecord& equation);
    BOOL LoadLegacyBody(CEasyFile* pFile, WORD wOldClass, ULONGLONG nEnd) override;

    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

private:
    void DrawOutlineOnTracker();
    // ax and ay: the semi-axes in document units.
    void AxesInDocUnits(const PgEquationRecord& equation, int* pAx, int* pAy) const;
};
