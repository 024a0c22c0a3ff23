// Program entry: the application, its nine forms, the message loop.
#include "main/Forms.h"
#include "main/ProgramEntry.h"
#include "main/TForm1.h"
#include "rules/Controller.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application object takes the C library's locale from the desktop;
    // numbers keep the point whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("ZUL KP30 PC Software"));
    // The desktop finds the program's menu entry and icon by it.
    QApplication::setDesktopFileName(QStringLiteral("zulkp30"));
    Controller controller;
    const int exitCode = runGuarded([&] {
        createForms(controller);
        Form1->show();
        QApplication::exec();
    });
    destroyForms();
    return exitCode;
}
