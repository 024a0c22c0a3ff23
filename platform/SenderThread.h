#pragma once
// Runs a short job on a thread of its own at the highest real-time priority
// the system grants, and waits for it to end.
#include <functional>

struct ThreadOutcome {
    enum Kind { Ran, NotCreated, PriorityFailed };
    Kind kind = Ran;
    int error = 0; // the system's error number when the job did not run
};

class SendThreadRunner {
public:
    virtual ~SendThreadRunner() = default;
    virtual ThreadOutcome run(const std::function<void()>& job) = 0;
};

// pthreads with SCHED_FIFO at its top priority. Where the system refuses
// real-time scheduling for lack of privilege the job runs at normal priority;
// any other refusal of the priority leaves the job unrun.
class PosixSendThreadRunner final : public SendThreadRunner {
public:
    ThreadOutcome run(const std::function<void()>& job) override;
    static PosixSendThreadRunner& instance();
};
