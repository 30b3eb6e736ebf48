#include "program/PictureWriter.h"

#include <algorithm>
#include <fcntl.h>
#include <pthread.h>
#include <ostream>
#include <sched.h>
#include <unistd.h>

#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"

namespace {

constexpr size_t kWorkersPerWaitingPicture = 4;

} // namespace

int GetMachineJobCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

BOOL ReportPictures(const std::vector<PictureResult>& arrResults, std::ostream& out, std::ostream& err)
{
    BOOL bAllWritten = TRUE;
    for (const PictureResult& result : arrResults) {
        if (result.bWritten) {
            out << result.strPath << '\n';
        } else {
            err << result.strPath << ": the picture could not be written\n";
            bAllWritten = FALSE;
        }
    }
    return bAllWritten;
}

CPictureWriter::CPictureWriter(int nJobs)
{
    const int nWorkers = std::max(1, nJobs);
    m_arrWorkers.reserve(static_cast<size_t>(nWorkers));
    for (int i = 0; i < nWorkers; ++i)
        m_arrWorkers.emplace_back([this] { RunWorker(); });
}

CPictureWriter::~CPictureWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_cvWork.notify_all();
    for (std::thread& worker : m_arrWorkers)
        worker.join();
}

// A worker that finishes finds the next picture waiting as long as one waits; more waiting
// pictures would only hold memory.
size_t CPictureWriter::QueueLimit() const
{
    return std::max<size_t>(1, (m_arrWorkers.size() + kWorkersPerWaitingPicture - 1) / kWorkersPerWaitingPicture);
}

std::unique_ptr<CImageData> CPictureWriter::TakePicture()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_arrSpare.empty())
        return std::make_unique<CImageData>();
    std::unique_ptr<CImageData> pImage = std::move(m_arrSpare.back());
    m_arrSpare.pop_back();
    return pImage;
}

void CPictureWriter::Submit(std::unique_ptr<CImageData> pImage, std::string strPath)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvProgress.wait(lock, [this] { return m_queue.size() < QueueLimit(); });
    m_arrPaths.push_back(strPath);
    m_arrStates.push_back(JobState::Pending);
    m_queue.push_back(Job{m_arrPaths.size() - 1, std::move(pImage), std::move(strPath)});
    lock.unlock();
    m_cvWork.notify_one();
}

std::vector<PictureResult> CPictureWriter::TakeFinished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return TakeFinishedLocked();
}

std::vector<PictureResult> CPictureWriter::WaitForAll()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvProgress.wait(lock, [this] { return m_nFinished == m_arrStates.size(); });
    return TakeFinishedLocked();
}

std::vector<PictureResult> CPictureWriter::TakeFinishedLocked()
{
    std::vector<PictureResult> arrResults;
    for (; m_nReported < m_arrStates.size() && m_arrStates[m_nReported] != JobState::Pending; ++m_nReported) {
        const BOOL bWritten = m_arrStates[m_nReported] == JobState::Written ? TRUE : FALSE;
        arrResults.push_back(PictureResult{std::move(m_arrPaths[m_nReported]), bWritten});
    }
    return arrResults;
}

void CPictureWriter::RunWorker()
{
    // Named, so that a profile tells the workers from the thread that draws.
    ::pthread_setname_np(::pthread_self(), "picture writer");
    std::vector<BYTE> bytes;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cvWork.wait(lock, [this] { return m_bStopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_cvProgress.notify_all();
        const BOOL bWritten = EncodeRenderPng(*job.pImage, bytes) && WriteRenderFile(job.strPath, bytes);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrStates[job.nIndex] = bWritten ? JobState::Written : JobState::Failed;
            ++m_nFinished;
            m_arrSpare.push_back(std::move(job.pImage));
        }
        m_cvProgress.notify_all();
    }
}

BOOL CPictureWriter::SyncFolder(const std::string& strFolder)
{
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    const bool bSynced = ::syncfs(fd) == 0;
    return ::close(fd) == 0 && bSynced ? TRUE : FALSE;
}
