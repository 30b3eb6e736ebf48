#pragma once
// Rows of 32-bit pixels written in their three colour bytes only: the spare byte of every pixel
// stays as it was. Where the processor can store single bytes of a vector, the rows are written
// without being read first: on the page drawing bench's rectangles that took half the time of
// reading each pixel and writing it back.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Every pixel's colour bytes set to those of dwColour.
void FillColourBytes(DWORD* pRow, std::size_t nCount, DWORD dwColour);
// The same over nRows rows of nCount pixels, the first at pRow and each nRowStep bytes after the
// one before (negative for rows stored bottom-up).
void FillColourBytes(DWORD* pRow, std::ptrdiff_t nRowStep, int nRows, std::size_t nCount, DWORD dwColour);
// Every pixel's colour bytes set to those of the source's pixel; the rows must not overlap.
void CopyColourBytes(DWORD* pRow, const DWORD* pSource, std::size_t nCount);

// The ways of writing the rows: plain words, eight pixels read and written back, sixteen pixels
// stored bytewise. The calls above take the fastest the processor has; these name one, so that
// each can be checked where the processor has it.
enum class ColourByteStores { Plain, Wide, Masked };
bool HasColourByteStores(ColourByteStores stores);
void FillColourBytesWith(ColourByteStores stores, DWORD* pRow, std::size_t nCount, DWORD dwColour);
void CopyColourBytesWith(ColourByteStores stores, DWORD* pRow, const DWORD* pSource, std::size_t nCount);
