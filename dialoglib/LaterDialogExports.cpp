// The exports whose dialogs are not in the library yet: each of those
// answers as a cancelled dialog (0), the caller's records untouched, so no caller takes a
// result that was never asked.

#include <type_traits>

#include "dialoglib/OrvaneExport.h"
#include "text/PinYinDictionary.h"

// FIXME: the library's pinyin manager and reading selector bind these.
KRVDLG_EXPORT int KRVDLGGetPinYinByManager_C(WCHAR, WCHAR*, int) { return 0; }
KRVDLG_EXPORT int KRVDLGSelectPinYin_C(PINYINNODE*, int, int*) { return 0; }

