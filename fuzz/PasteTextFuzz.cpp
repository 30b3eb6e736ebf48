// Feeds arbitrary bytes to plain-text paste as the editing view takes it: the first byte picks
// the clipboard form (even: CF_UNICODETEXT, UTF-16 counted to its first zero within the block;
// odd: CF_TEXT in the ANSI code page), and the text goes into a selected text frame of the
// slide, as the selection tool inserts it. The frame is destroyed again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "platform/base/CodePage.h"
#include "slides/RichTextObj.h"
#include "text/XTextRectObj.h"

namespace {

constexpr size_t kMaxPastedBytes = 1 << 16;

// The units of a CF_UNICODETEXT block: up to its first zero, never past its size.
std::vector<WCHAR> UnicodeUnits(const uint8_t* pData, size_t nSize)
{
    std::vector<WCHAR> arrUnits(nSize / sizeof(WCHAR));
    if (arrUnits.empty())
        return arrUnits;
    std::memcpy(arrUnits.data(), pData, arrUnits.size() * sizeof(WCHAR));
    for (size_t i = 0; i < arrUnits.size(); ++i)
        if (arrUnits[i] == 0) {
            arrUnits.resize(i);
            break;
        }
    return arrUnits;
}

std::vector<WCHAR> AnsiUnits(const uint8_t* pData, size_t nSize)
{
    const auto* psz = reinterpret_cast<const char*>(pData);
    const void* pZero = std::memchr(psz, 0, nSize);
    const int nBytes = static_cast<int>(pZero != nullptr ? static_cast<const char*>(pZero) - psz : nSize);
    std::vector<WCHAR> arrUnits(static_cast<size_t>(nBytes) + 1);
    const int nUnits = MultiByteToWideChar(CP_ACP, 0, psz, nBytes, arrUnits.data(), nBytes + 1);
    arrUnits.resize(nUnits > 0 ? static_cast<size_t>(nUnits) : 0);
    return arrUnits;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareClipboardFuzzContainer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 2 || nSize > kMaxPastedBytes)
        return 0;
    if (PrepareClipboardFuzzContainer() == nullptr)
        return 0;
    const std::vector<WCHAR> arrUnits = (pData[0] & 1) == 0 ? UnicodeUnits(pData + 1, nSize - 1)
                                                           : AnsiUnits(pData + 1, nSize - 1);
    if (arrUnits.empty())
        return 0;
    CQLDoc& doc = GetClipboardFuzzDocument();
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CXTextRectObj::kTypeId;
    CDrawableObj* pFrame = CreateDrawableObject(&doc, &create);
    if (pFrame == nullptr)
        return 0;
    pFrame->SetBounds(1000, 1000, 6000, 3000);
    (void)pFrame->InsertText(arrUnits.data(), static_cast<int>(arrUnits.size()));
    DestroyDrawableObject(pFrame);
    return 0;
}
