#pragma once
// A child process that maps a file and holds it until the parent closes the pipe end it is
// given; the child's exit code is 0 when the file was mapped.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace testprocess {

inline pid_t StartMappingChild(const std::string& strFile, int& fdRelease)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::close(fds[1]);
        const int fd = ::open(strFile.c_str(), O_RDONLY);
        void* pMap = fd >= 0 ? ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        char c;
        (void)::read(fds[0], &c, 1);  // returns when the parent closes its end
        ::_exit(pMap == MAP_FAILED ? 1 : 0);
    }
    ::close(fds[0]);
    fdRelease = fds[1];
    return nChild;
}

}  // namespace testprocess
