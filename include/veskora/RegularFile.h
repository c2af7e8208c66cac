// Opening a file that a configuration or a host names, only when it is a
// regular file. The file is opened without blocking and tested before
// anything is read from it, so that a FIFO without a writer, a device or a
// directory fails at once instead of waiting or reading without end.
#ifndef VESKORA_REGULARFILE_H
#define VESKORA_REGULARFILE_H

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {
namespace veskora {

// A descriptor open for reading on the regular file at path, its status in
// *status; -1 when the file cannot be opened or is not a regular file, and
// for a path holding a zero byte (which would name another file).
inline int openRegularFile(const std::string& path, struct stat* status) {
    if (path.find('\0') != std::string::npos) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether path names a regular file that can be opened for reading.
inline bool isReadableRegularFile(const std::string& path) {
    struct stat status;
    const int fd = openRegularFile(path, &status);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace veskora
}  // namespace com

#endif
