// Typing into the innermost label of labelled arrows nested eight deep: each keystroke lays
// out its slot, and the change travels up through every arrow and slot to the outer text. No
// library lays out this object model, so the figure is a rate with a bound: every keystroke's
// relayout up the chain within 1 ms on average. First, the edited tree is checked against a
// fresh layout of the same record: stored again, the two give the same bytes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "formula/ArrowEqu.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontFaceList.h"
#include "text/MulTextObj.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"

namespace formulaslotbench {

constexpr int kDepth = 8;
constexpr int kKeystrokes = 200;
constexpr int kRounds = 9;
constexpr double kBoundSeconds = 1e-3;

struct Tree {
    CMulTextObj* pHost = nullptr;
    CDrawableObj* pInnermost = nullptr;
};

Tree BuildTree(CQLDoc& doc)
{
    Tree tree;
    tree.pHost = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
    CDrawableObj* pSlot = tree.pHost;
    for (int i = 0; i < kDepth; ++i) {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &doc;
        create.wTypeId = 31701;
        auto* pArrow = dynamic_cast<CArrowEqu*>(CreateDrawableObject(&doc, &create));
        pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pArrow));
        pSlot = pArrow->GetSlot(0);
    }
    tree.pInnermost = pSlot;
    return tree;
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

// The seconds the keystrokes took, one by one.
double TypeInto(CDrawableObj* pSlot)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kKeystrokes; ++i)
        pSlot->SendObjectMessage(kMsgTypeChar, u'a' + i % 26, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh slot read from the edited tree's record lays everything out from scratch.
bool FreshLayoutMatches(CQLDoc& doc, CMulTextObj* pEdited)
{
    // Read as a document is read: the stored ids stay.
    CTextLoadModeScope mode(&doc, kTextLoadModeDocument);
    const std::vector<BYTE> edited = RecordOf(pEdited);
    auto* pFresh = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc));
    std::vector<BYTE> bytes = edited;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const BOOL bRead = pFresh->Load(ar);
    ar.Abort();
    const std::vector<BYTE> fresh = RecordOf(pFresh);
    const bool bSame = bRead && fresh == edited;
    if (!bSame) {
        size_t i = 0;
        while (i < fresh.size() && i < edited.size() && fresh[i] == edited[i])
            ++i;
        std::printf("DIFF at %zu of %zu/%zu\n", i, fresh.size(), edited.size());
        for (size_t j = i > 16 ? i - 16 : 0; j < i + 24 && j < edited.size(); ++j)
            std::printf("%02x/%02x ", edited[j], j < fresh.size() ? fresh[j] : 0);
        std::printf("\n");
    }
    DestroyDrawableObject(pFresh);
    return bSame;
}

} // namespace formulaslotbench

int main()
{
    using namespace formulaslotbench;
    RegisterObjectTypes();
    LoadInstalledFontFaces(936, 0);
    benchcompare::CBenchReport report("formula slots");
    CQLDoc doc;
    std::vector<double> arrSeconds;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        const Tree tree = BuildTree(doc);
        arrSeconds.push_back(TypeInto(tree.pInnermost));
        if (nRound == 0 && !FreshLayoutMatches(doc, tree.pHost))
            report.Fail("the edited tree differs from a fresh layout of its record");
        DestroyDrawableObject(tree.pHost);
    }
    std::sort(arrSeconds.begin(), arrSeconds.end());
    const double fPerKeystroke = arrSeconds[arrSeconds.size() / 2] / kKeystrokes;
    benchcompare::Work work;
    work.strWork = "200 keystrokes into arrows nested 8 deep";
    work.fBound = 1.0 / kBoundSeconds;
    report.Record(work, 1.0 / fPerKeystroke, "keystrokes/s");
    std::printf("%-58s %.3f ms per keystroke (bound %.1f ms)\n", work.strWork.c_str(), fPerKeystroke * 1e3,
                kBoundSeconds * 1e3);
    if (fPerKeystroke > kBoundSeconds)
        report.Fail("a keystroke's relayout up the chain took over 1 ms");
    return report.ExitStatus();
}
