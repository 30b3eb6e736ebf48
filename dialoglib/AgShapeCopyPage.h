#pragma once
// The program's circle and ellipse equation pages over an export's own copy of the equation,
// for the attribute exports that edit a host's record instead of a geometry element.

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/PgCircleIFBase.h"

// A circle or ellipse page over the export's own copy of the equation: radius (or a, b) and the
// centre. A value the user left as the page showed it keeps the record's own digits.
template <typename Page>
class CAgShapeCopyPage : public Page {
public:
    explicit CAgShapeCopyPage(const PgEquationRecord& record)
    {
        this->m_saved = record;
        this->ShowSavedRecord();
    }
    PgEquationRecord Edited() const
    {
        PgEquationRecord edited;
        this->GetEditedRecord(&edited);
        KeepUntouched(edited.first, this->m_saved.first);
        KeepUntouched(edited.second, this->m_saved.second);
        KeepUntouched(edited.third, this->m_saved.third);
        KeepUntouched(edited.fourth, this->m_saved.fourth);
        return edited;
    }

private:
    static void KeepUntouched(double& dEdited, double dSaved)
    {
        if (dEdited == CAgShapeEquationPage::ShownValue(dSaved))
            dEdited = dSaved;
    }
};

