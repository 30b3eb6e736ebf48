#include "slides/PageBuild.h"

#include "framework/EasyFile.h"
#include "slides/PageRecords.h"

std::unique_ptr<PageBuild> NewPageBuild()
{
    return std::make_unique<PageBuild>();
}

std::unique_ptr<PageBuild> CopyPageBuild(const PageBuild& build)
{
    return std::make_unique<PageBuild>(build);
}

LONG GetBuildObjectId(const PageBuild& build)
{
    return build.anWords[kBuildWordObjectId];
}

void SetBuildObjectId(PageBuild& build, LONG nObjectId)
{
    build.anWords[kBuildWordObjectId] = nObjectId;
}

void SaveBuild(const PageBuild& build, CEasyFile* pFile)
{
    for (LONG nWord : build.anWords)
        pFile->WriteLong(nWord);
}

void LoadBuild(PageBuild& build, CEasyFile* pFile)
{
    for (LONG& nWord : build.anWords)
        nWord = ReadPageLong(pFile);
}
