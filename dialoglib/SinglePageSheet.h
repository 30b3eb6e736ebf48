#pragma once
// The sheet an export shows one page in: captioned by a text of the current resource module,
// no parent, first page, no Apply or Help button.

class CPropertyPage;

// TRUE when the user confirmed the sheet with OK.
bool RunSinglePageSheet(unsigned int nIDCaption, CPropertyPage& page);
