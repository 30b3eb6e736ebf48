#pragma once
// Lets cairo write a PNG or PDF through an atomic file, so that a failed export never
// replaces the previous file.

#include <cairo.h>

#include "platform/base/AtomicFile.h"

inline cairo_status_t CairoWriteToAtomicFile(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    return static_cast<lumora::CAtomicFile*>(pClosure)->Write(pData, nLength) ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}
