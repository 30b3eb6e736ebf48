#pragma once
// What the chemistry template readers' fuzz target and its seed maker share: the forms a
// stored template is read in, and how the second byte gives the template number.

#include "platform/base/WinTypes.h"

enum ChemTemplateFuzzForm : BYTE {
    kChemTemplateFuzzFile = 0,
    kChemTemplateFuzzList = 1,
    kChemTemplateFuzzFormCount = 2,
};
// The template number is the second byte less this.
inline constexpr int kChemTemplateFuzzIndexBias = 2;
