#pragma once
// The page of a point given by two numbers or variables: x and y, or in the polar system a
// radius and an angle with its unit.

#include "dialoglib/DlgVarWithUnit.h"
#include "platform/ui/PropertySheet.h"

class CDlgVarPoint : public CPropertyPage {
public:
    static constexpr UINT IDD = 519;
    enum System { kRectangular = 0, kPolar = 1 };

    CDlgVarPoint(void* pBoard, int nSystem, const PGVARPARAM& x, const PGVARPARAM& y)
        : CPropertyPage(IDD), m_pBoard(pBoard), m_nSystem(nSystem), m_x(x), m_y(y)
    {
    }

    int GetSystem() const { return m_nSystem; }
    PGVARPARAM GetX() const { return m_first.GetPlainResult(); }
    PGVARPARAM GetY() const;

protected:
    BOOL OnInitDialog() override;
    void OnRectangular();
    void OnPolar();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSystem();

    void* m_pBoard = nullptr;
    int m_nSystem = kRectangular;
    PGVARPARAM m_x;
    PGVARPARAM m_y;
    CDlgVar m_first;
    CDlgVar m_second;
    CDlgVarWithUnit m_angle;
};
