#pragma once
// The page of a vector given by its length and direction, each typed or a variable with its
// unit, with a picture of the direction. Both lists offer only the variables that may serve
// pCurrent, the element being edited (null: every variable).

#include "dialoglib/DlgSelUnit.h"
#include "dialoglib/DlgVar.h"
#include "platform/ui/PropertySheet.h"

class CDC;

class CDlgDefVector : public CPropertyPage {
public:
    static constexpr UINT IDD = 1582;
    CDlgDefVector(void* pBoard, const PGVARPARAM& length, const PGVARPARAM& direction, void* pCurrent)
        : CPropertyPage(IDD), m_pBoard(pBoard), m_pCurrent(pCurrent), m_length(length), m_direction(direction),
          m_byLengthUnit(length.byUnit), m_byDirectionUnit(direction.byUnit)
    {
    }

    PGVARPARAM GetLength() const;
    PGVARPARAM GetDirection() const;
    // The direction the picture shows, in radians.
    double GetDirectionRadians() const { return m_dDirection; }

protected:
    BOOL OnInitDialog() override;
    LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void LengthChanged();
    void DirectionChanged();
    void DrawPreview(CDC* pDC);

    void* m_pBoard = nullptr;
    void* m_pCurrent = nullptr;
    PGVARPARAM m_length;
    PGVARPARAM m_direction;
    BYTE m_byLengthUnit = 0;
    BYTE m_byDirectionUnit = 0;
    double m_dDirection = 0.0;
    bool m_bChildrenMade = false;
    CDlgVar m_lengthVar;
    CDlgSelUnit m_lengthUnit;
    CDlgVar m_directionVar;
    CDlgSelUnit m_directionUnit;
};
