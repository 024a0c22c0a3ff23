#include "pages/InputPage.h"

#include "paramset/ParameterList.h"
#include "platform/Language.h"
#include "rules/Controller.h"
#include "rules/Registers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>

using namespace InputPageRules;

namespace {

constexpr int PageWidth = 560;
constexpr int PageHeight = 460;
constexpr int RowsTop = 10;
constexpr int ScrollBarRoom = 20;

// The main block, holding registers 38..68, and the extension block, 169..180.
constexpr int MainFirst = Holding::ISSL;
// 68 - 38 + 1 = 31 registers, both ends included.
constexpr int MainCount = Holding::CJNC - MainFirst + 1;
constexpr int ExtensionFirst = Holding::COEF;
constexpr int ExtensionCount = Holding::uPAd - ExtensionFirst + 1;

} // namespace

Tinput_page::Tinput_page(Controller& controller, PageHost& host, QWidget* parent)
    : TParameterPage(controller, host, QStringLiteral("input_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);

    input = new QScrollArea(this);
    input->setObjectName(QStringLiteral("input"));
    input->setGeometry(4, ToolBarHeight + 2, PageWidth - 8, PageHeight - ToolBarHeight - 6);
    input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RowsPanel = new QWidget;
    RowsPanel->setObjectName(QStringLiteral("inputRows"));
    // Captions wide enough for the longest German ones.
    buildRows(rows(), {RowsPanel}, RowsTop, RowGeometry{.captionWidth = 300, .mnemonicLeft = 312, .editorLeft = 380});
    RowsPanel->setFixedSize(input->width() - ScrollBarRoom, 2 * RowsTop + RowCount * RowGeometry{}.height);
    input->setWidget(RowsPanel);

    onPicked("ISSL", [this](int) { ISSL_BOXChange(); });
    onPicked("UCAL", [this](int) { UCAL_BOXChange(); });
    onPicked("TCSL", [this](int) { TCSL_BOXChange(); });
    onPicked("RTDS", [this](int) { RTDS_BOXChange(); });
    onPicked("DPNT", [this](int) { DPNT_BOXChange(); });

    applyRowTexts();
    setWindowTitle(pageText(1, 0));
}

QString Tinput_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(InputPageTexts, language, entry));
}

QString Tinput_page::itemText(int language, int entry) const
{
    return QString::fromUtf8(tableText(InputPageItems, language, entry));
}

// Layouts.

void Tinput_page::HideAllRows()
{
    hideAllRows();
}

void Tinput_page::showLayout(Layout layout)
{
    std::vector<int> indices;
    for (const Row r : layoutRows(layout, controller.state().DeviceVersion))
        indices.push_back(r);
    // ISSL keeps its place; the others follow it without gaps.
    showRowsStacked(indices, row(ISSL).editor()->y());
    fitScrollContent(input, 0, RowsTop);
}

void Tinput_page::showLayoutFor(int kindIndex, int calibrationIndex)
{
    // An input kind without a layout, such as -1 for no selection, shows nothing; callers have
    // hidden the rows before, so the page stays empty.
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
    // Row values follow the table, not the screen: LPAD comes after PUOF in the table but stands
    // above LOL in a layout, so the position on the panel decides.
    std::sort(shown.begin(), shown.end(),
              [this](Row a, Row b) { return Rows[std::size_t(a)].editor()->y() < Rows[std::size_t(b)].editor()->y(); });
    return shown;
}

// Reading.

void Tinput_page::setUnitItems(int inputKindValue)
{
    ParameterRow& unit = row(UNIT);
    setItems(unit.box, itemTexts(unitItems(inputKindValue), controller.state().Language));
    unit.clamp = {.lo = 0, .hi = unit.box->count() - 1, .fallback = 0};
}

void Tinput_page::ReadPageFromDevice()
{
    controller.readPvDecimals();
    HideAllRows();
    ApplyAccessLevel();

    const auto main = readBlock(MainFirst, MainCount);
    if (!main)
        return;
    auto at = [&main](Row r) { return (*main)[std::size_t(rows()[std::size_t(r)].reg - MainFirst)]; };

    setUnitItems(at(ISSL));
    for (const Row r : {ISSL, TCSL, RTDS, UASL, DPNT, UCAL})
        showValue(row(r), at(r));
    for (int r = TPOL; r <= PO16; ++r)
        showValue(row(Row(r)), at(Row(r)));
    for (const Row r : {LOL, UPL, PUOF, UNIT, IFLT, CJNC})
        showValue(row(r), at(r));

    showLayoutFor(row(ISSL).box->currentIndex(), row(UCAL).box->currentIndex());

    if (!controller.state().versionGated())
        return;
    const auto extension = readBlock(ExtensionFirst, ExtensionCount);
    if (!extension)
        return;
    showValue(row(COEF), (*extension)[Holding::COEF - ExtensionFirst]);
    if (controller.state().version15to18()) {
        showValue(row(LPAD), (*extension)[Holding::LPAd - ExtensionFirst]);
        showValue(row(UPAD), (*extension)[Holding::uPAd - ExtensionFirst]);
    }
}

// Change handlers.

void Tinput_page::ISSL_BOXChange()
{
    HideAllRows();
    // Rebuilding the unit list drops the selection, so the controller's unit is fetched to select
    // it again.
    const auto unit = readBlock(Holding::UNIT, 1);
    const int kind = row(ISSL).box->currentIndex();
    if (kind < 0)
        return;
    setUnitItems(kind);
    // Unit item 0 when the read failed.
    showValue(row(UNIT), unit ? unit->front() : -1);
    showLayoutFor(kind, row(UCAL).box->currentIndex());
}

void Tinput_page::UCAL_BOXChange()
{
    HideAllRows();
    // The kind is fixed because the calibration row appears in the linear layouts only.
    showLayoutFor(Linear, row(UCAL).box->currentIndex());
}

void Tinput_page::sensorTypeChanged(Row sensorRow)
{
    const bool oneDecimal = oneDecimalType(sensorRow, row(sensorRow).box->currentIndex());
    const int decimals = oneDecimal ? 1 : 0;
    const auto scale = readBlock(Holding::LOL, 3);
    if (!scale)
        return;
    for (int k = 0; k < 3; ++k)
        showValue(row(Row(LOL + k)), (*scale)[std::size_t(k)], decimals);
    // The point adjustments of this layout take the same decimals, so that a
    // page write, which sends the sensor type first, stores them unchanged.
    if (!controller.state().version15to18())
        return;
    if (const auto adjustments = readBlock(Holding::LPAd, 2)) {
        showValue(row(LPAD), (*adjustments)[0], decimals);
        showValue(row(UPAD), (*adjustments)[1], decimals);
    }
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
    // The raw word does not change, only its reading: 1234 shows as 1234 with item 0 and stands
    // for 12.34 with item 2.
    const int decimals = row(DPNT).box->currentIndex();
    if (decimals < 0)
        return;
    constexpr int first = Holding::TPOL;
    const auto values = readBlock(first, Holding::PUOF - first + 1);
    if (!values)
        return;
    // The same raw values with the picked decimals; the unit stays.
    for (int r = TPOL; r <= PUOF; ++r)
        if (r != UNIT)
            showValue(row(Row(r)), (*values)[std::size_t(rows()[std::size_t(r)].reg - first)], decimals);
}

// Writing.

void Tinput_page::sendRow(ParameterRow& r)
{
    if (&r == &row(IFLT) && r.edit->text().isEmpty())
        return;
    if (&r == &row(COEF) && (!hasCoefficient(controller.state().DeviceVersion) || r.edit->text().isEmpty()))
        return;
    TParameterPage::sendRow(r);
}

void Tinput_page::WritePageToDevice()
{
    for (const Row r : writeOrder(controller.state().DeviceVersion)) {
        ParameterRow& each = row(r);
        if (!each.shown())
            continue;
        if (each.edit && each.edit->text().isEmpty())
            continue;
        writeRow(each, WriteGuard::Always);
    }
}

// List loading.

std::vector<int> Tinput_page::listRows() const
{
    std::vector<int> order;
    for (const ListLoadStep& s : listLoadOrder())
        if (s.step == LoadStep::Row)
            order.push_back(s.row);
    return order;
}

void Tinput_page::layOutLoadedList()
{
    const int kind = row(ISSL).box->currentIndex();
    HideAllRows();
    if (kind < 0)
        return;
    // The unit shown stays when the new list holds it; the list's unit follows.
    const int unit = row(UNIT).box->currentIndex();
    // The selected unit was saved above because this call clears it.
    setUnitItems(kind);
    row(UNIT).box->setCurrentIndex(unitIndex(unit, row(UNIT).box->count()));
    showLayoutFor(kind, row(UCAL).box->currentIndex());
}

void Tinput_page::applyListLoad(const QStringList& lines)
{
    const auto plan = planList(listRows(), lines);
    const ListPlan* fills = std::get_if<ListPlan>(&plan);
    // Any other outcome of the plan leaves the page untouched.
    if (!fills)
        return;
    const std::vector<ListLoadStep> order = listLoadOrder();
    const auto layoutStep =
        std::find_if(order.begin(), order.end(), [](const ListLoadStep& s) { return s.step == LoadStep::Layout; });
    // The position of the layout step equals the number of rows before it, 8 + 17 = 25, and so
    // also splits the plan, which has no entry for that step. This holds only while listLoadOrder
    // has a single layout step with nothing but rows before it.
    const auto before = std::size_t(layoutStep - order.begin());
    auto part = [fills](std::size_t from, std::size_t to) {
        const auto a = std::ptrdiff_t(from), b = std::ptrdiff_t(to);
        // rows and fills run in parallel and must be cut at the same places.
        return ListPlan{std::vector<int>(fills->rows.begin() + a, fills->rows.begin() + b),
                        std::vector<ListFill>(fills->fills.begin() + a, fills->fills.begin() + b)};
    };
    applyList(part(0, before));
    // Needs the input kind and calibration from the first half, and prepares the unit list for the
    // second.
    layOutLoadedList();
    applyList(part(before, fills->rows.size()));
}
