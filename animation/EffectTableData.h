#pragma once
// The compiled-in content of the effect tables, written into the tables' rows once (names are
// left empty: the tables fill them from the string table). Each returns the rows written.

#include "animation/EffectTables.h"

int FillEffectTableRows(EffectTableRow* pRows, int nCapacity);
int FillEffectOptionRows(EffectOptionRow* pRows, int nCapacity);
int FillEffectSpeedRows(EffectSpeedRow* pRows, int nCapacity);
int FillEffectPickerRows(EffectPickerRow* pRows, int nCapacity);
