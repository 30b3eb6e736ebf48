#pragma once
// The sheet an export shows one page in: captioned by a text of the current resource module,
// no parent, first page, no Apply or Help button.

class CPropertyPage;

#include <initializer_list>

// TRUE when the user confirmed the sheet with OK.
bool RunSinglePageSheet(unsigned int nIDCaption, CPropertyPage& page);
// The same with its pages as tabs, the first shown.
bool RunPageSheet(unsigned int nIDCaption, std::initializer_list<CPropertyPage*> arrPages);
