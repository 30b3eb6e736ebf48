// Writes the seed corpus of the preview block reader's fuzz target into the folder given:
// documents and templates as the program saves them (an empty one and one whose first slide
// master has a picture background), the latter with the older start marker too, and a block
// without a picture. Usage: MakeTemplatePreviewSeeds <folder>.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocPageContainer.h"
#include "framework/EasyFile.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/FillEffect.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/TemplatePreviewBlock.h"

namespace template_preview_seeds {

using Bytes = std::vector<BYTE>;

Bytes ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool WriteAll(const std::string& strPath, const Bytes& bytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes Saved(CDocData& doc, const std::string& strPath)
{
    if (!SaveDocumentFile(doc, Utf8ToUtf16(strPath), EmbeddedFileSave::Every))
        return {};
    return ReadAll(strPath);
}

void ColourFirstMaster(CDocData& doc, COLORREF cr)
{
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlideMasters));
    CPageInfo* pPage = pMasters != nullptr ? pMasters->GetPage(0) : nullptr;
    if (pPage == nullptr)
        return;
    SFillEffect fill;
    fill.dwKind = MakeFillEffectKind(kFillEffectSolid);
    fill.crColor2 = cr;
    pPage->SetBackgroundFill(&fill);
}

// The block's start marker replaced by the older one of the same length.
Bytes WithOlderMarker(Bytes image)
{
    LONG nOffset = -1;
    if (image.size() < kPreviewHeaderBytes)
        return image;
    std::memcpy(&nOffset, &image[kPreviewOffsetField], sizeof(nOffset));
    const size_t nMarkerBytes = sizeof(kPreviewOlderStartMarker) - sizeof(WCHAR);
    if (nOffset < 0 || static_cast<size_t>(nOffset) + 4 + nMarkerBytes > image.size())
        return image;
    std::memcpy(&image[static_cast<size_t>(nOffset) + 4], kPreviewOlderStartMarker, nMarkerBytes);
    return image;
}

// The first bytes of a document with its block written without a picture.
Bytes WithEmptyBlock(const Bytes& image)
{
    if (image.size() < kPreviewHeaderBytes)
        return image;
    CMemFile memory;
    CEasyFile file(&memory);
    (void)WritePreviewBlock(&file, {});
    Bytes block(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    (void)memory.Read(block.data(), static_cast<UINT>(block.size()));
    Bytes out(image.begin(), image.begin() + kPreviewHeaderBytes);
    const LONG nOffset = static_cast<LONG>(out.size());
    std::memcpy(&out[kPreviewOffsetField], &nOffset, sizeof(nOffset));
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

int Run(const std::string& strOut)
{
    const std::string strScratch = PrepareFuzzEnvironment() + "/preview-seed";
    std::filesystem::create_directories(strScratch);
    std::filesystem::create_directories(strOut);
    CQLDoc qlDoc;
    auto pEmpty = std::make_unique<CDocData>(&qlDoc);
    auto pRed = std::make_unique<CDocData>(&qlDoc);
    if (!pEmpty->InitNewDocument() || !pRed->InitNewDocument())
        return 1;
    ColourFirstMaster(*pRed, RGB(255, 0, 0));
    const Bytes empty = Saved(*pEmpty, strScratch + "/empty.lmd");
    const Bytes red = Saved(*pRed, strScratch + "/red.lmt");
    if (empty.empty() || red.empty())
        return 1;
    const struct {
        const char* pszName;
        Bytes bytes;
    } kSeeds[] = {
        {"empty.lmd", empty},
        {"red.lmt", red},
        {"red-older.lmt", WithOlderMarker(red)},
        {"no-picture.lmt", WithEmptyBlock(red)},
    };
    for (const auto& seed : kSeeds) {
        if (!WriteAll(strOut + "/" + seed.pszName, seed.bytes))
            return 1;
    }
    return 0;
}

} // namespace template_preview_seeds

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTemplatePreviewSeeds <folder>\n");
        return 2;
    }
    return template_preview_seeds::Run(argv[1]);
}
