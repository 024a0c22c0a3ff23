// The whole-controller operations that every page's tool bar reaches: read
// all, write all, and the parameter file's save, open and print.
#include "main/Forms.h"
#include "main/OperationScope.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "paramset/ListFile.h"
#include "paramset/ListTexts.h"
#include "paramset/PrintLayout.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "platform/ScreenCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

QString fileFilter()
{
    return QStringLiteral("Text File (*.txt)");
}

QString defaultSuffix()
{
    return QStringLiteral("txt");
}

QString listText(int entry)
{
    return QString::fromUtf8(ParameterListTexts[languageIndex(Form1->Language)][entry]);
}

void showFileError(QWidget* parent, const QString& text)
{
    Dialogs::current().message(parent, applicationTitle(), text, MsgIcon::Error, MsgButtons::Ok);
}

bool isTechnicianHeader(const QString& line)
{
    for (const char* header : TechnicianListHeaders)
        if (line == QString::fromUtf8(header))
            return true;
    return false;
}

// The pages in the order in which an open fills them.
std::vector<TParameterPage*> pagesInLoadOrder()
{
    return {input_page, genn_page, io1_page, io2_page, io3_page, pid_page, set_page};
}

} // namespace

bool Tinput_page::ReadParameterImage()
{
    return readParameterImage(*Form1, ParameterImage);
}

void Tinput_page::ReadAllPagesFromDevice()
{
    if (!askWarningYesNo(this, listText(ReadAllQuestion)))
        return;
    const OperationScope operation(OperationKind::Read, this);
    setHourglass();
    readPageLabelled();
    io1_page->readPageLabelled();
    io2_page->readPageLabelled();
    io3_page->readPageLabelled();
    pid_page->HideAllRows();
    pid_page->readPageLabelled();
    set_page->readPageLabelled();
    genn_page->readPageLabelled();
    setDefaultCursor();
}

void Tinput_page::WriteAllPagesToDevice()
{
    if (!askWarningYesNo(this, listText(WriteAllQuestion)))
        return;
    const OperationScope operation(OperationKind::Write, this);
    // The general page's set-value limits are checked and scaled with the
    // scale and the decimals that the input and module pages set: they go
    // after those pages and before the set page's values that they limit.
    // The controller's own serial settings go last: once its address or baud
    // rate changes, it no longer answers the program's later writes.
    WritePageToDevice();
    io1_page->WritePageToDevice();
    io2_page->WritePageToDevice();
    io3_page->WritePageToDevice();
    genn_page->writeRowsBeforeSerialSettings();
    pid_page->WritePageToDevice();
    set_page->WritePageToDevice();
    genn_page->writeSerialSettings();
}

bool Tinput_page::readAndBuildList()
{
    // The build reads the decimals and modules itself; after a failed image
    // read it is not started.
    return ReadParameterImage() && BuildParameterList();
}

void Tinput_page::SaveParameterFile()
{
    const QString name = Dialogs::current().saveFileName(this, fileFilter(), defaultSuffix());
    if (name.isEmpty())
        return;
    const auto cannotCreate = [&](const QString& error) {
        showFileError(this, QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(name), error));
    };
    // A device, a pipe or a folder is refused before the controller is read.
    QString error;
    if (!listFileSaveTarget(name, &error)) {
        cannotCreate(error);
        return;
    }
    setHourglass();
    if (!readAndBuildList()) {
        setDefaultCursor();
        showWarning(this, QString::fromUtf8(UnreadControllerTexts[languageIndex(Form1->Language)]));
        return;
    }
    const bool written = writeListFile(name, set_page->listLines(), &error);
    setDefaultCursor();
    if (!written)
        cannotCreate(error);
}

void Tinput_page::OpenParameterFile()
{
    set_page->setListLines({});
    const QString name = Dialogs::current().openFileName(this, fileFilter(), defaultSuffix());
    if (name.isEmpty() || !QFileInfo::exists(name))
        return;
    QString error;
    bool cut = false;
    const std::optional<QStringList> lines = readListFile(name, &error, &cut);
    if (!lines) {
        showFileError(this, QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(name), error));
        return;
    }
    // A file cut short would load its last value cut short too.
    if (cut) {
        showWarning(this, QString::fromUtf8(IncompleteFileTexts[languageIndex(Form1->Language)]));
        return;
    }
    set_page->setListLines(*lines);
    if (lines->isEmpty() || !isTechnicianHeader(lines->first())) {
        showWarning(this, QString::fromUtf8(WrongFileTexts[languageIndex(Form1->Language)][0]));
        return;
    }
    // All or nothing: every page checks the whole list before any changes, and
    // a list that no page takes a line of would only empty edits.
    const std::vector<TParameterPage*> pages = pagesInLoadOrder();
    if (std::none_of(pages.begin(), pages.end(), [&](TParameterPage* page) { return page->takesListLine(*lines); })) {
        showWarning(this, QString::fromUtf8(IncompleteFileTexts[languageIndex(Form1->Language)]));
        return;
    }
    for (TParameterPage* page : pages)
        if (const std::optional<QString> bad = page->checkListLoad(*lines)) {
            showInvalidInteger(this, *bad);
            return;
        }
    for (TParameterPage* page : pages)
        page->applyListLoad(*lines);
}

void Tinput_page::PrintParameterList()
{
    setHourglass();
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::current().choosePrinter(this, printer)) {
        setDefaultCursor();
        return;
    }
    if (!readAndBuildList()) {
        setDefaultCursor();
        showWarning(this, QString::fromUtf8(UnreadControllerTexts[languageIndex(Form1->Language)]));
        return;
    }
    const QStringList lines = set_page->listLines();
    QPainter painter;
    if (!painter.begin(&printer)) {
        setDefaultCursor();
        showFileError(this, QStringLiteral("Printing could not be started."));
        return;
    }
    // The pitch is the height of a line of text in the printer's own font
    // (the same for every line), plus 10 device units.
    const int textHeight = painter.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Hi there!")).height();
    const int ascent = painter.fontMetrics().ascent();
    const std::vector<PrintedLine> places = printLayout(int(lines.size()), printer.height(), textHeight);
    int page = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintedLine& place = places[std::size_t(i)];
        if (place.page != page) {
            printer.newPage();
            page = place.page;
        }
        if (!lines[i].isEmpty())
            painter.drawText(QPoint(PrintLeft, place.y + ascent), lines[i]);
    }
    painter.end();
    setDefaultCursor();
}
