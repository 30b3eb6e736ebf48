/*
 * Plays a document image as a show driven by script bytes, and builds the decks that serve as
 * seeds for it. PlayShowOfImage sets up the clock and document, then PlaySlides feeds input,
 * advances time and steps the runner until it stops or the ticks run out. MakeShowSeedDocuments
 * goes the other way: ShowDeck fills a new document, saves it and reads the bytes back. Both paths
 * make their document the current one while they work and reset that before it is destroyed.
 */
#include "fuzz/ShowFuzzSupport.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/MediaObj.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"

namespace show_fuzz {

constexpr UINT kTickMs = 15;
constexpr RECT kShowRect{0, 0, 160, 120};
// The keys a script byte picks, beside the click a waiting show gets.
const UINT kScriptKeys[] = {VK_RIGHT, VK_LEFT, VK_SPACE, 'B', 'W', 'H', 'E', VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_BACK};

void SendKey(CXAnimationAct& runner, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.message = nMessage;
    msg.wParam = wParam;
    msg.lParam = lParam;
    (void)runner.TranslateShowInput(&msg);
}

void PlaySlides(CRichTextObj* pSlides, const BYTE* pScript, UINT nScriptSize)
{
    CXAnimationAct runner;
    CDWordArray arrOrder;
    for (int i = 0; i < pSlides->GetPageCount(); ++i)
        arrOrder.Add(static_cast<DWORD>(i));
    runner.GetShowBehavior().SetOrder(arrOrder);
    runner.GetShowBehavior().SetPosition(0);
    if (!runner.StartShow(nullptr, kShowRect, kShowFullScreen, pSlides, nullptr, FALSE))
        return;
    for (int nTick = 0; nTick < kShowFuzzTicks; ++nTick) {
        // Every seventh tick takes the next script byte, wrapping round a short script; 200 ticks
        // give 29 such turns. The size test also keeps an empty script from dividing by zero. A
        // waiting show gets its own click only on ticks without script input.
        if (nScriptSize > 0 && nTick % 7 == 0) {
            const BYTE b = pScript[(nTick / 7) % nScriptSize];
            // The top bit selects a click: 0x83 clicks at x = 3 and y = 917 & 127 = 21. Other
            // bytes pick one of the 12 keys by remainder, so 15 sends 'B'.
            if ((b & 0x80) != 0)
                SendKey(runner, WM_LBUTTONDOWN, 0, MAKELPARAM(b & 0x7F, (b * 7) & 0x7F));
            else
                SendKey(runner, WM_KEYDOWN, kScriptKeys[b % std::size(kScriptKeys)], 0);
        } else if (runner.IsWaitingForClick()) {
            SendKey(runner, WM_LBUTTONDOWN, 0, MAKELPARAM(80, 60));
        }
        // The clock moves before each step, so effects see 15 ms pass per tick and a full run
        // spans 3000 ms of show time.
        lumora::AdvanceManualClock(kTickMs);
        if (runner.Step() == 0)
            break;
    }
    // Reached whether the ticks ran out or the show stopped by itself. Anything still active,
    // running or drawn afterwards traps, which the fuzzer reports as a crash.
    runner.EndShow();
    if (runner.IsShowActive() || runner.GetRunningCount() != 0 || runner.GetDrawItemCount() != 0)
        __builtin_trap();
}

} // namespace show_fuzz

void PlayShowOfImage(const BYTE* pData, UINT nSize, const BYTE* pScript, UINT nScriptSize)
{
    PrepareFuzzEnvironment();
    // Declared before the document so that the manual clock outlives it; each run starts from the
    // same time.
    lumora::CManualClockScope clock(1000000);
    CQLDoc doc;
    SetCurrentDocument(&doc);
    if (doc.GetDocData() != nullptr && doc.GetDocData()->InitNewDocument() &&
        OpenDocumentImage(*doc.GetDocData(), pData, nSize)) {
        if (auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetDocData()->GetContainer(kPageKindSlides)))
            show_fuzz::PlaySlides(pSlides, pScript, nScriptSize);
    }
    SetCurrentDocument(nullptr);
    CHeadlessHost::Get().ClearMessageBoxes();
}

namespace show_fuzz {

using Bytes = std::vector<BYTE>;

// A successful InsertObject takes over the object. When it fails, the object still belongs to this
// function and is destroyed here.
void AddStandIn(CQLDoc& doc, CRichTextObj* pSlides, int nPage, LONG nId, RECT rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CRectObj::kTypeId;
    auto* pObject = dynamic_cast<CRectObj*>(CreateDrawableObject(&doc, &create));
    if (pObject == nullptr)
        return;
    pObject->SetPlaceholderRect(rc.left, rc.top, rc.right, rc.bottom);
    pObject->SetPageIndex(nPage);
    pObject->SetObjectIdDirect(nId);
    if (!pSlides->InsertObject(pObject))
        DestroyDrawableObject(pObject);
}

void AddSound(CQLDoc& doc, CRichTextObj* pSlides, int nPage, LONG nId)
{
    auto* pMedia = new CMediaObj;
    pMedia->SetDocument(&doc);
    pMedia->SetObjectIdDirect(nId);
    pMedia->SetPageIndex(nPage);
    pMedia->SetBounds(6000, 4000, 7000, 5000);
    pMedia->SetMedia(u"x.wav", kMediaSound);
    if (!pSlides->InsertObject(pMedia))
        DestroyDrawableObject(pMedia);
}

// nStart holds either a start mode or the id of the object that triggers the effect, like the 100
// ShowDeck passes. The build is released from its smart pointer and handed to the page, so nothing
// here frees it.
void AddBuild(CPageInfo* pPage, int nKind, LONG nObjectId, DWORD dwClass, int nIndex, LONG nStart, DWORD dwRepeat = 1,
              LONG nMediaStop = 0)
{
    PageBuild* pBuild = NewPageBuild().release();
    pBuild->SetTargetKind(nKind);
    SetBuildObjectId(*pBuild, nObjectId);
    pBuild->effect.dwEffect = MakeEffectCode(dwClass, nIndex);
    pBuild->effect.nStart = nStart;
    pBuild->effect.nSpeed = 30;
    pBuild->effect.dwRepeat = dwRepeat;
    pBuild->effect.nMediaStop = nMediaStop;
    pPage->AddAnimationItem(pBuild);
}

Bytes ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Three slides: on-click and triggered entrances with an emphasis repeating until the next
// click; a sound played across two slides; automatic advance after a wipe; a hidden slide.
Bytes ShowDeck(const std::string& strScratch, int nVariant)
{
    CQLDoc doc;
    CDocData* pData = doc.GetDocData();
    if (pData == nullptr || !pData->InitNewDocument())
        return {};
    SetCurrentDocument(&doc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pData->GetContainer(kPageKindSlides));
    Bytes bytes;
    if (pSlides != nullptr) {
        while (pSlides->GetPageCount() < 3)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        for (int nPage = 0; nPage < 3; ++nPage) {
            // Ids are 100 to 102, 110 to 112 and 120 to 122, clear of the sound's 190. The builds
            // below refer to objects by these numbers.
            for (int i = 0; i < 3; ++i)
                AddStandIn(doc, pSlides, nPage, 100 + 10 * nPage + i, RECT{1000 + 2500 * i, 1000, 3000 + 2500 * i, 3000});
            SlideTransitionRecord& record = pSlides->GetPage(nPage)->GetTransition();
            // Gives nine different effect numbers over the three variants: page 2 of variant 2
            // gets (34 + 46) % 60 = 20.
            record.wEffect = static_cast<WORD>((nVariant * 17 + nPage * 23) % 60);
            record.wDuration = static_cast<WORD>(20 + 30 * nPage);
            record.wFlags = nPage == 1 ? (kTransFlagAdvanceOnClick | kTransFlagAdvanceAfterTime) : kTransFlagAdvanceOnClick;
            record.dwAdvanceTime = 3;
        }
        AddSound(doc, pSlides, 0, 190);
        CPageInfo* pFirst = pSlides->GetPage(0);
        // Only variant 0 passes a media stop of 2, and only variant 1 hides the last slide;
        // variant 2 has neither and its own transitions.
        AddBuild(pFirst, kTargetSound, 190, kEffectMedia, 1, kStartOnClick, 1, nVariant == 0 ? 2 : 0);
        AddBuild(pFirst, kTargetObject, 100, kEffectEntrance, 11, kStartOnClick);
        AddBuild(pFirst, kTargetObject, 101, kEffectEntrance, 2, kStartWithPrevious);
        AddBuild(pFirst, kTargetObject, 102, kEffectEntrance, 12, 100);   // triggered by object 100
        AddBuild(pFirst, kTargetObject, 101, kEffectEmphasis, 1, kStartAfterPrevious, kRepeatUntilClick);
        CPageInfo* pSecond = pSlides->GetPage(1);
        AddBuild(pSecond, kTargetObject, 110, kEffectExit, 12, kStartOnClick);
        AddBuild(pSecond, kTargetObject, 111, kEffectEmphasis, 1, kStartAfterPrevious, kRepeatUntilSlideEnd);
        if (nVariant == 1)
            pSlides->GetPage(2)->SetHidden(TRUE);
        // Each variant overwrites the same file, so the bytes are read back at once. A failed save
        // or read leaves them empty.
        const std::string strPath = strScratch + "/show-seed.lmd";
        if (SaveDocumentFile(*pData, Utf8ToUtf16(strPath), EmbeddedFileSave::Every))
            bytes = ReadAll(strPath);
    }
    SetCurrentDocument(nullptr);
    return bytes;
}

} // namespace show_fuzz

std::vector<std::vector<BYTE>> MakeShowSeedDocuments(const std::string& strScratch)
{
    std::vector<std::vector<BYTE>> seeds;
    for (int nVariant = 0; nVariant < 3; ++nVariant) {
        std::vector<BYTE> deck = show_fuzz::ShowDeck(strScratch, nVariant);
        // A deck that could not be built or saved is dropped, so the result may hold fewer than
        // three documents.
        if (!deck.empty())
            seeds.push_back(std::move(deck));
    }
    return seeds;
}
