/*
 * Runs a job on a new pthread and blocks until it ends. The real-time attributes are set up first;
 * an error there ends the call with the job unrun, while a lack of privilege reported by
 * pthread_create leads to a second attempt with default attributes.
 */
#include "platform/SenderThread.h"

#include <cerrno>
#include <pthread.h>
#include <sched.h>

namespace {
void* trampoline(void* arg)
{
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
}
} // namespace

ThreadOutcome PosixSendThreadRunner::run(const std::function<void()>& job)
{
    pthread_attr_t attr;
    if (int e = pthread_attr_init(&attr); e != 0)
        return {ThreadOutcome::NotCreated, e};

    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    // Without explicit scheduling the new thread would inherit the caller's policy and ignore the
    // two settings below.
    int e = pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
    if (e == 0)
        e = pthread_attr_setschedpolicy(&attr, SCHED_FIFO);
    if (e == 0)
        e = pthread_attr_setschedparam(&attr, &param);
    if (e != 0) {
        pthread_attr_destroy(&attr);
        return {ThreadOutcome::PriorityFailed, e};
    }

    pthread_t thread;
    e = pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&job));
    pthread_attr_destroy(&attr);
    if (e == EPERM) // no right to real-time scheduling: normal priority
        e = pthread_create(&thread, nullptr, trampoline, const_cast<std::function<void()>*>(&job));
    if (e != 0)
        return {ThreadOutcome::NotCreated, e};
    // The thread works on the caller's job through a pointer, so run() must not return before it
    // ends.
    pthread_join(thread, nullptr);
    return {ThreadOutcome::Ran, 0};
}

PosixSendThreadRunner& PosixSendThreadRunner::instance()
{
    static PosixSendThreadRunner runner;
    return runner;
}
