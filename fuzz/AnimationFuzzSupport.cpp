/*
 * Builds starting inputs for animation fuzzing. Three animation items are filled in by hand, saved
 * through the program's own archive code and turned into selector-prefixed records, while preset
 * inputs pair an effect byte with hand-written text. MakeAnimationSeeds gathers both sorts into
 * one list.
 */
#include "fuzz/AnimationFuzzSupport.h"

#include <memory>
#include <string>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace {

std::vector<uint8_t> SavedBuild(SXBuild& build)
{
    CMemFile file;
    CEasyFile stream(&file);
    build.Save(&stream);
    // The extra byte in front holds the selector, so the vector is never empty and the record
    // starts at index 1.
    std::vector<uint8_t> bytes(1 + static_cast<size_t>(file.GetLength()));
    bytes[0] = kAnimationFuzzBuild;
    // Saving leaves the file position behind the record, so without the rewind the read would
    // start past the data.
    file.SeekToBegin();
    file.Read(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    return bytes;
}

std::vector<uint8_t> PresetSeed(uint8_t byEffect, const std::string& strText)
{
    std::vector<uint8_t> bytes{kAnimationFuzzPreset, byEffect};
    bytes.insert(bytes.end(), strText.begin(), strText.end());
    return bytes;
}

} // namespace

std::vector<std::vector<uint8_t>> MakeAnimationSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    SXBuild entrance;
    entrance.effect.dwEffect = MakeEffectCode(kEffectEntrance, 12);
    entrance.effect.sound = SoundSetting{kSoundFile, -6};
    seeds.push_back(SavedBuild(entrance));

    SXBuild font;
    font.effect.dwEffect = MakeEffectCode(kEffectEmphasis, kEmphasisChangeFont);
    font.effect.dwOption = 3u << 12;
    seeds.push_back(SavedBuild(font));

    SXBuild motion;
    motion.effect.dwEffect = MakeEffectCode(kEffectMotionPath, 8);
    motion.effect.pPath = std::make_unique<CAnimationPath>();
    CAnimationPath& path = *motion.effect.pPath;
    path.SetVertexCount(3);
    path.GetFlags()[0] = kPathClosed;
    path.GetViewAnchors()[1] = POINT{400, 0};
    path.GetViewAnchors()[2] = POINT{400, 300};
    for (int i = 0; i < 3; ++i)
        path.GetViewInControls()[i] = path.GetViewOutControls()[i] = path.GetViewAnchors()[i];
    // The view points were written directly, so the path is marked as edited before Recompute and
    // the save.
    path.MarkViewEdited();
    path.Recompute();
    seeds.push_back(SavedBuild(motion));

    // The first block ends its lines with CRLF and the second with LF alone, so both endings are
    // covered.
    const std::string strBlocks =
        "1 3 1000 750 0 0 0\r\n"
        "3 -1 -1 0 0 -1 -1 0\r\n"
        "1 90 -40 100 0 110 40 1\r\n"
        "0 -1 -1 100 100 -1 -1 0\r\n"
        "33 2 1000 750 0 0 1\n"
        "2 -1 -1 0 0 -1 -1 0\n"
        "2 -1 -1 0 -200 -1 -1 0\n";
    seeds.push_back(PresetSeed(0, strBlocks));   // effect 2, preset 1
    seeds.push_back(PresetSeed(30, strBlocks));  // effect 32, preset 33
    return seeds;
}
