#pragma once
// The style record of a text mark: where its label stands, the font of a plain label, its
// text with superscript and subscript, its mode flags and the margins around a rich-text
// label's frame. It is stored byte for byte, so its layout is fixed.

#include <cstddef>

#include "platform/gdi/FontTypes.h"

constexpr int kMarkTextLength = 80;
constexpr int kMarkScriptLength = 16;
// The longest name SetMarkName copies in.
constexpr int kMarkNameMaxLength = 78;

// Mode flags of the record.
constexpr DWORD kMarkHasTextObject = 1;
constexpr DWORD kMarkSizeToText = 2;
constexpr DWORD kMarkInsideTarget = 4;

struct MarkLabelRecord {
    LONG x = 0;
    LONG y = 0;
    LOGFONTW font{};
    WCHAR szText[kMarkTextLength] = {};
    WCHAR szSuperscript[kMarkScriptLength] = {};
    WCHAR szSubscript[kMarkScriptLength] = {};
    DWORD dwFlags = 0;
    LONG anMargins[4] = {0, 0, 0, 0};
};
static_assert(sizeof(MarkLabelRecord) == 344, "the label record is stored as 344 bytes");
static_assert(offsetof(MarkLabelRecord, font) == 8 && offsetof(MarkLabelRecord, szText) == 100);
static_assert(offsetof(MarkLabelRecord, szSuperscript) == 260 && offsetof(MarkLabelRecord, szSubscript) == 292);
static_assert(offsetof(MarkLabelRecord, dwFlags) == 324 && offsetof(MarkLabelRecord, anMargins) == 328);
