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
constexpr const char* Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
} // namespace

MasterPassword::MasterPassword(int iterations, QByteArray salt, QByteArray hash)
    : iterations_(iterations),
      salt_(std::move(salt)),
      hash_(std::move(hash))
{}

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
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    QByteArray hash = derive(number, salt, iterations);
    return MasterPassword(iterations, std::move(salt), std::move(hash));
}

std::optional<MasterPassword> MasterPassword::parse(const std::string& line)
{
    const QList<QByteArray> fields = QByteArray::fromStdString(line).trimmed().split('$');
    if (fields.size() != 4 || fields[0] != Scheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(fields[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(fields[3], QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != HashBytes)
        return std::nullopt;
    return MasterPassword(iterations, salt.decoded, hash.decoded);
}

std::optional<MasterPassword> MasterPassword::load(const MasterPasswordSource& source)
{
    const auto file = readSettingsFile(source.path, {.access = SettingsFileRead::ReadOnlyNoLink, .maxBytes = 1024});
    if (!file || file->owner != source.owner || (file->mode & (S_IWGRP | S_IWOTH)) != 0)
        return std::nullopt;
    return parse(file->bytes.substr(0, file->bytes.find('\n')));
}

std::string MasterPassword::toLine() const
{
    return std::string(Scheme) + '$' + std::to_string(iterations_) + '$' + salt_.toBase64().toStdString() + '$' +
           hash_.toBase64().toStdString();
}

bool MasterPassword::save(const std::string& path) const
{
    // A temporary file renamed over the old one: a reader sees the old line
    // or the new one, and a link in its place is replaced rather than written
    // through. Readable by all (the program runs as any user), writable by
    // its owner only.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) == 0 && writeAllBytes(fd, toLine() + '\n') &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool MasterPassword::clear(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

namespace {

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

} // namespace

std::string installMasterPassword(const MasterPassword& password, const std::string& folder)
{
    const std::string file = folder + "/master.dat";
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return "Cannot make the folder " + folder;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return folder + " is not a folder";
    // mkdir takes the umask off; the folder is set as every user needs it.
    if (::chmod(folder.c_str(), 0755) != 0)
        return "Cannot set the mode of " + folder;
    if (!password.save(file))
        return "Cannot write " + file;
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IROTH) == 0)
        return "Other users cannot read " + file;
    if (const std::string closed = folderClosedToOthers(folder); !closed.empty())
        return "Other users cannot read " + file + ": " + closed + " is closed to them";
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
    for (char& ch : text)
        *static_cast<volatile char*>(&ch) = 0;
    text.clear();
}
