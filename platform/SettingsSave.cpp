#include "platform/SettingsFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new file beside `path`, created exclusively, so that no link or file of
// that name is opened; mode 0666 less the umask, as any new file.
int createTemporary(const std::string& path, std::string& temp)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + '.';
        for (int i = 0; i < 6; ++i)
            temp += Letters[random() % (sizeof Letters - 1)];
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool saveSettingsFile(const std::string& path, const std::string& bytes)
{
    std::string temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0)
        return false;
    // A regular file keeps its permissions. Anything else of that name (a
    // link, a pipe, a device node) is replaced by the rename, which never
    // follows a link: its target stays as it is.
    struct stat old {};
    bool ok = true;
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    ok = ok && writeAllBytes(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
