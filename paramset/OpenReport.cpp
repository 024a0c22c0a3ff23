/*
 * Builds the messages shown after a parameter file is opened: a refused value, or the lines of a
 * loaded list that a write will leave out. leftOutOfWrite first ties the rows to the lines
 * findListLine picks for them, then sorts the lines into groups in file order; leftOutText turns
 * those groups into paragraphs.
 */
#include "paramset/OpenReport.h"

#include "paramset/ListTexts.h"
#include "platform/Language.h"

#include <algorithm>
#include <map>

namespace {

QString text(int language, int entry)
{
    return QString::fromUtf8(tableText(LeftOutTexts, language, entry));
}

} // namespace

QString listRefusalText(const ListRefusal& refusal, int language)
{
    // One arg call fills all three places in a single pass, so a "%1" inside the file's key or
    // value is not replaced.
    return QString::fromUtf8(tableText(ListRefusalTexts, language, refusal.combo ? ComboRefusal : EditRefusal))
        .arg(QString::number(refusal.line), refusal.key, refusal.value);
}

LeftOut leftOutOfWrite(const QStringList& lines, const std::vector<ListedRow>& rows, const std::set<int>& sent)
{
    // The registers of the rows that each line fills; a line of a row that
    // the load does not fill fills none.
    std::map<qsizetype, std::vector<int>> taken;
    for (const ListedRow& row : rows)
        if (const qsizetype line = findListLine(lines, row.key); line >= 0) {
            // The entry is made even for a row that is not loaded, so its line ends up in notSent
            // and not in notTaken.
            std::vector<int>& regs = taken[line];
            if (row.loaded)
                regs.push_back(row.reg);
        }

    LeftOut out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const FileEntry entry{.key = lines[i].left(equals), .line = int(i) + 1};
        const auto rowsOfLine = taken.find(i);
        if (rowsOfLine == taken.end()) {
            out.notTaken.push_back(entry);
        } else if (equals + 1 == lines[i].size()) {
            // Tested before the registers, so a taken "Key=" lands here even when its register is
            // not sent.
            out.noValue.push_back(entry);
        } else {
            const std::vector<int>& regs = rowsOfLine->second;
            // Also true when there are no registers; one sent register among several keeps the
            // line out of the report.
            if (std::none_of(regs.begin(), regs.end(), [&](int reg) { return sent.count(reg) > 0; }))
                out.notSent.push_back(entry);
        }
    }
    return out;
}

QString leftOutText(const LeftOut& leftOut, int language)
{
    if (leftOut.empty())
        return {};
    QStringList paragraphs{text(language, LeftOutHeader)};
    const auto group = [&](int label, const std::vector<FileEntry>& entries, int item) {
        if (entries.empty())
            return;
        QStringList items;
        for (const FileEntry& e : entries)
            items << (item < 0 ? e.key : text(language, item).arg(e.key, QString::number(e.line)));
        paragraphs << text(language, label).arg(items.join(QStringLiteral(", ")));
    };
    // A negative item lists the bare keys, without line numbers.
    group(LeftOutNotSent, leftOut.notSent, -1);
    group(LeftOutNotTaken, leftOut.notTaken, LeftOutQuotedLine);
    group(LeftOutNoValue, leftOut.noValue, LeftOutLine);
    return paragraphs.join(QStringLiteral("\n\n"));
}
