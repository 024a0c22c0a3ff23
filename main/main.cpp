// Program entry: the command line, the application, its nine forms, the
// message loop.
#include "main/CommandLine.h"
#include "main/EndSignals.h"
#include "main/Forms.h"
#include "main/ProgramEntry.h"
#include "main/TForm1.h"
#include "rules/Controller.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    // Before the application object, which needs a display.
    if (const auto answered = answerCommandLine(argc, argv, stdout, stderr))
        return *answered;

    int exitCode = 0;
    int endSignal = 0;
    {
        QApplication app(argc, argv);
        // The application object takes the C library's locale from the desktop;
        // numbers keep the point whatever the desktop's language.
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setApplicationName(QStringLiteral("ZUL KP30 PC Software"));
        // The desktop finds the program's menu entry and icon by it.
        QApplication::setDesktopFileName(QStringLiteral("zulkp30"));
        // Made before the controller and ended after it, so that a signal
        // meanwhile cannot end the program with the port still open.
        EndSignals endSignals([] {
            if (Form1)
                Form1->endBySignal();
        });
        Controller controller;
        exitCode = runGuarded([&] {
            createForms(controller);
            Form1->show();
            if (!endSignals.received()) // a signal in a box of the first start-up
                QApplication::exec();
        });
        destroyForms();
        endSignal = endSignals.received();
    }
    // Ended by a signal, with the ports closed: the shell's code for it.
    return endSignal ? 128 + endSignal : exitCode;
}
