// poll_bench [seconds]: the program polls zulsim (a separate process, living
// front, 9600 baud) for 60 s or the given time, then prints the CPU time it
// used as a share of one core and the spread of the tick period.
#include "BenchStart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

// User plus system time over all threads of this process; zulsim runs apart and is not included.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Marks the start of every tick: the timer event reaches the timer before its timeout().
class TickStarts : public QObject {
public:
    TickStarts(QElapsedTimer& clock, std::vector<double>& starts) : clock_(clock), starts_(starts) {}
    // Returns false so that the event still reaches the timer; true would swallow it and the
    // program would stop polling.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            starts_.push_back(double(clock_.nsecsElapsed()) / 1e6);
        return false;
    }

private:
    QElapsedTimer& clock_;
    std::vector<double>& starts_;
};

struct Stats {
    double mean = 0, min = 0, max = 0, sd = 0;
};

// An empty list returns zeros before the minimum and maximum are dereferenced. The deviation
// divides by the full count: 990 and 1010 give mean 1000 and sd 10.
Stats stats(const std::vector<double>& v)
{
    Stats s;
    if (v.empty())
        return s;
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    s.min = *std::min_element(v.begin(), v.end());
    s.max = *std::max_element(v.begin(), v.end());
    double sq = 0;
    for (double x : v)
        sq += (x - s.mean) * (x - s.mean);
    s.sd = std::sqrt(sq / double(v.size()));
    return s;
}

int fail(const char* text)
{
    std::fprintf(stderr, "poll_bench: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin. A value
    // already in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Comes after QApplication, whose constructor sets the locale from the environment on Unix.
    std::setlocale(LC_NUMERIC, "C"); // the figures keep the point, as the program's numbers do
    // At least 5 seconds; text that is not a number reads as 0 and so also gives 5.
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;

    QTemporaryDir dir;
    if (const char* error = bench::prepareWorkingDir(dir))
        return fail(error);
    QProcess sim;
    if (const char* error = bench::startZulsim(sim, QStringLiteral(ZULSIM_PATH), dir, {}))
        return fail(error);
    if (!bench::startProgram())
        return fail("the start-up did not reach the poll");

    QElapsedTimer clock;
    clock.start();
    std::vector<double> starts, ends;
    TickStarts filter(clock, starts);
    Form1->Timer1->installEventFilter(&filter);
    // Slots run in the order they were connected, so those the start-up attached to this signal
    // have finished when the end is noted.
    QObject::connect(Form1->Timer1, &QTimer::timeout, [&] { ends.push_back(double(clock.nsecsElapsed()) / 1e6); });

    const double cpuStart = cpuSeconds();
    const double wallStart = double(clock.nsecsElapsed()) / 1e9;
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    QApplication::exec();
    // Read before stopAll, so closing the forms and waiting for zulsim do not count.
    const double cpu = cpuSeconds() - cpuStart;
    const double wall = double(clock.nsecsElapsed()) / 1e9 - wallStart;

    bench::stopAll(sim);

    std::vector<double> periods, durations;
    // Start to start, so n ticks give n - 1 periods.
    for (std::size_t i = 1; i < starts.size(); ++i)
        periods.push_back(starts[i] - starts[i - 1]);
    // Pairs the i-th start with the i-th end; the smaller size keeps the index in range when a
    // tick has no end recorded.
    for (std::size_t i = 0; i < std::min(starts.size(), ends.size()); ++i)
        durations.push_back(ends[i] - starts[i]);
    const Stats p = stats(periods), d = stats(durations);
    const double share = 100.0 * cpu / wall;

    std::printf("poll_bench: %d s at 9600 baud against zulsim --live, %zu ticks\n", seconds, starts.size());
    std::printf("CPU: %.3f s in %.1f s = %.2f %% of one core (target at most 2 %%)\n", cpu, wall, share);
    std::printf("tick period ms: mean %.1f, min %.1f, max %.1f, sd %.2f\n", p.mean, p.min, p.max, p.sd);
    std::printf("tick duration ms (the transactions): mean %.1f, min %.1f, max %.1f\n", d.mean, d.min, d.max);
    // Allows 20 ms either way, plus the longest tick on the upper side: with a longest tick of 150
    // ms, periods from 980 to 1170 ms pass. Without any period the check fails, as the zeros in p
    // would say nothing.
    const bool periodOk = !periods.empty() && p.max <= 1000.0 + d.max + 20.0 && p.min >= 1000.0 - 20.0;
    std::printf("period within 1000 ms plus the transaction times: %s\n", periodOk ? "yes" : "no");
    return share <= 2.0 && periodOk ? 0 : 1;
}
