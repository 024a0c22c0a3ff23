// zulkp30-passwd: sets the installation's master password, kept as a salted
// hash in /etc/zulkp30/master.dat; --clear removes it. Needs root.
#include "login/MasterPassword.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

// The tests build a copy that keeps the folder in its working folder.
#ifndef ZUL_MASTER_PASSWORD_FOLDER
#define ZUL_MASTER_PASSWORD_FOLDER MasterPasswordFolder
#endif

namespace {

const std::string Folder = ZUL_MASTER_PASSWORD_FOLDER;
const std::string File = Folder + "/master.dat";

// Holds valid settings whenever echoOff is 1. The flag's type lets the signal handler read it.
termios savedTerminal{};
volatile std::sig_atomic_t echoOff = 0;

// Called after each read and from the signal handler; the flag makes a call with nothing to
// restore do nothing.
void restoreEcho()
{
    if (echoOff) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        echoOff = 0;
    }
}

// Uses _exit, since exit would run destructors and flush streams, which is not allowed inside a
// signal handler. SIGINT, signal 2, gives status 130.
extern "C" void onSignal(int sig)
{
    restoreEcho();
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
        // Still echoes the newline, so Enter moves to the next line although the digits stay
        // unseen.
        quiet.c_lflag |= ECHONL;
        // Set before the terminal changes: a signal arriving between the two lines then still
        // restores the echo.
        echoOff = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // False at the end of input with nothing read; an empty line counts as read and is left to
    // parseMasterNumber to reject.
    const bool got = bool(std::getline(std::cin, line));
    restoreEcho();
    if (!terminal)
        std::fputs("\n", stderr);
    return got;
}

void usage(std::FILE* to)
{
    std::fputs(
        "Usage: zulkp30-passwd          set the master password (1 to 4 digits)\n"
        "       zulkp30-passwd --clear  remove it\n"
        "       zulkp30-passwd --help   show this help\n",
        to);
    std::fprintf(to, "It is kept as a salted hash in %s, in a folder of root's.\n", File.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string option = argc > 1 ? argv[1] : "";
    if (argc == 2 && (option == "--help" || option == "-h")) {
        usage(stdout);
        return 0;
    }
    const bool clear = argc == 2 && option == "--clear";
    if (argc != 1 && !clear) {
        // A known option gets here only with something after it, so the extra argument is named:
        // "--clear x" reports x, while "foo" reports foo.
        const bool known = option == "--clear" || option == "--help" || option == "-h";
        std::fprintf(stderr, "zulkp30-passwd: unknown option: %s\n", known ? argv[2] : argv[1]);
        usage(stderr);
        return 2;
    }
    if (::geteuid() != 0) {
        std::fprintf(stderr, "zulkp30-passwd needs root to change %s (try sudo); nothing changed.\n", File.c_str());
        return 1;
    }
    if (clear) {
        // A file or folder that does not exist is no failure, so clearing twice succeeds twice.
        if (const std::string failure = clearMasterPassword(Folder); !failure.empty()) {
            std::fprintf(stderr, "%s; nothing changed.\n", failure.c_str());
            return 1;
        }
        std::fputs("No master password.\n", stderr);
        return 0;
    }

    // Installed before the first prompt, so that an interrupt there cannot leave the shell without
    // echo.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    std::string first;
    std::string second;
    // Stays 1 unless the last branch is reached; no branch returns, so both entries are wiped
    // below on each of these paths.
    int result = 1;
    if (!readSecret("Master password (1 to 4 digits): ", first)) {
        std::fputs("Nothing read; nothing changed.\n", stderr);
    } else if (const auto number = parseMasterNumber(first); !number) {
        std::fputs("The master password is 1 to 4 digits and not 0; nothing changed.\n", stderr);
    } else if (!readSecret("Repeat: ", second) || second != first) {
        // The texts are compared, not the numbers: "0012" and "12" differ here though both parse
        // to 12.
        std::fputs("The entries differ; nothing changed.\n", stderr);
    } else if (const std::string failure = installMasterPassword(MasterPassword::fromNumber(*number), Folder);
               !failure.empty()) {
        std::fprintf(stderr, "%s; nothing changed.\n", failure.c_str());
    } else {
        std::fputs("Master password set.\n", stderr);
        result = 0;
    }
    wipeSecret(first);
    wipeSecret(second);
    return result;
}
