#pragma once
// The attribute records a new physics apparatus starts with: the apparatus defaults its
// document keeps (through the document's apparatus defaults site), or the built-in records when
// the element belongs to no such document.

#include "Pg/ApparatusDefaultsSite.h"

class CPgInterface;

ApparatusDefaults GetApparatusDefaults(const CPgInterface* pElement);
