#include "GuiFixture.h"

#include "main/TForm1.h"

void GuiTest::startProgram()
{
    createForms();
    Form1->show();
}

Simulator& GuiTest::startSimulator(SimOptions options)
{
    options.linkPath = dir.filePath(QStringLiteral("ttyCOM1")).toStdString();
    sim = std::make_unique<Simulator>(options);
    std::string error;
    EXPECT_TRUE(sim->start(&error)) << error;
    qputenv("ZUL_COM1", QByteArray::fromStdString(options.linkPath));
    return *sim;
}
