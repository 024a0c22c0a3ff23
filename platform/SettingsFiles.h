#pragma once
// Reading and writing the small settings files (comcnf.dat, lang.dat,
// master.dat) so that no read can block and no failed write loses a file.
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

struct SettingsFileRead {
    // clang-format off
    enum Access {
        ReadWrite,      // opened for reading and writing, links followed
        ReadOnlyNoLink, // opened for reading only; a link in its place is refused
    };
    // clang-format on
    Access access = ReadWrite;
    std::size_t maxBytes = 1024; // bytes read at most from the start
};

// What a regular file held, with its owner and mode bits.
struct SettingsFileBytes {
    std::string bytes;
    uid_t owner = 0;
    mode_t mode = 0;
};

// The file's first bytes. Nothing when it is missing, cannot be opened as
// asked, or is anything but a regular file (a folder, a named pipe, a device):
// all of these count as a missing file. Never blocks.
std::optional<SettingsFileBytes> readSettingsFile(const std::string& path, SettingsFileRead how = {});

// Writes the file anew through a temporary file in its folder, renamed over
// the old one once everything is written. A link of that name is replaced by
// the new file; its target is never opened. False when any step failed; the
// old file is then left as it was.
bool saveSettingsFile(const std::string& path, const std::string& bytes);

// Writes all the bytes to the descriptor, again after a short write or an
// interrupt; false when the system refused one.
bool writeAllBytes(int fd, const std::string& bytes);
