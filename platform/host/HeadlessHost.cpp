#include "platform/host/HeadlessHost.h"

#include <cstdio>
#include <string>

namespace lumora::headless {
namespace {

// One line per box: control characters of the text are written as escapes.
std::string OneLine(const CString& str)
{
    std::string strOut;
    for (char c : Utf16ToUtf8(str)) {
        if (c == '\n')
            strOut += "\\n";
        else if (c == '\r')
            strOut += "\\r";
        else if (c == '\t')
            strOut += "\\t";
        else
            strOut += c;
    }
    return strOut;
}

const char* IconName(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR:
        return "error";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONWARNING:
        return "warning";
    case MB_ICONINFORMATION:
        return "information";
    default:
        return "none";
    }
}

void WriteBox(const HeadlessMessageBox& box, bool bQueued)
{
    std::string strButtons;
    for (int nButton : box.arrButtons) {
        if (!strButtons.empty())
            strButtons += "/";
        strButtons += MessageBoxAnswerName(nButton);
    }
    std::fprintf(stderr, "[message box] caption \"%s\" text \"%s\" buttons %s icon %s -> %s (%s)\n",
                 OneLine(box.strCaption).c_str(), OneLine(box.strText).c_str(), strButtons.c_str(),
                 IconName(box.nType), MessageBoxAnswerName(box.nAnswer), bQueued ? "queued" : "default");
    std::fflush(stderr);
}

} // namespace
} // namespace lumora::headless

IMessageBoxService& LumoraDefaultMessageBoxService() { return CHeadlessHost::Get(); }

CHeadlessHost& CHeadlessHost::Get()
{
    // Never destroyed, so a box shown by a static destructor still has its host.
    static auto* pHost = new CHeadlessHost;
    return *pHost;
}

int CHeadlessHost::ShowMessageBox(const MessageBoxRequest& request)
{
    HeadlessMessageBox box;
    box.hWndOwner = request.hWndOwner;
    box.strText = request.strText;
    box.strCaption = request.strCaption;
    box.nType = request.nType;
    box.nHelpId = request.nHelpId;
    int arrButtons[3];
    const int nCount = MessageBoxButtons(request.nType, arrButtons);
    box.arrButtons.assign(arrButtons, arrButtons + nCount);
    bool bQueued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bQueued = !m_queAnswers.empty();
        if (bQueued) {
            box.nAnswer = m_queAnswers.front();
            m_queAnswers.pop_front();
        } else {
            box.nAnswer = MessageBoxDefaultAnswer(request.nType);
        }
        m_arrBoxes.push_back(box);
    }
    lumora::headless::WriteBox(box, bQueued);
    return box.nAnswer;
}

void CHeadlessHost::QueueMessageBoxAnswer(int nAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queAnswers.push_back(nAnswer);
}

void CHeadlessHost::ClearMessageBoxAnswers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queAnswers.clear();
}

std::vector<HeadlessMessageBox> CHeadlessHost::GetMessageBoxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrBoxes;
}

void CHeadlessHost::ClearMessageBoxes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrBoxes.clear();
}
