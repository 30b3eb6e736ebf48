#pragma once
// Template, control and string ids of the property pages of a structure's elements.

#include "platform/base/WinTypes.h"

constexpr UINT IDD_CHEM_BOND_PAGE = 136;
constexpr UINT IDD_CHEM_ATOM_PAGE = 140;
constexpr UINT IDD_CHEM_LABEL_PAGE = 143;
constexpr UINT IDD_CHEM_ELLIPSE_PAGE = 146;

// Number edits and their labels, in order; pages use as many as they need.
constexpr UINT IDC_CHEM_LABEL_FIRST = 44000;
constexpr UINT IDC_CHEM_EDIT_FIRST = 44050;
constexpr UINT IDC_CHEM_COLOUR = 44100;
constexpr UINT IDC_CHEM_BACK_COLOUR = 44101;
constexpr UINT IDC_CHEM_ROUNDED = 44150;
constexpr UINT IDC_CHEM_REVERSED = 44151;
constexpr UINT IDC_CHEM_COMBO = 44250;
// The label page's placement radios 44200-44209 and order radios 44210-44212.
constexpr UINT IDC_CHEM_PLACEMENT_FIRST = 44200;
constexpr UINT IDC_CHEM_ORDER_FIRST = 44210;

constexpr UINT IDS_CHEM_UNIT_MM = 1277;
constexpr UINT IDS_CHEM_UNIT_DEGREE = 1278;
constexpr UINT IDS_CHEM_UNIT_LINE_WIDTH = 34072;
