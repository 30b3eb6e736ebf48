#pragma once
// The page that asks an angle: a number or an angle variable, with its unit. The list offers
// only the variables that may serve pCurrent, the element being edited (null: every variable).

#include "dialoglib/DlgVarWithUnit.h"
#include "platform/ui/PropertySheet.h"

class CDlgSelAngleVar : public CPropertyPage {
public:
    static constexpr UINT IDD = 13048;
    CDlgSelAngleVar(void* pBoard, const PGVARPARAM& angle, void* pCurrent)
        : CPropertyPage(IDD), m_pBoard(pBoard), m_pCurrent(pCurrent), m_angle(angle)
    {
    }

    PGVARPARAM GetAngle() const { return m_var.GetResult(); }

protected:
    BOOL OnInitDialog() override;

private:
    void* m_pBoard = nullptr;
    void* m_pCurrent = nullptr;
    PGVARPARAM m_angle;
    CDlgVarWithUnit m_var;
};
