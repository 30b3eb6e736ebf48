#pragma once
// The pictures of the chemistry bar: each template palette's strip (one square picture per
// cell, a heading cell's left white, drawn by the structure's own drawing at the palette's
// picture size), the label groups' strip, the template groups' toolbar images, the bar's own
// button pictures and the bond page's style pictures. The template generator writes them beside the program as BMP files; the
// program registers them as its bitmap resources when the bar is made, and the main frame takes
// the bar's button pictures into its toolbar images.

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
// The chemistry bar's own buttons (toolbar resource 125): one 16 x 16 picture each, drawn by
// the structure's drawing of what the button makes, ink as drawn over kChemToolbarMaskColour.
constexpr UINT kIdrChemDrawToolbar = 125;
constexpr COLORREF kChemToolbarMaskColour = RGB(192, 192, 192);
// The folder beside the program that holds the files.
constexpr const WCHAR* kChemBitmapFolder = u"ChemBitmaps";

struct ChemDrawBitmap {
    UINT nID = 0;
    std::vector<BYTE> arrBmp;   // a BMP file's bytes
};

// Every picture strip, the bitmaps' and the bar's own, drawn in a structure of the document at
// the bond length; empty when a template does not build.
std::vector<ChemDrawBitmap> DrawChemDrawBitmaps(CDocumentSite* pDoc, int nBondLength);
// The file of bitmap nID, relative to the program folder.
CString ChemDrawBitmapFileName(UINT nID);
// Registers the files beside the program as bitmap resources, and the group commands' toolbar
// resource; once. The number of bitmaps found.
int RegisterChemDrawBitmaps();
// The ids of the bitmap resources the generator writes (the bar's own strip is not one: the
// main frame makes toolbar resource 125 from its pictures).
std::vector<UINT> GetChemDrawBitmapIds();
// The commands of the chemistry bar's strip, in the order of their pictures.
const std::vector<UINT>& GetChemDrawToolbarCommands();
// The strip of the bar's pictures, drawn in a structure of the document; empty on failure.
std::vector<BYTE> DrawChemDrawToolbarStrip(CDocumentSite* pDoc, int nBondLength);
