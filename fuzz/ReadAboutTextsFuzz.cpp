// Feeds arbitrary bytes to the about box's readers: as the bytes of "OEM.txt", which give the
// caption and the product line (each one line, never holding a line break), and, up to the
// first zero, as a build date, which gives "Build (...)" or nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "app/AboutDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const OemTexts texts = CAboutDlg::ReadOemTexts(pData, nSize);
    for (const CString* pLine : {&texts.strCaption, &texts.strProductLine})
        if (pLine->Find(u'\n') >= 0)
            std::abort();
    const std::string strDate(reinterpret_cast<const char*>(pData), nSize);
    CString strText = u"unset";
    const int nResult = CAboutDlg::FormatBuildDate(strDate.c_str(), strText);
    if (nResult == 1 ? strText.Left(7) != u"Build (" || strText.Right(1) != u")" : !strText.IsEmpty())
        std::abort();
    return 0;
}
