#pragma once
// What a page needs of its animation items: make one, name the object it animates, and write
// and read it in its stream form. Every page operation goes through these, so the item class
// is named here alone.

#include <memory>

#include "animation/SXBuild.h"
#include "platform/base/WinTypes.h"

class CEasyFile;

constexpr UINT kBuildStreamBytes = 68;

using PageBuild = SXBuild;

std::unique_ptr<PageBuild> NewPageBuild();
std::unique_ptr<PageBuild> CopyPageBuild(const PageBuild& build);
LONG GetBuildObjectId(const PageBuild& build);
void SetBuildObjectId(PageBuild& build, LONG nObjectId);
void SaveBuild(const PageBuild& build, CEasyFile* pFile);
// Throws CArchiveException for damage.
void LoadBuild(PageBuild& build, CEasyFile* pFile);
