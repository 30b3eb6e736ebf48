/*
 * Asks for a picture file through an open dialog, and draws a library item's enhanced metafile as
 * a preview. The dialog gets its filter list from the string table, remembers the chosen filter in
 * a global, and passes the chosen path through the JPEG conversion before measuring it against the
 * caller's buffer. The preview does not play the item itself: it copies the item to a temporary
 * file, restores the header there with the key from the item's info block, and plays the copy. A
 * guard object deletes that copy on every way out.
 */
#include "mathkit/PictureDialog.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "framework/TempFileList.h"
#include "graphics/LibraryItemInfo.h"
#include "graphics/PictureConvert.h"
#include "mathkit/NumberFields.h"
#include "platform/base/Exception.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FileDialog.h"

namespace picturedialog {

constexpr UINT kTitleStringId = 33942;
constexpr UINT kAllPicturesPatternStringId = 33953;
constexpr UINT kAllPicturesLabelStringId = 1864;
constexpr UINT kAllFilesLabelStringId = 61442;
// The span RestoreHeader reads, tests and XORs; an item shorter than this has no preview.
constexpr UINT kHeaderBytes = sizeof(ENHMETAHEADER);

// A new picture type needs a label here, a row in kFilters and its pattern added to the combined
// text 33953.
const StringTableEntry kStrings[] = {
    {33942, u"取图片"},
    {33944, u"BMP - Windows 位图(*.bmp)"},
    {33945, u"JPG - JPEG 图片(*.jpg)"},
    {33946, u"TIF  - TIFF 图片(*.tif)"},
    {33947, u"PCX - PaintBrush 图片(*.pcx)"},
    {33948, u"GIF  - CompuServe 图片(*.gif)"},
    {33949, u"EMF - Windows 增强图元文件(*.emf)"},
    {33950, u"ICO - Windows 图标(*.ico)"},
    {33951, u"TGA - Targa 图片(*.tga)"},
    {33952, u"PNG - Portable网格图形(*.png)"},
    {33953, u"*.bmp; *.jpg; *.tif; *.pcx; *.gif; *.emf; *.ico; *.tga; *.png"},
    {1864, u"图片"},
    {61442, u"所有文件(*.*)"},
};
LUMORA_REGISTER_STRINGS(kStrings);

struct FilterPair {
    UINT nLabelId;
    const char16_t* pszPattern;  // null: the text of kAllPicturesPatternStringId
};
// The order gives the dialog's 1-based index: 1 is *.bmp, 10 all pictures, 11 all files. Moving a
// row changes what g_nFilterIndex selects.
const FilterPair kFilters[] = {
    {33944, u"*.bmp"}, {33945, u"*.jpg"}, {33946, u"*.tif"}, {33947, u"*.pcx"},
    {33948, u"*.gif"}, {33949, u"*.emf"}, {33950, u"*.ico"}, {33951, u"*.tga"},
    {33952, u"*.png"}, {kAllPicturesLabelStringId, nullptr}, {kAllFilesLabelStringId, u"*.*"},
};

// Kept for the run: the filter chosen last.
DWORD g_nFilterIndex = 1;

// The filter list in the dialog record's form: pairs of NUL-terminated texts, a second NUL at the end.
std::vector<WCHAR> BuildFilterList()
{
    std::vector<WCHAR> arr(2048, 0);
    LPWSTR pCursor = arr.data();
    LPCWSTR pEnd = arr.data() + arr.size() - 1;  // room for the closing NUL
    for (const FilterPair& pair : kFilters) {
        const CString strPattern = pair.pszPattern ? CString(pair.pszPattern) : LoadText(kAllPicturesPatternStringId);
        // A pair that does not fit is left out whole and the cursor stays where it was, so the
        // list remains well formed.
        AppendFilterPair(&pCursor, pEnd, LoadText(pair.nLabelId), strPattern);
    }
    *pCursor = 0;
    return arr;
}

// Deletes a temporary file when the preview leaves, on every path.
class CTempFileGuard {
public:
    // Copies MAX_PATH characters whatever the text's length, so pszPath must point to a buffer at
    // least that large, not to a shorter string.
    explicit CTempFileGuard(LPCWSTR pszPath) { std::char_traits<WCHAR>::copy(m_szPath, pszPath, MAX_PATH); }
    ~CTempFileGuard() { DeleteTempFile(m_szPath); }
    // Two guards on one path would delete the same file twice.
    CTempFileGuard(const CTempFileGuard&) = delete;
    CTempFileGuard& operator=(const CTempFileGuard&) = delete;
    LPCWSTR Path() const { return m_szPath; }

private:
    WCHAR m_szPath[MAX_PATH] = {};
};

bool CopyFileBytes(LPCWSTR pszFrom, LPCWSTR pszTo)
{
    std::ifstream in(lumora::NativePath(pszFrom), std::ios::binary);
    std::ofstream out(lumora::NativePath(pszTo), std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    // Inserting a stream buffer that yields no characters sets the fail bit, so an empty source
    // file also counts as a failed copy.
    out << in.rdbuf();
    // Pushes buffered bytes out first, so that a failed write shows in the state returned below.
    out.flush();
    return bool(out);
}

bool IsPlainHeader(const BYTE* pHeader)
{
    DWORD nType = 0, nSignature = 0;
    // Copied out byte by byte because the buffer need not be aligned for a DWORD.
    std::memcpy(&nType, pHeader, 4);
    std::memcpy(&nSignature, pHeader + offsetof(ENHMETAHEADER, dSignature), 4);
    return nType == EMR_HEADER && nSignature == ENHMETA_SIGNATURE;
}

// Restores the scrambled header at the start of the copy; false when the copy is too short.
bool RestoreHeader(LPCWSTR pszCopy, BYTE nKey)
{
    std::fstream file(lumora::NativePath(pszCopy), std::ios::binary | std::ios::in | std::ios::out);
    BYTE header[kHeaderBytes] = {};
    if (!file || !file.read(reinterpret_cast<char*>(header), kHeaderBytes))
        return false;
    // A header that is already plain must stay as it is; XORing it would scramble it.
    if (IsPlainHeader(header))
        return true;
    // XOR with the same key undoes itself: with key 0x5A a stored 0x5B becomes 0x01. A key of 0
    // changes nothing.
    for (BYTE& b : header)
        b ^= nKey;
    // The read left the position behind the header. The seek returns to the start, and a file
    // stream also needs it between reading and writing.
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(header), kHeaderBytes);
    file.flush();
    return bool(file);
}

// The target rectangle of the preview, from the two corners and the picture's bounds.
RECT PreviewRect(int x0, int y0, int x1, int y1, const RECTL& rclBounds, BOOL bNaturalSize, BOOL bKeepAspect)
{
    const LONG nBoundsWidth = rclBounds.right - rclBounds.left;
    const LONG nBoundsHeight = rclBounds.bottom - rclBounds.top;
    // The corners may come in any order; left and top get the smaller values.
    RECT rc{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (bNaturalSize) {
        rc.right = rc.left + nBoundsWidth;
        rc.bottom = rc.top + nBoundsHeight;
    }
    // Empty bounds have no aspect ratio, and the divisions below would divide by zero.
    if (!bKeepAspect || nBoundsWidth == 0 || nBoundsHeight == 0)
        return rc;
    const LONG nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    // v is the height the full width calls for, a the width the full height calls for. Bounds of
    // 200 x 100 in a 100 x 100 rectangle give v = 50 and a = 200.
    const LONG v = LONG(float(nBoundsHeight) / float(nBoundsWidth) * float(nWidth));
    const LONG a = LONG(float(nBoundsWidth) / float(nBoundsHeight) * float(nHeight));
    // Too low for its width: narrow it around the centre. Bounds of 200 x 100 in 300 x 100 give v
    // = 150 and a = 200, so left moves by 50 and the width becomes 200.
    if (nHeight < v) {
        rc.left += nWidth / 2 - a / 2;
        rc.right = rc.left + a;
    }
    // Tests the width as it now stands, so a rectangle just narrowed to a is not shrunk again. In
    // the 100 x 100 case top moves by 25 and the height becomes 50.
    if (rc.right - rc.left < a) {
        rc.top += nHeight / 2 - v / 2;
        rc.bottom = rc.top + v;
    }
    return rc;
}

}  // namespace picturedialog

std::vector<WCHAR> BuildPictureFilter() { return picturedialog::BuildFilterList(); }

DWORD GetPictureFilterIndex() { return picturedialog::g_nFilterIndex; }

BOOL BrowseForPicture(LPWSTR pszPath, int nMaxChars)
{
    if (!pszPath || nMaxChars <= 0)
        return FALSE;
    // The filter, title and file buffers must outlive DoModal, because m_ofn holds only pointers
    // to them.
    const std::vector<WCHAR> arrFilter = BuildPictureFilter();
    const CString strTitle = LoadText(picturedialog::kTitleStringId);
    std::vector<WCHAR> arrFile(kPictureDialogFileChars, 0);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    dlg.m_ofn.lpstrFilter = arrFilter.data();
    dlg.m_ofn.nFilterIndex = picturedialog::g_nFilterIndex;
    dlg.m_ofn.lpstrFile = arrFile.data();
    dlg.m_ofn.nMaxFile = kPictureDialogFileChars;
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Stored before the length check, so the filter is remembered even when the path turns out too
    // long.
    picturedialog::g_nFilterIndex = dlg.m_ofn.nFilterIndex;
    // The conversion may put a temporary file's path in its place, which needs MAX_PATH.
    std::vector<WCHAR> arrChosen(std::max<std::size_t>(kPictureDialogFileChars, MAX_PATH), 0);
    // Leaves the last character of the zeroed copy alone, so the text is always terminated.
    std::char_traits<WCHAR>::copy(arrChosen.data(), arrFile.data(), kPictureDialogFileChars - 1);
    ConvertPictureToJpegIfNeeded(arrChosen.data());
    const std::size_t nLength = std::char_traits<WCHAR>::length(arrChosen.data());
    // Equality fails too, because the NUL needs a place: 259 characters fit a buffer of 260, but
    // 260 do not.
    if (nLength >= std::size_t(nMaxChars))
        return FALSE;
    std::char_traits<WCHAR>::copy(pszPath, arrChosen.data(), nLength + 1);
    return TRUE;
}

BOOL DrawLibraryItemPreview(HDC hDC, LPCWSTR pszItemPath, int x0, int y0, int x1, int y1, BOOL bNaturalSize,
                            BOOL bKeepAspect)
{
    // Opening the item first means no temporary file is made for one that cannot be read.
    if (!pszItemPath || !std::ifstream(lumora::NativePath(pszItemPath), std::ios::binary))
        return FALSE;
    WCHAR szCopy[MAX_PATH] = {};
    try {
        CreateTempFile(szCopy, u"tmp");
    } catch (CException* pError) {
        // A caught CException pointer is released with its own Delete, not with the delete
        // operator.
        pError->Delete();
        return FALSE;
    }
    // Declared only once the file exists; each return from here on removes it.
    const picturedialog::CTempFileGuard copy(szCopy);
    if (!picturedialog::CopyFileBytes(pszItemPath, copy.Path()))
        return FALSE;
    std::vector<BYTE> arrInfo(kLibraryItemInfoSize, 0);
    // Without its block the item has key 0; a scrambled header then stays unreadable below.
    (void)ReadLibraryItemInfo(pszItemPath, arrInfo.data());
    if (!picturedialog::RestoreHeader(copy.Path(), arrInfo[kLibraryItemHeaderKey]))
        return FALSE;
    HENHMETAFILE hEmf = GetEnhMetaFile(copy.Path());
    if (!hEmf)
        return FALSE;
    // Zeroed so that a failed header query leaves empty bounds, for which PreviewRect does no
    // fitting.
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(hEmf, sizeof(header), &header);
    const RECT rc = picturedialog::PreviewRect(x0, y0, x1, y1, header.rclBounds, bNaturalSize, bKeepAspect);
    const BOOL bPlayed = PlayEnhMetaFile(hDC, hEmf, &rc);
    // Released before the return, so the copy is no longer in use when the guard deletes it.
    DeleteEnhMetaFile(hEmf);
    return bPlayed;
}
