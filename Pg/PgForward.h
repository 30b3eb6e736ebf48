#pragma once
// The geometry board's classes and records, for headers that only pass them on.

class CPgBase;
class CPgCollect;
class CPgInterface;
class CPgcCoord;
struct PgCreateParams;
struct PgDragRecord;
