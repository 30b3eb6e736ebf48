#pragma once
// The dialog library's dialogs that ask the parameters of a new variable, variable-driven
// point, vector or transformation, as both sides see them. Each answers 1 on OK with its
// records edited, else 0; the two vector dialogs answer the chosen vector's handle, null when
// cancelled. The caller owns every record. The board is the geometry board the dialog lists
// the variables and vectors of.

#include "Pg/shapes/PgConstParams.h"
#include "dialoglib/HostCallbacks.h"

// The settings of a new independent variable: its speed, step, range, fine step, whether it
// runs continuously, and its precision multiplier; the constant's own parameter block.
using CONSTVARPARAM = PgConstParams;

extern "C" {

// (value, settings)
using PFN_KRVDLGGetConstVarValue = int (*)(double* pValue, CONSTVARPARAM* pSettings);
// (board, mode, unit flags, x, y)
using PFN_KRVDLGGetVarPointParam = int (*)(void* pBoard, int* pnMode, int* pnUnitFlags, PGVARPARAM* pX,
                                           PGVARPARAM* pY);
// (board, ratio or angle)
using PFN_KRVDLGGetVarValue = int (*)(void* pBoard, PGVARPARAM* pValue);
// (board, reserved): the chosen vector.
using PFN_KRVDLGGetVector = void* (*)(void* pBoard, void* pReserved);
// (board, length, direction)
using PFN_KRVDLGGetDefVectorParam = int (*)(void* pBoard, PGVARPARAM* pLength, PGVARPARAM* pDirection);
// (board, ratio, reserved): the chosen vector.
using PFN_KRVDLGGetVarVector = void* (*)(void* pBoard, PGVARPARAM* pRatio, void* pReserved);

} // extern "C"
