#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as File > Exit does. The handler
// only writes the signal's number into a pipe; the event loop reads it and
// calls the end given, so no Qt call runs inside the handler.
#include <QObject>
#include <functional>

class QSocketNotifier;

class EndSignals final : public QObject {
    Q_OBJECT

public:
    // Needs the application object. One at a time.
    explicit EndSignals(std::function<void()> end);
    // Gives the three signals their default actions again.
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The first of the signals that came, once the loop has read it; 0 for none.
    int received() const { return received_; }

private:
    void readPipe();

    std::function<void()> end_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};
