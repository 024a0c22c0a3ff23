#pragma once
// The installation's master password: a number of up to four digits, kept in
// /etc/zulkp30/master.dat only as a salted PBKDF2-SHA256 hash.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

// Only root can set it; every user of the program reads it.
inline constexpr const char* MasterPasswordFolder = "/etc/zulkp30";
inline constexpr const char* MasterPasswordFile = "/etc/zulkp30/master.dat";

// Where the reader takes the master password from, and who must own it.
struct MasterPasswordSource {
    std::string path = MasterPasswordFile;
    uid_t owner = 0;
};

class MasterPassword {
public:
    static constexpr int DefaultIterations = 100000;
    // More would make every login wait for seconds.
    static constexpr int MaxIterations = 1'000'000;

    // A new hash of the number with a fresh random salt.
    static MasterPassword fromNumber(std::int32_t number, int iterations = DefaultIterations);
    // The line of master.dat; nothing when it is malformed.
    static std::optional<MasterPassword> parse(const std::string& line);
    // The master password of the source. None when the file is missing or
    // malformed, is no regular file (a link included), belongs to anyone but
    // the source's owner, or can be written by its group or by others.
    static std::optional<MasterPassword> load(const MasterPasswordSource& source = {});

    std::string toLine() const;
    // Writes the file anew through a temporary file renamed over it, mode
    // 0644: the program reads it as any user, and it holds only a salted hash.
    bool save(const std::string& path) const;
    // Removes the file; true when no file is left.
    static bool clear(const std::string& path);

    bool matches(std::int32_t number) const;

private:
    MasterPassword(int iterations, QByteArray salt, QByteArray hash);
    static QByteArray derive(std::int32_t number, const QByteArray& salt, int iterations);

    int iterations_;
    QByteArray salt_;
    QByteArray hash_;
};

// Stores the password as master.dat in the folder for every user of the
// program. The folder must be no link, a folder of the owner's (root's for
// the installation) that no one else may write; it is made, mode 0755, when
// missing. Others must be able to read the file through every folder above
// it, which is checked before anything is written. The file gets 0644 whatever
// the umask; no mode that was there is changed. Empty when done, else what
// went wrong, and then no file and no folder has been made.
std::string installMasterPassword(const MasterPassword& password, const std::string& folder, uid_t owner = 0);
// Removes master.dat from the folder, checked as the install checks it. Empty
// when no file is left (a missing folder holds none), else what went wrong.
std::string clearMasterPassword(const std::string& folder, uid_t owner = 0);

// The number the passwd command takes: one to four decimal digits, not 0
// (0 always logs in, without write access).
std::optional<std::int32_t> parseMasterNumber(const std::string& text);

// Overwrites the text before it is cleared, so that a typed secret does not
// stay behind in memory.
void wipeSecret(std::string& text);
