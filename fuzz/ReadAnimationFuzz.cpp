// Feeds arbitrary bytes to the animation item reader and to the preset motion paths reader.
// A damaged item ends in the system's damage exception and leaves the item as it was; a bad
// preset file leaves the path empty.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "animation/AnimationPath.h"
#include "animation/PresetPath.h"
#include "animation/SXBuild.h"
#include "framework/EasyFile.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FileRefFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace {

constexpr LONG kSentinelId = 4711;
constexpr DWORD kSentinelEffect = 0x2005;

void ReadBuild(const uint8_t* pData, size_t nSize)
{
    CFileRefFuzzDocument::Get().SetForm(kFileRefFormIndex);
    CMemFile file;
    if (nSize > 0) {
        file.Write(pData, static_cast<UINT>(nSize));
        file.SeekToBegin();
    }
    CEasyFile stream(&file);
    SXBuild build;
    build.nObjectId = kSentinelId;
    build.effect.dwEffect = kSentinelEffect;
    try {
        build.Load(&stream);
        SXBuild copy;
        copy = build;
    } catch (CArchiveException* e) {
        e->Delete();
        if (build.nObjectId != kSentinelId || build.effect.dwEffect != kSentinelEffect || build.effect.pPath != nullptr)
            __builtin_trap();
    }
}

void ReadPreset(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return;
    const RECT rcPage{0, 0, 10240, 7680};
    CAnimationPath path;
    const BOOL bLoaded = LoadPresetPathFromBuffer(&path, PresetEffectFromByte(pData[0]), 0, &rcPage, POINT{5120, 3840},
                                                  reinterpret_cast<const char*>(pData + 1), nSize - 1);
    if (!bLoaded && (path.GetVertexCount() != 0 || path.GetCapacity() != 0))
        __builtin_trap();
    if (bLoaded)
        path.Flatten(POINT{});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1)
        return 0;
    if ((pData[0] & 1) == kAnimationFuzzPreset)
        ReadPreset(pData + 1, nSize - 1);
    else
        ReadBuild(pData + 1, nSize - 1);
    return 0;
}
