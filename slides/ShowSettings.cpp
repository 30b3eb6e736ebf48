/*
 * Copies a container's show settings and moves them to and from a file. Save and Load walk the
 * same fifteen longs in the same order and then the custom-show list if there is one, so a change
 * in one method needs its match in the other. Load fills a local object and moves it in as its
 * last step, so an exception on the way never touches the target.
 */
#include "slides/ShowSettings.h"

#include "framework/EasyFile.h"
#include "slides/PageRecords.h"

CShowSettings::CShowSettings() : pList(std::make_unique<CCustomShowList>()) {}

CShowSettings::CShowSettings(const CShowSettings& other)
{
    *this = other;
}

CShowSettings& CShowSettings::operator=(const CShowSettings& other)
{
    if (this == &other)
        return *this;
    nShowType = other.nShowType;
    nShowStatusBar = other.nShowStatusBar;
    nSlides = other.nSlides;
    nFrom = other.nFrom;
    nTo = other.nTo;
    // The list is cloned, so the two objects never share one; null stays null.
    pList = other.pList != nullptr ? std::make_unique<CCustomShowList>(*other.pList) : nullptr;
    nLoop = other.nLoop;
    nNoNarration = other.nNoNarration;
    nNoAnimation = other.nNoAnimation;
    crPen = other.crPen;
    nAdvance = other.nAdvance;
    nMonitor = other.nMonitor;
    nPresenterView = other.nPresenterView;
    nHardwareAcceleration = other.nHardwareAcceleration;
    nResolution = other.nResolution;
    return *this;
}

CShowSettings::~CShowSettings() = default;

void CShowSettings::Save(CEasyFile* pFile) const
{
    pFile->WriteLong(nShowType);
    pFile->WriteLong(nShowStatusBar);
    pFile->WriteLong(nSlides);
    pFile->WriteLong(nFrom);
    pFile->WriteLong(nTo);
    // Only the presence of a list is stored here, and an empty list counts as present. The list's
    // own data follows the fixed part, 15 longs of 4 bytes.
    pFile->WriteLong(pList != nullptr ? 1 : 0);
    pFile->WriteLong(nLoop);
    pFile->WriteLong(nNoNarration);
    pFile->WriteLong(nNoAnimation);
    pFile->WriteLong(static_cast<LONG>(crPen));
    pFile->WriteLong(nAdvance);
    pFile->WriteLong(nMonitor);
    pFile->WriteLong(nPresenterView);
    pFile->WriteLong(nHardwareAcceleration);
    pFile->WriteLong(nResolution);
    if (pList != nullptr)
        pList->Save(pFile);
}

void CShowSettings::Load(CEasyFile* pFile)
{
    CShowSettings loaded;
    loaded.nShowType = ReadPageLong(pFile);
    loaded.nShowStatusBar = ReadPageLong(pFile);
    loaded.nSlides = ReadPageLong(pFile);
    loaded.nFrom = ReadPageLong(pFile);
    loaded.nTo = ReadPageLong(pFile);
    const LONG nListWord = ReadPageLong(pFile);
    loaded.nLoop = ReadPageLong(pFile);
    loaded.nNoNarration = ReadPageLong(pFile);
    loaded.nNoAnimation = ReadPageLong(pFile);
    loaded.crPen = static_cast<COLORREF>(ReadPageLong(pFile));
    loaded.nAdvance = ReadPageLong(pFile);
    loaded.nMonitor = ReadPageLong(pFile);
    loaded.nPresenterView = ReadPageLong(pFile);
    loaded.nHardwareAcceleration = ReadPageLong(pFile);
    loaded.nResolution = ReadPageLong(pFile);
    // The default constructor has already made an empty list for Load to fill, so a zero word has
    // to drop it to give null.
    if (nListWord != 0)
        loaded.pList->Load(pFile);
    else
        loaded.pList.reset();
    *this = std::move(loaded);
}
