// Cursor and icon resources: the program's tables, a library's exported ones, and reading their
// bytes (PNG, or .ico / .cur with the entry nearest the size wanted).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/Icon.h"
#include "platform/ui/IconData.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::icon {
namespace {

// The header holds the type at byte 2 and the entry count at byte 4; the directory entries follow
// it directly.
constexpr size_t kIcoHeaderSize = 6;
constexpr size_t kIcoEntrySize = 16;
constexpr WORD kIcoTypeIcon = 1;
constexpr WORD kIcoTypeCursor = 2;

// One resource's bytes and, for a cursor, its hot spot.
struct CIconBytes {
    // The bytes are borrowed, not copied, so their owner must keep them in place. A hot spot of -1
    // means none was given, and DecodePicture then looks for one in the file.
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    POINT ptHotSpot{-1, -1};
};

// Filled by LumoraRegisterCursors and LumoraRegisterIcons and read by FindProgramBytes, each
// holding the mutex. Cursors and icons have separate maps, so the same ID may stand in both.
struct CProgramIcons {
    std::mutex mutex;
    std::unordered_map<UINT, CIconBytes> mapCursors;
    std::unordered_map<UINT, CIconBytes> mapIcons;
};

// Never destroyed, so that static initialisers of other files may register into it.
CProgramIcons& ProgramIcons()
{
    static auto* pIcons = new CProgramIcons;
    return *pIcons;
}

// A null handle and the program's own handle mean the same module here.
bool IsProgramModuleHandle(HINSTANCE hInstance) { return hInstance == nullptr || hInstance == GetModuleHandle(nullptr); }

bool FindProgramBytes(UINT nID, bool bIcon, CIconBytes& bytes)
{
    CProgramIcons& icons = ProgramIcons();
    std::lock_guard<std::mutex> lock(icons.mutex);
    const auto& map = bIcon ? icons.mapIcons : icons.mapCursors;
    auto it = map.find(nID);
    if (it == map.end())
        return false;
    // The entry is copied out while the lock is held; the picture bytes it points to are read
    // later without the lock.
    bytes = it->second;
    return true;
}

bool FindLibraryBytes(HMODULE hModule, UINT nID, bool bIcon, CIconBytes& bytes)
{
    if (bIcon) {
        const auto* pTable = static_cast<const LUMORA_ICON_TABLE*>(lumora::ModuleSymbol(hModule, kLumoraIconTableSymbol));
        // A library that does not export the symbol, or exports a table without entries, simply
        // finds nothing. Entries without data are skipped, and the first usable one with the ID
        // wins.
        for (UINT i = 0; pTable && pTable->pEntries && i < pTable->nCount; ++i) {
            const IconResourceEntry& e = pTable->pEntries[i];
            if (e.nID == nID && e.pData && e.nSize > 0) {
                bytes = CIconBytes{e.pData, e.nSize, POINT{-1, -1}};
                return true;
            }
        }
        return false;
    }
    const auto* pTable = static_cast<const LUMORA_CURSOR_TABLE*>(lumora::ModuleSymbol(hModule, kLumoraCursorTableSymbol));
    for (UINT i = 0; pTable && pTable->pEntries && i < pTable->nCount; ++i) {
        const CursorResourceEntry& e = pTable->pEntries[i];
        if (e.nID == nID && e.pData && e.nSize > 0) {
            bytes = CIconBytes{e.pData, e.nSize, POINT{e.xHotSpot, e.yHotSpot}};
            return true;
        }
    }
    return false;
}

bool FindBytes(HINSTANCE hInstance, UINT nID, bool bIcon, CIconBytes& bytes)
{
    return IsProgramModuleHandle(hInstance) ? FindProgramBytes(nID, bIcon, bytes)
                                            : FindLibraryBytes(hInstance, nID, bIcon, bytes);
}

WORD ReadLe16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
// Reading byte by byte makes alignment and the host's byte order irrelevant. The top byte is
// widened to DWORD first, as shifting it by 24 as an int could reach the sign bit.
DWORD ReadLe32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24); }

// The entry of an .ico / .cur directory nearest the size wanted: the exact size, else the
// smallest larger one, else the largest; the deepest of equal sizes. 0 wants the largest.
size_t PickIcoEntry(const BYTE* pData, size_t nCount, int cxWant)
{
    size_t nBest = 0;
    std::int64_t nBestScore = INT64_MAX;
    for (size_t i = 0; i < nCount; ++i) {
        const BYTE* e = pData + kIcoHeaderSize + i * kIcoEntrySize;
        // The width is stored in one byte, so 256 is written as 0.
        const int w = e[0] ? e[0] : 256;
        const int nBits = ReadLe16(e + 6);
        std::int64_t nScore;
        // The lowest score wins. Wanting 32, a width of 48 scores 16000, 32 scores 0 and 16 scores
        // 1016000; the added million puts every smaller width behind the larger ones, since widths
        // end at 256.
        if (cxWant <= 0)
            nScore = -std::int64_t(w) * 1000;
        else if (w >= cxWant)
            nScore = std::int64_t(w - cxWant) * 1000;
        else
            nScore = 1000000 + std::int64_t(cxWant - w) * 1000;
        // At most 999 is taken off while one pixel of width weighs 1000, so this decides only
        // between equal widths.
        nScore -= std::min(nBits, 999);
        // The strict comparison keeps the earlier entry when scores are equal.
        if (nScore < nBestScore) {
            nBestScore = nScore;
            nBest = i;
        }
    }
    return nBest;
}

// Decodes one entry of an .ico / .cur file through the image reader, as a file of its own.
bool DecodeIcoEntry(const BYTE* pData, size_t nSize, int cxWant, CImageData& image, POINT& ptFileHotSpot)
{
    // Reads the header without a length check; IsIcoFile must have accepted the data first.
    const WORD nType = ReadLe16(pData + 2);
    const size_t nCount = ReadLe16(pData + 4);
    // The whole directory must lie inside the data before any entry is read. The count is at most
    // 65535, so the product stays small.
    if (nCount == 0 || kIcoHeaderSize + nCount * kIcoEntrySize > nSize)
        return false;
    const size_t nPick = PickIcoEntry(pData, nCount, cxWant);
    const BYTE* e = pData + kIcoHeaderSize + nPick * kIcoEntrySize;
    const DWORD nBytes = ReadLe32(e + 8), nOffset = ReadLe32(e + 12);
    // The offset is tested first, so that nSize - nOffset cannot wrap; comparing against the
    // remainder also avoids overflow in nOffset + nBytes.
    if (nOffset >= nSize || nBytes == 0 || nBytes > nSize - nOffset)
        return false;
    if (nType == kIcoTypeCursor)
        ptFileHotSpot = POINT{ReadLe16(e + 4), ReadLe16(e + 6)};
    // Builds a file with one entry: 6 header bytes, 16 entry bytes, then the image. The image
    // reader thus has no choice of entries left, and the pick made above stands.
    std::vector<BYTE> single(kIcoHeaderSize + kIcoEntrySize + nBytes);
    // Copies the reserved word and the type. The count becomes 1 through its low byte alone, since
    // the vector starts zeroed.
    std::memcpy(single.data(), pData, 4);
    single[4] = 1;
    std::memcpy(single.data() + kIcoHeaderSize, e, kIcoEntrySize);
    const DWORD nNewOffset = DWORD(kIcoHeaderSize + kIcoEntrySize);
    // The copied entry still holds the offset in the old file; it is overwritten with 22, low byte
    // first.
    for (int i = 0; i < 4; ++i)
        single[kIcoHeaderSize + 12 + i] = BYTE(nNewOffset >> (8 * i));
    std::memcpy(single.data() + nNewOffset, pData + nOffset, nBytes);
    return LoadImageFromMemory(single.data(), single.size(), image) == ImageError::None;
}

// Tells the directory formats from what goes straight to the image reader. A PNG starts with 0x89,
// so its first word is never 0.
bool IsIcoFile(const BYTE* pData, size_t nSize)
{
    if (nSize < kIcoHeaderSize || ReadLe16(pData) != 0)
        return false;
    const WORD nType = ReadLe16(pData + 2);
    return nType == kIcoTypeIcon || nType == kIcoTypeCursor;
}

// A picture from resource or file bytes: the entry nearest cxWant, then stretched to cx by cy
// when they are given.
bool DecodePicture(const CIconBytes& bytes, int cxWant, int cx, int cy, CIconPicture& picture, POINT& ptHotSpot)
{
    if (!bytes.pData || bytes.nSize == 0)
        return false;
    CImageData image;
    POINT ptFileHotSpot{-1, -1};
    if (IsIcoFile(bytes.pData, bytes.nSize)) {
        if (!DecodeIcoEntry(bytes.pData, bytes.nSize, cxWant, image, ptFileHotSpot))
            return false;
    } else if (LoadImageFromMemory(bytes.pData, bytes.nSize, image) != ImageError::None) {
        return false;
    }
    if (image.IsEmpty())
        return false;
    // Only the first frame is used, and its pixels are moved out of the image; the emptiness check
    // above must come first.
    picture = PictureFromPixels(image.m_nWidth, image.m_nHeight, std::move(image.m_arrFrames[0].m_arrPixels));
    if (!picture.IsValid())
        return false;
    // Kept because resampling replaces the picture, while the hot spot must be scaled from the
    // original size.
    const int nOwnWidth = picture.nWidth, nOwnHeight = picture.nHeight;
    // A hot spot given with the resource wins over the one in the file; if neither exists, the top
    // left corner is used.
    ptHotSpot = bytes.ptHotSpot.x >= 0 && bytes.ptHotSpot.y >= 0 ? bytes.ptHotSpot : ptFileHotSpot;
    if (ptHotSpot.x < 0 || ptHotSpot.y < 0)
        ptHotSpot = POINT{0, 0};
    if (cx > 0 && cy > 0 && (cx != nOwnWidth || cy != nOwnHeight)) {
        if (size_t(cx) * size_t(cy) > kMaxImagePixels)
            return false;
        picture = ResamplePicture(picture, cx, cy);
        // Scaled with the picture, rounding down: x = 8 in a width of 32 becomes 8 * 48 / 32 = 12
        // at 48.
        ptHotSpot = POINT{LONG(std::int64_t(ptHotSpot.x) * cx / nOwnWidth), LONG(std::int64_t(ptHotSpot.y) * cy / nOwnHeight)};
    }
    return true;
}

HICON MakeHandle(CIconPicture picture, POINT ptHotSpot, bool bIcon, UINT nID, bool bShared, HMODULE hModule)
{
    auto pData = std::make_unique<CIconData>();
    pData->m_info.nID = nID;
    pData->m_info.bIcon = bIcon;
    pData->m_bShared = bShared;
    pData->m_hModule = hModule;
    // The picture must be set before the hot spot is worked out, because an icon's centre is taken
    // from the stored size: 32 by 32 gives (16, 16).
    pData->SetPicture(std::move(picture));
    // An icon's hot spot is its centre.
    pData->m_info.ptHotSpot = bIcon ? POINT{pData->m_picture.nWidth / 2, pData->m_picture.nHeight / 2} : ptHotSpot;
    return AddHandle(std::move(pData));
}

HANDLE LoadIconFile(LPCWSTR pszPath, bool bIcon, int cxWant, int cx, int cy)
{
    // A resource ID in place of a path is a small number, not a string, and must not be read
    // through.
    if (!pszPath || IS_INTRESOURCE(pszPath)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::ifstream file(lumora::NativePath(pszPath), std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its length. A file that did not open
    // gives -1 and fails the next test along with an empty one.
    const std::streamoff nLength = file ? std::streamoff(file.tellg()) : -1;
    if (nLength <= 0 || std::uint64_t(nLength) > kMaxImageFileBytes) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::vector<BYTE> data(static_cast<size_t>(nLength));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), nLength)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    CIconPicture picture;
    POINT ptHotSpot{0, 0};
    if (!DecodePicture(CIconBytes{data.data(), data.size(), POINT{-1, -1}}, cxWant, cx, cy, picture, ptHotSpot)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return MakeHandle(std::move(picture), ptHotSpot, bIcon, 0, false, nullptr);
}

// From one module's table; shared handles are looked up first and kept.
HICON LoadFromModule(HINSTANCE hInstance, UINT nID, bool bIcon, int cxWant, int cx, int cy, bool bShared)
{
    // Null is turned into the real program handle, so that both ways of naming the program find
    // the same shared picture.
    HMODULE hModule = IsProgramModuleHandle(hInstance) ? GetModuleHandle(nullptr) : hInstance;
    // The lookup does not take a size: a shared picture comes back as it was first loaded, even if
    // another size is asked for now.
    if (bShared)
        if (HICON h = FindShared(hModule, nID, bIcon))
            return h;
    CIconBytes bytes;
    if (!FindBytes(hInstance, nID, bIcon, bytes))
        return nullptr;
    CIconPicture picture;
    POINT ptHotSpot{0, 0};
    if (!DecodePicture(bytes, cxWant, cx, cy, picture, ptHotSpot))
        return nullptr;
    return MakeHandle(std::move(picture), ptHotSpot, bIcon, nID, bShared, hModule);
}

} // namespace

HICON LoadSharedResource(HINSTANCE hInstance, UINT nID, bool bIcon)
{
    // The entry nearest the system size, at its own size: a 16-pixel picture stays crisp.
    const int cxWant = GetSystemMetrics(bIcon ? SM_CXICON : SM_CXCURSOR);
    if (HICON h = LoadFromModule(hInstance, nID, bIcon, cxWant, 0, 0, /*bShared=*/true))
        return h;
    // A language library without the picture falls back on the program's own, as resources do.
    if (!IsProgramModuleHandle(hInstance))
        return LoadFromModule(nullptr, nID, bIcon, cxWant, 0, 0, /*bShared=*/true);
    return nullptr;
}

} // namespace lumora::icon

// Keeps pointers to the picture bytes, so these must outlive the registration. An ID registered
// twice keeps its first entry, as emplace does not replace; entries without data are passed over.
void LumoraRegisterCursors(const CursorResourceEntry* pEntries, size_t nCount)
{
    if (!pEntries)
        return;
    auto& icons = lumora::icon::ProgramIcons();
    std::lock_guard<std::mutex> lock(icons.mutex);
    for (size_t i = 0; i < nCount; ++i)
        if (pEntries[i].pData && pEntries[i].nSize > 0)
            icons.mapCursors.emplace(pEntries[i].nID, lumora::icon::CIconBytes{pEntries[i].pData, pEntries[i].nSize,
                                                                               POINT{pEntries[i].xHotSpot, pEntries[i].yHotSpot}});
}

// Works like LumoraRegisterCursors, but stores no hot spot; MakeHandle uses the centre for icons.
void LumoraRegisterIcons(const IconResourceEntry* pEntries, size_t nCount)
{
    if (!pEntries)
        return;
    auto& icons = lumora::icon::ProgramIcons();
    std::lock_guard<std::mutex> lock(icons.mutex);
    for (size_t i = 0; i < nCount; ++i)
        if (pEntries[i].pData && pEntries[i].nSize > 0)
            icons.mapIcons.emplace(pEntries[i].nID, lumora::icon::CIconBytes{pEntries[i].pData, pEntries[i].nSize, POINT{-1, -1}});
}

HANDLE LumoraLoadIconImage(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad)
{
    namespace ico = lumora::icon;
    if ((nType != IMAGE_ICON && nType != IMAGE_CURSOR) || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool bIcon = nType == IMAGE_ICON;
    // The default fills only a size left at 0. With cx = 48 and cy = 0, the width stays 48 and the
    // height becomes the system's.
    if ((fuLoad & LR_DEFAULTSIZE) && (cx == 0 || cy == 0)) {
        if (cx == 0)
            cx = GetSystemMetrics(bIcon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(bIcon ? SM_CYICON : SM_CYCURSOR);
    }
    // One size given keeps the picture's proportion: 0 takes the other.
    if (cx > 0 && cy == 0)
        cy = cx;
    if (cy > 0 && cx == 0)
        cx = cy;
    // The width serves twice: to pick the nearest entry and, with the height, as the size to
    // stretch to. When both are 0, the largest entry is kept at its own size.
    if (fuLoad & LR_LOADFROMFILE)
        return ico::LoadIconFile(pszName, bIcon, cx, cx, cy);
    // Pictures are known by number only, so a string name is refused before the pointer is turned
    // into an ID.
    if (!IS_INTRESOURCE(pszName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const UINT nID = UINT(reinterpret_cast<ULONG_PTR>(pszName));
    HICON h = nullptr;
    // Null means the system's pictures here, whereas LoadFromModule takes it for the program. To
    // load the program's own, callers must pass its module handle.
    if (hInstance == nullptr) {
        // The system's pictures (OEM resources), stretched when a size is asked for.
        HICON hSystem = bIcon ? LoadIconW(nullptr, pszName) : LoadCursorW(nullptr, pszName);
        ico::CIconData* pSystem = ico::FromHandle(hSystem);
        // The system's own handle is returned when no size was asked for or sharing was; a size
        // given with LR_SHARED is ignored. Testing cx is enough, as both sizes are 0 or neither
        // is.
        if (pSystem && (cx == 0 || (fuLoad & LR_SHARED)))
            return hSystem;
        if (pSystem) {
            // A stretched system picture becomes a new, unshared handle, and the system's one
            // stays unchanged.
            ico::CIconPicture picture = ico::ResamplePicture(pSystem->m_picture, cx, cy);
            const POINT pt = pSystem->m_info.ptHotSpot;
            h = ico::MakeHandle(std::move(picture), POINT{LONG(pt.x * cx / pSystem->m_picture.nWidth), LONG(pt.y * cy / pSystem->m_picture.nHeight)},
                           bIcon, nID, false, nullptr);
        }
    } else {
        h = ico::LoadFromModule(hInstance, nID, bIcon, cx, cx, cy, (fuLoad & LR_SHARED) != 0);
    }
    // Replaces whatever error was set before: a picture that was found but could not be decoded is
    // also reported as a missing name.
    if (!h)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return h;
}

// LoadImage reaches the icon and cursor pictures through this loader.
namespace lumora::icon {
namespace {
// The constant exists for its initialiser, which registers the loader for both types when statics
// are set up. The cursor type is registered only if the icon call succeeded.
const bool s_bImageLoadersSet = LumoraSetImageLoader(IMAGE_ICON, LumoraLoadIconImage) &&
                                LumoraSetImageLoader(IMAGE_CURSOR, LumoraLoadIconImage);
} // namespace
} // namespace lumora::icon
