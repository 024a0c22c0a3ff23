#pragma once
// A full disk for the test's process: while a FullDisk lives, every write
// that would make a file longer than 0 bytes fails (EFBIG), even for root.
#include <csignal>
#include <sys/resource.h>

class FullDisk {
public:
    FullDisk()
    {
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};
