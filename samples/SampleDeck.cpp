/*
 * Builds a lesson out of slides, notes and drawn pictures inside a document, and saves it as a
 * file. WriteSampleSlides makes the document, has BuildSampleDeck fill it, deletes the leading
 * slides it was told to drop and then saves. Within the build the pictures come first, then the
 * pages, then each slide's content, and last the notes and page numbers, because each stage relies
 * on the one before. Content is chosen by the page index modulo kSampleSlideCount, while objects
 * are placed by the real page index. When a helper reports failure the build ends with FALSE, and
 * what was already added stays in the document.
 */
#include "samples/SampleDeck.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/UniqueFileArray.h"
#include "formula/Equation.h"
#include "graphics/FillEffect.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "program/DocumentInUse.h"
#include "samples/SampleDeckChemistry.h"
#include "samples/SampleDeckFormulas.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckCircles.h"
#include "samples/SampleDeckConstructions.h"
#include "samples/SampleDeckCircuit.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckMechanics.h"
#include "samples/SampleDeckHeating.h"
#include "samples/SampleDeckReagents.h"
#include "samples/SampleDeckGasAtoms.h"
#include "samples/SampleDeckTitration.h"
#include "samples/SampleDeckEllipses.h"
#include "samples/SampleDeckMotion.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckGraph3D.h"
#include "samples/SampleDeckMathTable.h"
#include "samples/SampleDeckShow.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleDeckTable.h"
#include "samples/SampleDeckText.h"
#include "samples/SampleDeckTriangles.h"
#include "slides/PageInfo.h"
#include "slides/PageRecords.h"
#include "slides/RichTextObj.h"
#include "text/MulTextObj.h"
#include "text/PlaceholderKinds.h"
#include "text/TextMessages.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/FontInfo.h"
#include "text/XTextRectObj.h"
#include "text/InkStrokeDrawing.h"
#include "text/MathStyle.h"
#include "text/XStrokObj.h"

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;
constexpr int kBulletPictureSide = 32;
constexpr int kBackgroundVariant = 0;
// MakeSamplePicture has no test for this value: whatever is neither the background nor the drop
// variant gets the rings.
constexpr int kSunVariant = 1;
constexpr int kDropVariant = 2;
constexpr const char* kBulletPictureName = "SampleBullet.png";
constexpr int kUsedFile = 1;

// Frames on a 10240 x 7680 page.
constexpr RECT kTitleFrame = {640, 420, 9600, 1600};
constexpr RECT kBodyFrame = {900, 1900, 9340, 7000};
// Ends at x = 5000 so that the framed boxes, the first of which starts at x = 5300, stand clear of
// the text.
constexpr RECT kLeftBodyFrame = {640, 1900, 5000, 7000};
// The border of the framed text boxes: 1 mm.
constexpr DWORD kFramedBoxLineWidth = 100;

// The picture taken into the document's file store; its entry index, or -1.
int StorePicture(CQLDoc& doc, const std::string& strFolder, const char* pszName, int nVariant)
{
    // The file on disk is only the way into the store and is deleted once the store has been asked
    // to take it. Later code therefore refers to the picture by the returned index and not by its
    // path.
    const std::string strPath = strFolder + "/" + pszName;
    if (!WriteSamplePicture(strPath, nVariant, kPictureWidth, kPictureHeight))
        return -1;
    CUniqueFileArray* pStore = doc.GetDocData()->GetUniqueFiles();
    // Stays -1 when the document has no store or AddFile sets no index, so callers need only one
    // test, for a negative value.
    int nIndex = -1;
    if (pStore != nullptr)
        pStore->AddFile(&nIndex, Utf8ToUtf16(strPath), kUsedFile, TRUE);
    ::unlink(strPath.c_str());
    return nIndex;
}

// Makes a text frame, gives it its page and bounds, and only then inserts it into the slides. The
// returned pointer is for further set-up; the caller does not destroy it. Null means that nothing
// was added to the page.
CTextRectObj* AddFrame(CQLDoc& doc, CRichTextObj& slides, int nPage, const RECT& rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&doc, &create));
    if (pFrame == nullptr)
        return nullptr;
    pFrame->SetPageIndex(nPage);
    pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (!slides.InsertObject(pFrame)) {
        // A frame that the slides refused still belongs to this function, so it has to be
        // destroyed here.
        DestroyDrawableObject(pFrame);
        return nullptr;
    }
    return pFrame;
}

// The placeholder of one of the kinds that the page took from its master; null when it has
// none.
CXTextRectObj* FindPlaceholder(CRichTextObj& container, int nPage, std::initializer_list<int> kinds)
{
    CPageInfo* pPage = container.GetPage(nPage);
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        // The first match in the page's object order wins; the order of the kinds in the list
        // plays no part.
        if (pFrame != nullptr && std::find(kinds.begin(), kinds.end(), pFrame->GetPlaceholderKind()) != kinds.end())
            return pFrame;
    }
    return nullptr;
}

// The page's placeholder of the kinds, moved to the sample's frame and filled with its text.
CXTextRectObj* FillPlaceholder(CRichTextObj& container, int nPage, std::initializer_list<int> kinds, const RECT& rc,
                               const SampleText& text, const CString& strBulletPicture)
{
    CXTextRectObj* pFrame = FindPlaceholder(container, nPage, kinds);
    CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
    if (pText == nullptr)
        return nullptr;
    // The bounds are set before the text goes in, so that the placement done by OnContentChanged
    // at the end works with the sample's rectangle and not with the master's.
    pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (!FillSampleText(*pText, text, strBulletPicture))
        return nullptr;
    // The frame places its text again as it does after typing: a title centres on its rows.
    pFrame->OnContentChanged(pText);
    return pFrame;
}

// Every slide and notes page shows its number through its master's number placeholder, as
// the header and footer settings turn it on.
BOOL ShowPageNumbers(CQLDoc& doc)
{
    // Each pair is handled in full before the next, so a missing notes placeholder gives FALSE
    // with the slide numbers already turned on. The placeholder is looked for on page 0 of the
    // masters only.
    for (const auto& [nMasterKind, nPageKind] : {std::pair{kPageKindSlideMasters, kPageKindSlides},
                                                 std::pair{kPageKindNotesMasters, kPageKindNotesPages}}) {
        auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(nMasterKind));
        auto* pPages = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(nPageKind));
        if (pMasters == nullptr || pPages == nullptr || FindPlaceholder(*pMasters, 0, {kPlaceholderKindNumber}) == nullptr)
            return FALSE;
        pMasters->ShowPageNumber(TRUE);
        pPages->ShowPageNumber(TRUE);
    }
    return TRUE;
}

// The teacher's highlighter over the second goal, kept on the slide after a show.
constexpr int kInkedSlide = 1;
constexpr COLORREF kHighlighterYellow = RGB(255, 240, 80);
// Fixed page units, with y wavering between 2585 and 2605 like a hand-drawn line. They are not
// derived from the text, so a change to that slide's body frame, fonts or line order must be
// matched here.
constexpr POINT kHighlighterPoints[] = {{1230, 2600}, {2600, 2585}, {3900, 2605}, {5200, 2590}, {6300, 2600}};

// Goes the same way as AddFrame: create, set up, insert, and destroy the stroke again if the
// slides refuse it.
BOOL AddHighlighterStroke(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CXStrokObj::kTypeId;
    auto* pStroke = dynamic_cast<CXStrokObj*>(CreateDrawableObject(&doc, &create));
    if (pStroke == nullptr)
        return FALSE;
    pStroke->SetPageIndex(nPage);
    pStroke->SetPoints(kHighlighterPoints, static_cast<int>(std::size(kHighlighterPoints)));
    pStroke->SetPen(kInkPenHighlighter, kHighlighterYellow);
    if (!slides.InsertObject(pStroke)) {
        DestroyDrawableObject(pStroke);
        return FALSE;
    }
    return TRUE;
}

SFillEffect GradientBackground()
{
    SFillEffect fill;
    fill.dwKind = MakeGradientKind(kGradientDiagonalDown, 0, kGradientTwoColours);
    fill.crColor1 = RGB(255, 244, 214);
    fill.crColor2 = RGB(140, 190, 235);
    return fill;
}

// nItem is an index returned by StorePicture, so it has a meaning only in the document whose store
// took the picture.
SFillEffect PictureBackground(int nItem)
{
    SFillEffect fill;
    fill.dwKind = MakeFillEffectKind(kFillEffectPicture);
    fill.nItem = nItem;
    return fill;
}

// Differs from PictureBackground only in the kind of fill, which repeats the picture instead of
// showing it once.
SFillEffect TiledPicture(int nItem)
{
    SFillEffect fill;
    fill.dwKind = MakeFillEffectKind(kFillEffectPictureTiled);
    fill.nItem = nItem;
    return fill;
}

// Two text boxes beside a half-width body: one with a red border on a pale yellow fill, one
// turned a little with a blue border on a pale blue fill.
BOOL AddFramedBoxes(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    // One row of the table below: where the box stands, its colours, its turn and its text.
    struct FramedBox {
        RECT rc;
        COLORREF crLine;
        COLORREF crFill;
        int nTurn;   // 1/100 degree
        SampleText text;
    };
    const FramedBox boxes[] = {
        {{5300, 2000, 9500, 3100}, RGB(200, 0, 0), RGB(255, 250, 205), 0,
         {{{{{u"注意安全 Safety first", u"宋体", 24, RGB(200, 0, 0), true}}, SampleList::None, 1}}}},
        {{5600, 4300, 9200, 5400}, RGB(0, 0, 128), RGB(220, 235, 255), 1000,
         {{{{{u"光沿直线传播", u"宋体", 24, RGB(0, 0, 128)}}, SampleList::None, 1}}}},
    };
    for (const FramedBox& box : boxes) {
        CTextRectObj* pFrame = AddFrame(doc, slides, nPage, box.rc);
        // A frame that could not be made leaves pText null as well, so the one test below covers
        // both failures.
        CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
        if (pText == nullptr || !FillSampleText(*pText, box.text, CString()))
            return FALSE;
        // The attributes are changed in place through the frame's own pointer; nothing is handed
        // back afterwards.
        LineAttr* pLine = pFrame->GetLineAttr();
        pLine->byDashType = kDashSolid;
        pLine->crColor = box.crLine;
        pLine->nWidth = kFramedBoxLineWidth;
        pFrame->SetFillColor(box.crFill);
        if (box.nTurn != 0) {
            // The turn is about the box's own centre, so the box stays where rc put it; 1000 means
            // 10 degrees. The centre travels as an address inside the LPARAM, so ptCentre has to
            // live until RotateBy returns.
            const POINT ptCentre = pFrame->GetRotationCentre();
            pFrame->RotateBy(static_cast<WPARAM>(box.nTurn), reinterpret_cast<LPARAM>(&ptCentre), 0);
        }
    }
    return TRUE;
}

// The slide of labelled arrows: after the first run of each body paragraph, an arrow with
// its labels, whose size follows the paragraph's font.
constexpr int kLightPathSlide = 6;
constexpr int kRefractiveIndexSlide = 8;

// The formula object to insert and its labels; pszLower is null for an arrow with a single label.
struct SampleArrow {
    WORD wTypeId;
    const char16_t* pszUpper;
    const char16_t* pszLower;
};
// Matched to the body by position: entry i goes into paragraph i, so reordering the slide's
// paragraphs means reordering these rows too.
const SampleArrow kLightPathArrows[] = {
    {31701, u"三棱镜", nullptr},
    {31704, u"折射", nullptr},
    {31709, u"反射", u"折射"},
    {31712, u"透镜", u"会聚"},
};

// Walks the body by character offsets. Each insertion lengthens the text, so the start of the next
// paragraph is asked of the body after inserting and is not added up from the sample's strings.
BOOL AddLightPathArrows(CQLDoc& doc, CTextEditObj& body, const SampleText& text)
{
    int nParagraphStart = 0;
    // Stops at the shorter of the two lists. Each paragraph visited must have at least one run,
    // because its first run is read without a test.
    for (size_t i = 0; i < std::size(kLightPathArrows) && i < text.paragraphs.size(); ++i) {
        const int nAt = nParagraphStart + static_cast<int>(std::char_traits<char16_t>::length(text.paragraphs[i].runs.front().pszText));
        if (!InsertSampleFormula(doc, body, nAt, kLightPathArrows[i].wTypeId, kLightPathArrows[i].pszUpper,
                                 kLightPathArrows[i].pszLower))
            return FALSE;
        // The 1 steps over the paragraph break. With a first run of 5 characters the first arrow
        // goes in at 5; if the paragraph then ends at 12, the next one starts at 13.
        nParagraphStart = body.FindParagraphEnd(nAt) + 1;
    }
    body.MoveCaretTo(0, TRUE, 0);
    return TRUE;
}

// Slide i of the sample's cycle, on the placeholders its master gave it.
BOOL BuildSlide(CQLDoc& doc, CRichTextObj& slides, int nPage, int nPictureItem, int nSunItem,
                const CString& strBulletPicture)
{
    CPageInfo* pPage = slides.GetPage(nPage);
    if (pPage == nullptr)
        return FALSE;
    // In a longer deck the content repeats: page 31 gives 31 % 30 = 1, so it gets slide 1's texts
    // and its highlighter stroke. nPage still says which page the objects go on.
    const int nCycle = nPage % kSampleSlideCount;
    const SampleSlide& slide = GetSampleSlide(nCycle);
    switch (slide.background) {
    case SampleBackground::Gradient: {
        const SFillEffect fill = GradientBackground();
        pPage->SetBackgroundFill(&fill);
        break;
    }
    case SampleBackground::Picture: {
        const SFillEffect fill = PictureBackground(nPictureItem);
        pPage->SetBackgroundFill(&fill);
        break;
    }
    case SampleBackground::Tiled: {
        const SFillEffect fill = TiledPicture(nSunItem);
        pPage->SetBackgroundFill(&fill);
        break;
    }
    // Nothing is set, so the page keeps the background it has from its master.
    case SampleBackground::Master:
        break;
    }
    if (nCycle == kInkedSlide && !AddHighlighterStroke(doc, slides, nPage))
        return FALSE;
    // A page without a title placeholder fails the build, so each sample slide needs a master
    // layout that provides one.
    if (FillPlaceholder(slides, nPage, {kPlaceholderKindTitle}, kTitleFrame, slide.title, strBulletPicture) == nullptr)
        return FALSE;
    // The first slide is a title slide: its body is the subtitle.
    CXTextRectObj* pBody = FillPlaceholder(slides, nPage, {kPlaceholderKindBody, kPlaceholderKindSubtitle},
                                           GetSampleBodyFrame(nPage), slide.body, strBulletPicture);
    if (pBody == nullptr)
        return FALSE;
    // The arrows can go in only once FillPlaceholder has typed the body, since their positions are
    // counted in that text. The same holds for the two formula steps that take the body further
    // down.
    if (nCycle == kLightPathSlide && !AddLightPathArrows(doc, *pBody->GetInnerText(), slide.body))
        return FALSE;
    if (nCycle == kColumnArithmeticSlide && !AddColumnArithmetic(doc, slides, nPage))
        return FALSE;
    if (nCycle == kChemistrySlide && !AddChemicalStructures(doc, slides, nPage))
        return FALSE;
    if (nCycle == kRefractiveIndexSlide && !AddRefractiveIndexFormulas(doc, *pBody->GetInnerText(), slide.body))
        return FALSE;
    if (nCycle == kTableSlide && !AddSampleTable(doc, slides, nPage))
        return FALSE;
    if (nCycle == kSnellsLawSlide && !AddSnellsLawFormulas(doc, *pBody->GetInnerText(), slide.body))
        return FALSE;
    // By now the body holds its text and its inline formulas; the boards are added to the page
    // only after this call.
    GiveSampleSlideItsShow(*pPage, nPage, *pBody);
    if (nCycle == kGeometrySlide && !AddGeometryBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kConstructionsSlide && !AddConstructionsBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kCirclesSlide && !AddCirclesBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kEllipsesSlide && !AddEllipsesBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kMotionSlide && !AddMotionBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kFunctionGraphsSlide && !AddFunctionGraphsBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kTrianglesSlide && !AddTrianglesBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kStrokesSlide && !AddStrokesBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kApparatusSlide && !AddApparatusBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kMechanicsSlide && !AddMechanicsBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kHeatingSlide && !AddHeatingBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kCircuitSlide && !AddCircuitBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kCircuitSymbolsSlide && !AddCircuitSymbolsBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kReagentsSlide && !AddReagentsBoard(doc, slides, nPage))
        return FALSE;
    if (nCycle == kTitrationSlide && !AddTitrationBoard(doc, slides, nPage))
        return FALSE;
    // Unlike its neighbours this helper returns the object it made, so failure shows as null and
    // not as FALSE.
    if (nCycle == kGraph3DSlide && AddSampleGraph3D(doc, slides, nPage) == nullptr)
        return FALSE;
    if (nCycle == kGasAtomsSlide && !AddGasAtomsBoard(doc, slides, nPage))
        return FALSE;
    // A slide with a full-width body is finished here and gives TRUE; only a half-width body
    // leaves room for the two boxes, whose result then decides.
    return !slide.bHalfWidthBody || AddFramedBoxes(doc, slides, nPage);
}

// The lower part of a notes page holds the speaker's notes.
RECT NotesFrameOf(const CRichTextObj& notes)
{
    const PAGESETUPINFO* pSetup = notes.GetPageSetup();
    // A missing page setup or a size that is not positive falls back to the default page turned
    // upright, which is why the default height serves as the width here and the default width as
    // the height.
    const int nWidth = pSetup != nullptr && pSetup->nWidth > 0 ? pSetup->nWidth : kDefaultPageHeight;
    const int nHeight = pSetup != nullptr && pSetup->nHeight > 0 ? pSetup->nHeight : kDefaultPageWidth;
    // Leaves a tenth of the page free at the left, right and bottom and starts at 55 percent of
    // the height. A page of 7680 x 10240 gives left 768, top 5632, right 6912 and bottom 9216.
    return RECT{nWidth / 10, nHeight * 11 / 20, nWidth * 9 / 10, nHeight * 9 / 10};
}

// Each slide's notes page came with it, holding the slide's picture and an empty notes body.
BOOL FillNotesPages(CQLDoc& doc, int nSlides)
{
    auto* pNotes = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindNotesPages));
    // Notes page i is taken to belong to slide i, so the counts must agree before any text is
    // placed.
    if (pNotes == nullptr || pNotes->GetPageCount() != nSlides)
        return FALSE;
    for (int i = 0; i < nSlides; ++i) {
        if (FillPlaceholder(*pNotes, i, {kPlaceholderKindNotes}, NotesFrameOf(*pNotes),
                            GetSampleNotes(i % kSampleSlideCount), CString()) == nullptr)
            return FALSE;
    }
    return TRUE;
}

} // namespace

// Both the code that writes the bullet picture and the code that deletes it get the path from
// here, so the two cannot drift apart.
std::string BulletPicturePath(const std::string& strPictureFolder)
{
    return strPictureFolder + "/" + kBulletPictureName;
}

RECT GetSampleTitleFrame()
{
    return kTitleFrame;
}

RECT GetSampleBodyFrame(int nSlide)
{
    // The index is wrapped as in BuildSlide, so a page number of a longer deck can be passed as it
    // is.
    return GetSampleSlide(nSlide % kSampleSlideCount).bHalfWidthBody ? kLeftBodyFrame : kBodyFrame;
}

BOOL WriteSamplePicture(const std::string& strPath, int nVariant, int nWidth, int nHeight)
{
    CImageData image;
    if (!image.Create(nWidth, nHeight))
        return FALSE;
    // The new array replaces the frame's pixels and must hold exactly nWidth * nHeight of them,
    // the size the image was created with.
    image.m_arrFrames[0].m_arrPixels = MakeSamplePicture(nWidth, nHeight, nVariant);
    std::vector<BYTE> bytes;
    if (WritePng(image, bytes) != ImageError::None)
        return FALSE;
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return FALSE;
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may reach the disk only at that point.
    return std::fclose(pFile) == 0 && bWritten;
}

std::vector<DWORD> MakeSamplePicture(int nWidth, int nHeight, int nVariant)
{
    // The sides are widened before they are multiplied, so the product is not formed in int.
    std::vector<DWORD> arrPixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
    const double dCentreX = nWidth * 0.7;
    const double dCentreY = nHeight * 0.3;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            DWORD r = 0;
            DWORD g = 0;
            DWORD b = 0;
            if (nVariant == kBackgroundVariant) {
                // A sky over rolling hills, with a low sun.
                const double dHill = nHeight * (0.62 + 0.08 * std::sin(x * 0.035) + 0.04 * std::sin(x * 0.011 + 1.3));
                const double dSun = std::hypot(x - dCentreX, y - dCentreY);
                // Rows grow downwards, so a larger y lies below the skyline. At 320 x 240 and x =
                // 0 the skyline is at about 158.05: row 158 is sky and row 159 is hill. The hills
                // never rise above 0.50 of the height and the sun reaches down to 0.42, so the two
                // do not meet.
                if (y > dHill) {
                    r = 70 + static_cast<DWORD>((y * 40) / nHeight);
                    g = 150 + static_cast<DWORD>((x * 40) / nWidth);
                    b = 70;
                } else if (dSun < nHeight * 0.12) {
                    r = 255; g = 220; b = 90;
                } else {
                    // The shading adds at most 79 to red and 39 to green, which keeps each channel
                    // under 256. This matters because the channels are packed below without a
                    // mask, and a larger value would spill into its neighbour.
                    r = 150 + static_cast<DWORD>((y * 80) / nHeight);
                    g = 200 + static_cast<DWORD>((y * 40) / nHeight);
                    b = 250;
                }
            } else if (nVariant == kDropVariant) {
                // A drop of water: a blue disc with a light spot, on white.
                const double d = std::hypot(x - nWidth / 2.0, y - nHeight * 0.55);
                // The spot lies wholly inside the drop on a square picture. At 32 x 32 the drop's
                // radius is 11.52, and the spot's far edge is about 8.45 from the drop's centre.
                const double dSpot = std::hypot(x - nWidth * 0.4, y - nHeight * 0.42);
                const bool bDrop = d < nWidth * 0.36;
                r = bDrop ? (dSpot < nWidth * 0.1 ? 220 : 40) : 255;
                g = bDrop ? (dSpot < nWidth * 0.1 ? 240 : 130) : 255;
                b = bDrop ? 230 : 255;
                if (!bDrop) {
                    r = g = b = 255;
                }
            } else {
                // Rings on a pale ground: a small tile.
                const double d = std::hypot(x - nWidth / 2.0, y - nHeight / 2.0);
                // Each band is 12 pixels wide and the tints alternate outwards: a distance of 5
                // gives band 0 and the warm tint, 15 gives band 1 and the cool one, 30 gives band
                // 2 and the warm one again.
                const bool bRing = static_cast<int>(d / 12.0) % 2 == 0;
                r = bRing ? 250 : 235;
                g = bRing ? 235 : 245;
                b = bRing ? 215 : 250;
            }
            // Full alpha makes each pixel opaque.
            arrPixels[static_cast<size_t>(y) * nWidth + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return arrPixels;
}

namespace {

// Relies on BuildSampleDeck having checked that the slides container exists and that nSlides is at
// least 1.
BOOL BuildSampleSlides(CQLDoc& doc, const std::string& strPictureFolder, int nSlides)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    const int nPictureItem = StorePicture(doc, strPictureFolder, "hills.png", kBackgroundVariant);
    const int nSunItem = StorePicture(doc, strPictureFolder, "rings.png", kSunVariant);
    // The picture bullets name their file; the store takes it in when the deck is saved.
    const std::string strBulletPicture = BulletPicturePath(strPictureFolder);
    // Index 0 is a valid store entry, so only a negative value counts as failure.
    if (nPictureItem < 0 || nSunItem < 0 ||
        !WriteSamplePicture(strBulletPicture, kDropVariant, kBulletPictureSide, kBulletPictureSide))
        return FALSE;
    // The slides come as a user's do, after the new document's title slide: each from its
    // master, with the master's placeholders and a notes page of its own.
    while (pSlides->GetPageCount() < nSlides)
        pSlides->InsertNewPage(pSlides->GetPageCount() - 1);
    for (int i = 0; i < nSlides; ++i)
        if (!BuildSlide(doc, *pSlides, i, nPictureItem, nSunItem, Utf8ToUtf16(strBulletPicture)))
            return FALSE;
    // The notes wait until all slides exist, because FillNotesPages insists on one notes page for
    // each slide.
    if (!FillNotesPages(doc, nSlides) || !ShowPageNumbers(doc))
        return FALSE;
    pSlides->SetCurPageIndex(0);
    doc.SetModifiedFlag(TRUE);
    return TRUE;
}

} // namespace

BOOL BuildSampleDeck(CQLDoc& doc, const std::string& strPictureFolder, int nSlides)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr || nSlides < 1 || doc.GetDocData() == nullptr)
        return FALSE;
    CDocumentInUse inUse(doc);
    // The texts are typed with the text layer's own formula styling, whatever table a program
    // started earlier in this process installed: the deck is the same in every process.
    CMathStyleTable* pInstalledStyle = GetMathStyleTable();
    // The table is shared by the whole process, so the installed one is put back below whether or
    // not the build succeeded. Returning early between the two calls would leave the rest of the
    // program without it.
    SetMathStyleTable(nullptr);
    const BOOL bBuilt = BuildSampleSlides(doc, strPictureFolder, nSlides);
    SetMathStyleTable(pInstalledStyle);
    return bBuilt;
}

namespace {

// The deck of the first nSlides slides, the first nDropped of them deleted again as a user
// deletes slides, saved to strPath.
BOOL WriteSampleSlides(const std::string& strPath, int nSlides, int nDropped)
{
    const size_t nSlash = strPath.find_last_of('/');
    // The pictures are written beside the deck: "out/deck" gives the folder "out", and a bare
    // "deck" gives ".".
    const std::string strFolder = nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash);
    CQLDoc doc;
    BOOL bBuilt = doc.OnNewDocument() && BuildSampleDeck(doc, strFolder, nSlides);
    // The guard inside BuildSampleDeck ended when that function returned; this one covers the
    // deletions and the save.
    CDocumentInUse inUse(doc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    // The remaining pages move down after each deletion, so page 0 is always the next to go. With
    // nSlides 7 and nDropped 6, the page left is the one built at index 6.
    for (int i = 0; bBuilt && i < nDropped; ++i)
        bBuilt = pSlides->DeletePage(0) == 1;
    if (bBuilt && nDropped > 0)
        pSlides->SetCurPageIndex(0);
    const BOOL bSaved = bBuilt && doc.DoSave(Utf8ToUtf16(strPath), TRUE);
    // The saved deck carries its own copy of the bullet picture.
    ::unlink(BulletPicturePath(strFolder).c_str());
    return bSaved;
}

} // namespace

BOOL WriteSampleDeck(const std::string& strPath, int nSlides)
{
    return WriteSampleSlides(strPath, nSlides, 0);
}

// A negative index is turned away before any document is made.
BOOL WriteSampleSlide(const std::string& strPath, int nSlide)
{
    return nSlide >= 0 && WriteSampleSlides(strPath, nSlide + 1, nSlide);
}
