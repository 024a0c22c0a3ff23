#include "pages/InputPage.h"

#include "main/Forms.h"
#include "main/TForm1.h"
#include "paramset/ParameterList.h"
#include "pages/SetPage.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QScrollArea>

using namespace InputPageRules;

namespace {

constexpr int PageWidth = 560;
constexpr int PageHeight = 460;
constexpr int RowsTop = 10;
constexpr int ScrollBarRoom = 20;

int languageIndex(int language)
{
    return language >= 0 && language <= 2 ? language : 1;
}

// The main block, holding registers 38..68, and the extension block, 169..180.
constexpr int MainFirst = 38;
constexpr int MainCount = 31;
constexpr int ExtensionFirst = 169;
constexpr int ExtensionCount = 12;

} // namespace

Tinput_page::Tinput_page(QWidget* parent) : TParameterPage(QStringLiteral("input_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);

    input = new QScrollArea(this);
    input->setObjectName(QStringLiteral("input"));
    input->setGeometry(4, ToolBarHeight + 2, PageWidth - 8, PageHeight - ToolBarHeight - 6);
    input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RowsPanel = new QWidget;
    RowsPanel->setObjectName(QStringLiteral("inputRows"));
    buildRows(rows(), {RowsPanel}, RowsTop);
    RowsPanel->setFixedSize(input->width() - ScrollBarRoom, 2 * RowsTop + RowCount * RowGeometry{}.height);
    input->setWidget(RowsPanel);

    connect(row(ISSL).box, &QComboBox::activated, this, [this] { ISSL_BOXChange(); });
    connect(row(UCAL).box, &QComboBox::activated, this, [this] { UCAL_BOXChange(); });
    connect(row(TCSL).box, &QComboBox::activated, this, [this] { TCSL_BOXChange(); });
    connect(row(RTDS).box, &QComboBox::activated, this, [this] { RTDS_BOXChange(); });
    connect(row(DPNT).box, &QComboBox::activated, this, [this] { DPNT_BOXChange(); });

    applyRowTexts();
    setWindowTitle(pageText(1, 0));
}

QString Tinput_page::pageText(int language, int entry) const
{
    return entry >= 0 && entry < TextCount ? QString::fromUtf8(InputPageTexts[languageIndex(language)][entry])
                                           : QString();
}

QString Tinput_page::itemText(int language, int entry) const
{
    return entry >= 0 && entry < ItemCount ? QString::fromUtf8(InputPageItems[languageIndex(language)][entry])
                                           : QString();
}

// Layouts.

void Tinput_page::HideAllRows()
{
    hideAllRows();
}

void Tinput_page::showLayout(Layout layout)
{
    std::vector<int> indices;
    for (const Row r : layoutRows(layout, Form1->DeviceVersion))
        indices.push_back(r);
    // ISSL keeps its place; the others follow it without gaps.
    showRowsStacked(indices, row(ISSL).editor()->y());
    RowsPanel->setFixedHeight(Rows[std::size_t(indices.back())].bottom() + RowsTop);
}

void Tinput_page::showLayoutFor(int kindIndex, int calibrationIndex)
{
    if (const std::optional<Layout> layout = layoutFor(kindIndex, calibrationIndex))
        showLayout(*layout);
}

void Tinput_page::ShowTcInputRows()
{
    showLayout(Layout::Thermocouple);
}

void Tinput_page::ShowRtdInputRows()
{
    showLayout(Layout::Resistance);
}

void Tinput_page::ShowLinearInputRows()
{
    showLayout(Layout::Linear);
}

void Tinput_page::ShowTwoPointInputRows()
{
    showLayout(Layout::TwoPoint);
}

void Tinput_page::ShowMultiPointInputRows()
{
    showLayout(Layout::MultiPoint);
}

std::vector<Row> Tinput_page::shownRows() const
{
    std::vector<Row> shown;
    for (int r = 0; r < RowCount; ++r)
        if (Rows[std::size_t(r)].shown())
            shown.push_back(Row(r));
    std::sort(shown.begin(), shown.end(),
              [this](Row a, Row b) { return Rows[std::size_t(a)].editor()->y() < Rows[std::size_t(b)].editor()->y(); });
    return shown;
}

void Tinput_page::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    for (ParameterRow& r : Rows)
        applyAccess(r);
}

// Reading.

int Tinput_page::indexForValue(const ParameterRow& r, int value) const
{
    if (&r == &Rows[UNIT])
        return unitIndex(value, r.box->count());
    return TParameterPage::indexForValue(r, value);
}

void Tinput_page::setUnitItems(int inputKindValue)
{
    setItems(row(UNIT).box, itemTexts(unitItems(inputKindValue), Form1->Language));
}

void Tinput_page::showNumber(Row r, int value, int decimals)
{
    row(r).edit->setText(QString::fromStdString(numberText(*row(r).def, decimals, value)));
}

void Tinput_page::ReadPageFromDevice()
{
    if (Form1->readInput(8) == 1)
        Form1->PvDecimals = Form1->value(0);
    HideAllRows();
    ApplyAccessLevel();

    if (Form1->readHolding(MainFirst, MainCount) != 1)
        return;
    auto at = [](Row r) { return Form1->value(rows()[std::size_t(r)].reg - MainFirst); };

    setUnitItems(at(ISSL));
    showValue(row(ISSL), at(ISSL));
    for (const Row r : {TCSL, RTDS, UASL, DPNT, UCAL})
        showValue(row(r), at(r));
    for (int r = TPOL; r <= PO16; ++r)
        showValue(row(Row(r)), at(Row(r)));
    for (const Row r : {LOL, UPL, PUOF})
        showValue(row(r), at(r));
    showValue(row(UNIT), at(UNIT));
    showValue(row(IFLT), at(IFLT));
    showValue(row(CJNC), at(CJNC));

    showLayoutFor(row(ISSL).box->currentIndex(), row(UCAL).box->currentIndex());

    if (!Form1->versionGated() || Form1->readHolding(ExtensionFirst, ExtensionCount) != 1)
        return;
    showValue(row(COEF), Form1->value(169 - ExtensionFirst));
    if (hasPointAdjustment(Form1->DeviceVersion)) {
        showValue(row(LPAD), Form1->value(179 - ExtensionFirst));
        showValue(row(UPAD), Form1->value(180 - ExtensionFirst));
    }
}

// Change handlers.

void Tinput_page::ISSL_BOXChange()
{
    HideAllRows();
    const bool unitRead = Form1->readHolding(row(UNIT).def->reg) == 1;
    const int unit = unitRead ? Form1->value(0) : -1;
    const int kind = row(ISSL).box->currentIndex();
    if (kind < 0)
        return;
    setUnitItems(kind);
    row(UNIT).box->setCurrentIndex(unitIndex(unit, row(UNIT).box->count()));
    showLayoutFor(kind, row(UCAL).box->currentIndex());
}

void Tinput_page::UCAL_BOXChange()
{
    HideAllRows();
    showLayoutFor(Linear, row(UCAL).box->currentIndex());
}

void Tinput_page::sensorTypeChanged(Row sensorRow)
{
    const bool oneDecimal = oneDecimalType(sensorRow, row(sensorRow).box->currentIndex());
    Form1->OneDecimalFlag = oneDecimal ? 1 : 0;
    struct ClearFlag {
        ~ClearFlag() { Form1->OneDecimalFlag = 0; }
    } clearFlag;
    if (Form1->readHolding(rows()[LOL].reg, 3) != 1)
        return;
    for (int k = 0; k < 3; ++k)
        showNumber(Row(LOL + k), Form1->value(k), oneDecimal ? 1 : 0);
}

void Tinput_page::TCSL_BOXChange()
{
    sensorTypeChanged(TCSL);
}

void Tinput_page::RTDS_BOXChange()
{
    sensorTypeChanged(RTDS);
}

void Tinput_page::DPNT_BOXChange()
{
    const int decimals = row(DPNT).box->currentIndex();
    const int first = rows()[TPOL].reg;
    if (decimals < 0 || Form1->readHolding(first, rows()[PUOF].reg - first + 1) != 1)
        return;
    for (int r = TPOL; r <= PO16; ++r)
        showNumber(Row(r), Form1->value(rows()[std::size_t(r)].reg - first), decimals);
    for (const Row r : {LOL, UPL, PUOF})
        showNumber(r, Form1->value(rows()[r].reg - first), decimals);
}

// Writing.

void Tinput_page::sendRow(ParameterRow& r)
{
    if (&r == &row(IFLT) && r.edit->text().isEmpty())
        return;
    if (&r == &row(COEF) && (!hasCoefficient(Form1->DeviceVersion) || r.edit->text().isEmpty()))
        return;
    TParameterPage::sendRow(r);
}

void Tinput_page::WritePageToDevice()
{
    for (const Row r : writeOrder(Form1->DeviceVersion)) {
        ParameterRow& each = row(r);
        if (!each.shown())
            continue;
        if (each.edit && each.edit->text().isEmpty())
            continue;
        sendRow(each);
    }
}

// List loading.

namespace {

std::vector<ListRowKey> listKeys(const std::vector<ParameterRow>& rowsOfPage)
{
    std::vector<ListRowKey> keys;
    for (const ListLoadStep& s : listLoadOrder())
        if (s.step == LoadStep::Row) {
            const ParameterRow& r = rowsOfPage[std::size_t(s.row)];
            keys.push_back({r.mnemonic->text(), r.box != nullptr});
        }
    return keys;
}

} // namespace

std::optional<QString> Tinput_page::checkList() const
{
    const ListLoad plan = planListLoad(listKeys(Rows), set_page->listLines());
    if (const QString* bad = std::get_if<QString>(&plan))
        return *bad;
    return std::nullopt;
}

void Tinput_page::applyList()
{
    const ListLoad plan = planListLoad(listKeys(Rows), set_page->listLines());
    const auto* fills = std::get_if<std::vector<ListFill>>(&plan);
    if (!fills)
        return;
    std::size_t k = 0;
    for (const ListLoadStep& s : listLoadOrder()) {
        if (s.step == LoadStep::Layout) {
            // The loaded input kind and calibration decide the unit list and
            // the rows; the unit shown stays when the new list holds it.
            const int kind = row(ISSL).box->currentIndex();
            HideAllRows();
            if (kind < 0)
                continue;
            const int unit = row(UNIT).box->currentIndex();
            setUnitItems(kind);
            row(UNIT).box->setCurrentIndex(unitIndex(unit, row(UNIT).box->count()));
            showLayoutFor(kind, row(UCAL).box->currentIndex());
            continue;
        }
        ParameterRow& r = row(s.row);
        const ListFill& fill = (*fills)[k++];
        if (r.edit)
            r.edit->setText(fill.text);
        else if (fill.index)
            r.box->setCurrentIndex(indexForListValue(r, *fill.index));
    }
}

bool Tinput_page::LoadPageFromList()
{
    if (const std::optional<QString> bad = checkList()) {
        showInvalidInteger(this, *bad);
        return false;
    }
    applyList();
    return true;
}

// Whole-controller operations, built elsewhere.

void Tinput_page::ReadAllPagesFromDevice() {}
void Tinput_page::WriteAllPagesToDevice() {}
void Tinput_page::OpenParameterFile() {}
void Tinput_page::SaveParameterFile() {}
void Tinput_page::PrintParameterList() {}
