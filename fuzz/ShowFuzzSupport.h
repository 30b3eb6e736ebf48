#pragma once
// What the show fuzz target and its seed maker share: a document image played as a full show
// headless for a bounded number of ticks, and the seed documents (slides with transitions,
// on-click and triggered effects, media play actions and effects repeating until a click).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// Ticks a show is run for at most.
constexpr int kShowFuzzTicks = 200;

// Opens the image and, when it opens, plays its slides; the keys come from the script bytes.
void PlayShowOfImage(const BYTE* pData, UINT nSize, const BYTE* pScript, UINT nScriptSize);
// Saved documents made in the scratch folder.
std::vector<std::vector<BYTE>> MakeShowSeedDocuments(const std::string& strScratch);
