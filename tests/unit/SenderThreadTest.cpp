#include "platform/SenderThread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs the job through the real runner; true when it ran on a thread of its own.
bool runsOnItsOwnThread(ThreadOutcome& outcome)
{
    const pthread_t caller = pthread_self();
    bool ran = false, otherThread = false;
    outcome = PosixSendThreadRunner::instance().run([&] {
        ran = true;
        otherThread = !pthread_equal(pthread_self(), caller);
    });
    return ran && otherThread;
}

} // namespace

TEST(SenderThread, RunsTheJobAndWaitsForIt)
{
    ThreadOutcome outcome;
    EXPECT_TRUE(runsOnItsOwnThread(outcome));
    EXPECT_EQ(outcome.kind, ThreadOutcome::Ran);
}

namespace {

// In a child process: become an ordinary user with no real-time allowance,
// then run a job. Exit code 0 when it ran.
[[noreturn]] void runAsOrdinaryUser()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(2);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_RTPRIO, &none) != 0)
        std::_Exit(3);
    ThreadOutcome outcome;
    const bool ran = runsOnItsOwnThread(outcome);
    std::_Exit(ran && outcome.kind == ThreadOutcome::Ran ? 0 : 1);
}

} // namespace

TEST(SenderThread, WithoutTheRightToRealTimeTheJobRunsAtNormalPriority)
{
    EXPECT_EXIT(runAsOrdinaryUser(), ::testing::ExitedWithCode(0), "");
}
