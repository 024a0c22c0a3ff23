#include "pages/PageFrame.h"
#include "platform/Language.h"

#include "pages/Glyphs.h"
#include "pages/PagePlacement.h"
#include "paramset/OperationScope.h"
#include "paramset/ParameterList.h"
#include "paramset/WholeOperations.h"
#include "platform/Dialogs.h"
#include "platform/EnteredText.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"
#include "rules/Format.h"
#include "rules/ParameterLimits.h"
#include "rules/Registers.h"
#include "rules/RowNames.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

namespace {

// Sized in pixels like the row geometry, so that the text keeps fitting the fixed heights and
// widths. Qt falls back along the families when one is not installed.
QFont captionFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(12);
    return font;
}

QFont mnemonicFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Digital Readout Upright"), QStringLiteral("DSEG14 Classic")});
    font.setPixelSize(13);
    return font;
}

// One button of the tool bar. The table runs in screen order, while hint gives the button's place
// in ToolButtons; gapBefore is extra space in pixels to its left.
struct ToolButtonDesign {
    const char* name;
    Glyph glyph;
    PageHint::Button hint;
    int gapBefore;
};
// Left to right along the top edge.
// clang-format off
constexpr ToolButtonDesign ToolButtonDesigns[PageHint::Count] = {
    {"SpeedButton2", Glyph::Open, PageHint::Open, 0},
    {"SpeedButton1", Glyph::Save, PageHint::Save, 0},
    {"SpeedButton3", Glyph::Print, PageHint::Print, 0},
    {"download_current", Glyph::DownloadCurrent, PageHint::DownloadCurrent, 10},
    {"upload_current", Glyph::UploadCurrent, PageHint::UploadCurrent, 0},
    {"download_all", Glyph::DownloadAll, PageHint::DownloadAll, 10},
    {"upload_all", Glyph::UploadAll, PageHint::UploadAll, 0},
};
// clang-format on

} // namespace

QWidget* ParameterRow::editor() const
{
    // buildRows creates either the edit or the box, so a built row has exactly one of them.
    return edit ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(box);
}

bool ParameterRow::shown() const
{
    // isHidden tells the row's own state. isVisible would also be false while the page or its tab
    // is off screen, and the write guards would then skip rows that belong to the layout.
    return !editor()->isHidden();
}

int ParameterRow::bottom() const
{
    return editor()->y() + editor()->height();
}

TParameterPage::TParameterPage(Controller& controller, PageHost& host, const QString& name, QWidget* parent)
    : QWidget(parent, PageWindowFlags),
      controller(controller),
      host(host)
{
    setObjectName(name);
    buildToolBar();
}

TParameterPage::~TParameterPage() = default;

void TParameterPage::buildToolBar()
{
    int left = 4;
    for (std::size_t i = 0; i < ToolButtons.size(); ++i) {
        const ToolButtonDesign& d = ToolButtonDesigns[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(d.name));
        button->setIcon(glyph(d.glyph));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        left += d.gapBefore;
        button->setGeometry(left, 2, 26, 26);
        left += 27;
        button->setMouseTracking(true);
        button->installEventFilter(this);
        button->setToolTip(QString::fromUtf8(tableText(PageHints, 1, d.hint)));
        ToolButtons[std::size_t(d.hint)] = button;
    }
    download_current = toolButton(PageHint::DownloadCurrent);
    download_all = toolButton(PageHint::DownloadAll);
    upload_current = toolButton(PageHint::UploadCurrent);
    upload_all = toolButton(PageHint::UploadAll);
    SpeedButton2 = toolButton(PageHint::Open);
    SpeedButton1 = toolButton(PageHint::Save);
    SpeedButton3 = toolButton(PageHint::Print);

    // Each a single operation: one box at its end names what failed.
    connect(download_current, &QToolButton::clicked, this, [this] {
        const OperationScope operation(controller, OperationKind::Write, this);
        writeAsOnePage([this] { download_currentClick(); });
    });
    connect(upload_current, &QToolButton::clicked, this, [this] {
        HoldsLoadedValues = false;
        const OperationScope operation(controller, OperationKind::Read, this);
        const ProgressScope progress(controller.progress(), ProgressKind::Upload, progressRows(WritePart::All));
        const OperationLabel label(controller, pageLabel());
        upload_currentClick();
    });
    connect(download_all, &QToolButton::clicked, this, [this] {
        const OperationScope operation(controller, OperationKind::Write, this);
        download_allClick();
    });
    connect(upload_all, &QToolButton::clicked, this, [this] {
        const OperationScope operation(controller, OperationKind::Read, this);
        upload_allClick();
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

bool TParameterPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (std::size_t k = 0; k < ToolButtons.size(); ++k)
            if (watched == ToolButtons[k]) {
                const int language = controller.state().Language;
                ToolButtons[k]->setToolTip(QString::fromUtf8(tableText(PageHints, language, int(k))));
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TParameterPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored. They must not start another read, which would overwrite what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TParameterPage::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TParameterPage::FormShow()
{
    if (HoldsLoadedValues) {
        // A read would replace the values loaded from the file.
        applyPageTexts(true);
        placeBesideMainWindow();
        ApplyAccessLevel();
    } else {
        ApplyTexts();
        placeBesideMainWindow();
        const OperationScope operation(controller, OperationKind::Read, this);
        const ProgressScope progress(controller.progress(), ProgressKind::Upload, progressRows(WritePart::All));
        readPageLabelled();
    }
    setDefaultCursor();
    host.pageShown();
}

void TParameterPage::readPageLabelled()
{
    const OperationLabel label(controller, pageLabel());
    ReadPageFromDevice();
}

QString TParameterPage::pageLabel() const
{
    const int sheet = visibleSheet();
    QString caption =
        pageText(controller.state().Language, sheet >= 0 ? SheetTextEntries[std::size_t(sheet)] : 0).trimmed();
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString TParameterPage::rowLabel(const ParameterRow& row)
{
    return row.mnemonic->text();
}

void TParameterPage::FormClose()
{
    host.pageClosed();
    hide();
}

void TParameterPage::placeBesideMainWindow()
{
    const QRect main = host.mainWindowFrame();
    const QPoint client = pageClientPosition(main, frameMarginsOf(geometry(), frameGeometry()),
                                             frameMarginsOf(host.mainWindowGeometry(), main));
    setGeometry(QRect(client, size()));
}

void TParameterPage::ApplyTexts()
{
    applyPageTexts();
}

void TParameterPage::applyPageTexts(bool keepSelections)
{
    const int language = controller.state().Language;
    applyRowTexts(keepSelections);
    for (std::size_t t = 0; t < SheetTextEntries.size(); ++t)
        PageControl1->setTabText(int(t), pageText(language, SheetTextEntries[t]));
    const int sheet = visibleSheet();
    const QString caption = pageText(language, sheet >= 0 ? SheetTextEntries[std::size_t(sheet)] : 0);
    if (!caption.isEmpty())
        setWindowTitle(titleFromCaption(caption));
    applyOwnTexts();
}

// Tab sheets.

std::vector<QWidget*> TParameterPage::buildSheets(const std::vector<const char*>& names,
                                                  const std::vector<int>& textEntries, const QRect& geometry)
{
    // Returns the sheets in the order of names, fit to serve as the group parents of buildRows.
    // textEntries needs an entry for each name, otherwise at() throws.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(geometry);
    SheetTextEntries = textEntries;
    std::vector<QWidget*> sheets;
    for (std::size_t t = 0; t < names.size(); ++t) {
        // Created without a parent, because addTab hands it to the tab widget.
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(names[t]));
        PageControl1->addTab(sheet, pageText(1, textEntries.at(t)));
        sheets.push_back(sheet);
    }
    return sheets;
}

// Gives -1 when there are no tabs or none has the name; showOnlySheet ignores that value.
int TParameterPage::sheetIndex(const QString& name) const
{
    if (PageControl1)
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->objectName() == name)
                return i;
    return -1;
}

void TParameterPage::showOnlySheet(int sheet)
{
    if (!PageControl1 || sheet < 0 || sheet >= PageControl1->count())
        return;
    // The named sheet first, so that some tab stays visible throughout.
    PageControl1->setTabVisible(sheet, true);
    for (int i = 0; i < PageControl1->count(); ++i)
        if (i != sheet)
            PageControl1->setTabVisible(i, false);
    PageControl1->setCurrentIndex(sheet);
}

// After showOnlySheet this is the one tab left visible. If several are visible the first counts,
// and if none is, the current index.
int TParameterPage::visibleSheet() const
{
    if (!PageControl1)
        return -1;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->isTabVisible(i))
            return i;
    return activeSheet();
}

int TParameterPage::activeSheet() const
{
    return PageControl1 ? PageControl1->currentIndex() : -1;
}

// A page with texts overrides this and itemText; the empty defaults let the frame work without
// tables.
QString TParameterPage::pageText(int, int) const
{
    return QString();
}

QString TParameterPage::itemText(int, int) const
{
    return QString();
}

// Tool bar routing; pages override where theirs differs.

void TParameterPage::download_currentClick()
{
    WritePageToDevice();
}

void TParameterPage::upload_currentClick()
{
    // The hourglass covers the whole read, and the normal cursor returns whether or not the read
    // succeeded.
    setHourglass();
    ReadPageFromDevice();
    setDefaultCursor();
}

void TParameterPage::download_allClick()
{
    host.wholeOperations().WriteAllPagesToDevice(this);
}

void TParameterPage::upload_allClick()
{
    host.wholeOperations().ReadAllPagesFromDevice(this);
}

void TParameterPage::SpeedButton2Click()
{
    host.wholeOperations().OpenParameterFile(this);
}

void TParameterPage::SpeedButton1Click()
{
    host.wholeOperations().SaveParameterFile(this);
}

void TParameterPage::SpeedButton3Click()
{
    host.wholeOperations().PrintParameterList(this);
}

// Rows.

void TParameterPage::buildRows(const std::vector<RowSpec>& table, const std::vector<QWidget*>& groupParents, int top,
                               const RowGeometry& g)
{
    std::vector<int> nextTop(groupParents.size(), top);
    for (const RowSpec& def : table) {
        QWidget* parent = groupParents.at(std::size_t(def.group));
        const RowNames names = rowNames(def.key);
        int& y = nextTop[std::size_t(def.group)];
        ParameterRow row;
        row.def = &def;

        row.caption = new QLabel(parent);
        row.caption->setObjectName(QString::fromStdString(names.caption));
        row.caption->setFont(captionFont());
        row.caption->setGeometry(g.captionLeft, y, g.captionWidth, g.height);
        row.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

        row.mnemonic = new QLabel(QString::fromLatin1(def.key), parent);
        row.mnemonic->setObjectName(QString::fromStdString(names.mnemonic));
        row.mnemonic->setFont(mnemonicFont());
        row.mnemonic->setGeometry(g.mnemonicLeft, y, g.mnemonicWidth, g.height);
        row.mnemonic->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row.mnemonic->setStyleSheet(QStringLiteral("color: #8b0000;"));

        if (def.isCombo()) {
            row.box = new QComboBox(parent);
            row.box->setObjectName(QString::fromStdString(names.box));
            row.box->setEditable(false);
            setItems(row.box, itemTexts(def.items, 1));
        } else {
            row.edit = new QLineEdit(parent);
            row.edit->setObjectName(QString::fromStdString(names.edit));
            if (def.maxLength > 0)
                limitTyping(row.edit, def.maxLength);
            if (def.masked)
                row.edit->setEchoMode(QLineEdit::Password);
            installKeyFilter(row.edit, def.filter);
        }
        row.editor()->setFont(captionFont());
        row.editor()->setGeometry(g.editorLeft, y, def.width, g.height);

        row.write = new QToolButton(parent);
        row.write->setObjectName(QString::fromStdString(names.button));
        row.write->setIcon(glyph(Glyph::WriteRow));
        row.write->setIconSize(QSize(14, 14));
        row.write->setGeometry(g.editorLeft + def.width + g.buttonGap, y, g.height, g.height);

        if (def.companion.name) {
            row.check = new QCheckBox(QString::fromUtf8(def.companion.caption), parent);
            row.check->setObjectName(QString::fromLatin1(def.companion.name));
            row.check->setFont(captionFont());
            row.check->setGeometry(def.companion.left, y, def.companion.width, g.height);
            row.check->hide();
        }
        row.clamp = def.clamp;
        row.decimals = def.decimals;

        // Shown from the start, so that the row's own state reads as shown
        // before the page is ever on screen.
        for (QWidget* w : {static_cast<QWidget*>(row.caption), static_cast<QWidget*>(row.mnemonic), row.editor(),
                           static_cast<QWidget*>(row.write)})
            w->show();

        Rows.push_back(row);
        connectRow(Rows.size() - 1);
        y += g.height;
    }
}

void TParameterPage::connectRow(std::size_t index)
{
    const ParameterRow& row = Rows[index];
    connect(row.write, &QToolButton::clicked, this, [this, index] {
        const OperationScope operation(controller, OperationKind::Write, this);
        writeRow(Rows[index]);
    });
    // Only a user's pick: code that selects, clears or refills sends no activated.
    if (row.box)
        connect(row.box, &QComboBox::activated, this, [this, index](int item) {
            if (Rows[index].picked)
                Rows[index].picked(item);
        });
}

// The pointer is good until Rows grows, so it should not be kept while rows are still being built.
ParameterRow* TParameterPage::findRow(std::string_view key)
{
    const int i = rowIndex(key);
    return i < 0 ? nullptr : &Rows[std::size_t(i)];
}

ParameterRow& TParameterPage::rowByKey(std::string_view key)
{
    if (ParameterRow* row = findRow(key))
        return *row;
    // For keys that have to exist: a misspelt one throws here instead of giving a null pointer.
    throw std::out_of_range("no row " + std::string(key));
}

int TParameterPage::rowIndex(std::string_view key) const
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].key() == key)
            return int(i);
    return -1;
}

void TParameterPage::onPicked(std::string_view key, std::function<void(int)> handler)
{
    rowByKey(key).picked = std::move(handler);
}

void TParameterPage::setCompanionShown(ParameterRow& row, bool shown)
{
    if (row.check)
        row.check->setVisible(shown);
}

// Sets the content's height to the lowest shown row of the group plus the margin, so it has to run
// again after rows are shown, hidden or moved. With no row shown just the margin is left.
void TParameterPage::fitScrollContent(QScrollArea* box, int group, int bottomMargin)
{
    QWidget* content = box->widget();
    int bottom = 0;
    for (const ParameterRow& row : Rows)
        if (row.def->group == group && row.shown())
            bottom = std::max(bottom, row.bottom());
    content->setFixedHeight(bottom + bottomMargin);
}

QStringList TParameterPage::itemTexts(const std::vector<ItemRef>& items, int language) const
{
    QStringList texts;
    // A text given in the item itself wins over the page's table entry.
    for (const ItemRef& item : items)
        texts << (item.text ? QString::fromUtf8(item.text) : itemText(language, item.entry));
    return texts;
}

void TParameterPage::setItems(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    // Qt selects the first item when an empty combo is filled. Clearing that keeps a value nobody
    // read or picked from being shown, and sendRow writes nothing at -1.
    box->setCurrentIndex(-1);
}

void TParameterPage::applyRowTexts(bool keepSelections)
{
    const int language = controller.state().Language;
    for (ParameterRow& row : Rows) {
        if (row.def->textEntry >= 0)
            row.caption->setText(pageText(language, row.def->textEntry));
        if (row.box && row.def->languageItems) {
            const int selected = row.box->currentIndex();
            setItems(row.box, itemTexts(row.def->items, language));
            if (keepSelections)
                row.box->setCurrentIndex(selected);
        }
    }
}

void TParameterPage::setRowShown(ParameterRow& row, bool shown)
{
    SetRowVisible(row.caption, shown, row.mnemonic, shown, row.edit, row.edit ? shown : false, row.box,
                  row.box ? shown : false, row.write, shown);
}

void TParameterPage::setRowTop(ParameterRow& row, int top)
{
    SetRowTop(row.caption, row.mnemonic, row.edit, row.box, row.write, top);
    if (row.check)
        row.check->move(row.check->x(), top);
}

void TParameterPage::applyAccess(ParameterRow& row)
{
    const bool access = host.writeAccess();
    if (row.edit)
        EnableControls(row.edit, access, nullptr, false, row.write, access);
    else
        EnableControls(nullptr, false, row.box, access, row.write, access);
    if (row.check)
        row.check->setEnabled(access);
}

void TParameterPage::applyAccessToDownloadButtons()
{
    const bool access = host.writeAccess();
    EnableControls(nullptr, false, nullptr, false, download_current, access);
    EnableControls(nullptr, false, nullptr, false, download_all, access);
}

void TParameterPage::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    for (ParameterRow& row : Rows)
        applyAccess(row);
}

// Asked for rows with RowDecimals::Page; a page overrides it where the decimals depend on other
// settings.
int TParameterPage::rowDecimals(const ParameterRow& row) const
{
    return row.decimals;
}

int TParameterPage::indexForValue(const ParameterRow& row, int value) const
{
    return row.clamp.apply(value);
}

// The way back from indexForValue. A page that overrides one has to keep the other in step,
// otherwise a value read and written again would change.
int TParameterPage::valueForIndex(const ParameterRow&, int index) const
{
    return index;
}

int TParameterPage::indexForListValue(const ParameterRow&, int value) const
{
    return value;
}

int TParameterPage::decimalsOf(const ParameterRow& row) const
{
    switch (row.def->decimalsFrom) {
    case RowDecimals::Pv: return controller.state().PvDecimals;
    case RowDecimals::Module: return controller.state().ModuleDecimals;
    case RowDecimals::Page: return rowDecimals(row);
    case RowDecimals::Fixed: break;
    }
    return row.def->decimals;
}

void TParameterPage::ShowTimeValue(QLineEdit* edit, int value)
{
    edit->setText(value == NoValue ? QStringLiteral("0") : QString::fromStdString(packedTimeText(value)));
}

void TParameterPage::showValue(ParameterRow& row, int value)
{
    showValue(row, value, decimalsOf(row));
}

void TParameterPage::showValue(ParameterRow& row, int value, int decimals)
{
    controller.progress().mark(&row);
    switch (row.def->value) {
    case RowValue::Number: row.edit->setText(QString::fromStdString(numberText(*row.def, decimals, value))); break;
    case RowValue::Time: ShowTimeValue(row.edit, value); break;
    case RowValue::Choice: row.box->setCurrentIndex(indexForValue(row, value)); break;
    }
}

std::optional<std::vector<int>> TParameterPage::readBlock(int first, int count)
{
    if (controller.readHolding(first, count) != 1)
        return std::nullopt;
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = controller.value(i);
    return values;
}

void TParameterPage::showBlock(int first, const std::vector<int>& values)
{
    const int end = first + int(values.size());
    // With first 100 and 8 values, registers 100 to 107 are covered and a row at 103 takes
    // values[3]. Rows outside the block keep what they show.
    for (ParameterRow& row : Rows)
        if (row.def->reg >= first && row.def->reg < end)
            showValue(row, values[std::size_t(row.def->reg - first)]);
}

// After a failed read the rows stay as they were, and the caller learns of it from the result.
bool TParameterPage::readRows(int first, int count)
{
    const auto values = readBlock(first, count);
    if (!values)
        return false;
    showBlock(first, *values);
    return true;
}

void TParameterPage::hideAllRows()
{
    for (ParameterRow& row : Rows)
        setRowShown(row, false);
}

// Shows and stacks the given rows without hiding others, so hideAllRows belongs before it when the
// layout changes. The next top is read after the row has moved, so no gaps remain for rows left
// out.
void TParameterPage::showRowsStacked(const std::vector<int>& rows, int top)
{
    for (const int i : rows) {
        ParameterRow& row = Rows[std::size_t(i)];
        setRowShown(row, true);
        setRowTop(row, top);
        top = row.bottom();
    }
}

void TParameterPage::writeRow(ParameterRow& row)
{
    writeRow(row, row.def->guard);
}

bool TParameterPage::guardPasses(const ParameterRow& row, WriteGuard guard)
{
    switch (guard) {
    case WriteGuard::WhenShown: return row.shown();
    case WriteGuard::WhenShownAndFilled: return row.shown() && !(row.edit && row.edit->text().isEmpty());
    case WriteGuard::Always: break;
    }
    return true;
}

void TParameterPage::writeRowValue(ParameterRow& row, int value)
{
    controller.progress().mark(&row);
    const OperationLabel label(controller, rowLabel(row));
    controller.WriteRegister(row.def->reg, value);
}

void TParameterPage::writeRow(ParameterRow& row, WriteGuard guard)
{
    controller.progress().mark(&row);
    if (!guardPasses(row, guard))
        return;
    const OperationLabel label(controller, rowLabel(row));
    sendRow(row);
}

void TParameterPage::SetRowVisible(QWidget* control1, bool visible1, QWidget* control2, bool visible2,
                                   QWidget* control3, bool visible3, QWidget* control4, bool visible4,
                                   QWidget* control5, bool visible5)
{
    for (const auto& [control, visible] : {std::pair{control1, visible1},
                                           {control2, visible2},
                                           {control3, visible3},
                                           {control4, visible4},
                                           {control5, visible5}})
        if (control)
            control->setVisible(visible);
}

void TParameterPage::SetRowTop(QWidget* control1, QWidget* control2, QWidget* control3, QWidget* control4,
                               QWidget* control5, int top)
{
    for (QWidget* control : {control1, control2, control3, control4, control5})
        if (control)
            control->move(control->x(), top);
}

void TParameterPage::EnableControls(QWidget* control1, bool flag1, QWidget* control2, bool flag2, QWidget* control3,
                                    bool flag3)
{
    for (const auto& [control, flag] : {std::pair{control1, flag1}, {control2, flag2}, {control3, flag3}})
        if (control)
            control->setEnabled(flag);
}

void TParameterPage::writeParameter(int reg, QLineEdit* edit, int alarm3Sensor)
{
    setHourglass();
    // The edit's own shown state, as its row was shown or hidden; not whether its page shows.
    const std::optional<std::string> message =
        controller.WriteParameter(reg, edit->text().toStdString(), !edit->isHidden(), alarm3Sensor);
    // The box shows the ordinary cursor.
    setDefaultCursor();
    if (message)
        showWarning(this, QString::fromStdString(*message));
}

void TParameterPage::readForWhole()
{
    readPageLabelled();
}

void TParameterPage::writeForWhole(WritePart part)
{
    writeTogether([&] { writePart(part); });
}

void TParameterPage::writePart(WritePart part)
{
    if (part == WritePart::All)
        WritePageToDevice();
}

int TParameterPage::progressRows(WritePart part) const
{
    return part == WritePart::All ? int(Rows.size()) : 0;
}

void TParameterPage::writeEditWhenFilled(ParameterRow& row)
{
    if (!row.edit->text().isEmpty())
        writeParameter(row.def->reg, row.edit);
}

void TParameterPage::showAlarmDelays(ParameterRow& on, ParameterRow& off, QCheckBox* latch, int onDelay, int offDelay)
{
    on.edit->setText(QString::number(onDelay));
    // The latch value shares the register with the off delay but is no delay, so it appears as a
    // ticked box beside an empty edit and not as a number.
    if (offDelay == AlarmLatchValue) {
        off.edit->clear();
        latch->setChecked(true);
    } else {
        off.edit->setText(QString::number(offDelay));
        latch->setChecked(false);
    }
}

void TParameterPage::sendRow(ParameterRow& row)
{
    if (row.box) {
        const int index = row.box->currentIndex();
        if (index != -1)
            controller.WriteRegister(row.def->reg, valueForIndex(row, index));
    } else if (TogetherDepth > 0 && pairedLimit(row.def->reg)) {
        sendLimitOfPair(row);
    } else {
        writeParameter(row.def->reg, row.edit);
    }
}

void TParameterPage::writeAsOnePage(const std::function<void()>& write)
{
    {
        const ProgressScope progress(controller.progress(), ProgressKind::Download, progressRows(WritePart::All));
        writeTogether(write);
    }
    HoldsLoadedValues = false;
}

void TParameterPage::writeTogether(const std::function<void()>& write)
{
    if (TogetherDepth == 0)
        WaitingLimits.clear();
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(TogetherDepth);
    write();
    if (TogetherDepth > 1)
        return;
    while (!WaitingLimits.empty()) {
        ParameterRow& row = *WaitingLimits.front();
        WaitingLimits.erase(WaitingLimits.begin());
        sendLimitAlone(row);
    }
}

void TParameterPage::sendLimitOfPair(ParameterRow& row)
{
    setHourglass();
    const Controller::LimitWrite write =
        controller.WriteLimitOfPair(row.def->reg, row.edit->text().toStdString(), !row.edit->isHidden());
    setDefaultCursor();
    if (write.waitsForPartner) {
        WaitingLimits.push_back(&row);
        return;
    }
    if (write.message)
        showWarning(this, QString::fromStdString(*write.message));
    // The other limit of the pair, if it waited for this one, follows it.
    const auto waiting = std::find_if(WaitingLimits.begin(), WaitingLimits.end(),
                                      [&](const ParameterRow* w) { return pairedLimit(w->def->reg) == row.def->reg; });
    if (waiting == WaitingLimits.end())
        return;
    ParameterRow& other = **waiting;
    WaitingLimits.erase(waiting);
    sendLimitAlone(other);
}

void TParameterPage::sendLimitAlone(ParameterRow& row)
{
    const OperationLabel label(controller, rowLabel(row));
    writeParameter(row.def->reg, row.edit);
}

bool TParameterPage::LoadPageFromList()
{
    const QStringList lines = host.listLines();
    if (const std::optional<ListRefusal> bad = checkListLoad(lines)) {
        showListRefusal(this, *bad, controller.state().Language);
        return false;
    }
    applyListLoad(lines);
    return true;
}

// Every row in table order; a page overrides this to load fewer rows or another order.
std::vector<int> TParameterPage::listRows() const
{
    std::vector<int> all(Rows.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return all;
}

std::optional<ListRefusal> TParameterPage::checkListLoad(const QStringList& lines) const
{
    const auto plan = planList(listRows(), lines);
    if (const ListRefusal* bad = std::get_if<ListRefusal>(&plan))
        return *bad;
    return std::nullopt;
}

std::vector<ListedRow> TParameterPage::listedRows() const
{
    std::vector<ListedRow> rows;
    for (const ParameterRow& row : Rows)
        rows.push_back({.key = row.mnemonic->text(), .reg = row.def->reg, .loaded = false});
    for (const int i : listRows())
        rows[std::size_t(i)].loaded = true;
    return rows;
}

bool TParameterPage::takesListLine(const QStringList& lines) const
{
    const std::vector<int> rows = listRows();
    return std::any_of(rows.begin(), rows.end(), [&](int i) {
        return findListValue(lines, Rows.at(std::size_t(i)).mnemonic->text()).has_value();
    });
}

void TParameterPage::applyListLoad(const QStringList& lines)
{
    const auto plan = planList(listRows(), lines);
    // Plans afresh from the lines. A bad entry leaves the page untouched without a message, so
    // checkListLoad should be called first.
    if (const ListPlan* fills = std::get_if<ListPlan>(&plan))
        applyList(*fills);
}

std::variant<TParameterPage::ListPlan, ListRefusal> TParameterPage::planList(const std::vector<int>& indices,
                                                                             const QStringList& lines) const
{
    std::vector<ListRowKey> keys;
    keys.reserve(indices.size());
    for (const int i : indices) {
        const ParameterRow& row = Rows.at(std::size_t(i));
        // The list writes the automatic anti-reset windup as "ot.Ar".
        const ListEdit edit = row.def->reg == Holding::AR        ? ListEdit::NumberOrAutomaticAr
                              : row.def->value == RowValue::Time ? ListEdit::Time
                                                                 : ListEdit::Number;
        keys.push_back({row.mnemonic->text(), row.box != nullptr, edit});
    }
    ListLoad plan = planListLoad(keys, lines);
    if (ListRefusal* bad = std::get_if<ListRefusal>(&plan))
        return std::move(*bad);
    return ListPlan{indices, std::move(std::get<std::vector<ListFill>>(plan))};
}

void TParameterPage::applyList(const ListPlan& plan)
{
    for (std::size_t k = 0; k < plan.rows.size(); ++k) {
        ParameterRow& row = Rows[std::size_t(plan.rows[k])];
        const ListFill& fill = plan.fills[k];
        if (row.edit) {
            // An empty text clears the edit only if ListMissingKey asks for it; otherwise the old
            // content stays.
            if (!fill.text.isEmpty() || ListMissingKey == MissingKey::Empty)
                row.edit->setText(fill.text);
        } else if (fill.index) {
            // Sends no activated signal, so the picked handlers do not run and the caller has to
            // update a layout that depends on this choice. Without an index the selection stays.
            row.box->setCurrentIndex(indexForListValue(row, *fill.index));
        }
    }
}

bool TParameterPage::loadRows(const std::vector<int>& indices)
{
    const auto plan = planList(indices, host.listLines());
    if (const ListRefusal* bad = std::get_if<ListRefusal>(&plan)) {
        showListRefusal(this, *bad, controller.state().Language);
        return false;
    }
    applyList(std::get<ListPlan>(plan));
    return true;
}

void TParameterPage::limitTyping(QLineEdit* edit, int maxLength)
{
    limitEnteredText(edit, maxLength);
}

void TParameterPage::installKeyFilter(QLineEdit* edit, KeyFilter filter)
{
    filterEnteredText(edit, [filter](char16_t c) { return enteredCharacter(filter, c); });
}

QString titleFromCaption(const QString& caption)
{
    QString title;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        title += caption[i];
    }
    return title;
}
