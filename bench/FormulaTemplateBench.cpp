// Laying out formulas nested three deep: a text of 40 formulas, each a fraction, a root or a
// long division whose slots hold further fractions, roots, brackets and boxes, measured from
// the innermost slot out and placed; the same for scripts beside their neighbours and for
// integrals, sums and products with limits; one full relayout of the sample's refractive index slide;
// and tall fences stacked from font pieces. No library lays out this object model, so those
// figures are rates with bounds: at least 5,000 formulas and 2,000 tall fences a second.
// First, the timed layout is checked against a fresh layout of the same record: stored again,
// the two give the same bytes and the same bounds.
// The scripts, big operators and matrices are also read and laid out beside a MathML renderer
// reading and laying out the same formulas written as msub, msup, msubsup, munder, munderover
// and mtable: ours reads the text's record and lays it out, the renderer parses the document and
// measures it; both must lay out every formula (positive extents, as many digits as slots).

#include <cstdio>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/mathml/MathMLPeer.h"
#include "formula/Equation.h"
#include "formula/FenceGlyphs.h"
#include "formula/MetrixEqu.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/FontFaceList.h"
#include "text/MulTextObj.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/XTextRectObj.h"

namespace formulatemplatebench {

constexpr int kFormulas = 40;
constexpr int kDepth = 3;
constexpr double kBoundFormulasPerSecond = 5000;
constexpr int kRefractiveIndexSlide = 8;
constexpr double kBoundFencesPerSecond = 2000;
constexpr int kFenceHeights[] = {100, 300, 600, 1000, 1500, 2000};
using LevelTypes = WORD[kDepth][3];
constexpr LevelTypes kLevelTypes = {{31201, 31207, 31210}, {31208, 31101, 31201}, {31215, 31102, 31202}};
// Side scripts measured against their neighbour, centred scripts and limits beside operators.
constexpr LevelTypes kScriptLevelTypes = {{31301, 31302, 31303}, {31309, 31312, 31306}, {31302, 31301, 31311}};
// Integrals and sums with their limits, their signs measured once.
constexpr LevelTypes kOperatorLevelTypes = {{31502, 31403, 31903}, {31503, 31402, 31915}, {31501, 31405, 31904}};
// Matrices of two and four cells and rows and columns of three, their cells on shared baselines.
constexpr LevelTypes kMatrixLevelTypes = {{31803, 31804, 31801}, {31801, 31805, 31802}, {31804, 31802, 31801}};

CEquation* NewFormula(CQLDoc& doc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    return dynamic_cast<CEquation*>(CreateDrawableObject(&doc, &create));
}

void Type(CDrawableObj* pSlot, const char16_t* pszText, int nCount)
{
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount);
}

// A formula of the level, every slot holding a digit and, above the last level, a formula of
// the next one.
CEquation* BuildFormula(CQLDoc& doc, const LevelTypes& types, int nLevel, int nVariant)
{
    CEquation* pFormula = NewFormula(doc, types[nLevel][nVariant % 3]);
    if (pFormula == nullptr)
        return nullptr;
    for (int i = 0; i < pFormula->GetSlotCount(); ++i) {
        Type(pFormula->GetSlot(i), u"7", 1);
        if (nLevel + 1 < kDepth)
            if (CEquation* pInner = BuildFormula(doc, types, nLevel + 1, nVariant + i))
                pFormula->GetSlot(i)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pInner));
    }
    return pFormula;
}

CMulTextObj* BuildText(CQLDoc& doc, const LevelTypes& types)
{
    auto* pHost = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
    for (int i = 0; i < kFormulas && pHost != nullptr; ++i) {
        Type(pHost, u"+", 1);
        if (CEquation* pFormula = BuildFormula(doc, types, 0, i))
            pHost->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFormula));
    }
    return pHost;
}

// Every slot laid out before the formula that holds it is measured; each text lays out its
// rows and places its formulas last.
void RelayoutTree(CDrawableObj* pObject)
{
    if (auto* pFormula = dynamic_cast<CEquation*>(pObject)) {
        for (int i = 0; i < pFormula->GetSlotCount(); ++i)
            RelayoutTree(pFormula->GetSlot(i));
        pFormula->MeasureLayout();
        return;
    }
    auto* pText = dynamic_cast<CTextEditObj*>(pObject);
    if (pText == nullptr)
        return;
    for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
        RelayoutTree(dynamic_cast<CDrawableObj*>(pNode->pObject));
    pText->Relayout(0);
    pText->RecalcLayout();
}

std::vector<BYTE> RecordOf(CMulTextObj* pSlot)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        (void)pSlot->Save(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<RECT> BoundsOfFormulas(CMulTextObj* pText)
{
    std::vector<RECT> arrBounds;
    for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        RECT rc{};
        if (auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject))
            pObject->GetBounds(&rc);
        arrBounds.push_back(rc);
    }
    return arrBounds;
}

bool SameBounds(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

// A fresh text read from the laid-out text's record and laid out once.
bool FreshLayoutMatches(CQLDoc& doc, CMulTextObj* pLaidOut)
{
    CTextLoadModeScope mode(&doc, kTextLoadModeDocument);
    const std::vector<BYTE> laidOut = RecordOf(pLaidOut);
    auto* pFresh = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
    std::vector<BYTE> bytes = laidOut;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const BOOL bRead = pFresh->Load(ar);
    ar.Abort();
    RelayoutTree(pFresh);
    const bool bSame = bRead && RecordOf(pFresh) == laidOut && SameBounds(BoundsOfFormulas(pFresh), BoundsOfFormulas(pLaidOut));
    DestroyDrawableObject(pFresh);
    return bSame;
}

// ---- the same formulas in MathML

std::string MathMLOf(CDrawableObj* pObject);

// A slot: its digit and the formula nested after it.
std::string MathMLOfSlot(CDrawableObj* pSlot)
{
    std::string strRow = "<mrow><mn>7</mn>";
    if (auto* pText = dynamic_cast<CTextEditObj*>(pSlot))
        for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
            strRow += MathMLOf(dynamic_cast<CDrawableObj*>(pNode->pObject));
    return strRow + "</mrow>";
}

std::string Element(const char* pszName, std::initializer_list<std::string> children)
{
    std::string str = std::string("<") + pszName + ">";
    for (const std::string& strChild : children)
        str += strChild;
    return str + "</" + pszName + ">";
}

std::string Sign(const char* pszUtf8) { return std::string("<mo>") + pszUtf8 + "</mo>"; }

// A big operator of the family's sign with its limits centred or at its side, then its operand.
std::string Operator(CEquation& formula, const char* pszSign, const char* pszLimits)
{
    const auto slot = [&](int i) { return MathMLOfSlot(formula.GetSlot(i)); };
    std::string strSign = Sign(pszSign);
    if (formula.GetSlotCount() == 3)
        strSign = Element(pszLimits, {strSign, slot(1), slot(2)});
    else if (formula.GetSlotCount() == 2)
        strSign = Element(std::string(pszLimits) == "munderover" ? "munder" : "msub", {strSign, slot(1)});
    return Element("mrow", {strSign, slot(0)});
}

std::string Table(CEquation& formula, int nRows, int nColumns)
{
    std::string strTable = "<mtable>";
    for (int r = 0; r < nRows; ++r) {
        strTable += "<mtr>";
        for (int c = 0; c < nColumns; ++c)
            strTable += Element("mtd", {MathMLOfSlot(formula.GetSlot(r * nColumns + c))});
        strTable += "</mtr>";
    }
    return strTable + "</mtable>";
}

// The MathML of the scripts, big operators and matrices the families use; an empty row stands
// for the neighbour a side script is measured against.
std::string MathMLOf(CDrawableObj* pObject)
{
    auto* pFormula = dynamic_cast<CEquation*>(pObject);
    if (pFormula == nullptr)
        return "";
    CEquation& f = *pFormula;
    const auto slot = [&](int i) { return MathMLOfSlot(f.GetSlot(i)); };
    const std::string strNeighbour = "<mrow/>";
    switch (f.GetTypeId()) {
    case 31301:
        return Element("msup", {strNeighbour, slot(0)});
    case 31302:
        return Element("msub", {strNeighbour, slot(0)});
    case 31303:
    case 31306:
        return Element("msubsup", {strNeighbour, slot(1), slot(0)});
    case 31309:
        return Element("munderover", {slot(0), slot(2), slot(1)});
    case 31311:
        return Element("msub", {slot(0), slot(1)});
    case 31312:
        return Element("msubsup", {slot(0), slot(2), slot(1)});
    case 31501:
    case 31502:
        return Operator(f, "\xE2\x88\xAB", "munderover");
    case 31503:
        return Operator(f, "\xE2\x88\xAB", "msubsup");
    case 31402:
    case 31403:
        return Operator(f, "\xE2\x88\x91", "munderover");
    case 31405:
        return Operator(f, "\xE2\x88\x91", "msubsup");
    case 31903:
        return Operator(f, "\xE2\x88\x8F", "munderover");
    case 31904:
        return Operator(f, "\xE2\x88\x8F", "msubsup");
    case 31915:
        return Operator(f, "\xE2\x8B\x82", "msubsup");
    case 31801:
        return Table(f, 1, 2);
    case 31802:
        return Table(f, 2, 1);
    default:
        if (auto* pGrid = dynamic_cast<CMetrixGridEqu*>(pObject))
            return Table(f, pGrid->GetRowCount(), pGrid->GetColumnCount());
        return "";
    }
}

// The text's formulas in one document, each after its plus sign.
std::string MathMLOfText(CMulTextObj* pText)
{
    std::string str = "<math><mrow>";
    for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
        str += "<mo>+</mo>" + MathMLOf(dynamic_cast<CDrawableObj*>(pNode->pObject));
    return str + "</mrow></math>";
}

int CountOf(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1))
        ++n;
    return n;
}

int SlotsIn(CDrawableObj* pObject)
{
    int n = 0;
    if (auto* pFormula = dynamic_cast<CEquation*>(pObject)) {
        for (int i = 0; i < pFormula->GetSlotCount(); ++i)
            n += 1 + SlotsIn(pFormula->GetSlot(i));
        return n;
    }
    if (auto* pText = dynamic_cast<CTextEditObj*>(pObject))
        for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
            n += SlotsIn(dynamic_cast<CDrawableObj*>(pNode->pObject));
    return n;
}

// Ours and the renderer read and lay out the family's text; both must lay out every formula.
void CompareWithMathML(benchcompare::CBenchReport& report, CQLDoc& doc, CMulTextObj* pText, const char* pszWork)
{
    const std::string strMathML = MathMLOfText(pText);
    const std::vector<BYTE> record = RecordOf(pText);
    const int nSlots = SlotsIn(pText);
    int nOursLaidOut = 0;
    mathml_peer::Size size;
    const auto ours = [&] {
        CTextLoadModeScope mode(&doc, kTextLoadModeDocument);
        auto* pFresh = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
        std::vector<BYTE> bytes = record;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        const BOOL bRead = pFresh->Load(ar);
        ar.Abort();
        RelayoutTree(pFresh);
        nOursLaidOut = 0;
        for (const RECT& rc : BoundsOfFormulas(pFresh))
            nOursLaidOut += bRead && rc.right > rc.left && rc.bottom > rc.top ? 1 : 0;
        DestroyDrawableObject(pFresh);
    };
    // The renderer keeps the size of the last text it measured: each run gives it the other of two
    // texts that differ in a space only, so that every run reads and lays out.
    const std::string arrTexts[2] = {strMathML, strMathML.substr(0, strMathML.size() - 7) + " </math>"};
    int nRun = 0;
    const auto reference = [&] { size = mathml_peer::LayOut(arrTexts[nRun++ % 2], 24); };
    benchcompare::Work work;
    work.strWork = std::string(pszWork) + ", read and laid out";
    work.strReference = "MathML renderer";
    work.fBound = 1;
    report.Compare(work, ours, reference, [&] {
        return nOursLaidOut == kFormulas && size.fWidth > 0 && size.fHeight > 0 && CountOf(strMathML, "<mn>") == nSlots;
    });
}

CTextEditObj* RefractiveIndexBody(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kRefractiveIndexSlide) : nullptr;
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
        if (pText != nullptr && pText->GetObjectList().GetHeadNode() != nullptr)
            return pText;
    }
    return nullptr;
}

// Tall fences of every kind at the heights, drawn into one bitmap; the fences drawn.
int DrawFences(CDC& dc)
{
    static const FenceGlyph kGlyphs[] = {FenceGlyph::LeftParen, FenceGlyph::RightBracket, FenceGlyph::LeftBrace, FenceGlyph::RightBrace};
    int nDrawn = 0;
    for (int nHeight : kFenceHeights)
        for (FenceGlyph glyph : kGlyphs) {
            DrawFenceGlyph(glyph, RECT{10, 10, 10 + nHeight / 8, 10 + nHeight}, &dc, RGB(0, 0, 0));
            ++nDrawn;
        }
    return nDrawn;
}

} // namespace formulatemplatebench

int main()
{
    using namespace formulatemplatebench;
    RegisterObjectTypes();
    LoadInstalledFontFaces(936, 0);
    benchcompare::CBenchReport report("formula templates");
    CQLDoc doc;
    struct Family {
        const LevelTypes* pTypes;
        const char* pszWork;
        const char* pszFormulas;
    };
    static const Family kFamilies[] = {
        {&kLevelTypes, "40 formulas of fractions, roots, brackets 3 deep, laid out", nullptr},
        {&kScriptLevelTypes, "40 formulas of scripts and limits 3 deep, laid out", "40 scripts and limits 3 deep"},
        {&kOperatorLevelTypes, "40 integrals, sums, products with limits 3 deep, laid out",
         "40 integrals, sums, products 3 deep"},
        {&kMatrixLevelTypes, "40 matrices and rows of cells 3 deep, laid out", "40 matrices 3 deep"},
    };
    if (!mathml_peer::Start())
        report.Fail("the MathML renderer's toolkit did not start");
    for (const Family& family : kFamilies) {
        CMulTextObj* pText = BuildText(doc, *family.pTypes);
        if (pText == nullptr)
            return 1;
        RelayoutTree(pText);
        if (!FreshLayoutMatches(doc, pText))
            report.Fail(std::string(family.pszWork) + ": the laid-out formulas differ from a fresh layout of their record");
        benchcompare::Work work;
        work.strWork = family.pszWork;
        work.fBound = kBoundFormulasPerSecond;
        const double fRate = report.Throughput(work, [&] { RelayoutTree(pText); }, kFormulas, "formulas/s");
        if (fRate < kBoundFormulasPerSecond)
            report.Fail("fewer than 5,000 formulas laid out a second");
        if (family.pszFormulas != nullptr)
            CompareWithMathML(report, doc, pText, family.pszFormulas);
        DestroyDrawableObject(pText);
    }

    char szFolder[] = "/tmp/lumora-formula-bench-XXXXXX";
    CQLDoc deck;
    CTextEditObj* pBody = nullptr;
    if (mkdtemp(szFolder) != nullptr && deck.OnNewDocument() && BuildSampleDeck(deck, szFolder))
        pBody = RefractiveIndexBody(deck);
    if (pBody == nullptr) {
        report.Fail("the sample deck's refractive index slide could not be built");
        return report.ExitStatus();
    }
    benchcompare::Work slide;
    slide.strWork = "full relayout of the refractive index slide";
    const double fSlides = report.Throughput(slide, [&] { RelayoutTree(pBody); }, 1, "relayouts/s");
    std::printf("%-58s %.3f ms per relayout\n", slide.strWork.c_str(), 1e3 / fSlides);

    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(400, 2100, &pBits);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    dc.FillSolidRect(0, 0, 400, 2100, RGB(255, 255, 255));
    const int nPerRun = DrawFences(dc);
    bool bInked = false;
    for (int y = 0; y < 2100 && !bInked; y += 3)
        bInked = dc.GetPixel(12 + 2, y) != RGB(255, 255, 255) || dc.GetPixel(20, y) != RGB(255, 255, 255);
    if (!bInked)
        report.Fail("the tall fences drew nothing");
    benchcompare::Work fences;
    fences.strWork = "tall fences 100 to 2000 pixels high, drawn";
    fences.fBound = kBoundFencesPerSecond;
    const double fFences = report.Throughput(fences, [&] { (void)DrawFences(dc); }, nPerRun, "fences/s");
    if (fFences < kBoundFencesPerSecond)
        report.Fail("fewer than 2,000 tall fences drawn a second");
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
    return report.ExitStatus();
}
