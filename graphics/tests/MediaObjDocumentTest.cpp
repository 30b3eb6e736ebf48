// A slide with an embedded video and a picture, saved, reopened and drawn by the editing view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "framework/UniqueFileArray.h"
#include "graphics/MediaObj.h"
#include "graphics/Picture.h"
#include "platform/base/Array.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/ImageFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowRender.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace media_document_test {

// The boxes leave a gap from x = 4096 to 5120, so a point just right of the video belongs to
// neither of them.
constexpr RECT kVideoBox = {1024, 1024, 4096, 3584};
constexpr RECT kPictureBox = {5120, 1024, 9216, 4096};
// The same colour as dwFrameColor in SetUp, which is written as 0x00336699 with red first. Change
// both together, or the video pixel check fails.
constexpr COLORREF kFrameColour = RGB(0x33, 0x66, 0x99);
constexpr COLORREF kPictureColour = RGB(200, 40, 30);

// Almost everything SetUp touches is global: the clock, the headless host, the registered types,
// the media player factory and, later, the current document. TearDown has to put each of them
// back, or the next test starts with the leftovers.
class MediaObjDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        // Another test may have registered the types already. The flag makes TearDown remove them
        // only if this fixture added them.
        if (!AreObjectTypesRegistered()) {
            RegisterObjectTypes();
            m_bRegistered = true;
        }
        FakeMediaScript script;
        script.nVideoWidth = 64;
        script.nVideoHeight = 48;
        script.dwFrameColor = 0x00336699;
        // The script is captured by value because the factory is called long after SetUp has
        // returned.
        LumoraSetMediaPlayerFactory([script] { return std::make_unique<CFakeMediaPlayer>(script); });
    }
    void TearDown() override
    {
        // The window goes first, since its view still uses the document. The frame is not deleted
        // here: a CFrameWnd deletes itself once its window is destroyed.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // Cleared before the delete, so that the current document never points to a deleted one.
        SetCurrentDocument(nullptr);
        delete m_pDoc;
        LumoraSetMediaPlayerFactory({});
        if (m_bRegistered)
            UnregisterObjectTypes();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    CString WritePicture()
    {
        CImageData image;
        // Checked with EXPECT because the function returns a value; the ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(image.Create(8, 8));
        // Pixels hold alpha, red, green and blue from the top byte down, so RGB(200, 40, 30)
        // becomes 0xFFC8281E.
        std::fill(image.m_arrFrames[0].m_arrPixels.begin(), image.m_arrFrames[0].m_arrPixels.end(),
                  0xFF000000u | (GetRValue(kPictureColour) << 16) | (GetGValue(kPictureColour) << 8) | GetBValue(kPictureColour));
        const CString strPath = m_scratch.Wide("red.png");
        EXPECT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);
        return strPath;
    }

    // An ASSERT in here ends only this helper, so the caller has to ask HasFatalFailure before it
    // goes on. The same holds for OpenInView.
    void SaveBuiltDocument(const CString& strPath)
    {
        CQLDoc doc;
        SetCurrentDocument(&doc);
        ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        // The new document needs a page before objects can be inserted; the tests read them back
        // from page 0.
        pSlides->InsertEmptyPage(-1);

        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before SetMedia looks at the file.
        std::ofstream(m_scratch.Native("clip.avi"), std::ios::binary) << "video bytes";
        auto* pMedia = new CMediaObj;
        // The document is set before the media, because the clip is put into that document's file
        // store.
        pMedia->SetDocument(&doc);
        pMedia->SetObjectIdDirect(doc.NewObjectId());
        pMedia->SetBounds(kVideoBox.left, kVideoBox.top, kVideoBox.right, kVideoBox.bottom);
        pMedia->SetMedia(m_scratch.Wide("clip.avi"), kMediaVideo);
        // An index of 0 or more shows that the clip has an entry in the store. The flags are left
        // at their defaults here, unlike those of the sound below.
        ASSERT_GE(pMedia->GetFileIndex(), 0);
        ASSERT_TRUE(pSlides->InsertObject(pMedia));

        auto* pSound = new CMediaObj;
        pSound->SetDocument(&doc);
        pSound->SetObjectIdDirect(doc.NewObjectId());
        pSound->SetBounds(256, 6000, 512, 6256);
        // With no flags the sound stays linked, so its record holds the path "x.wav" itself. The
        // damaged-record test searches the saved bytes for that path.
        pSound->SetFlags(0);
        pSound->SetMedia(u"x.wav", kMediaSound);
        ASSERT_TRUE(pSlides->InsertObject(pSound));

        auto* pPicture = new CPicture;
        pPicture->SetDocument(&doc);
        pPicture->SetObjectIdDirect(doc.NewObjectId());
        pPicture->SetFile(WritePicture());
        // The corners run clockwise from the top left, which makes index 2 the bottom right.
        const POINT pts[4] = {{kPictureBox.left, kPictureBox.top},
                              {kPictureBox.right, kPictureBox.top},
                              {kPictureBox.right, kPictureBox.bottom},
                              {kPictureBox.left, kPictureBox.bottom}};
        pPicture->SetCorners(pts);
        ASSERT_TRUE(pSlides->InsertObject(pPicture));
        ASSERT_TRUE(SaveDocumentFile(*doc.GetDocData(), strPath, EmbeddedFileSave::Every));
        // doc is a local and is destroyed on return, so it must not stay the current document.
        SetCurrentDocument(nullptr);
    }

    void OpenInView(const CString& strPath)
    {
        std::ifstream file(lumora::NativePath(strPath), std::ios::binary);
        const std::vector<BYTE> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(image.empty());
        m_pDoc = new CQLDoc;
        // The view and frame must not delete the document when they close; TearDown does it.
        m_pDoc->m_bAutoDelete = FALSE;
        SetCurrentDocument(m_pDoc);
        // The file is read into separate data, which the document takes over only once the reading
        // has succeeded.
        auto pData = std::make_unique<CDocData>(m_pDoc);
        ASSERT_TRUE(pData->InitNewDocument());
        ASSERT_TRUE(OpenDocumentImage(*pData, image.data(), static_cast<UINT>(image.size())));
        m_pDoc->ReplaceDocData(std::move(pData));
        m_pDoc->SetReady(TRUE);
        // The frame makes the view itself from this context, so the view's class and document have
        // to be in it before Create.
        CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 720, 600), nullptr,
                                     nullptr, 0, &context));
        // The initial update lets the view set itself up for the document, and with TRUE the frame
        // is shown; the active view is fetched only after that.
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        // PixelAt converts through the view's zoom and scroll position, so both are settled before
        // a pixel is read.
        m_pView->SetZoom(500);
        m_pView->UpdateScrollLayout();
    }

    COLORREF PixelAt(int x, int y)
    {
        // Two conversions are needed: from the document's logical units to the page in pixels,
        // then from the page to the window's client area, which takes account of where the page
        // lies in the view.
        POINT pt = {x, y};
        m_pView->LogicalToDevicePoints(&pt, 1);
        m_pView->PageToClientPoints(&pt, 1);
        return LumoraGetWindowPixel(m_pView->m_hWnd, pt.x, pt.y);
    }

    CScratchFolder m_scratch;
    bool m_bRegistered = false;
    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(MediaObjDocument, AnEmbeddedVideoAndAPictureSurviveSavingAndDrawInTheirRectangles)
{
    const CString strPath = m_scratch.Wide("media.lmd");
    SaveBuiltDocument(strPath);
    // Without this check the test would go on with a file that the helper failed to write.
    ASSERT_FALSE(HasFatalFailure());
    OpenInView(strPath);
    ASSERT_FALSE(HasFatalFailure());
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    CMediaObj* pMedia = nullptr;
    CPicture* pPicture = nullptr;
    CPtrArray arrObjects;
    pSlides->GetPageObjects(0, &arrObjects);
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i));
        // The page also holds the sound, which is a CMediaObj too, so the type is needed to pick
        // the video.
        if (auto* p = dynamic_cast<CMediaObj*>(pObject); p != nullptr && p->GetMediaType() == kMediaVideo)
            pMedia = p;
        if (auto* p = dynamic_cast<CPicture*>(pObject))
            pPicture = p;
    }
    ASSERT_NE(pMedia, nullptr);
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pMedia->GetFlags() & kMediaFlagEmbedded, kMediaFlagEmbedded);
    EXPECT_EQ(pMedia->GetMediaType(), kMediaVideo);
    const CUniqueFileArray* pStore = m_pDoc->GetDocData()->GetUniqueFiles();
    const int nIndex = pMedia->GetFileIndex();
    ASSERT_NE(pStore->GetEntry(&nIndex), nullptr);
    // The bytes are read through the store's own copy path and not from clip.avi, which still lies
    // in the scratch folder and would match in any case.
    std::ifstream content(lumora::NativePath(pStore->GetEntry(&nIndex)->szCopyPath), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(content), {}), "video bytes");
    ASSERT_NE(pPicture->GetPictureRef().GetFilePath(), nullptr);
    EXPECT_EQ(pPicture->GetCorners()[2].x, kPictureBox.right);

    // The update paints the invalidated view at once, so the pixels read below are those of the
    // finished picture.
    m_pView->Invalidate(/*bErase=*/FALSE);
    LumoraUpdateAllWindows();
    const std::string strPng = m_scratch.Native("media.png");
    ASSERT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, strPng.c_str()));
    // With LUMORA_KEEP_RENDER set to a file path, the picture is saved there as well and can be
    // looked at after the run.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_RENDER")) {
        EXPECT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, pszKeep));
    }
    // The centres are (2560, 2304) for the video and (7168, 2560) for the picture.
    EXPECT_EQ(PixelAt((kVideoBox.left + kVideoBox.right) / 2, (kVideoBox.top + kVideoBox.bottom) / 2), kFrameColour);
    EXPECT_EQ(PixelAt((kPictureBox.left + kPictureBox.right) / 2, (kPictureBox.top + kPictureBox.bottom) / 2),
              kPictureColour);
    // x = 4396 lies in the gap between the boxes, so a video drawn too wide would be caught here.
    EXPECT_NE(PixelAt(kVideoBox.right + 300, (kVideoBox.top + kVideoBox.bottom) / 2), kFrameColour);
}

// The object's reader refuses the record as damaged; the page keeps the record's bytes in an
// unreadable-object stand-in, and nothing half-read becomes a media object.
TEST_F(MediaObjDocument, AMediaRecordWithAnOddPathLengthIsKeptOnlyAsItsStoredBytes)
{
    const CString strPath = m_scratch.Wide("media.lmd");
    SaveBuiltDocument(strPath);
    ASSERT_FALSE(HasFatalFailure());
    std::ifstream file(lumora::NativePath(strPath), std::ios::binary);
    std::vector<BYTE> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The path as it is stored: its length in bytes as a four-byte number, low byte first, then
    // two bytes for each character. Five characters make 10, or 0x0A. Raising that to 0x0B gives a
    // length that cannot be a whole number of characters.
    const BYTE path[] = {0x0A, 0, 0, 0, 'x', 0, '.', 0, 'w', 0, 'a', 0, 'v', 0};
    auto it = std::search(image.begin(), image.end(), std::begin(path), std::end(path));
    ASSERT_NE(it, image.end());
    *it = 0x0B;
    m_pDoc = new CQLDoc;
    m_pDoc->m_bAutoDelete = FALSE;
    SetCurrentDocument(m_pDoc);
    auto pData = std::make_unique<CDocData>(m_pDoc);
    ASSERT_TRUE(pData->InitNewDocument());
    // One damaged object must not stop the document from opening.
    ASSERT_TRUE(OpenDocumentImage(*pData, image.data(), static_cast<UINT>(image.size())));
    m_pDoc->ReplaceDocData(std::move(pData));
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    CPtrArray arrObjects;
    pSlides->GetPageObjects(0, &arrObjects);
    int nSounds = 0;
    int nVideos = 0;
    int nStandIns = 0;
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i));
        // Sounds and videos are counted apart: the sound has the damaged record, and the video
        // must still be read normally beside it.
        if (auto* p = dynamic_cast<CMediaObj*>(pObject))
            ++(p->GetMediaType() == kMediaSound ? nSounds : nVideos);
        if (auto* p = dynamic_cast<CRectObj*>(pObject); p != nullptr && p->HasRawRecord())
            ++nStandIns;
    }
    EXPECT_EQ(nSounds, 0);
    EXPECT_EQ(nVideos, 1);
    EXPECT_EQ(nStandIns, 1);
}

// A document of an older program (media objects below version 258): its linked sound and movie
// files are embedded on opening; a linked file of another kind, and a missing one, stay linked.
TEST_F(MediaObjDocument, OpeningAnOlderDocumentEmbedsItsLinkedMediaFiles)
{
    std::ofstream(m_scratch.Native("song.wav"), std::ios::binary) << "wave bytes";
    std::ofstream(m_scratch.Native("notes.txt"), std::ios::binary) << "text";
    const CString strPath = m_scratch.Wide("old.lmd");
    {
        // The block destroys the first document before the file is opened again, so nothing can be
        // taken over from its memory.
        CQLDoc doc;
        SetCurrentDocument(&doc);
        ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        pSlides->InsertEmptyPage(-1);
        LONG nLeft = 100;
        // gone.wav is never written to the folder, so its object links to a missing file. The
        // lefts are 100, 500 and 900, and with a width of 256 the objects do not overlap.
        for (const char* pszName : {"song.wav", "notes.txt", "gone.wav"}) {
            auto* pMedia = new CMediaObj;
            pMedia->SetDocument(&doc);
            pMedia->SetObjectIdDirect(doc.NewObjectId());
            pMedia->SetBounds(nLeft, 100, nLeft + 256, 356);
            nLeft += 400;
            pMedia->SetFlags(0);
            // All three have the sound type, even the text file, so the type alone cannot decide
            // which file gets embedded.
            pMedia->SetMedia(m_scratch.Wide(pszName), kMediaSound);
            ASSERT_TRUE(pSlides->InsertObject(pMedia));
        }
        ASSERT_TRUE(SaveDocumentFile(*doc.GetDocData(), strPath, EmbeddedFileSave::Every));
        SetCurrentDocument(nullptr);
    }
    std::ifstream file(lumora::NativePath(strPath), std::ios::binary);
    std::vector<BYTE> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The class-version entry of the media object: type id, then its two version words.
    const BYTE entry[] = {0xBE, 0x88, 0x02, 0x01, 0, 0, 0x02, 0x01, 0, 0};
    auto it = std::search(image.begin(), image.end(), std::begin(entry), std::end(entry));
    ASSERT_NE(it, image.end());
    // Both version words are four bytes, low byte first: 02 01 00 00 is 0x0102, or 258. Setting
    // the low bytes at offsets 2 and 6 to 1 gives 257, which makes the file look like one from
    // before the change.
    it[2] = 0x01;
    it[6] = 0x01;

    m_pDoc = new CQLDoc;
    m_pDoc->m_bAutoDelete = FALSE;
    auto pData = std::make_unique<CDocData>(m_pDoc);
    ASSERT_TRUE(pData->InitNewDocument());
    ASSERT_TRUE(OpenDocumentImage(*pData, image.data(), static_cast<UINT>(image.size())));
    m_pDoc->ReplaceDocData(std::move(pData));
    m_pDoc->SetPathName(strPath, /*bAddToMRU=*/FALSE);
    SetCurrentDocument(m_pDoc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    CPtrArray arrObjects;
    pSlides->GetPageObjects(0, &arrObjects);
    // Taken after the file has been opened but before the loop. The count checked at the end is
    // one higher, so song.wav is added to the store while the loop asks the objects for their
    // media, and not during the reading.
    const INT_PTR nStoreBefore = m_pDoc->GetDocData()->GetUniqueFiles()->GetSize();
    int nChecked = 0;
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        auto* pMedia = dynamic_cast<CMediaObj*>(static_cast<CDrawableObj*>(arrObjects.GetAt(i)));
        if (pMedia == nullptr)
            continue;
        // The object still reports the path it was linked with. If there is no slash, ReverseFind
        // gives -1 and Mid(0) keeps the whole name.
        const CString strName = pMedia->GetPath().Mid(pMedia->GetPath().ReverseFind(u'/') + 1);
        SCOPED_TRACE(Utf16ToUtf8(strName));
        ++nChecked;
        CString strPlayable;
        // Resolved before the flags are looked at, because the embedding must have happened by
        // then.
        const BOOL bPlayable = pMedia->ResolveMediaPath(strPlayable);
        if (strName == u"song.wav") {
            EXPECT_EQ(pMedia->GetFlags() & kMediaFlagEmbedded, kMediaFlagEmbedded);
            EXPECT_TRUE(bPlayable);
            // The path to play must lead to the store's copy and not to the linked file, though
            // both hold the same bytes.
            EXPECT_FALSE(strPlayable == pMedia->GetPath());
            std::ifstream content(lumora::NativePath(strPlayable), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(content), {}), "wave bytes");
        } else {
            EXPECT_EQ(pMedia->GetFlags() & kMediaFlagEmbedded, 0u);
        }
        if (strName == u"gone.wav") {
            // An object whose file is missing counts as finished as well.
            EXPECT_TRUE(pMedia->IsFinished());
            EXPECT_TRUE(pMedia->IsMissing());
        }
    }
    // Makes sure that no object was lost on opening; the checks in the loop say nothing about one
    // that is not there.
    EXPECT_EQ(nChecked, 3);
    // The store read from the file keeps its entries; the embedded file came on top.
    EXPECT_EQ(m_pDoc->GetDocData()->GetUniqueFiles()->GetSize(), nStoreBefore + 1);
}

} // namespace media_document_test
