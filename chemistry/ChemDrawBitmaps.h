#pragma once
// The pictures of the chemistry bar: each template palette's strip (one square picture per
// cell, a heading cell's left white, drawn by the structure's own drawing at the palette's
// picture size), the label groups' strip and the template groups' toolbar images. The template
// generator writes them beside the program as BMP files; the program registers them as its
// bitmap resources when the bar is made.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDocumentSite;

// Sixteen label pictures, one per label group command from 35232 on.
constexpr UINT kIdbChemLabelGroups = 444;
constexpr int kChemLabelPictureWidth = 60;
constexpr int kChemLabelPictureHeight = 20;
// The toolbar resource of the twelve template group commands, 16 x 16 images.
constexpr UINT kIdrChemTemplateGroups = 376;
constexpr int kChemGroupImageSize = 16;
// The folder beside the program that holds the files.
constexpr const WCHAR* kChemBitmapFolder = u"ChemBitmaps";

struct ChemDrawBitmap {
    UINT nID = 0;
    std::vector<BYTE> arrBmp;   // a BMP file's bytes
};

// Every picture strip, drawn in a structure of the document at the bond length; empty when a
// template does not build.
std::vector<ChemDrawBitmap> DrawChemDrawBitmaps(CDocumentSite* pDoc, int nBondLength);
// The file of bitmap nID, relative to the program folder.
CString ChemDrawBitmapFileName(UINT nID);
// Registers the files beside the program as bitmap resources, and the group commands' toolbar
// resource; once. The number of bitmaps found.
int RegisterChemDrawBitmaps();
// The ids of every bitmap the generator writes.
std::vector<UINT> GetChemDrawBitmapIds();
