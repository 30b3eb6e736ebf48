/*
 * Supplies the structure fuzz targets with one shared document, empty or seeded structures made in
 * it, the journal stream their states pass through, and a link check that traps on a foreign
 * element. StructureFuzzDocument builds the document on first use, and the structure makers and
 * EmptyStateFile reach it only through that call, so the environment is prepared before they touch
 * an object or the journal. Once EmptyStateFile has suspended the journal, no helper here resumes
 * it.
 */
#include "fuzz/StructureFuzzSupport.h"

#include "app/QLDoc.h"
#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "fuzz/FuzzSetup.h"
#include "platform/base/File.h"

namespace structure_fuzz {

void AddSeedElements(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    std::vector<CCDPointIF*> arrRing;
    for (POINT pt : RegularPolygonPoints(POINT{2300, 4800}, 850, 6))
        arrRing.push_back(builder.AddAtom(pt));
    // The modulo closes the ring: with six atoms, bond 5 joins atom 5 to atom 0. Even indices give
    // double bonds, so 0, 2 and 4 alternate with the single bonds 1, 3 and 5.
    for (size_t i = 0; i < arrRing.size(); ++i)
        builder.AddBond(arrRing[i], arrRing[(i + 1) % arrRing.size()], i % 2 == 0 ? kBondDouble : kBondSingle);
    const POINT kChain[] = {{3750, 4900}, {4350, 4900}, {4900, 4550}, {5450, 4900}, {6000, 4550}, {6600, 4550}};
    // One style for each gap between neighbouring chain points, five for six points; kStyles[i -
    // 1] below would run past the end if a point were added without a style.
    const int kStyles[] = {kBondBracketOpen, kBondWedge, kBondHashedWedge, kBondWavy, kBondBracketClose};
    CCDPointIF* pPrevious = builder.AddAtom(kChain[0]);
    for (size_t i = 1; i < std::size(kChain); ++i) {
        CCDPointIF* pAtom = builder.AddAtom(kChain[i]);
        builder.AddBond(pPrevious, pAtom, kStyles[i - 1]);
        pPrevious = pAtom;
    }
    builder.AddLabel(arrRing[0], u"NH3+", u"\x1\x1\x3\x2");
    builder.AddLabel(builder.AddAtom(POINT{3150, 4900}), u"COOH", u"\x1\x1\x1\x1", kLabelStyleBelowLeft | kLabelOrderReversed);
    pPrevious->SetDotRadius(90);
    pPrevious->UpdateBounds();
    builder.AddBond(builder.AddAtom(POINT{7200, 3900}), builder.AddAtom(POINT{8900, 5700}), kBondSingle);
    builder.AddBond(builder.AddAtom(POINT{7200, 5700}), builder.AddAtom(POINT{8900, 3900}), kBondTriple);
    builder.AddEllipse(RECT{1880, 4380, 2720, 5220});
    CCDEllipseIF* pOrbital = builder.AddEllipse(RECT{7300, 6150, 8900, 6750}, 3000, kEllipseMarkCross);
    pOrbital->Fill() = SFillStyle(kFillSolid, RGB(205, 225, 250), 0, -1);
    pStructure->Set3DDisplay(TRUE);
    builder.Finish();
}

} // namespace structure_fuzz

CQLDoc& StructureFuzzDocument()
{
    // The initialiser runs once, on the first call. The document is held by a pointer that is not
    // deleted, so no destructor runs for it at exit.
    static CQLDoc* s_pDoc = [] {
        PrepareFuzzEnvironment();
        auto* pDoc = new CQLDoc;
        pDoc->m_bAutoDelete = FALSE;
        (void)pDoc->GetDocData()->InitNewDocument();
        pDoc->ResetUndoJournal();
        return pDoc;
    }();
    return *s_pDoc;
}

CCDCollect* NewEmptyStructure()
{
    CQLDoc& doc = StructureFuzzDocument();
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CCDCollect::kTypeId;
    // The cast gives null if the factory returns null or an object of another type, so callers
    // have to test the result.
    return dynamic_cast<CCDCollect*>(CreateDrawableObject(&doc, &create));
}

CCDCollect* NewSeededStructure()
{
    CCDCollect* pStructure = NewEmptyStructure();
    if (pStructure != nullptr)
        structure_fuzz::AddSeedElements(pStructure);
    return pStructure;
}

CEasyFile* EmptyStateFile(BYTE byForm)
{
    CUndoRedo* pJournal = GetUndoRedo(&StructureFuzzDocument());
    if (pJournal == nullptr)
        return nullptr;
    // Undo states go to the scratch stream while recording is suspended, so that the
    // journal's own entries stay untouched.
    if (!pJournal->IsSuspended())
        pJournal->SuspendRecording();
    // Asked for only after the suspension above, since that decides which stream is current. Each
    // form other than redo gets this one.
    CEasyFile* pFile = byForm == kStructureFuzzRedo ? pJournal->GetRedoFile() : pJournal->GetCurrentFile();
    // Cuts off the previous state, whose tail would otherwise remain behind a shorter new one.
    pFile->GetFile()->SetLength(0);
    pFile->GetFile()->SeekToBegin();
    return pFile;
}

std::vector<BYTE> FileBytes(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    std::vector<BYTE> bytes(static_cast<size_t>(pStream->GetLength()));
    pStream->SeekToBegin();
    // Reading leaves the position behind the data, so a later reader of the same file has to
    // rewind first.
    if (!bytes.empty())
        pStream->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void CheckStructureLinks(CCDCollect* pStructure)
{
    const auto Holds = [&](const CCDBase* pElement) {
        return pElement == nullptr || pStructure->FindElementIndex(pElement) >= 0;
    };
    for (CCDBase* pElement : pStructure->Elements()) {
        if (pElement->IsBond()) {
            auto* pBond = static_cast<CCDBondIF*>(pElement);
            if (!Holds(pBond->GetFirstAtom()) || !Holds(pBond->GetSecondAtom()))
                __builtin_trap();
        } else if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            auto* pAtom = static_cast<CCDPointIF*>(pElement);
            for (CCDBondIF* pBond : pAtom->Bonds())
                if (!Holds(pBond))
                    __builtin_trap();
            if (!Holds(pAtom->GetLabel()))
                __builtin_trap();
        }
    }
    for (CCDBase* pElement : pStructure->Selection())
        if (!Holds(pElement))
            __builtin_trap();
}
