/*
 * Keeps the table of all stored templates, draws one into a structure at a chosen place and scale,
 * and builds the template file from the whole table. The table is filled once, on first use, by
 * the group functions; a template's number is its place in it, counted from 1. Drawing goes
 * through a structure builder: atoms first, since bonds and labels refer to them, then circles.
 * The file builder draws each template into a temporary structure and keeps the element list it
 * writes.
 */
#include "chemistry/structures/ChemTemplateTable.h"

#include <cmath>
#include <cstdlib>

#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "chemistry/structures/ChemTemplateSketch.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/MemFile.h"

namespace chem_template_table {

// The codes start at 1, so a code string has no zero character inside and is not cut short when
// passed on through c_str().
constexpr char16_t kCodeNormal = 1;
constexpr char16_t kCodeSuperscript = 2;
constexpr char16_t kCodeSubscript = 3;

std::vector<ChemTemplateDef> MakeTable()
{
    // The order of these calls fixes the template numbers that the palettes and the file use. The
    // palettes expect aromatics from 21 and bicyclics from 51, so a changed count or order in any
    // group means changing those ranges too.
    std::vector<ChemTemplateDef> arr;
    AddAminoAcidTemplates(&arr);
    AddAromaticTemplates(&arr);
    AddBicyclicTemplates(&arr);
    AddMoleculeTemplates(&arr);
    AddCyclopentadienylTemplates(&arr);
    AddCycloalkaneTemplates(&arr);
    AddNucleotideTemplates(&arr, /*bRibose=*/FALSE);
    AddFunctionalGroupTemplates(&arr);
    AddHexoseTemplates(&arr);
    AddPolyhedronTemplates(&arr);
    AddNucleotideTemplates(&arr, /*bRibose=*/TRUE);
    AddStereocentreTemplates(&arr);
    return arr;
}

POINT Scaled(double x, double y, POINT ptOrigin, const ChemTemplateAtom& first, int nBondLength)
{
    // Measured from the template's first atom, which therefore lands exactly on ptOrigin. With a
    // bond length of 20, an offset of 0.866 becomes 17.
    return POINT{ptOrigin.x + static_cast<int>(std::lround((x - first.x) * nBondLength)),
                 ptOrigin.y + static_cast<int>(std::lround((y - first.y) * nBondLength))};
}

BOOL IsLetterOrClose(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u')' || ch == u']';
}

} // namespace chem_template_table

const std::vector<ChemTemplateDef>& GetChemTemplateTable()
{
    static const std::vector<ChemTemplateDef> s_table = chem_template_table::MakeTable();
    return s_table;
}

const ChemTemplateDef* FindChemTemplateDef(int nIndex)
{
    const std::vector<ChemTemplateDef>& table = GetChemTemplateTable();
    // Zero and negative numbers are refused before the cast, which would turn a negative one into
    // a huge index.
    if (nIndex <= 0 || static_cast<size_t>(nIndex) > table.size())
        return nullptr;
    return &table[static_cast<size_t>(nIndex) - 1];
}

CString ChemLabelCodes(const std::u16string& strLabel)
{
    using namespace chem_template_table;
    std::u16string strCodes;
    for (size_t i = 0; i < strLabel.size(); ++i) {
        const char16_t ch = strLabel[i];
        char16_t code = kCodeNormal;
        // A digit is lowered after a letter or closing bracket, or after another lowered digit, so
        // both digits of C10 are subscripts while a leading digit stays normal. A sign is raised
        // only as the last character and not alone. "C2H5" gives 1, 3, 1, 3 and "O-" gives 1, 2.
        if (ch >= u'0' && ch <= u'9' && i > 0 && (IsLetterOrClose(strLabel[i - 1]) || strCodes.back() == kCodeSubscript))
            code = kCodeSubscript;
        else if ((ch == u'+' || ch == u'-') && i + 1 == strLabel.size() && i > 0)
            code = kCodeSuperscript;
        strCodes.push_back(code);
    }
    return CString(strCodes.c_str());
}

BOOL AddChemTemplate(CCDCollect* pStructure, int nIndex, POINT ptOrigin, int nBondLength)
{
    using namespace chem_template_table;
    const ChemTemplateDef* pDef = FindChemTemplateDef(nIndex);
    // Has to come before front(), which needs at least one atom. Nothing has been added to the
    // structure when this returns FALSE.
    if (pStructure == nullptr || pDef == nullptr || pDef->arrAtoms.empty())
        return FALSE;
    const ChemTemplateAtom& first = pDef->arrAtoms.front();
    CStructureBuilder builder(pStructure);
    // Filled in the template's atom order, so the indices held by bonds and labels also pick the
    // right atom here.
    std::vector<CCDPointIF*> arrAtoms;
    for (const ChemTemplateAtom& atom : pDef->arrAtoms)
        arrAtoms.push_back(builder.AddAtom(Scaled(atom.x, atom.y, ptOrigin, first, nBondLength)));
    for (const ChemTemplateBond& bond : pDef->arrBonds)
        builder.AddBond(arrAtoms[static_cast<size_t>(bond.nFirst)], arrAtoms[static_cast<size_t>(bond.nSecond)], bond.nStyle);
    for (size_t i = 0; i < pDef->arrAtoms.size(); ++i) {
        const ChemTemplateAtom& atom = pDef->arrAtoms[i];
        if (!atom.strLabel.empty())
            builder.AddLabel(arrAtoms[i], CString(atom.strLabel.c_str()), ChemLabelCodes(atom.strLabel));
    }
    for (const ChemTemplateCircle& circle : pDef->arrCircles) {
        const POINT ptTopLeft = Scaled(circle.cx - circle.r, circle.cy - circle.r, ptOrigin, first, nBondLength);
        const POINT ptBottomRight = Scaled(circle.cx + circle.r, circle.cy + circle.r, ptOrigin, first, nBondLength);
        builder.AddEllipse(RECT{ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y});
    }
    builder.Finish();
    return TRUE;
}

std::vector<BYTE> BuildChemTemplateFileBytes(CDocumentSite* pDoc, int nBondLength)
{
    std::vector<ChemTemplateRecord> arrRecords;
    const int nCount = static_cast<int>(GetChemTemplateTable().size());
    for (int i = 1; i <= nCount; ++i) {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = CCDCollect::kTypeId;
        auto* pStructure = dynamic_cast<CCDCollect*>(CreateDrawableObject(pDoc, &create));
        // One structure that cannot be created gives up the whole file and returns no bytes.
        if (pStructure == nullptr)
            return {};
        ChemTemplateRecord record;
        record.strName = CString(FindChemTemplateDef(i)->strName.c_str());
        // A template that cannot be drawn still gets its record, with a name and no elements, so
        // the records after it keep their numbers.
        if (AddChemTemplate(pStructure, i, POINT{0, 0}, nBondLength)) {
            CMemFile memory;
            {
                CEasyFile file(&memory);
                pStructure->WriteElementList(&file);
            }
            // The length is taken before Detach gives the buffer away; from then on this function
            // owns the memory and frees it after copying.
            const auto nBytes = static_cast<size_t>(memory.GetLength());
            BYTE* pData = memory.Detach();
            record.arrElements.assign(pData, pData + nBytes);
            std::free(pData);
        }
        DestroyDrawableObject(pStructure);
        arrRecords.push_back(std::move(record));
    }
    return BuildChemTemplateFile(arrRecords);
}
