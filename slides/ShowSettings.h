#pragma once
// The slide show settings of a page container: which slides a show plays (all, a range or a
// custom show), loop, animations, the pens' colour, and the presentation options the user can
// set that the show keeps but does not consult; with them the custom-show list. The container
// writes both in its record; a copy is deep, so a dialog can edit one and store it on OK.

#include <memory>

#include "platform/base/WinTypes.h"
#include "slides/CustomShowList.h"

class CEasyFile;

constexpr UINT kShowSettingsBytes = 60;

constexpr LONG kShowTypeSpeaker = 0;
constexpr LONG kShowTypeWindow = 1;
constexpr LONG kShowTypeKiosk = 2;
constexpr LONG kShowSlidesAll = 0;
constexpr LONG kShowSlidesRange = 1;
constexpr LONG kShowSlidesCustom = 2;
constexpr LONG kShowAdvanceManually = 0;
constexpr LONG kShowAdvanceTimings = 1;
constexpr LONG kShowResolutionCurrent = 3;
constexpr COLORREF kDefaultShowPenColour = 0x0000FF;

class CShowSettings {
public:
    // The defaults of a new container, with an empty list.
    CShowSettings();
    CShowSettings(const CShowSettings& other);
    CShowSettings& operator=(const CShowSettings& other);
    CShowSettings(CShowSettings&&) noexcept = default;
    CShowSettings& operator=(CShowSettings&&) noexcept = default;
    ~CShowSettings();

    LONG nShowType = kShowTypeSpeaker;
    // Offered only while the show type is kShowTypeWindow.
    LONG nShowStatusBar = 0;
    LONG nSlides = kShowSlidesAll;
    // The range, 1-based and inclusive.
    LONG nFrom = 0;
    LONG nTo = 0;
    // Null when the record has no list; stored as the record's list word.
    std::unique_ptr<CCustomShowList> pList;
    LONG nLoop = 0;
    LONG nNoNarration = 1;
    LONG nNoAnimation = 0;
    COLORREF crPen = kDefaultShowPenColour;
    LONG nAdvance = kShowAdvanceManually;
    LONG nMonitor = 0;
    LONG nPresenterView = 0;
    LONG nHardwareAcceleration = 1;
    LONG nResolution = kShowResolutionCurrent;

    // The 60-byte record, then the list when there is one.
    void Save(CEasyFile* pFile) const;
    // Counts are checked against the data left; throws CArchiveException for damage and then
    // leaves these settings as they were.
    void Load(CEasyFile* pFile);
};
