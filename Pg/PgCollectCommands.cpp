// The board's commands that the editing view forwards: the animation settings of one element.

#include "Pg/PgCollect.h"

#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgMarkIF.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

namespace pg_collect_commands {

// The animation-button record the dialog library exchanges; the caller owns it zeroed.
constexpr size_t kAniBtnParamBytes = 9064;
constexpr int kSheetCancelled = 0;
constexpr int kSheetLabelChanged = 2;

} // namespace pg_collect_commands

int CPgCollect::EditAnimationSettings()
{
    using namespace pg_collect_commands;
    if (m_arrSelection.size() != 1)
        return 0;
    CPgBase* pElement = m_arrSelection.front();
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        pJournal->BeginRecord(kUndoKindChanged);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(m_nPageIndex);
        pFile->WriteLong(m_nObjectId);
        SaveUndoState(kUndoKindChanged);
    }
    // Eight-byte aligned, as the record's doubles need.
    std::vector<double> arrRecord(kAniBtnParamBytes / sizeof(double), 0.0);
    const int nAnswer = pElement->GetImpl()->ShowAnimationSheet(arrRecord.data(), FALSE);
    if (nAnswer == kSheetCancelled) {
        if (pJournal != nullptr)
            pJournal->EndGroup();
        return 0;
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    // FIXME: the sheet's label part (name, font, text colour and fill value) goes to the new
    // mark once the element sheets fill the label part of the record; until then the mark is
    // made with the board's next letter.
    if (nAnswer == kSheetLabelChanged && FindMarkOf(pElement) == nullptr)
        (void)EnsureMarkFor(pElement);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    pElement->GetImpl()->Recompute();
    RecomputeAll();
    return 1;
}
