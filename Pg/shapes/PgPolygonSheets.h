#pragma once
// The creation sheets of the polygon commands: they ask for the side count (and for a regular
// polygon its rotation) and fill the creation record the create tool is armed with.

#include "Pg/board/PgCreateParams.h"

class CWnd;

constexpr UINT kPgCommandRegularPolygon = 32906;
constexpr UINT kPgCommandFreePolygon = 32907;

// "正多边形": side count and rotation; on OK the record holds class 10410, the count and the
// angle in 0 ... 35999. Answers TRUE on OK; on Cancel the record is left as it was.
BOOL PgRunRegularPolygonSheet(PgCreateParams* pRecord, CWnd* pParent = nullptr);
// "任意变形的多边形": side count; on OK the record holds class 10411 and the count.
BOOL PgRunFreePolygonSheet(PgCreateParams* pRecord, CWnd* pParent = nullptr);
