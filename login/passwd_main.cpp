// zulkp30-passwd: sets the installation's master password, kept as a salted
// hash in /etc/zulkp30/master.dat; --clear removes it. Needs root.
#include "login/MasterPassword.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The tests build a copy that keeps the file in its working folder.
#ifndef ZUL_MASTER_PASSWORD_FILE
#define ZUL_MASTER_PASSWORD_FILE MasterPasswordFile
// Defined only along with the default path: a build that sets just the file macro gets a
// makeFolder that creates nothing.
#define ZUL_MASTER_PASSWORD_FOLDER MasterPasswordFolder
#endif

namespace {

constexpr const char* File = ZUL_MASTER_PASSWORD_FILE;

// The folder of the file, made when missing (readable by all, like the file).
bool makeFolder()
{
#ifdef ZUL_MASTER_PASSWORD_FOLDER
    // From the second run on mkdir fails with EEXIST, which counts as success here.
    return ::mkdir(ZUL_MASTER_PASSWORD_FOLDER, 0755) == 0 || errno == EEXIST;
#else
    return true;
#endif
}

termios savedTerminal{};
// Set to 1 only once savedTerminal is filled, because restoreEcho applies those settings whenever
// the flag is set.
volatile std::sig_atomic_t echoOff = 0;

// Called on the normal path and from onSignal, so it keeps to tcsetattr, which POSIX allows in a
// handler. With echoOff at 0 it does nothing.
void restoreEcho()
{
    if (echoOff) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        echoOff = 0;
    }
}

extern "C" void onSignal(int sig)
{
    restoreEcho();
    // _exit skips the stream and static cleanup that must not run in a handler; SIGINT (2) gives
    // exit code 130.
    _exit(128 + sig);
}

// One line of standard input; the terminal does not echo it.
bool readSecret(const char* prompt, std::string& line)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    if (terminal) {
        termios quiet = savedTerminal;
        quiet.c_lflag &= tcflag_t(~ECHO);
        // ECHONL still shows the line break of the Enter key, so the next message starts on its
        // own line.
        quiet.c_lflag |= ECHONL;
        // Set before the echo goes off: a signal arriving between the two steps still restores the
        // terminal.
        echoOff = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool got = bool(std::getline(std::cin, line));
    restoreEcho();
    if (!terminal)
        std::fputs("\n", stderr);
    return got;
}

int usage()
{
    std::fputs(
        "Usage: zulkp30-passwd          set the master password (1 to 4 digits)\n"
        "       zulkp30-passwd --clear  remove it\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool clear = argc == 2 && std::string(argv[1]) == "--clear";
    if (argc != 1 && !clear)
        return usage();
    if (::geteuid() != 0) {
        std::fprintf(stderr, "zulkp30-passwd needs root to change %s (try sudo); nothing changed.\n", File);
        return 1;
    }
    if (clear) {
        if (!MasterPassword::clear(File)) {
            std::fprintf(stderr, "Cannot remove %s\n", File);
            return 1;
        }
        std::fputs("No master password.\n", stderr);
        return 0;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    std::string first;
    std::string second;
    int result = 1;
    // Each step runs only if the ones before it passed, so the file is written last. The repeat is
    // compared as text: 7 and 07 differ.
    if (!readSecret("Master password (1 to 4 digits): ", first)) {
        std::fputs("Nothing read; nothing changed.\n", stderr);
    } else if (const auto number = parseMasterNumber(first); !number) {
        std::fputs("The master password is 1 to 4 digits and not 0; nothing changed.\n", stderr);
    } else if (!readSecret("Repeat: ", second) || second != first) {
        std::fputs("The entries differ; nothing changed.\n", stderr);
    } else if (!makeFolder() || !MasterPassword::fromNumber(*number).save(File)) {
        std::fprintf(stderr, "Cannot write %s\n", File);
    } else {
        std::fputs("Master password set.\n", stderr);
        result = 0;
    }
    // All branches above end here, so the entries are wiped after a failure too.
    wipeSecret(first);
    wipeSecret(second);
    return result;
}
