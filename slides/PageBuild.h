#pragma once
// What a page needs of its animation items: make one, name the object it animates, and write
// and read it in its 68-byte stream form. Every page operation goes through these, so the item
// class is named here alone.
//
// FIXME: the animation items work gives the item class (SXBuild with its motion path, in
// animation/); until it is bound here a page keeps each item as its 17 stream words, without
// a motion path.

#include <memory>

#include "platform/base/WinTypes.h"

class CEasyFile;

constexpr UINT kBuildStreamBytes = 68;
constexpr int kBuildWordObjectId = 2;
constexpr int kBuildWordElement = 3;

struct CPageBuildRecord {
    LONG anWords[kBuildStreamBytes / sizeof(LONG)] = {};
    CPageBuildRecord() { anWords[kBuildWordElement] = -1; }
};
static_assert(sizeof(CPageBuildRecord) == kBuildStreamBytes);

using PageBuild = CPageBuildRecord;

std::unique_ptr<PageBuild> NewPageBuild();
std::unique_ptr<PageBuild> CopyPageBuild(const PageBuild& build);
LONG GetBuildObjectId(const PageBuild& build);
void SetBuildObjectId(PageBuild& build, LONG nObjectId);
void SaveBuild(const PageBuild& build, CEasyFile* pFile);
// Throws CArchiveException when the stream ends early.
void LoadBuild(PageBuild& build, CEasyFile* pFile);
