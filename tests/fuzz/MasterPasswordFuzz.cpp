// The master password file reader: master.dat as found, any bytes.
#include "tests/fuzz/FuzzSupport.h"

#include "login/MasterPassword.h"

#include <QTemporaryDir>
#include <fstream>
#include <unistd.h>

namespace {

// Above this a login would stand still for seconds while the hash is derived.
constexpr long long MaxLoginIterations = 1'000'000;

long long iterationsOf(const std::string& line)
{
    const std::size_t first = line.find('$');
    const std::size_t second = line.find('$', first + 1);
    return std::stoll(line.substr(first + 1, second - first - 1));
}

std::string firstLine(const std::string& bytes)
{
    // The reader takes one line of at most 1023 bytes.
    const std::string head = bytes.substr(0, 1023);
    const std::size_t end = head.find('\n');
    return end == std::string::npos ? head : head.substr(0, end + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto what = [&] { return "master.dat " + hexBytes({bytes.begin(), bytes.end()}); };

    const std::optional<MasterPassword> parsed = MasterPassword::parse(firstLine(bytes));
    if (parsed) {
        const std::string line = parsed->toLine();
        const long long iterations = iterationsOf(line);
        FUZZ_CHECK(iterations >= 1 && iterations <= MaxLoginIterations, what() + ": iterations " + line);
        // What was read is written back the same, and reads the same again.
        const std::optional<MasterPassword> again = MasterPassword::parse(line);
        FUZZ_CHECK(again && again->toLine() == line, what() + ": round trip " + line);
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\0') == std::string::npos, what());
        if (iterations <= 64) {
            // A stored hash of arbitrary bytes accepts no ordinary password
            // (a chance of one in 2^256 per guess).
            for (const int guess : {1, 1234, 9999})
                FUZZ_CHECK(!parsed->matches(guess), what() + ": accepts " + std::to_string(guess));
        }
    }

    // The file itself: the reader sees what parse sees, and nothing of what follows the line.
    static QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("master.dat")).toStdString();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const std::optional<MasterPassword> loaded = MasterPassword::load({.path = path, .owner = ::getuid()});
    FUZZ_CHECK(loaded.has_value() == parsed.has_value(), what() + ": file and line read apart");
    if (loaded)
        FUZZ_CHECK(loaded->toLine() == parsed->toLine(), what() + ": file and line read apart");

    // A password stored with the input's first bytes as its number and a few
    // rounds: the line read back accepts that number and no other.
    if (size >= 2) {
        const std::int32_t number = 1 + (data[0] << 8 | data[1]) % 9999;
        const MasterPassword stored = MasterPassword::fromNumber(number, 1 + data[0] % 8);
        const std::optional<MasterPassword> back = MasterPassword::parse(stored.toLine() + "\n");
        FUZZ_CHECK(back && back->matches(number), what() + ": stored password refused");
        FUZZ_CHECK(!back->matches(number % 9999 + 1), what() + ": another password accepted");
    }
    return 0;
}
