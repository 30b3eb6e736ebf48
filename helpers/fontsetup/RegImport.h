#pragma once
// Makes the changes of a registry file in the user's registry store, in the file's order.

#include <string>
#include <vector>

#include "helpers/fontsetup/RegFile.h"

namespace fontsetup {

// True when every change was made; otherwise false with the line of the first that failed
// (the changes before it stay made).
bool ApplyRegChanges(const std::vector<RegChange>& arrChanges, RegFileError& error);

}  // namespace fontsetup
