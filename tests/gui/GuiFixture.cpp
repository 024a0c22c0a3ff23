#include "GuiFixture.h"

#include "link/LinkTables.h"
#include "main/TForm1.h"

#include <algorithm>

#include <QCoreApplication>

void GuiTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // No real port: a COM port names a device that is not there unless a test sets one.
    for (int i = 1; i <= 9; ++i)
        qputenv(QByteArray("ZUL_COM") + QByteArray::number(i), dir.filePath(QStringLiteral("no-port")).toLocal8Bit());
}

void GuiTest::TearDown()
{
    destroyForms();
    lineController.reset();
    simLine.reset();
    if (sim)
        sim->stop();
    sim.reset();
    setDefaultCursor();
    QDir::setCurrent(saved);
}

void GuiTest::createTestForms()
{
    if (simLine) {
        lineController = std::make_unique<Controller>(simLine->parts());
        createForms(*lineController);
    } else {
        createForms();
    }
    Controller1->setLinkTiming(TestLinkTiming);
    if (sim)
        sim->setPaced(false);
}

void GuiTest::startProgram()
{
    createTestForms();
    Form1->show();
}

void GuiTest::startSimulator(SimOptions options, std::function<void(const SimRequest&)> listener)
{
    options.linkPath = dir.filePath(QStringLiteral("com1")).toStdString();
    options.paced = false;
    sim = std::make_unique<Simulator>(options);
    // The listener is set before the start so that it sees the first request too.
    if (listener)
        sim->setRequestListener(std::move(listener));
    std::string error;
    ASSERT_TRUE(sim->start(&error)) << error;
    qputenv("ZUL_COM1", QByteArray::fromStdString(options.linkPath));
}

void GuiTest::startSimulatorInProcess(SimOptions options, std::function<void(const SimRequest&)> listener)
{
    options.paced = false;
    sim = std::make_unique<Simulator>(options);
    if (listener)
        sim->setRequestListener(std::move(listener));
    simLine = std::make_unique<SimulatorLine>(*sim);
}

QByteArray GuiTest::linkSettingsFor(int baud)
{
    const auto index = std::find(BaudRates.begin(), BaudRates.end(), std::uint32_t(baud)) - BaudRates.begin();
    EXPECT_LT(index, std::ptrdiff_t(BaudRates.size())) << baud;
    // The index is the second character: 3 gives 03001. An unknown rate fails the test, but a text
    // is still returned.
    return QByteArray("0") + QByteArray::number(int(index)) + "001";
}

void GuiTest::startWithSimulator(SimOptions options)
{
    writeFile("comcnf.dat", linkSettingsFor(options.baud));
    startSimulator(options);
    startProgram();
}

void GuiTest::startWithSimulatorInProcess(SimOptions options)
{
    writeFile("comcnf.dat", linkSettingsFor(options.baud));
    startSimulatorInProcess(options);
    startProgram();
}

void GuiTest::writeFile(const char* name, const QByteArray& bytes)
{
    QFile f(QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray GuiTest::readFile(const char* name)
{
    QFile f(QString::fromLatin1(name));
    // The marker tells a file that cannot be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString GuiTest::outputPath(const QString& fileName)
{
    const QString folder = QStringLiteral(ZUL_TEST_OUTPUT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + fileName;
}
