#pragma once
// The page that asks an angle: a number or an angle variable, with its unit.

#include "dialoglib/DlgVarWithUnit.h"
#include "platform/ui/PropertySheet.h"

class CDlgSelAngleVar : public CPropertyPage {
public:
    static constexpr UINT IDD = 13048;
    CDlgSelAngleVar(void* pBoard, const PGVARPARAM& angle) : CPropertyPage(IDD), m_pBoard(pBoard), m_angle(angle) {}

    PGVARPARAM GetAngle() const { return m_var.GetResult(); }

protected:
    BOOL OnInitDialog() override;

private:
    void* m_pBoard = nullptr;
    PGVARPARAM m_angle;
    CDlgVarWithUnit m_var;
};
