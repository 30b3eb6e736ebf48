#pragma once
// The classes of the chemical structure and its elements.

class CCDBase;
class CCDBondIF;
class CCDCollect;
class CCDPointIF;
struct ChemDragRecord;
struct ChemCrossing;
