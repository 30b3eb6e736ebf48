#pragma once
// The records a page keeps beside its objects: the hyperlink of a whole object, the design
// record of a master page, and the stream forms they share with the page record. The page's
// transition record is the one the show runner copies (plugins/transition).

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "plugins/transition/SlideTransitionRecord.h"

class CDocData;
class CEasyFile;

constexpr int kHyperlinkTextUnits = 1024;
constexpr int kDesignNameUnits = 260;
constexpr int kMaxColorSchemes = 16;
constexpr int kColorSchemeColors = 8;
constexpr int kGroupTitleUnits = 128;
// The design name a new master takes ("自定义设计模板").
constexpr UINT IDS_DEFAULT_DESIGN_NAME = 1776;
constexpr LONG kMasterTypeSlide = 1;
constexpr LONG kMasterTypeTitle = 2;

struct SXOBJECTHYPERLINK {
    LONG nObjectId = -1;
    // Zero-terminated within the field.
    WCHAR szLink[kHyperlinkTextUnits] = {};
};
static_assert(sizeof(SXOBJECTHYPERLINK) == 2052);

struct SXCOLORSCHEME {
    COLORREF colors[kColorSchemeColors] = {};
};
static_assert(sizeof(SXCOLORSCHEME) == 32);

// The design of a master page: its type in the master pair, the design's name and its colour
// schemes, the first being the master's current one.
struct SXMASTERDESIGN {
    LONG nMasterType = kMasterTypeSlide;
    WCHAR szName[kDesignNameUnits] = {};
    LONG nSchemeCount = 0;
    SXCOLORSCHEME schemes[kMaxColorSchemes];
    // Non-zero keeps a design template from replacing the master pair silently.
    LONG nProtected = 1;

    // Type 1, the default design name, no schemes, protected.
    void Reset();
};
static_assert(sizeof(SXMASTERDESIGN) == 1044);
static_assert(offsetof(SXMASTERDESIGN, szName) == 4 && offsetof(SXMASTERDESIGN, nSchemeCount) == 524 &&
              offsetof(SXMASTERDESIGN, nProtected) == 1040);
// Records of older writers end before the protect flag.
constexpr UINT kLegacyDesignBytes = 1040;

// The stream forms, field by field. Readers throw CArchiveException for damage: a short
// stream, or a scheme count outside 0..16.
void WriteDesignRecord(CEasyFile* pFile, const SXMASTERDESIGN& design);
void ReadDesignRecord(CEasyFile* pFile, SXMASTERDESIGN* pDesign, UINT nBytes = sizeof(SXMASTERDESIGN));
void WriteColorScheme(CEasyFile* pFile, const SXCOLORSCHEME& scheme);
void ReadColorScheme(CEasyFile* pFile, SXCOLORSCHEME* pScheme);
// The sound part names its embedded file by reference when it has one.
void WriteTransition(CEasyFile* pFile, const SlideTransitionRecord& transition, CDocData* pDocData);
void ReadTransition(CEasyFile* pFile, SlideTransitionRecord* pTransition, CDocData* pDocData);

// A counted UTF-16 string read into a field of nCapacity units: a longer text is cut to the
// field (its terminator kept) and the rest skipped; a negative count is damage.
void ReadStringIntoField(CEasyFile* pFile, WCHAR* pszField, UINT nCapacity);

// Design names of the form "<digits>_<name>" carry a number.
void SetNumberedName(SXMASTERDESIGN* pDesign, int nNumber);
int GetNumberedNamePrefix(const SXMASTERDESIGN* pDesign);
BOOL SameNameIgnoringNumberPrefix(const SXMASTERDESIGN* pFirst, const SXMASTERDESIGN* pSecond);
BOOL SameNameIgnoringNumberPrefix(const WCHAR* pszFirst, const WCHAR* pszSecond);

// Throws the archive exception for damage in a page record.
[[noreturn]] void ThrowPageRecordDamaged(CEasyFile* pFile, int nCause);
// Reads exactly nCount bytes or throws.
void ReadPageBytes(CEasyFile* pFile, void* pBuffer, UINT nCount);
LONG ReadPageLong(CEasyFile* pFile);
