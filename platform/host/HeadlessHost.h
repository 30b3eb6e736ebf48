#pragma once
// The headless host: the host that needs no display. Its message boxes are recorded, written
// to standard error one line each, and answered with the answer a test queued, else with the
// box's default button.

#include <deque>
#include <mutex>
#include <vector>

#include "platform/base/MessageBox.h"

// One box as the headless host saw it.
struct HeadlessMessageBox {
    HWND hWndOwner = nullptr;
    CString strText;
    CString strCaption;
    UINT nType = MB_OK;
    UINT nHelpId = 0;
    std::vector<int> arrButtons; // in their order on the box
    int nAnswer = 0;
};

class CHeadlessHost : public IMessageBoxService {
public:
    // The one headless host of the process.
    static CHeadlessHost& Get();

    CHeadlessHost(const CHeadlessHost&) = delete;
    CHeadlessHost& operator=(const CHeadlessHost&) = delete;

    int ShowMessageBox(const MessageBoxRequest& request) override;

    // The next box takes the first queued answer, as if the user had pressed that button.
    void QueueMessageBoxAnswer(int nAnswer);
    void ClearMessageBoxAnswers();
    std::vector<HeadlessMessageBox> GetMessageBoxes() const;
    void ClearMessageBoxes();

private:
    CHeadlessHost() = default;

    mutable std::mutex m_mutex;
    std::deque<int> m_queAnswers;
    std::vector<HeadlessMessageBox> m_arrBoxes;
};
