#pragma once
// What the scenarios about one board slide of the sample deck share: the board found on its
// slide and its elements by kind or place, the deck saved, reopened and saved again to the same
// bytes, and the show played to the slide with its frames and the slide's own render read back.
// It is no check of its own: each scenario says what the board and the pictures must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace e2e {

// The first board on the slide at the index; null when the slide or the board is missing.
inline CPgCollect* BoardOnSlide(CQLDoc& doc, int nSlide)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(nSlide) : nullptr;
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            return pBoard;
    }
    return nullptr;
}

// The first element of the board that is a T; null when there is none.
template <class T>
T* FindOnBoard(CPgCollect* pBoard)
{
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pFound = dynamic_cast<T*>(pElement->GetImpl()))
            return pFound;
    }
    return nullptr;
}

// The first element that is a T on any board of the slide at the index; null when none is.
template <class T>
T* FindOnSlideBoards(CQLDoc& doc, int nSlide)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(nSlide) : nullptr;
    for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : std::vector<CDrawableObj*>{}) {
        auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
        if (T* pFound = pBoard != nullptr ? FindOnBoard<T>(pBoard) : nullptr)
            return pFound;
    }
    return nullptr;
}

// Every element of the board that is a T, in the board's order.
template <class T>
std::vector<T*> AllOnBoard(CPgCollect* pBoard)
{
    std::vector<T*> found;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pFound = dynamic_cast<T*>(pElement->GetImpl()))
            found.push_back(pFound);
    }
    return found;
}

// Every T on the slide's boards: an apparatus made by its command comes on a board of its own.
template <class T>
std::vector<T*> AllOnSlide(CQLDoc& doc, int nSlide)
{
    std::vector<T*> found;
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    for (CDrawableObj* pObject : pSlides->GetPage(nSlide)->GetObjects()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject)) {
            const std::vector<T*> on = AllOnBoard<T>(pBoard);
            found.insert(found.end(), on.begin(), on.end());
        }
    }
    return found;
}

// The board's element at the place if it is a T; null otherwise.
template <class T>
T* BoardElementAt(CPgCollect* pBoard, size_t i)
{
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    return i < elements.size() ? dynamic_cast<T*>(elements[i]->GetImpl()) : nullptr;
}

// The file's bytes as a string, so that a comparison that fails can say where.
inline std::string FileBytes(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline int Channel(DWORD c, int nShift)
{
    return static_cast<int>((c >> nShift) & 0xFF);
}

// The largest difference of the two colours in one of red, green and blue.
inline int ChannelDistance(DWORD c, DWORD s)
{
    int nDistance = 0;
    for (int nShift : {0, 8, 16})
        nDistance = std::max(nDistance, std::abs(Channel(c, nShift) - Channel(s, nShift)));
    return nDistance;
}

// Which pictures a played show is read back into: its first frame, its last, and the slide as
// the renderer draws it (which costs a second run of the program).
enum class ShowPictures { FirstAndLast, LastAndStill, FirstLastAndStill };

struct ShowFrames {
    int nFrames = 0;
    CImageData first;
    CImageData last;
    CImageData still;
};

class BoardSlideTest : public RenderAppTest {
protected:
    // The document saved under the name, modified first so that the save writes.
    BOOL SaveAs(CQLDoc* pDoc, const std::string& strPath)
    {
        pDoc->SetModifiedFlag(TRUE);
        return pDoc->DoSave(Utf8ToUtf16(strPath), TRUE);
    }

    // The sample deck written, opened, saved under the path and opened again from there.
    void OpenSampleSavedAs(const std::string& strFirst, CQLDoc*& pDoc)
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(pDoc, nullptr);
        ASSERT_TRUE(SaveAs(pDoc, strFirst));
        pDoc->OnCloseDocument();
        pDoc = OpenRenderDocument(*m_pApp, strFirst);
        ASSERT_NE(pDoc, nullptr);
    }

    // The open document saved as "<name>-again.lmd", closed, opened from there and saved as
    // "<name>-third.lmd": the two saves give the same bytes. The document is closed after.
    void ExpectResavedToTheSameBytes(CQLDoc* pDoc, const std::string& strName)
    {
        const std::string strSecond = DocPath((strName + "-again.lmd").c_str());
        ASSERT_TRUE(SaveAs(pDoc, strSecond));
        pDoc->OnCloseDocument();
        pDoc = OpenRenderDocument(*m_pApp, strSecond);
        ASSERT_NE(pDoc, nullptr);
        const std::string strThird = DocPath((strName + "-third.lmd").c_str());
        ASSERT_TRUE(SaveAs(pDoc, strThird));
        pDoc->OnCloseDocument();
        EXPECT_EQ(FileBytes(strSecond), FileBytes(strThird));
    }

    // The show of the sample's slide at the index, in a deck of its own, played at 640 x 480
    // with more than one frame for the slide, and the pictures asked for read back and not
    // empty. (The show of the whole deck is played by the show tests.)
    void PlayShowOfSlide(int nSlide, ShowPictures pictures, ShowFrames& frames)
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(WriteSampleSlide(strDeck, nSlide));
        const std::string strShow = OutFolder() + "/show";
        const std::string strSlide = "1";
        const ChildResult show =
            RunProgram({"--show", "--size", "640x480", "--out", strShow, strDeck});
        ASSERT_EQ(show.nExitCode, 0) << show.strErr;
        const BOOL bStill = pictures != ShowPictures::FirstAndLast;
        const std::string strRender = OutFolder() + "/render";
        if (bStill) {
            // The show's zoom rounds the page up by a pixel, which the screen cuts off.
            const ChildResult render = RunProgram({"--render", "--size", "641x481", "--out", strRender, strDeck});
            ASSERT_EQ(render.nExitCode, 0) << render.strErr;
        }
        const std::string strPrefix = "Sample-show-" + strSlide + "-";
        for (const std::string& strName : FolderEntries(strShow))
            frames.nFrames += strName.rfind(strPrefix, 0) == 0 ? 1 : 0;
        ASSERT_GT(frames.nFrames, 1);
        char szLast[16];
        std::snprintf(szLast, sizeof(szLast), "%04d.png", frames.nFrames);
        if (pictures != ShowPictures::LastAndStill)
            frames.first = ReadPicture(strShow + "/" + strPrefix + "0001.png");
        frames.last = ReadPicture(strShow + "/" + strPrefix + szLast);
        if (bStill)
            frames.still = ReadPicture(strRender + "/Sample-" + strSlide + ".png");
        if (pictures != ShowPictures::LastAndStill) {
            ASSERT_FALSE(frames.first.IsEmpty());
        }
        ASSERT_FALSE(frames.last.IsEmpty());
        if (bStill) {
            ASSERT_FALSE(frames.still.IsEmpty());
        }
    }
};

} // namespace e2e
