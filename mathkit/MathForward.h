#pragma once
// Forward declarations of the geometry library's types.

struct POINT;
struct RECT;
struct DPOINT;
class CDC;
class CUnitMapper;
