#include "program/ProgramClassList.h"

#include "app/ChemDrawBar.h"
#include "app/ChemDrawMenuButton.h"
#include "app/ChemDrawToolbar.h"
#include "app/FormatBar.h"
#include "app/GraphicBar.h"
#include "app/MFCToolBarMenuButtonEx.h"
#include "app/MathSymbolBar.h"
#include "app/RectCntrItem.h"
#include "app/StandardBar.h"
#include "app/TBFontComboBox.h"
#include "app/TableBar.h"
#include "app/TableCreaterButton.h"
#include "app/TableCreaterMenu.h"
#include "app/TableLineCombox.h"
#include "app/ToolBarComboBoxButtonEx.h"
#include "app/ToolbarSpinEditBoxButton.h"
#include "formula/EquetionBar.h"
#include "framework/GeometryArrays.h"
#include "platform/base/Object.h"
#include "textdialogs/YImageListComboEx.h"

const char* const kProgramClassListNames[kProgramClassListCount] = {
    "CActionCtrlBar", "CChemDrawTBButton", "CChemDrawBar", "CChemDrawMenuButton", "CChemDrawToolbar",
    "CQXOleCntrItem", "CEquetionBar", "CFormatBar", "CGraphicBar", "CMathSymbolBar",
    "CMFCToolBarMenuButtonEx", "COutLineBar", "CStandardBar", "CTableBar", "CTableCreaterBar",
    "CTableCreaterButton", "CTableCreaterMenu", "CTableLineStyleCombox", "CTableLineWidthCombox",
    "CTBFontComboBox", "CToolBarComboBoxButtonEx", "CToolbarSpinEditBoxButton", "CYLineStyleComboEx",
    "CRectArray", "CPointArray",
};

void RegisterProgramClassList()
{
    // FIXME: CActionCtrlBar and COutLineBar (the shell's action and outline bars) join this list
    // when their classes land.
    CRuntimeClass* const arrClasses[] = {
        RUNTIME_CLASS(CChemDrawTBButton),
        RUNTIME_CLASS(CChemDrawBar),
        RUNTIME_CLASS(CChemDrawMenuButton),
        RUNTIME_CLASS(CChemDrawToolbar),
        RUNTIME_CLASS(CQXOleCntrItem),
        RUNTIME_CLASS(CEquetionBar),
        RUNTIME_CLASS(CFormatBar),
        RUNTIME_CLASS(CGraphicBar),
        RUNTIME_CLASS(CMathSymbolBar),
        RUNTIME_CLASS(CMFCToolBarMenuButtonEx),
        RUNTIME_CLASS(CStandardBar),
        RUNTIME_CLASS(CTableBar),
        RUNTIME_CLASS(CTableCreaterBar),
        RUNTIME_CLASS(CTableCreaterButton),
        RUNTIME_CLASS(CTableCreaterMenu),
        RUNTIME_CLASS(CTableLineStyleCombox),
        RUNTIME_CLASS(CTableLineWidthCombox),
        RUNTIME_CLASS(CTBFontComboBox),
        RUNTIME_CLASS(CToolBarComboBoxButtonEx),
        RUNTIME_CLASS(CToolbarSpinEditBoxButton),
        RUNTIME_CLASS(CYLineStyleComboEx),
        RUNTIME_CLASS(CRectArray),
        RUNTIME_CLASS(CPointArray),
    };
    for (CRuntimeClass* pClass : arrClasses)
        AfxRegisterClass(pClass);
}
