/*
 * Swaps the path of a .bmp or .tif picture for that of a JPEG copy made from it. The extension
 * alone picks the pictures; decoding comes before the temporary file is created, and the caller's
 * buffer is written last, once the JPEG has been saved.
 */
#include "graphics/PictureConvert.h"

#include <cwctype>

#include "framework/TempFileList.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageFile.h"

namespace pictureconvert {

constexpr int kJpegQuality = 90;

bool NeedsJpeg(const CString& strPath)
{
    // The text after the last dot counts: "C:\a.b\c" yields "b\c", which matches neither
    // extension.
    const int nDot = strPath.ReverseFind(u'.');
    if (nDot < 0)
        return false;
    CString strExtension = strPath.Mid(nDot + 1);
    strExtension.MakeLower();
    return strExtension == u"bmp" || strExtension == u"tif";
}

}  // namespace pictureconvert

BOOL ConvertPictureToJpegIfNeeded(LPWSTR pszPath)
{
    if (!pszPath || !pictureconvert::NeedsJpeg(CString(pszPath)))
        return FALSE;
    CImageData image;
    if (LoadImageFromFile(pszPath, image) != ImageError::None)
        return FALSE;
    WCHAR szJpeg[MAX_PATH] = {};
    try {
        CreateTempFile(szJpeg, u"jpg");
    } catch (CException* pError) {
        pError->Delete();
        return FALSE;
    }
    if (SaveImageToFile(image, szJpeg, ImageFormat::Jpeg, pictureconvert::kJpegQuality) != ImageError::None) {
        DeleteTempFile(szJpeg);
        return FALSE;
    }
    std::char_traits<WCHAR>::copy(pszPath, szJpeg, std::char_traits<WCHAR>::length(szJpeg) + 1);
    return TRUE;
}
