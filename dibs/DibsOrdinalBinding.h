#pragma once
// For the libraries that do not link the bitmap library: its functions bound through its
// ordinal table. The library is loaded once and kept for the process, so the pointers
// outlive every caller; when it cannot be loaded every pointer stays null.

#include "platform/base/Module.h"

namespace dibs_ordinal_binding {

inline HMODULE DibsLibrary()
{
    static const HMODULE s_hModule = LoadLibrary(u"Dibs.dll");
    return s_hModule;
}

template <typename F>
void BindOrdinal(int nOrdinal, F& pfn)
{
    HMODULE hModule = DibsLibrary();
    pfn = hModule != nullptr ? reinterpret_cast<F>(GetProcAddress(hModule, MAKEINTRESOURCEA(nOrdinal))) : nullptr;
}

}  // namespace dibs_ordinal_binding
