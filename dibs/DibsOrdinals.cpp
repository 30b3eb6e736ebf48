// The table of the library's functions in ordinal order, which the program and the transition
// library bind to.

#include "dibs/DibsExports.h"
#include "platform/base/Module.h"

namespace dsordinals {

template <typename F>
FARPROC Entry(F* pFunction)
{
    // The cast drops the signature, so the compiler can no longer check a call. Whoever fetches an
    // entry must cast it back to the function's exact type, calling convention included, before
    // calling it.
    return reinterpret_cast<FARPROC>(pFunction);
}

// Position is the contract: ordinal n lies at index n - 1, so DsBitBlt, ordinal 36, is element 35.
// Inserting, removing or reordering a line shifts what later ordinals reach, and since the entries
// share one type, nothing at compile time would notice. A new function can go at the end without
// moving the existing ones.
const FARPROC kFunctions[] = {
    Entry(&DsCoordDdb2Dib),                    // 1
    Entry(&DsValidDdbRECT2DibRECT),            // 2
    Entry(&DsCreate),                          // 3
    Entry(&DsCreateRefDC),                     // 4
    Entry(&DsCreateRefDDB),                    // 5
    Entry(&DsCreateRefDIB),                    // 6
    Entry(&DsCloneFromBitmap),                 // 7
    Entry(&DsLoadFromBMPFile),                 // 8
    Entry(&DsCreateFromRectOnDC),              // 9
    Entry(&DsCreateFromRectOnBitmap),          // 10
    Entry(&DsAttachToDIBSection),              // 11
    Entry(&DsDetachFromDIBSection),            // 12
    Entry(&DsDeleteDIBS),                      // 13
    Entry(&DsCreateBITMAPINFO),                // 14
    Entry(&DsDeleteBITMAPINFO),                // 15
    Entry(&DsColorTableSize),                  // 16
    Entry(&DsImageBitsSize),                   // 17
    Entry(&DsTotalBytesSize),                  // 18
    Entry(&BmIsDIBSection),                    // 19
    Entry(&BmBitmapSize),                      // 20
    Entry(&DsIsSameColorFormat),               // 21
    Entry(&DsCreateSpectrumPalette),           // 22
    Entry(&DsCreatePalette),                   // 23
    Entry(&DsGetPointerToImageBits),           // 24
    Entry(&DsStoreInBMPFile),                  // 25
    Entry(&BmStoreInBMPFile),                  // 26
    Entry(&DsCreateMonoClrMaskBmpUseBgClr),    // 27
    Entry(&DsCreateMonoClrMaskBmpUseBgBmp),    // 28
    Entry(&DsCreateMonoClrMaskBmpUseBgWBBmp),  // 29
    Entry(&DsCreateMonoClrMaskBmpUseBgWB),     // 30
    Entry(&DsResizeBitmap),                    // 31
    Entry(&DsResizeBitmapToNewSize),           // 32
    Entry(&DsRotateBitmap),                    // 33
    Entry(&DsSkewBitmap),                      // 34
    Entry(&BmDrawBitmapOnDC),                  // 35
    Entry(&DsBitBlt),                          // 36
    Entry(&DsMaskBlt),                         // 37
    Entry(&DsMaskDstToColor),                  // 38
    Entry(&DsInvertMask),                      // 39
    Entry(&BmBitBlt),                          // 40
    Entry(&BmMaskBlt),                         // 41
    Entry(&BmMaskDstToColor),                  // 42
    Entry(&DsCreateAlphaUseBlackOnWhite),      // 43
    Entry(&DsSpecialAlphaBlend),               // 44
    Entry(&DsSpecialAlphaBlendDimToColor),     // 45
    Entry(&DsSpecialBlend),                    // 46
    Entry(&DsSpecialBlendDimToColor),          // 47
    Entry(&BmCountBits),                       // 48
    Entry(&DsCountBlankLines),                 // 49
    Entry(&BmDeleteTopBottomBlankLines),       // 50
    Entry(&BmDeleteTopBottomBlankLinesBMP),    // 51
};
// Catches a line added or lost, but not two lines swapped, because the count stays 51. Extending
// the table means changing this number as well.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 51);

}  // namespace dsordinals

// The C linkage keeps the symbol's name free of C++ decoration, so it can be looked up by its
// plain name. The count is computed from the array and follows it when it grows, and the array has
// static storage, so the pointer holds while the library is loaded.
extern "C" DIBS_API const LUMORA_ORDINAL_TABLE LumoraOrdinalTable = {
    1, DWORD(sizeof(dsordinals::kFunctions) / sizeof(dsordinals::kFunctions[0])), dsordinals::kFunctions};
