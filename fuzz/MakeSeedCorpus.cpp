// Writes the fuzz target's seed corpus: small saved documents in each form the open road
// accepts. Usage: MakeSeedCorpus <output folder>.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocPayload.h"
#include "framework/ObjCreate.h"
#include "framework/DrawingContext.h"
#include "framework/UniqueFileArray.h"
#include "fuzz/FuzzSetup.h"
#include "graphics/GroupObj.h"
#include "graphics/MediaObj.h"
#include "graphics/Picture.h"
#include "mathkit/Base64.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "plugins/layouts/LayoutDef.h"
#include "view/SelectTrackRecord.h"
#include "text/BulletInfo.h"
#include "text/InkStrokeDrawing.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/XTextRectObj.h"
#include "text/XContentObj.h"
#include "text/XSlideImgObj.h"
#include "text/XStrokObj.h"

namespace seed_corpus {

using Bytes = std::vector<BYTE>;

// Gives no bytes when the file cannot be read; the makers pass that on and Run then refuses the
// seed.
Bytes ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool WriteAll(const std::string& strPath, const Bytes& bytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

CString Wide(const std::string& strPath)
{
    return Utf8ToUtf16(strPath);
}

// Every document goes through the same scratch file, overwritten by the next save, so its bytes
// are read back at once. An empty result means that the save failed.
Bytes Saved(CDocData& doc, const std::string& strScratch)
{
    const std::string strPath = strScratch + "/seed.lmd";
    if (!SaveDocumentFile(doc, Wide(strPath), EmbeddedFileSave::Every))
        return {};
    return ReadAll(strPath);
}

// The packed form is six marker bytes followed by an ordinary gzip stream. The stream is made in a
// scratch file because the writer takes a path.
Bytes Packed(const Bytes& image, const std::string& strScratch)
{
    const std::string strGz = strScratch + "/seed.gz";
    if (!GzipWriteBuffer(strGz.c_str(), image.data(), static_cast<UINT>(image.size())))
        return {};
    Bytes packed = {'Z', 'I', 'P', 'V', 'M', 'Q'};
    const Bytes gz = ReadAll(strGz);
    packed.insert(packed.end(), gz.begin(), gz.end());
    return packed;
}

Bytes AsBase64(const Bytes& bytes)
{
    // The buffer has one byte more than the encoded size, and is then cut to the length the
    // encoder returns, so that no filling zeros end up in the seed.
    std::string strText(static_cast<size_t>(Base64EncodedSize(static_cast<int>(bytes.size()))) + 1, '\0');
    strText.resize(static_cast<size_t>(
        Base64Encode(bytes.data(), static_cast<int>(bytes.size()), strText.data(), static_cast<int>(strText.size()))));
    return Bytes(strText.begin(), strText.end());
}

void AddEmbeddedFiles(CDocData& doc, const std::string& strScratch)
{
    // Two names have the same 700 bytes, so that the store of unique files meets equal contents
    // under different names; the third differs.
    const std::pair<const char*, std::string> files[] = {
        {"clip.mp3", std::string(700, 'm')},
        {"same.mp3", std::string(700, 'm')},
        {"picture.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, 'p')},
    };
    for (const auto& [pszName, strContent] : files) {
        const std::string strPath = strScratch + "/" + pszName;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is handed to the store.
        std::ofstream(strPath, std::ios::binary) << strContent;
        int nIndex = -1;
        doc.GetUniqueFiles()->AddFile(&nIndex, Wide(strPath), 1, TRUE);
    }
}

// Picture bullets, one level and nine, whose files go to the store when saved, and a name
// that shares another's copy while only it is used.
void AddPictureBullets(CDocData& doc, const std::string& strScratch)
{
    const std::string strPicture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'b');
    for (const char* pszName : {"dot.png", "square.png"}) {
        // The sum is taken before the output, so each file ends with its own name and the two
        // pictures differ in content.
        std::ofstream(strScratch + "/" + pszName, std::ios::binary) << strPicture + pszName;
    }
    for (BYTE bMultiLevel : {BYTE(0), BYTE(1)}) {
        CBulletInfo bullet;
        bullet.m_bMultiLevel = bMultiLevel;
        for (int nLevel = 0; nLevel < bullet.GetLevelCount(); ++nLevel) {
            BULLETFORMAT* pFormat = bullet.GetFormat(nLevel);
            pFormat->SetKind(kBulletKindPicture);
            // Even levels take the dot and odd ones the square. With nine levels that is five dots
            // and four squares, so both files are shared between levels.
            pFormat->SetPicturePath(Wide(strScratch + (nLevel % 2 ? "/square.png" : "/dot.png")));
        }
        doc.GetBulletTable().FindOrAdd(bullet, /*bAdd=*/TRUE);
    }
    // Both sounds have the same 400 bytes. The first is added with 0 only, the second with 0 and
    // then again with 1, so that the name in use is not the one that brought the contents in.
    std::ofstream(strScratch + "/shared-a.wav", std::ios::binary) << std::string(400, 'w');
    std::ofstream(strScratch + "/shared-b.wav", std::ios::binary) << std::string(400, 'w');
    int nFirst = -1, nSecond = -1;
    doc.GetUniqueFiles()->AddFile(&nFirst, Wide(strScratch + "/shared-a.wav"), 0, TRUE);
    doc.GetUniqueFiles()->AddFile(&nSecond, Wide(strScratch + "/shared-b.wav"), 0, TRUE);
    doc.GetUniqueFiles()->AddFile(&nSecond, Wide(strScratch + "/shared-b.wav"), 1, TRUE);
}

void FillSummary(CDocData& doc)
{
    DOCSUMMARY& summary = doc.GetSummary();
    const std::u16string strTitle = u"物理课件 Optics";
    // The copy is capped one unit short of the field and writes no terminator, so the end of the
    // text comes from zeros already in the record. The same holds for the keywords.
    strTitle.copy(summary.szTitle, std::size(summary.szTitle) - 1);
    const std::u16string strKeywords = u"lens, mirror";
    strKeywords.copy(summary.szKeywords, std::size(summary.szKeywords) - 1);
}

// The image relabelled as written by the older writer, with checksums that hold, so that the
// fuzzer reaches the older reader (whose checks it could not pass by mutation alone).
Bytes AsOlderWriter(const Bytes& image)
{
    Bytes older = image;
    if (older.size() < sizeof(DOCFILEHEADER))
        return {};
    // The header is copied out, changed and copied back, as a byte buffer promises no alignment
    // for it.
    DOCFILEHEADER header;
    std::memcpy(&header, older.data(), sizeof(header));
    header.dwWriterVersion = kDocOldWriterVersion;
    header.dwMinReaderVersion = kDocOldWriterVersion;
    // The checksums come after both version fields, or they would still describe the header as it
    // was.
    header.UpdateChecksums(static_cast<UINT>(older.size()));
    std::memcpy(older.data(), &header, sizeof(header));
    return older;
}

// A stand-in object (its own record form) on the page, at the rectangle given.
void AddObject(CQLDoc& qlDoc, CRichTextObj* pContainer, int nPage, LONG nId, RECT rc)
{
    // Makes the object through the same factory call as NewStandIn, then sets its place, page and
    // id before it is inserted. Once inserted it belongs to the container; if the container
    // refuses it, it is destroyed here.
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &qlDoc;
    create.wTypeId = CRectObj::kTypeId;
    auto* pObject = dynamic_cast<CRectObj*>(CreateDrawableObject(&qlDoc, &create));
    if (pObject == nullptr)
        return;
    pObject->SetPlaceholderRect(rc.left, rc.top, rc.right, rc.bottom);
    pObject->SetPageIndex(nPage);
    pObject->SetObjectIdDirect(nId);
    if (!pContainer->InsertObject(pObject))
        DestroyDrawableObject(pObject);
}

// Slides with objects, animation items, an object hyperlink and a hyperlink association, a
// hidden slide starting a page group, and a master page with its design record.
void FillDeck(CQLDoc& qlDoc, CDocData& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlideMasters));
    if (pSlides == nullptr || pMasters == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        pSlides->InsertEmptyPage(i - 1);
    pMasters->InsertEmptyPage(-1);
    // Two schemes are declared, but only the first colour of the first is set; the rest stays as
    // Reset left it.
    SXMASTERDESIGN design;
    design.Reset();
    design.nSchemeCount = 2;
    design.schemes[0].colors[0] = 0xFFFFFF;
    pMasters->GetPage(0)->SetDesignRecord(&design);
    pMasters->ShowDate(TRUE);
    pMasters->MarkPlaceholderDeleted(kPlaceholderFooter);
    // Ids run on across the pages: 100 and 101 on the first, 102 and 103 on the second, 104 and
    // 105 on the third. The animation items, the link and the object hyperlink below name these
    // ids as literals, so a change to the loops must be carried over to them.
    LONG nId = 100;
    for (int nPage = 0; nPage < 3; ++nPage) {
        // The two objects stand side by side, from 0 to 400 and from 500 to 900, and the bottom
        // edge grows by one with each page. WithForeignObject relies on the first one having left
        // 0 and top 300.
        for (int i = 0; i < 2; ++i, ++nId)
            AddObject(qlDoc, pSlides, nPage, nId, RECT{500 * i, 300, 500 * i + 400, 700 + nPage});
    }
    CPageInfo* pFirst = pSlides->GetPage(0);
    for (LONG nObject : {100L, 101L}) {
        // The item leaves its smart pointer here and passes to the page as a plain pointer, with
        // its object id set first.
        PageBuild* pBuild = NewPageBuild().release();
        SetBuildObjectId(*pBuild, nObject);
        pFirst->AddAnimationItem(pBuild);
    }
    auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
    // Ties the association to the first object of this page, which also has an animation item.
    pLink->SetObjectId(100);
    pLink->SetLinkText("https://example.org/lesson");
    pFirst->AddAssociation(std::move(pLink));
    pSlides->GetPage(1)->SetObjectHyperlinkText(102, u"HYPERLINK \"https://example.org/two\"");
    pSlides->GetPage(2)->SetHidden(TRUE);
    pSlides->GetPage(2)->SetGroupStart(TRUE);
    pSlides->GetPage(2)->SetGroupName(u"第二部分");
}

// Three slides with show settings on a range and two custom shows, one of them with the id
// of a deleted slide, so that the reader walks the list's slide entries, shows and ids.
void FillShowSettings(CDocData& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
    // Settings and show list belong to the container, so they are changed in place and go out with
    // the document.
    CShowSettings& settings = *pSlides->GetShowSettings();
    settings.nSlides = kShowSlidesRange;
    settings.nFrom = 2;
    settings.nTo = 3;
    settings.nLoop = 1;
    settings.crPen = 0x00FF00;
    CCustomShowList& list = *settings.pList;
    SCUSTOMSHOWINFO review;
    review.nNumber = 1;
    // WithBadShowIdCount finds the record by the start of this name; if the name changes, that
    // seed comes out empty and Run stops.
    SetShowName(review.szName, u"ShowSeedReview");
    // Shows list page ids, not positions. This one runs the third slide, an id that is meant to
    // match no slide, and the first slide, so order and lookup are both put to use.
    review.arrSlideIds = {pSlides->GetPage(2)->GetPageId(), -77, pSlides->GetPage(0)->GetPageId()};
    SCUSTOMSHOWINFO empty;
    // Number 2 is left out, so show numbers need not be consecutive. The next number is set to 4
    // below, above the highest in use.
    empty.nNumber = 3;
    SetShowName(empty.szName, u"(复制)ShowSeedReview");
    list.m_arrShows = {review, empty};
    list.m_nSelectedNumber = 1;
    list.m_nNextNumber = 4;
    // Comes last, once the slides and the shows are in place.
    pSlides->RefreshShowSlideEntries();
}

// The show settings deck with the first show's id count raised past the data: damage.
Bytes WithBadShowIdCount(const Bytes& image)
{
    // The start of the first show's name, ShowSeed, as it lies in the file with two bytes a
    // character. The second show's name contains it too, but comes later in the list, and the
    // search takes the first match.
    const BYTE name[] = {'S', 0, 'h', 0, 'o', 0, 'w', 0, 'S', 0, 'e', 0, 'e', 0, 'd', 0};
    auto it = std::search(image.begin(), image.end(), std::begin(name), std::end(name));
    if (it == image.end())
        return {};
    Bytes damaged = image;
    // The id count is taken to lie 512 bytes after the start of the name, so a change to the size
    // of the name field must be followed here.
    const size_t nCountAt = static_cast<size_t>(it - image.begin()) + 512;
    // A count of over a thousand million. At four bytes an id it comes to 0xFFFFFFFC bytes, which
    // still fits 32 bits, so the size does not wrap to a small one.
    const LONG nHuge = 0x3FFFFFFF;
    std::memcpy(&damaged[nCountAt], &nHuge, sizeof(nHuge));
    return damaged;
}

// Slide-layer frames: a title and a body on a slide, the five header and footer kinds and the
// body sample on the master, so that the reader walks the frames' and their texts' own words.
void FillPlaceholders(CDocData& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlideMasters));
    if (pSlides == nullptr || pMasters == nullptr)
        return;
    // The frames go on page 0, so the master needs one page; a page already there is kept.
    if (pMasters->GetPageCount() == 0)
        pMasters->InsertEmptyPage(-1);
    const PLACEHOLDERLAYOUT kSlideLayouts[] = {{1, 500, 400, 9500, 2000}, {3, 500, 2300, 9500, 9000}};
    // The last three stand in a row from 9100 to 9800, at 500 to 3200, 3400 to 6600 and 6800 to
    // 9500. The body above them ends at 8000 here and at 9000 on the slide, so the frames do not
    // overlap.
    const PLACEHOLDERLAYOUT kMasterLayouts[] = {{1, 500, 400, 9500, 2000}, {3, 500, 2300, 9500, 8000},
                                               {6, 3400, 9100, 6600, 9800}, {7, 500, 9100, 3200, 9800},
                                               {8, 6800, 9100, 9500, 9800}};
    const struct {
        CRichTextObj* pContainer;
        const PLACEHOLDERLAYOUT* pLayouts;
        size_t nCount;
    } kPlacements[] = {{pSlides, kSlideLayouts, std::size(kSlideLayouts)}, {pMasters, kMasterLayouts, std::size(kMasterLayouts)}};
    for (const auto& placement : kPlacements) {
        for (size_t i = 0; i < placement.nCount; ++i) {
            // A frame that cannot be made is skipped; one that the container refuses is destroyed,
            // as nobody else owns it.
            CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(placement.pLayouts[i], placement.pContainer, 0);
            if (pFrame != nullptr && !placement.pContainer->InsertObject(pFrame))
                DestroyDrawableObject(pFrame);
        }
    }
    pMasters->ShowPageNumber(TRUE);
    pSlides->ShowPageNumber(TRUE);
}

// The placeholders in a document of their own, whose tables take the fonts their texts use.
Bytes PlaceholderDeck(const std::string& strScratch)
{
    // The document is local, so it is made current only after it has been set up and is withdrawn
    // again after the save. Without that last step the current document would point at an object
    // that no longer exists.
    CQLDoc placeholderDoc;
    if (!placeholderDoc.GetDocData()->InitNewDocument())
        return {};
    SetCurrentDocument(&placeholderDoc);
    FillPlaceholders(*placeholderDoc.GetDocData());
    Bytes bytes = Saved(*placeholderDoc.GetDocData(), strScratch);
    SetCurrentDocument(nullptr);
    return bytes;
}

// Unlike AddObject it sets no page and inserts nothing: the object is meant to become a child of a
// group, which the caller builds.
CRectObj* NewStandIn(CQLDoc& qlDoc, LONG nId, RECT rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &qlDoc;
    create.wTypeId = CRectObj::kTypeId;
    auto* pObject = dynamic_cast<CRectObj*>(CreateDrawableObject(&qlDoc, &create));
    if (pObject == nullptr)
        return nullptr;
    pObject->SetPlaceholderRect(rc.left, rc.top, rc.right, rc.bottom);
    pObject->SetObjectIdDirect(nId);
    return pObject;
}

// Makes an empty group through the factory, gives it its id and then hands it the children.
// Neither page nor parent is set, as only the outermost group goes on a page.
CGroupObj* NewGroup(CQLDoc& qlDoc, LONG nId, const std::vector<CDrawableObj*>& arrChildren)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &qlDoc;
    create.wTypeId = CGroupObj::kTypeId;
    auto* pGroup = dynamic_cast<CGroupObj*>(CreateDrawableObject(&qlDoc, &create));
    if (pGroup == nullptr)
        return nullptr;
    pGroup->SetObjectIdDirect(nId);
    pGroup->AddChildren(arrChildren);
    return pGroup;
}

// A slide with a group of two objects and a group nested in it, beside a plain object, so
// that the reader walks the group's child entries and their lengths.
void FillGroups(CQLDoc& qlDoc, CDocData& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return;
    pSlides->InsertEmptyPage(-1);
    // The inner group is made first because the outer one takes it as its third child. Ids 200 to
    // 205 are each used once, so that every object can be told apart.
    CGroupObj* pInner = NewGroup(qlDoc, 203, {NewStandIn(qlDoc, 202, RECT{900, 900, 1500, 1400})});
    CGroupObj* pOuter = NewGroup(qlDoc, 204, {NewStandIn(qlDoc, 200, RECT{100, 100, 600, 500}),
                                              NewStandIn(qlDoc, 201, RECT{700, 200, 1200, 800}), pInner});
    if (pOuter == nullptr)
        return;
    // Only the outer group gets a page and a parent and is inserted; the children reach the slide
    // through it.
    pOuter->SetPageIndex(0);
    pOuter->SetParent(pSlides);
    if (!pSlides->InsertObject(pOuter))
        DestroyDrawableObject(pOuter);
    AddObject(qlDoc, pSlides, 0, 205, RECT{2000, 2000, 2600, 2500});
}

// A slide with a picture, a linked sound, an embedded video and a Flash movie; the objects
// reach the store of the document they are made in, which is the current one meanwhile.
Bytes MediaDeck(const std::string& strScratch)
{
    CQLDoc mediaDoc;
    if (!mediaDoc.GetDocData()->InitNewDocument())
        return {};
    SetCurrentDocument(&mediaDoc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(mediaDoc.GetDocData()->GetContainer(kPageKindSlides));
    if (pSlides == nullptr) {
        // This early way out has to withdraw the current document as well, since mediaDoc ends
        // with the function.
        SetCurrentDocument(nullptr);
        return {};
    }
    pSlides->InsertEmptyPage(-1);
    // Both files must exist before the objects below are given their paths. The picture is only a
    // PNG signature and filler, so it is enough to be stored but not to be decoded.
    std::ofstream(strScratch + "/still.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p');
    std::ofstream(strScratch + "/clip.avi", std::ios::binary) << std::string(96, 'v');
    auto* pPicture = new CPicture;
    pPicture->SetDocument(&mediaDoc);
    pPicture->SetObjectIdDirect(300);
    pPicture->SetFile(Wide(strScratch + "/still.png"));
    // The corners form a slanted parallelogram, not an upright rectangle, and the turn is applied
    // to them afterwards, so the saved picture has a shape its plain bounds could not give back.
    const POINT corners[4] = {{100, 100}, {900, 200}, {800, 700}, {0, 600}};
    pPicture->SetCorners(corners);
    pPicture->RotateBy(1500, 0, 0);
    if (!pSlides->InsertObject(pPicture))
        DestroyDrawableObject(pPicture);
    const struct {
        const char* pszPath;
        int nType;
        UINT nFlags;
    } media[] = {{"x.wav", kMediaSound, 0}, {"clip.avi", kMediaVideo, kMediaFlagEmbedded}, {"movie.swf", kMediaFlash, 0}};
    LONG nId = 301;
    for (const auto& m : media) {
        auto* pMedia = new CMediaObj;
        pMedia->SetDocument(&mediaDoc);
        pMedia->SetObjectIdDirect(nId);
        // With ids from 301 the left edges are 100, 200 and 300, each object being 1000 wide.
        pMedia->SetBounds(100 * nId - 30000, 1000, 100 * nId - 29000, 1600);
        pMedia->SetFlags(m.nFlags);
        // Only the embedded video needs a real file, so only it gets the scratch folder in front.
        // The sound keeps its bare name, the very text WithOddMediaPath looks for.
        const std::string strPath = m.nFlags != 0 ? strScratch + "/" + m.pszPath : m.pszPath;
        pMedia->SetMedia(Wide(strPath), m.nType);
        ++nId;
        if (!pSlides->InsertObject(pMedia))
            DestroyDrawableObject(pMedia);
    }
    Bytes bytes = Saved(*mediaDoc.GetDocData(), strScratch);
    SetCurrentDocument(nullptr);
    return bytes;
}

// A slide of text boxes: one with a border and a fill, one turned and one sheared, each with
// a line of text, so that the reader walks the frame's fields and its inner text.
Bytes TextFrameDeck(const std::string& strScratch)
{
    // This deck is built without making its document the current one; the document is passed to
    // each frame through the creation record instead.
    CQLDoc frameDoc;
    if (!frameDoc.GetDocData()->InitNewDocument())
        return {};
    auto* pSlides = dynamic_cast<CRichTextObj*>(frameDoc.GetDocData()->GetContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return {};
    pSlides->InsertEmptyPage(-1);
    const std::u16string strText = u"文本框 text box";
    for (int i = 0; i < 3; ++i) {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &frameDoc;
        create.wTypeId = kTypeIdTextFrame;
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&frameDoc, &create));
        if (pFrame == nullptr)
            return {};
        pFrame->SetObjectIdDirect(400 + i);
        // The boxes stand side by side: 1000 to 3500, 4000 to 6500 and 7000 to 9500.
        pFrame->SetBounds(1000 + 3000 * i, 1000, 3500 + 3000 * i, 2000);
        CTextEditObj* pText = pFrame->GetInnerText();
        TEXTINSERTATTR attr;
        // Fonts are given by their values in the text's own lists, and the first of each list is
        // used.
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        // The insertion runs first, and its result is the row from which the layout is redone. A
        // negative result is raised to 0, so the text is then laid out from the top.
        pText->RelayoutFromRow(std::max(pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr), 0), 0);
        // All three boxes get the border and the fill, each with the next dash type in turn. The
        // second is turned as well and the third sheared.
        LineAttr* pLine = pFrame->GetLineAttr();
        pLine->byDashType = static_cast<BYTE>(kDashSolid + i);
        pLine->crColor = RGB(255, 0, 0);
        pLine->nWidth = 100;
        pFrame->SetFillColor(RGB(255, 255, 0));
        // Taken after the bounds are set, so the box turns about its own centre. It travels as a
        // pointer inside the message-style argument and only has to last for the call.
        const POINT ptCentre = pFrame->GetRotationCentre();
        if (i == 1)
            pFrame->RotateBy(3000, reinterpret_cast<LPARAM>(&ptCentre), 0);
        if (i == 2) {
            // A shear is normally the result of a drag, so one is played here without the mouse:
            // the same record, with the whole shear already in it, begins and ends the track.
            SelectTrackRecord track;
            track.nKind = 10;
            track.ptShearAnchor = pFrame->GetCorners()[2];
            track.dTotalShear = 0.25;
            pFrame->BeginShearTrack(reinterpret_cast<LPARAM>(&track));
            pFrame->EndShearTrack(reinterpret_cast<LPARAM>(&track));
        }
        if (!pSlides->InsertObject(pFrame))
            DestroyDrawableObject(pFrame);
    }
    return Saved(*frameDoc.GetDocData(), strScratch);
}

// The media deck with the linked sound's path length made odd: the object's reader refuses the
// record and the page keeps it as an unreadable object.
Bytes WithOddMediaPath(const Bytes& image)
{
    // The path of the linked sound as it lies in the file: its length in bytes, 10 for the five
    // characters of x.wav, and then the characters at two bytes each.
    const BYTE path[] = {0x0A, 0, 0, 0, 'x', 0, '.', 0, 'w', 0, 'a', 0, 'v', 0};
    auto it = std::search(image.begin(), image.end(), std::begin(path), std::end(path));
    if (it == image.end())
        return {};
    Bytes damaged = image;
    // Only the low byte of the length changes, from 10 to 11, which cannot be a whole number of
    // two-byte characters.
    damaged[static_cast<size_t>(it - image.begin())] = 0x0B;
    return damaged;
}

// The deck with its first object's type id changed to one no class is registered under, so
// that the reader keeps the record in a stand-in.
Bytes WithForeignObject(const Bytes& image)
{
    // The first two bytes are the type id, low byte first. After them come the left edge 0 and the
    // top edge 300 (0x012C) that FillDeck gives the first object of a page; the first match is
    // changed.
    const BYTE head[] = {0x60, 0xEA, 0, 0, 0, 0, 0x2C, 0x01, 0, 0};
    auto it = std::search(image.begin(), image.end(), std::begin(head), std::end(head));
    if (it == image.end())
        return {};
    Bytes foreign = image;
    // The id goes from 0xEA60 to 0xEE4A. The record keeps its length, so everything behind it
    // stays readable.
    foreign[static_cast<size_t>(it - image.begin())] = 0x4A;
    foreign[static_cast<size_t>(it - image.begin()) + 1] = 0xEE;
    return foreign;
}

// A slide with a content placeholder and a stroke of each pen, and its notes page with the
// slide image.
Bytes InkDeck(const std::string& strScratch)
{
    CQLDoc inkDoc;
    if (!inkDoc.GetDocData()->InitNewDocument())
        return {};
    // Stays set through the save and is cleared on both ways out below, because inkDoc ends with
    // the function.
    SetCurrentDocument(&inkDoc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(inkDoc.GetDocData()->GetContainer(kPageKindSlides));
    auto* pNotes = dynamic_cast<CRichTextObj*>(inkDoc.GetDocData()->GetContainer(kPageKindNotesPages));
    if (pSlides == nullptr || pNotes == nullptr) {
        SetCurrentDocument(nullptr);
        return {};
    }
    pSlides->InsertEmptyPage(-1);
    if (CXContentObj* pContent = CreateContentPlaceholder(LayoutPlaceholder{kContentKindAll, 500, 2500, 9500, 9000}, pSlides, 0))
        if (!pSlides->InsertObject(pContent))
            DestroyDrawableObject(pContent);
    // Indexed by the pen value, so the order must follow the pens and a further pen needs a
    // further colour. The last one also appears in the bytes WithHugeStrokeCount searches for.
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    for (int nPen = kInkPenThin; nPen <= kInkPenHighlighter; ++nPen) {
        auto* pStroke = new CXStrokObj;
        pStroke->SetDocument(&inkDoc);
        pStroke->SetObjectIdDirect(400 + nPen);
        // Each stroke is a shallow bend of three points, 900 lower than the one before: pen 1 goes
        // from 1900 to 2300 and back.
        const POINT pts[] = {{1000, 1000 + 900 * nPen}, {3000, 1400 + 900 * nPen}, {5000, 1000 + 900 * nPen}};
        pStroke->SetPoints(pts, 3);
        pStroke->SetPen(nPen, colours[nPen]);
        if (!pSlides->InsertObject(pStroke))
            DestroyDrawableObject(pStroke);
    }
    // The slide image needs a notes page to stand on, so one is added if the document has none
    // yet.
    while (pNotes->GetPageCount() < 1)
        pNotes->InsertNotesPageFor(pNotes->GetPageCount());
    if (CDrawableObj* pImage = CreateSlideImagePlaceholder(LayoutPlaceholder{10, 1500, 800, 8500, 4800}, pNotes, 0))
        if (!pNotes->InsertObject(pImage))
            DestroyDrawableObject(pImage);
    Bytes bytes = Saved(*inkDoc.GetDocData(), strScratch);
    SetCurrentDocument(nullptr);
    return bytes;
}

// The ink deck with the highlighter's point count far beyond its record: the stroke's reader
// refuses it before it allocates, and the page keeps the record as an unreadable object.
Bytes WithHugeStrokeCount(const Bytes& image)
{
    // Three four-byte fields of the highlighter's stroke: the pen 2, the colour RGB(255, 255, 0)
    // and the count of 3 points. They repeat values set in InkDeck, and a change there leaves this
    // search without a match.
    const BYTE fields[] = {2, 0, 0, 0, 0xFF, 0xFF, 0, 0, 3, 0, 0, 0};
    auto it = std::search(image.begin(), image.end(), std::begin(fields), std::end(fields));
    if (it == image.end())
        return {};
    Bytes damaged = image;
    // Steps over the pen and the colour, four bytes each. The count then becomes 0x7FFFFFFF, the
    // largest a signed 32-bit number can hold, so it is huge without being negative.
    const size_t nCount = static_cast<size_t>(it - image.begin()) + 8;
    damaged[nCount] = 0xFF;
    damaged[nCount + 1] = 0xFF;
    damaged[nCount + 2] = 0xFF;
    damaged[nCount + 3] = 0x7F;
    return damaged;
}

// Several documents share one CQLDoc this way, each with its own data. Null means that the new
// document could not be set up, and Run then ends with 1.
std::unique_ptr<CDocData> NewDocument(CQLDoc& qlDoc)
{
    auto pDoc = std::make_unique<CDocData>(&qlDoc);
    if (!pDoc->InitNewDocument())
        return nullptr;
    return pDoc;
}

int Run(const std::string& strOut)
{
    // Working files go to a folder of their own, so that the output folder receives nothing but
    // seeds.
    const std::string strScratch = PrepareFuzzEnvironment() + "/seed";
    std::filesystem::create_directories(strScratch);
    std::filesystem::create_directories(strOut);
    CQLDoc qlDoc;

    struct Seed {
        std::string strName;
        Bytes bytes;
        bool bOpens = true;
    };
    std::vector<Seed> seeds;
    auto pEmpty = NewDocument(qlDoc);
    if (pEmpty == nullptr)
        return 1;
    // Kept in a variable because the base64 and packed forms below are made from the same bytes,
    // as are the variants of the later decks.
    const Bytes empty = Saved(*pEmpty, strScratch);
    seeds.push_back({"empty.lmd", empty});

    auto pRich = NewDocument(qlDoc);
    if (pRich == nullptr)
        return 1;
    auto* pSlides = dynamic_cast<CRichTextObj*>(pRich->GetContainer(kPageKindSlides));
    for (int i = 0; i < 3 && pSlides != nullptr; ++i)
        pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
    AddEmbeddedFiles(*pRich, strScratch);
    FillSummary(*pRich);
    const Bytes rich = Saved(*pRich, strScratch);
    seeds.push_back({"files.lmd", rich});
    seeds.push_back({"empty.b64", AsBase64(empty)});
    seeds.push_back({"files.packed", Packed(rich, strScratch)});
    // Two layers on one image, packed first and encoded after, so the reader has to undo them in
    // the reverse order.
    seeds.push_back({"empty.packed.b64", AsBase64(Packed(empty, strScratch))});
    auto pDeck = NewDocument(qlDoc);
    if (pDeck == nullptr)
        return 1;
    FillDeck(qlDoc, *pDeck);
    const Bytes deck = Saved(*pDeck, strScratch);
    seeds.push_back({"deck.lmd", deck});
    seeds.push_back({"deck-foreign.lmd", WithForeignObject(deck)});
    auto pGroups = NewDocument(qlDoc);
    if (pGroups == nullptr)
        return 1;
    FillGroups(qlDoc, *pGroups);
    seeds.push_back({"groups.lmd", Saved(*pGroups, strScratch)});
    seeds.push_back({"placeholders.lmd", PlaceholderDeck(strScratch)});
    auto pBullets = NewDocument(qlDoc);
    if (pBullets == nullptr)
        return 1;
    AddPictureBullets(*pBullets, strScratch);
    seeds.push_back({"bullets.lmd", Saved(*pBullets, strScratch)});
    auto pShows = NewDocument(qlDoc);
    if (pShows == nullptr)
        return 1;
    FillShowSettings(*pShows);
    const Bytes shows = Saved(*pShows, strScratch);
    seeds.push_back({"shows.lmd", shows});
    seeds.push_back({"shows-bad-count.lmd", WithBadShowIdCount(shows), false});
    const Bytes mediaDeck = MediaDeck(strScratch);
    seeds.push_back({"media.lmd", mediaDeck});
    seeds.push_back({"media-odd-path.lmd", WithOddMediaPath(mediaDeck)});
    seeds.push_back({"textframes.lmd", TextFrameDeck(strScratch)});
    const Bytes inkDeck = InkDeck(strScratch);
    seeds.push_back({"ink.lmd", inkDeck});
    seeds.push_back({"ink-huge-count.lmd", WithHugeStrokeCount(inkDeck)});
    // The older reader finds the newer body damaged; the seed is there for its paths.
    seeds.push_back({"older.lmd", AsOlderWriter(rich), false});

    // Each seed is opened before it is written, and the outcome must match its flag both ways: a
    // damaged image that opens is an error just like a sound one that does not. No bytes mean that
    // its maker failed. The first failure ends the run, and seeds written before it stay.
    for (const auto& [strName, bytes, bOpens] : seeds) {
        if (bytes.empty() || (OpenImageOnce(bytes.data(), static_cast<UINT>(bytes.size())) != FALSE) != bOpens) {
            std::fprintf(stderr, "seed %s could not be made or does not open as it should\n", strName.c_str());
            return 1;
        }
        if (!WriteAll(strOut + "/" + strName, bytes))
            return 1;
        std::printf("%s: %zu bytes\n", strName.c_str(), bytes.size());
    }
    return 0;
}

} // namespace seed_corpus

// Ends with 2 for a wrong call, and otherwise with what Run returns: 0 when every seed was
// written, 1 when one failed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    return seed_corpus::Run(argv[1]);
}
