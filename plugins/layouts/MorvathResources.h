#pragma once
// The UI resource module of the layout library and the texts looked up in it.

#include "platform/base/WinTypes.h"

namespace morvath {

constexpr int kNameBufferSize = 1024;

// The thumbnail texts of a colour scheme, looked up like layout names.
constexpr int kSchemeTitleId = 201;
constexpr int kSchemeBodyId = 202;
// The font face of the scheme thumbnails.
constexpr UINT kSchemeFontString = 41;

// The module SetDLLUIRes gave, else the library's own; null when neither is known.
HMODULE UIResource();
void SetUIResource(HMODULE hModule);

// The string id of a layout, group or thumbnail text id; 0 for none.
UINT NameStringOf(int nId);
// The name of an id into a buffer of kNameBufferSize units; 0 (and an empty name) when the
// id has no string.
int LookUpName(int nId, WCHAR* pszName);

}  // namespace morvath
