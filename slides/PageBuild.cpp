/*
 * Forwards the page code's needs to the animation item class, so pages create, copy, identify and
 * stream items without calling that class directly. New items and copies come back in a
 * unique_ptr, which the caller has to release when a page list takes the item over.
 */
#include "slides/PageBuild.h"

#include "framework/EasyFile.h"

std::unique_ptr<PageBuild> NewPageBuild()
{
    return std::make_unique<PageBuild>();
}

std::unique_ptr<PageBuild> CopyPageBuild(const PageBuild& build)
{
    return SXBuild::Clone(&build);
}

LONG GetBuildObjectId(const PageBuild& build)
{
    return build.nObjectId;
}

void SetBuildObjectId(PageBuild& build, LONG nObjectId)
{
    build.nObjectId = nObjectId;
}

void SaveBuild(const PageBuild& build, CEasyFile* pFile)
{
    // Writing changes nothing but may register an effect's default font name first.
    const_cast<PageBuild&>(build).Save(pFile);
}

void LoadBuild(PageBuild& build, CEasyFile* pFile)
{
    build.Load(pFile);
}
