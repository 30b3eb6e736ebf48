#pragma once
// Encodes pictures as PNG and writes them to their files on a pool of worker threads, while the
// thread that hands them over draws the next one. Each file is written whole under a temporary
// name beside it and renamed into place; no file is synced on its own: SyncFolder syncs the
// folder's file system once, when every picture is written. Results come back in the order the
// pictures were handed over. The pictures go round: one the workers are done with is handed
// out again for the next page, so that it is neither allocated nor cleared again.

#include <condition_variable>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/WinTypes.h"

class CImageData;

// As many workers as the processors this process may run on.
int GetMachineJobCount();

struct PictureResult {
    std::string strPath;
    BOOL bWritten = FALSE;
};

// Prints each path written to out and each picture that could not be written to err; FALSE
// when one could not.
BOOL ReportPictures(const std::vector<PictureResult>& arrResults, std::ostream& out, std::ostream& err);

class CPictureWriter {
public:
    // nJobs workers, at least one.
    explicit CPictureWriter(int nJobs);
    ~CPictureWriter();  // waits for every picture handed over
    CPictureWriter(const CPictureWriter&) = delete;
    CPictureWriter& operator=(const CPictureWriter&) = delete;

    int GetJobCount() const { return static_cast<int>(m_arrWorkers.size()); }
    // A picture to draw into: one a worker is done with when there is one, else a new one.
    std::unique_ptr<CImageData> TakePicture();
    // Queues the picture to be written to strPath; waits while a picture for every four workers
    // (at least one) waits for a worker, so that the pictures in memory stay few.
    void Submit(std::unique_ptr<CImageData> pImage, std::string strPath);
    // The results that are in, in the order of Submit, up to the first still being written.
    std::vector<PictureResult> TakeFinished();
    // Waits for every picture handed over; their results, in order.
    std::vector<PictureResult> WaitForAll();
    // Syncs the file system of the folder; FALSE when it cannot be synced.
    [[nodiscard]] static BOOL SyncFolder(const std::string& strFolder);

private:
    struct Job {
        size_t nIndex = 0;
        std::unique_ptr<CImageData> pImage;
        std::string strPath;
    };
    enum class JobState { Pending, Written, Failed };

    void RunWorker();
    size_t QueueLimit() const;
    std::vector<PictureResult> TakeFinishedLocked();

    std::mutex m_mutex;
    std::condition_variable m_cvWork;      // a job is queued, or the writer stops
    std::condition_variable m_cvProgress;  // a job is taken or finished
    std::deque<Job> m_queue;
    std::vector<std::unique_ptr<CImageData>> m_arrSpare;
    // Per picture handed over: its path and state; results before m_nReported were taken.
    std::vector<std::string> m_arrPaths;
    std::vector<JobState> m_arrStates;
    size_t m_nReported = 0;
    size_t m_nFinished = 0;
    bool m_bStopping = false;
    std::vector<std::thread> m_arrWorkers;
};
