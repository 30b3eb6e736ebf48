#pragma once
// The settings window of the slide transition page: speed, sound and how the slide advances.
// It shows the current slide's transition from the pane data and, after every change, builds
// a whole transition record from its controls and asks the editing view to give it to the
// selected slides (or, from the apply-to-all button, to every slide). It never writes a slide
// itself. Sound files the user picks with "浏览..." are listed until the program ends.

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "slides/ActionSounds.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/TaskpanStaticText.h"

class CTaskpanSlideTransitionCtrl;

constexpr UINT kIdcTransitionLoop = 44150;
constexpr UINT kIdcTransitionOnClick = 44151;
constexpr UINT kIdcTransitionAfterTime = 44152;
constexpr UINT kIdcTransitionSpeed = 44250;
constexpr UINT kIdcTransitionSound = 44251;
constexpr UINT kIdcTransitionSeconds = 44050;
constexpr UINT kIdcTransitionBlankFirst = 44000;
constexpr UINT kIdcTransitionBlankSecond = 44001;
constexpr UINT kIdcTransitionTitle = 44002;
constexpr UINT kIdcTransitionSpeedLabel = 44003;
constexpr UINT kIdcTransitionSoundLabel = 44004;
constexpr UINT kIdcTransitionAdvanceTitle = 44005;

// Item data of the sound list: -1 .. -21 the built-in entries, 0.. the user's files.
constexpr int kSoundBrowseItemData = -10000;
// Durations of the speed choices "慢", "中", "快", in 1/100 s.
constexpr WORD kTransitionDurationSlow = 100;
constexpr WORD kTransitionDurationMedium = 75;
constexpr WORD kTransitionDurationFast = 50;
// The longest advance time, in 1/10 s, whose milliseconds the show's clock can hold.
constexpr DWORD kMaxAdvanceTenths = 21474836;

// The requests the page sends with WM_SLIDE_ACTION.
constexpr WPARAM kSlideActionSetTransition = 25;
constexpr WPARAM kSlideActionSetTransitionAll = 22;

class CTaskpanSlideTransitionWnd : public CDialog {
public:
    enum { IDD = 1553 };

    CTaskpanSlideTransitionWnd();
    CTaskpanSlideTransitionWnd(const CTaskpanSlideTransitionWnd&) = delete;
    CTaskpanSlideTransitionWnd& operator=(const CTaskpanSlideTransitionWnd&) = delete;

    // The effect list whose chosen effect the records carry; without it they keep the pane
    // data's effect. The pane sets it when it has made both windows.
    void SetEffectList(CTaskpanSlideTransitionCtrl* pEffectList) { m_pEffectList = pEffectList; }

    // Shows the pane data's transition record.
    void LoadSettings();
    // Builds the record from the controls and sends it for the selected slides, or all.
    void ApplySettings();
    void ApplySettingsToAll();
    void FillSoundList();
    // Selects a sound by its display text or a file path, adding a user file when needed;
    // with bApply the choice is then applied as if the user had made it.
    void SelectSound(const CString& strText, BOOL bApply);
    // The record the controls describe now.
    SlideTransitionRecord BuildRecord();

    const CStringArray& GetUserSoundFiles() const { return m_arrUserSoundFiles; }

    BOOL OnInitDialog() override;
    // The window is a page of the pane: Enter and Escape never close it.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // The pane's background behind the window and its labels.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void LoadSound(const SlideTransitionRecord& transition);
    void BuildSound(SlideTransitionRecord* pRecord);
    // A user file's kind and index: built-in by its text, else the document's store entry.
    // FALSE when the file cannot be stored.
    BOOL UserFileSound(int nFile, DWORD* pdwKind, LONG* pnIndex);
    WORD SelectedDuration() const;
    DWORD AdvanceTenths() const;
    void ShowAdvanceTenths(DWORD dwTenths);
    int SoundItemData(int nItem) const;
    int FindSoundItem(int nData) const;
    void ShowFlags();
    void EnableSecondsBox();
    void SendRecord(WPARAM nRequest);

    void OnSpeedChanged();
    void OnSoundChanged();
    void OnSoundEditChanged();
    void OnSecondsLeft();
    void OnLoopClicked();
    void OnOnClickClicked();
    void OnAfterTimeClicked();
    void OnLoopToggled();
    void OnOnClickToggled();
    void OnAfterTimeToggled();

    CTaskpanSlideTransitionCtrl* m_pEffectList = nullptr;   // link: the pane owns it
    CStringArray m_arrUserSoundFiles;
    BOOL m_bLoop = FALSE;
    BOOL m_bOnClick = FALSE;
    BOOL m_bAfterTime = FALSE;
    // FIXME: the task pane's own check buttons (CTaskpanShowButton, bound to the three flags)
    // replace these plain check boxes when the pane lands; the BN_CLICKED entries then go.
    CButton m_btnLoop;
    CButton m_btnOnClick;
    CButton m_btnAfterTime;
    CTaskpanStaticText m_labelTitle;
    CTaskpanStaticText m_labelSpeed;
    CTaskpanStaticText m_labelSound;
    CTaskpanStaticText m_labelAdvance;
    CComboBox m_comboSpeed;
    CComboBox m_comboSound;

    DECLARE_MESSAGE_MAP()
};
