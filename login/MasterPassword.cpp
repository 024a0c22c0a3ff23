#include "login/MasterPassword.h"

#include "platform/SettingsFiles.h"

#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// parse compares this name and the hash length, so changing either one makes it reject lines
// written before.
constexpr const char* Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
} // namespace

MasterPassword::MasterPassword(int iterations, QByteArray salt, QByteArray hash)
    : iterations_(iterations),
      salt_(std::move(salt)),
      hash_(std::move(hash))
{}

// Hashes the decimal digits of the number, so typed leading zeros make no difference: 0042 and 42
// both arrive as 42. The digits are overwritten once the key exists.
QByteArray MasterPassword::derive(std::int32_t number, const QByteArray& salt, int iterations)
{
    QByteArray digits = QByteArray::number(number);
    QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, digits, salt, iterations, HashBytes);
    digits.fill('\0');
    return key;
}

MasterPassword MasterPassword::fromNumber(std::int32_t number, int iterations)
{
    QByteArray salt(SaltBytes, '\0');
    // fillRange counts 32-bit words, here 16 / 4 = 4. SaltBytes must stay a multiple of 4, or the
    // last bytes of the salt would remain zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    QByteArray hash = derive(number, salt, iterations);
    return MasterPassword(iterations, std::move(salt), std::move(hash));
}

std::optional<MasterPassword> MasterPassword::parse(const std::string& line)
{
    // The fields are scheme, iterations, salt and hash. Base64 does not use '$', so the separator
    // cannot occur inside the last two.
    const QList<QByteArray> fields = QByteArray::fromStdString(line).trimmed().split('$');
    if (fields.size() != 4 || fields[0] != Scheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(fields[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(fields[3], QByteArray::AbortOnBase64DecodingErrors);
    // matches reads HashBytes bytes of the hash without checking its size, so a hash of another
    // length must be stopped here.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != HashBytes)
        return std::nullopt;
    return MasterPassword(iterations, salt.decoded, hash.decoded);
}

std::optional<MasterPassword> MasterPassword::load(const MasterPasswordSource& source)
{
    const auto file = readSettingsFile(source.path, {.access = SettingsFileRead::ReadOnlyNoLink, .maxBytes = 1024});
    if (!file || file->owner != source.owner || (file->mode & (S_IWGRP | S_IWOTH)) != 0)
        return std::nullopt;
    // Without a line end find returns npos and substr takes the whole text, so the newline is
    // optional.
    return parse(file->bytes.substr(0, file->bytes.find('\n')));
}

std::string MasterPassword::toLine() const
{
    return std::string(Scheme) + '$' + std::to_string(iterations_) + '$' + salt_.toBase64().toStdString() + '$' +
           hash_.toBase64().toStdString();
}

namespace {

// Writes the line as `name` in the open folder through a temporary file
// renamed over the old one: a reader sees the old line or the new one, and a
// link in its place is replaced rather than written through. Readable by all
// (the program runs as any user), writable by its owner only.
bool writeLineIn(int folder, const std::string& name, const std::string& line)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = name + '.';
        for (int i = 0; i < 6; ++i)
            temp += Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))];
        fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) == 0 && writeAllBytes(fd, line) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    if (!ok)
        ::unlinkat(folder, temp.c_str(), 0);
    return ok && ::fsync(folder) == 0;
}

} // namespace

bool MasterPassword::save(const std::string& path) const
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = writeLineIn(fd, name, toLine() + '\n');
    ::close(fd);
    return ok;
}

bool MasterPassword::clear(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

namespace {

constexpr const char* FileName = "master.dat";

// The first folder from the root down to `folder` that others cannot pass
// through; empty when there is none.
std::string folderClosedToOthers(const std::string& folder)
{
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved)
        return folder;
    const std::string path = resolved;
    std::free(resolved);
    std::vector<std::string> folders{"/"};
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        folders.push_back(path.substr(0, at));
    if (path != "/")
        folders.push_back(path);
    for (const std::string& each : folders) {
        struct stat st {};
        if (::stat(each.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return each;
    }
    return {};
}

// The master password's folder, checked and opened without following a link.
struct OwnFolder {
    int fd = -1;          // -1 when missing (and not to be made) or refused
    bool created = false; // made here, so its mode is ours to set
    std::string failure;  // why it was refused
    std::string path;

    OwnFolder() = default;
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    ~OwnFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Refuses it; a folder made here is removed again.
    void refuse(std::string why)
    {
        failure = std::move(why);
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (created)
            ::rmdir(path.c_str());
        created = false;
    }
};

// Opens the folder when it is a folder of the owner's that no one else may
// write, and no link (lstat, then an open that does not follow one, checked
// again on the descriptor). A missing folder is made, mode 0755, when `make`.
void openOwnFolder(OwnFolder& folder, const std::string& path, uid_t owner, bool make)
{
    folder.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return folder.refuse("Cannot read the folder " + path);
        if (!make)
            return;
        if (::mkdir(path.c_str(), 0700) != 0)
            return folder.refuse("Cannot make the folder " + path);
        folder.created = true;
    } else if (S_ISLNK(st.st_mode)) {
        return folder.refuse(path + " is a link, not a folder");
    } else if (!S_ISDIR(st.st_mode)) {
        return folder.refuse(path + " is not a folder");
    }
    folder.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder.fd < 0)
        return folder.refuse(errno == ELOOP     ? path + " is a link, not a folder"
                             : errno == ENOTDIR ? path + " is not a folder"
                                                : "Cannot open the folder " + path);
    if (::fstat(folder.fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return folder.refuse(path + " is not a folder");
    if (st.st_uid != owner)
        return folder.refuse(path + " is not owned by " +
                             (owner == 0 ? std::string("root") : "user " + std::to_string(owner)));
    // mkdir takes the umask off; a folder made here gets the mode every user needs.
    if (folder.created && ::fchmod(folder.fd, 0755) != 0)
        return folder.refuse("Cannot set the mode of " + path);
    if (!folder.created && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return folder.refuse(path + " can be written by others than its owner");
}

} // namespace

std::string installMasterPassword(const MasterPassword& password, const std::string& folder, uid_t owner)
{
    const std::string file = folder + '/' + FileName;
    OwnFolder own;
    openOwnFolder(own, folder, owner, true);
    if (own.fd < 0)
        return own.failure;
    // Checked before anything is written: a file no user of the program can read is none.
    if (const std::string closed = folderClosedToOthers(folder); !closed.empty()) {
        own.refuse("Other users cannot read " + file + ": " + closed + " is closed to them");
        return own.failure;
    }
    if (!writeLineIn(own.fd, FileName, password.toLine() + '\n')) {
        own.refuse("Cannot write " + file);
        return own.failure;
    }
    return {};
}

std::string clearMasterPassword(const std::string& folder, uid_t owner)
{
    OwnFolder own;
    openOwnFolder(own, folder, owner, false);
    if (own.fd < 0)
        return own.failure; // empty when there is no folder, so no file
    if (::unlinkat(own.fd, FileName, 0) != 0 && errno != ENOENT)
        return "Cannot remove " + folder + '/' + FileName;
    return {};
}

bool MasterPassword::matches(std::int32_t number) const
{
    const QByteArray candidate = derive(number, salt_, iterations_);
    // Compare every byte, so the time does not tell how much matched.
    unsigned char diff = 0;
    for (int i = 0; i < HashBytes; ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ hash_[i]);
    return diff == 0;
}

std::optional<std::int32_t> parseMasterNumber(const std::string& text)
{
    // Four digits give 9999 at most, so value cannot overflow. "0042" yields 42, while "0000" is
    // turned down below.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value == 0)
        return std::nullopt;
    return value;
}

void wipeSecret(std::string& text)
{
    // Writes through a volatile pointer may not be optimised away, as plain writes just before
    // clear() could be.
    for (char& ch : text)
        *static_cast<volatile char*>(&ch) = 0;
    text.clear();
}
