#pragma once
// Elements the sample deck's circles board is built of: an element made from its class, its
// parents and its option and listed on the board, and a free point at a place.

#include <initializer_list>

#include "Pg/board/PgCreateParams.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgBase;
class CPgCollect;

// Null when the element could not be made.
CPgBase* AddSampleElement(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents,
                          LONG nOption = kPgNoOption);
// The same from a whole creation record, whose parents are the ones given.
CPgBase* AddSampleElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params, std::initializer_list<CPgBase*> parents);
CPgBase* AddSamplePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt);
