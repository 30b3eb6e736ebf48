#pragma once
// A growable array of ints, used everywhere for index lists. It has no archive form.

#include "framework/PlainArray.h"

class CIntArray : public CPlainArray<int> {
    DECLARE_DYNAMIC(CIntArray)
};
