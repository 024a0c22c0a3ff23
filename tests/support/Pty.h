#pragma once
// A pseudo-terminal for the port's tests: the master side held here, the
// slave's path for the port to open.
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

struct Pty {
    int master = -1;
    std::string slave;
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slave = ptsname(master);
    }
    ~Pty() { close(master); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
};
