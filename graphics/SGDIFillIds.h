#pragma once
// Template and control ids of the fill effects dialog and its five pages.

#include "platform/base/WinTypes.h"

constexpr UINT IDD_SGDI_FILL = 469;
constexpr UINT IDD_SGDI_FILL_SOLID = 1573;
constexpr UINT IDD_SGDI_FILL_GRADIENT = 471;
constexpr UINT IDD_SGDI_FILL_TEXTURE = 1554;
constexpr UINT IDD_SGDI_FILL_PATTERN = 1555;
constexpr UINT IDD_SGDI_FILL_PICTURE = 1556;

// ---- The dialog
constexpr UINT IDC_FILL_TABS = 44650;
constexpr UINT IDC_FILL_SAMPLE = 44000;
constexpr UINT IDC_FILL_SAMPLE_LABEL = 44001;
constexpr UINT IDC_FILL_ROTATE_WITH_SHAPE = 44150;

// ---- Shared by the pages
constexpr UINT IDC_FILL_AREA = 44000;       // grid, preview or first variant sample
constexpr UINT IDC_FILL_CAPTION_STRIP = 44001;
constexpr UINT IDC_FILL_COLOUR1 = 44100;    // also the texture and picture pages' button
constexpr UINT IDC_FILL_COLOUR2 = 44101;
constexpr UINT IDC_FILL_RADIO_FIRST = 44200;

// ---- Solid page
constexpr UINT IDC_FILL_NO_FILL = 44200;
constexpr UINT IDC_FILL_SOLID = 44201;

// ---- Gradient page
constexpr UINT IDC_FILL_ONE_COLOUR = 44200;
constexpr UINT IDC_FILL_TWO_COLOURS = 44201;
constexpr UINT IDC_FILL_PRESET = 44202;
constexpr UINT IDC_FILL_STYLE_FIRST = 44203;  // six radios, styles 0..5
constexpr UINT IDC_FILL_STYLE_LAST = 44208;
constexpr UINT IDC_FILL_VARIANT_FIRST = 44000;  // four sample areas, variants 0..3
constexpr UINT IDC_FILL_COLOUR1_LABEL = 44004;
constexpr UINT IDC_FILL_DARK_LABEL = 44005;
constexpr UINT IDC_FILL_LIGHT_LABEL = 44006;
constexpr UINT IDC_FILL_COLOUR2_LABEL = 44008;
constexpr UINT IDC_FILL_SHADE = 44350;
constexpr UINT IDC_FILL_FROM_SLIDER = 44351;
constexpr UINT IDC_FILL_TO_SLIDER = 44352;
constexpr UINT IDC_FILL_FROM_EDIT = 44050;
constexpr UINT IDC_FILL_TO_EDIT = 44051;
constexpr UINT IDC_FILL_FROM_SPIN = 44400;
constexpr UINT IDC_FILL_TO_SPIN = 44401;

// ---- Texture page
constexpr UINT IDC_FILL_TEXTURE_SCROLL = 44350;
constexpr UINT IDC_FILL_OTHER_TEXTURE = 44100;

// ---- Picture page
constexpr UINT IDC_FILL_CHOOSE_PICTURE = 44100;
constexpr UINT IDC_FILL_LOCK_ASPECT = 44150;

// ---- Strings
constexpr UINT IDS_MORE_COLOURS = 33985;
