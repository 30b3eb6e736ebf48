#pragma once
// Dialog templates of the library kept apart from the variable dialogs' table.

#include "platform/ui/DialogTemplate.h"

CDialogTemplate MeasureUnitTemplate();
CDialogTemplate ParameterColorTemplate();

// The motion-button sheet's own pages (212-216, 13041, 13042).
CDialogTemplate AniBtnObjTemplate();
CDialogTemplate AniBtnShowTemplate();
CDialogTemplate AniBtnAnimateTemplate();
CDialogTemplate AniBtnMoveTemplate();
CDialogTemplate AniBtnSeriesTemplate();
CDialogTemplate AniBtnValueTemplate();
CDialogTemplate AniBtnTrackTemplate();

// The pinyin reading selector (385) and dictionary manager (13036).
CDialogTemplate SelectPinYinTemplate();
CDialogTemplate PinYinManageTemplate();
