/*
 * Reads the start of a small file into memory and writes a whole string to a descriptor, going on
 * after interrupts and short transfers.
 */
#include "platform/SettingsFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<SettingsFileBytes> readSettingsFile(const std::string& path, SettingsFileRead how)
{
    // O_NONBLOCK: a named pipe or a device opens at once instead of waiting
    // for the other end; such a file is then refused by its type.
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // In ReadWrite mode a file that may not be written fails to open and so counts as missing.
    flags |= how.access == SettingsFileRead::ReadWrite ? O_RDWR : O_RDONLY | O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return std::nullopt;
    // Asked of the open descriptor, not the path, so the type checked is that of the very file
    // read below.
    struct stat st {};
    std::optional<SettingsFileBytes> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        SettingsFileBytes file;
        file.owner = st.st_uid;
        file.mode = st.st_mode;
        file.bytes.resize(how.maxBytes);
        std::size_t got = 0;
        bool ok = true;
        while (got < how.maxBytes) {
            const ssize_t n = ::read(fd, file.bytes.data() + got, how.maxBytes - got);
            if (n < 0 && errno == EINTR)
                continue;
            // An error drops everything read so far; an end of file keeps it. A file longer than
            // maxBytes is cut without notice.
            if (n < 0)
                ok = false;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        file.bytes.resize(got);
        if (ok)
            out = std::move(file);
    }
    ::close(fd);
    return out;
}

bool writeAllBytes(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}
