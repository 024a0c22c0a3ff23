#pragma once
// The installation's master password: a number of up to four digits, kept in
// master.dat only as a salted PBKDF2-SHA256 hash.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* MasterPasswordFile = "master.dat";

class MasterPassword {
public:
    static constexpr int DefaultIterations = 100000;

    // A new hash of the number with a fresh random salt.
    static MasterPassword fromNumber(std::int32_t number, int iterations = DefaultIterations);
    // The line of master.dat; nothing when it is malformed.
    static std::optional<MasterPassword> parse(const std::string& line);
    // master.dat as found; no file, or a malformed one: no master password.
    static std::optional<MasterPassword> load(const std::string& path = MasterPasswordFile);

    std::string toLine() const;
    // Writes the file anew, readable by its owner only.
    bool save(const std::string& path = MasterPasswordFile) const;
    // Removes the file; true when no file is left.
    static bool clear(const std::string& path = MasterPasswordFile);

    bool matches(std::int32_t number) const;

private:
    MasterPassword(int iterations, QByteArray salt, QByteArray hash);
    static QByteArray derive(std::int32_t number, const QByteArray& salt, int iterations);

    int iterations_;
    QByteArray salt_;
    QByteArray hash_;
};

// The number the passwd command takes: one to four decimal digits, not 0
// (0 always logs in, without write access).
std::optional<std::int32_t> parseMasterNumber(const std::string& text);

// Overwrites the text before it is cleared, so that a typed secret does not
// stay behind in memory.
void wipeSecret(std::string& text);
