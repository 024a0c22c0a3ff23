// The whole-controller operations that every page's tool bar reaches: read
// all, write all, and the parameter file's save, open and print.
#include "paramset/WholeOperations.h"

#include "paramset/ListFile.h"
#include "paramset/ListTexts.h"
#include "paramset/OpenReport.h"
#include "paramset/OperationScope.h"
#include "paramset/PrintLayout.h"
#include "platform/BusyWindows.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"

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

} // namespace

void showListRefusal(QWidget* parent, const ListRefusal& refusal, int language)
{
    showWarning(parent, listRefusalText(refusal, language));
}

std::optional<QStringList> readOpenedListFile(QWidget* parent, const QString& name, int language)
{
    QString error;
    bool cut = false;
    std::optional<QStringList> lines = readListFile(name, &error, &cut, language);
    if (!lines) {
        showFileError(parent, QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(name), error));
        return std::nullopt;
    }
    // A file cut short would load its last value cut short too.
    if (cut) {
        showWarning(parent, QString::fromUtf8(tableText(IncompleteFileTexts, language)));
        return std::nullopt;
    }
    return lines;
}

void showLeftOutOfWrite(QWidget* parent, Controller& controller, const QStringList& lines,
                        const std::vector<ListedRow>& rows, const std::function<void()>& write)
{
    std::set<int> sent;
    {
        // The write's own boxes belong to the write.
        const DialogsSilenced quiet;
        WriteRehearsal rehearsal(controller);
        write();
        sent = std::move(rehearsal.sent);
    }
    const QString text = leftOutText(leftOutOfWrite(lines, rows, sent), controller.state().Language);
    if (!text.isEmpty())
        showWarning(parent, text);
}

WholeOperations::WholeOperations(Controller& controller, WholeHost& host,
                                 const std::array<WholePage*, PageCount>& pages, PageTextSources texts)
    : controller_(controller),
      host_(host),
      pages_(pages),
      texts_(texts)
{}

QString WholeOperations::listText(int entry) const
{
    return QString::fromUtf8(tableText(ParameterListTexts, controller_.state().Language, entry));
}

bool WholeOperations::ReadParameterImage()
{
    return readParameterImage(controller_, ParameterImage, &controller_.progress());
}

bool WholeOperations::BuildParameterList()
{
    ListSettings settings{.pvDecimals = controller_.state().PvDecimals,
                          .moduleDecimals = controller_.state().ModuleDecimals,
                          .versionGated = controller_.state().versionGated()};
    const bool readsOk = readListSettings(controller_, settings);
    controller_.setDecimals(settings.pvDecimals, settings.moduleDecimals);

    const ListOptions options{
        .technician = host_.technicianMenus(),
        .writeAccess = host_.writeAccess(),
        .headerLanguage = host_.menuLanguage(),
        .language = controller_.state().Language,
        .deviceVersion = controller_.state().DeviceVersion,
    };
    host_.setListLines(buildParameterList(ParameterImage, options, settings, texts_));
    return readsOk;
}

void WholeOperations::readPages()
{
    OperationProgress& progress = controller_.progress();
    for (const PageId id : PageOrder.read) {
        // What the page held from a file is replaced by the controller's values.
        page(id).holdLoadedValues(false);
        progress.beginPart(page(id).progressRows(WritePart::All));
        page(id).readForWhole();
        progress.endPart();
    }
}

void WholeOperations::ReadAllPagesFromDevice(QWidget* parent)
{
    if (!askWarningYesNo(parent, listText(ReadAllQuestion)))
        return;
    const OperationScope operation(controller_, OperationKind::Read, parent);
    int total = 0;
    for (const PageId id : PageOrder.read)
        total += page(id).progressRows(WritePart::All);
    const ProgressScope progress(controller_.progress(), ProgressKind::Upload, total);
    setHourglass();
    readPages();
    setDefaultCursor();
}

void WholeOperations::WriteAllPagesToDevice(QWidget* parent)
{
    if (!host_.writeAccess())
        return; // nothing would be sent: nothing is asked
    if (!askWarningYesNo(parent, listText(WriteAllQuestion)))
        return;
    const OperationScope operation(controller_, OperationKind::Write, parent);
    int total = 0;
    for (const PageWrite& step : PageOrder.write)
        total += page(step.page).progressRows(step.part);
    const ProgressScope count(controller_.progress(), ProgressKind::Download, total);
    writePages();
    dropLoadedValues();
}

void WholeOperations::dropLoadedValues()
{
    for (WholePage* each : pages_)
        each->holdLoadedValues(false);
}

void WholeOperations::writePages()
{
    OperationProgress& progress = controller_.progress();
    for (const PageWrite& step : PageOrder.write) {
        progress.beginPart(page(step.page).progressRows(step.part));
        page(step.page).writeForWhole(step.part);
        progress.endPart();
    }
}

bool WholeOperations::readAndBuildList()
{
    // The build reads the decimals and modules itself; after a failed image
    // read it is not started.
    return ReadParameterImage() && BuildParameterList();
}

bool WholeOperations::readAndBuildListBusy(ProgressKind kind)
{
    const BusyScope busy;
    const ProgressScope progress(controller_.progress(), kind, ParameterRegisterCount);
    return readAndBuildList();
}

void WholeOperations::SaveParameterFile(QWidget* parent)
{
    const QString name = Dialogs::current().saveFileName(parent, fileFilter(), defaultSuffix());
    if (name.isEmpty())
        return;
    const auto cannotCreate = [&](const QString& error) {
        showFileError(parent,
                      QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(name), error));
    };
    // A device, a pipe or a folder is refused before the controller is read.
    QString error;
    if (!listFileSaveTarget(name, &error, controller_.state().Language)) {
        cannotCreate(error);
        return;
    }
    setHourglass();
    if (!readAndBuildListBusy(ProgressKind::Save)) {
        setDefaultCursor();
        showWarning(parent, QString::fromUtf8(tableText(UnreadControllerTexts, controller_.state().Language)));
        return;
    }
    const bool written = writeListFile(name, host_.listLines(), &error, controller_.state().Language);
    setDefaultCursor();
    if (!written)
        cannotCreate(error);
}

void WholeOperations::OpenParameterFile(QWidget* parent)
{
    // A new open ends what the last one loaded, loaded or not.
    dropLoadedValues();
    host_.setListLines({});
    const QString name = Dialogs::current().openFileName(parent, fileFilter(), defaultSuffix());
    if (name.isEmpty() || !QFileInfo::exists(name))
        return;
    const int language = languageIndex(controller_.state().Language);
    const std::optional<QStringList> lines = readOpenedListFile(parent, name, language);
    if (!lines)
        return;
    host_.setListLines(*lines);
    if (lines->isEmpty() || !isTechnicianHeader(lines->first())) {
        showWarning(parent, QString::fromUtf8(tableText(WrongFileTexts, language, 0)));
        return;
    }
    // All or nothing: every page checks the whole list before any changes, and
    // a list that no page takes a line of would only empty edits.
    const auto& order = PageOrder.load;
    if (std::none_of(order.begin(), order.end(), [&](PageId id) { return page(id).takesListLine(*lines); })) {
        showWarning(parent, QString::fromUtf8(tableText(IncompleteFileTexts, language)));
        return;
    }
    for (const PageId id : order)
        if (const std::optional<ListRefusal> bad = page(id).checkListLoad(*lines)) {
            showListRefusal(parent, *bad, language);
            return;
        }
    for (const PageId id : order) {
        page(id).applyListLoad(*lines);
        page(id).holdLoadedValues(true);
    }
    // What write all then leaves out, as write all decides it.
    std::vector<ListedRow> rows;
    for (const PageId id : order)
        for (ListedRow& row : page(id).listedRows())
            rows.push_back(std::move(row));
    showLeftOutOfWrite(parent, controller_, *lines, rows, [this] { writePages(); });
}

void WholeOperations::PrintParameterList(QWidget* parent)
{
    setHourglass();
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::current().choosePrinter(parent, printer)) {
        setDefaultCursor();
        return;
    }
    if (!readAndBuildListBusy(ProgressKind::Print)) {
        setDefaultCursor();
        showWarning(parent, QString::fromUtf8(tableText(UnreadControllerTexts, controller_.state().Language)));
        return;
    }
    const QStringList lines = host_.listLines();
    QPainter painter;
    if (!painter.begin(&printer)) {
        setDefaultCursor();
        showFileError(parent, QStringLiteral("Printing could not be started."));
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
