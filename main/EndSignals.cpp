/*
 * Carries a signal from its handler to the event loop through a non-blocking pipe. The constructor
 * has the pipe and its notifier ready before it installs the handlers; the destructor restores the
 * default actions before it closes the pipe.
 */
#include "main/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void onEndSignal(int signal)
{
    // write can change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (writeEnd >= 0)
        (void)::write(writeEnd, &number, 1); // a full pipe already holds a signal
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> end) : end_(std::move(end))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default actions
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals()
{
    if (pipe_[0] < 0)
        return;
    for (const int signal : Signals)
        std::signal(signal, SIG_DFL);
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void EndSignals::readPipe()
{
    unsigned char number = 0;
    bool got = false;
    // The read end does not block, so the loop stops once the pipe is empty. Several waiting
    // signals lead to one call of end_.
    while (::read(pipe_[0], &number, 1) == 1) {
        if (!received_)
            received_ = number;
        got = true;
    }
    if (got && end_)
        end_();
}
