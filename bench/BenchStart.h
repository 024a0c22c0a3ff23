#pragma once
// The start and end the program benchmarks share: a working directory with
// comcnf.dat (COM1, 9600 baud, slave 1), zulsim as a separate process on that
// link (a zul20_V12, its process moving), and the program's start-up.
#include "main/Forms.h"
#include "main/TForm1.h"
#include "paramset/WholeOperations.h"
#include "rules/Controller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// An interrupt or a kill removes the directory, as the end of main does, and
// then ends the program as the signal would.
inline void removeOnSignal(const QTemporaryDir& dir)
{
    static char path[4096];
    const QByteArray name = QFile::encodeName(dir.path());
    if (!dir.isValid() || name.size() >= int(sizeof path))
        return;
    std::memcpy(path, name.constData(), std::size_t(name.size()) + 1);
    struct sigaction action = {};
    action.sa_handler = [](int signal) {
        // Only what a signal handler may call: fork, exec, wait.
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/rm", "rm", "-rf", path, static_cast<char*>(nullptr));
            _exit(127);
        }
        if (child > 0)
            waitpid(child, nullptr, 0);
        std::signal(signal, SIG_DFL);
        raise(signal);
    };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Makes the directory current and writes comcnf.dat; the failure's text or nullptr.
inline const char* prepareWorkingDir(const QTemporaryDir& dir)
{
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return "no working directory";
    removeOnSignal(dir);
    QFile settings(QStringLiteral("comcnf.dat"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("03001") != 5)
        return "cannot write comcnf.dat";
    return nullptr;
}

// Starts zulsim on the directory's com1 with the extra options, waits for its
// "ready" line (lineArrived runs as soon as a line is there) and points COM1
// at the link; the failure's text or nullptr.
inline const char* startZulsim(QProcess& sim, const QString& program, const QTemporaryDir& dir,
                               const QStringList& extra, const std::function<void()>& lineArrived = {})
{
    const QString link = dir.filePath(QStringLiteral("com1"));
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--link"),    link,
                     QStringLiteral("--type"),    QStringLiteral("4"),
                     QStringLiteral("--version"), QStringLiteral("12")};
    args << extra << QStringLiteral("--live") << QStringLiteral("--exit-on-eof");
    sim.start(program, args);
    if (!sim.waitForStarted(5000))
        return "zulsim did not start";
    while (!sim.canReadLine())
        if (!sim.waitForReadyRead(5000))
            return "zulsim is not ready";
    if (lineArrived)
        lineArrived();
    if (!sim.readLine().startsWith("ready"))
        return "zulsim did not report ready";
    setenv("ZUL_COM1", link.toLocal8Bit().constData(), 1);
    return nullptr;
}

// The forms and the main window's start-up; whether it reached the poll.
inline bool startProgram()
{
    createForms();
    Form1->show(); // the start-up: identification, page reads, then Timer1 runs
    return Form1->Timer1->isActive();
}

// Closes the forms, then zulsim (it ends on the end of its input).
inline void stopAll(QProcess& sim)
{
    destroyForms();
    sim.closeWriteChannel();
    if (!sim.waitForFinished(3000))
        sim.kill();
}

} // namespace bench
