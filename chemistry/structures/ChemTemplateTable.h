#pragma once
// The program's own stored templates: each a small structure given by atoms in bond-length
// units (y down), the bonds between them with their styles, the labels of its atoms and the
// circles of its aromatic rings. The template file "ChemTplt.dat" is generated from this table,
// template i being entry i - 1; the palettes of the chemistry bar show them in that order.

#include <string>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCDCollect;
class CDocumentSite;

struct ChemTemplateAtom {
    double x = 0;
    double y = 0;
    std::u16string strLabel;   // empty: no label
};
struct ChemTemplateBond {
    int nFirst = 0;
    int nSecond = 0;
    int nStyle = 0;
};
struct ChemTemplateCircle {
    double cx = 0;
    double cy = 0;
    double r = 0;
};
struct ChemTemplateDef {
    std::u16string strName;
    std::vector<ChemTemplateAtom> arrAtoms;
    std::vector<ChemTemplateBond> arrBonds;
    std::vector<ChemTemplateCircle> arrCircles;
};

// The template numbers that start each palette group, in the groups' order, and one past the last.
constexpr int kChemTemplateGroupFirst[] = {1, 21, 51, 76, 111, 139, 163, 179, 209, 249, 274, 290, 310};
constexpr int kChemTemplateCount = 309;

const std::vector<ChemTemplateDef>& GetChemTemplateTable();
// 1-based, as the palette commands count; null beyond the table.
const ChemTemplateDef* FindChemTemplateDef(int nIndex);
// The script code of each character of a label: digits after a letter are subscripts, a
// closing + or - a superscript, the rest normal.
CString ChemLabelCodes(const std::u16string& strLabel);
// Template nIndex built into the structure, its atom 0 at ptOrigin, one bond nBondLength long.
BOOL AddChemTemplate(CCDCollect* pStructure, int nIndex, POINT ptOrigin, int nBondLength);
// The whole template file as the program reads it, each template built in a structure of the
// document and written as its element list.
std::vector<BYTE> BuildChemTemplateFileBytes(CDocumentSite* pDoc, int nBondLength);
