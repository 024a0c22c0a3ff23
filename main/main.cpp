// Program entry: the application, its nine forms, the message loop.
#include "main/Forms.h"
#include "main/TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUL KP30 PC Software"));
    try {
        createForms();
        Form1->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(e.what()));
    }
    destroyForms();
    return 0;
}
