#include "link/LinkOperation.h"

#include "link/LinkStatus.h"
#include "platform/Language.h"

#include <algorithm>
#include <utility>

namespace {

namespace ReportText {
enum Entry { WriteHeading, ReadHeading, NoReply, Crc, Exception, PortNotOpen, Register, Count };
}

// clang-format off
constexpr const char* const ReportTexts[LanguageCount][ReportText::Count] = {
    {
        "Cihaz bu parametreleri onaylamadı (cevabı kaybolan bir yazma işlemi yine de uygulanmış olabilir):",
        "Bu sayfaların değerleri cihazdan okunamadı; sayfalar eski değerleri gösteriyor olabilir:",
        "cevap yok",
        "CRC hatası",
        "istisna",
        "port açık değil",
        "register",
    },
    {
        "The controller did not confirm these parameters (a write whose reply was lost may still have been applied):",
        "The values of these pages could not be read from the controller; the pages may show old values:",
        "no reply",
        "CRC error",
        "exception",
        "port not open",
        "register",
    },
    {
        "Das Gerät hat diese Parameter nicht bestätigt (ein Schreibvorgang, dessen Antwort verloren ging, kann dennoch übernommen worden sein):",
        "Die Werte dieser Seiten konnten nicht vom Gerät gelesen werden; die Seiten zeigen eventuell alte Werte:",
        "keine Antwort",
        "CRC-Fehler",
        "Ausnahme",
        "Port nicht geöffnet",
        "Register",
    },
};
static_assert(hasEveryLanguage(ReportTexts), "ReportTexts: a language without its texts");
// clang-format on

std::string text(int language, ReportText::Entry entry)
{
    return tableText(ReportTexts, language, entry);
}

std::string reasonText(const TransactionOutcome& outcome, int language)
{
    switch (outcome.result) {
    case TransactionResult::Ok:
    case TransactionResult::NoReply: break;
    case TransactionResult::Crc: return text(language, ReportText::Crc);
    case TransactionResult::Exception: {
        std::string reason = text(language, ReportText::Exception) + " " + std::to_string(outcome.exceptionCode);
        if (const char* name = exceptionText(outcome.exceptionCode))
            reason += std::string(" (") + name + ")";
        return reason;
    }
    case TransactionResult::PortNotOpen: return text(language, ReportText::PortNotOpen);
    }
    return text(language, ReportText::NoReply);
}

} // namespace

void OperationLog::begin()
{
    if (depth_++ == 0) {
        failures_.clear();
        confirmed_.clear();
        labels_.clear();
    }
}

bool OperationLog::end()
{
    if (depth_ == 0)
        return false;
    return --depth_ == 0;
}

void OperationLog::pushLabel(std::string label)
{
    labels_.push_back(std::move(label));
}

void OperationLog::popLabel()
{
    if (!labels_.empty())
        labels_.pop_back();
}

void OperationLog::note(int function, int address, const TransactionOutcome& outcome, int value)
{
    if (!active())
        return;
    std::string label = labels_.empty() ? std::string() : labels_.back();
    if (!outcome.failed()) {
        if (function == 6)
            confirmed_.push_back({.address = address, .value = value, .label = std::move(label)});
        return;
    }
    failures_.push_back({.function = function, .address = address, .outcome = outcome, .label = std::move(label)});
}

std::vector<FailedTransaction> OperationLog::takeFailures()
{
    return std::exchange(failures_, {});
}

std::vector<ConfirmedWrite> OperationLog::takeConfirmedWrites()
{
    return std::exchange(confirmed_, {});
}

std::string operationReport(OperationKind kind, const std::vector<FailedTransaction>& failures,
                            const std::vector<ConfirmedWrite>& confirmed, int language)
{
    if (kind == OperationKind::Silent || failures.empty())
        return {};
    const auto nameOf = [&](const std::string& label, int address) {
        return label.empty() ? text(language, ReportText::Register) + " " + std::to_string(address) : label;
    };
    // Each name once, in the order it first failed, with the failure that
    // tells why: in a write the row's own failed write, else its first failure.
    struct Named {
        std::string name;
        const TransactionOutcome* reason;
        bool writeFailed;
    };
    std::vector<Named> named;
    for (const FailedTransaction& f : failures) {
        const std::string name = nameOf(f.label, f.address);
        const bool write = kind == OperationKind::Write && f.function == 6;
        auto entry = std::find_if(named.begin(), named.end(), [&](const Named& n) { return n.name == name; });
        if (entry == named.end())
            named.push_back({.name = name, .reason = &f.outcome, .writeFailed = write});
        else if (write && !entry->writeFailed)
            *entry = {.name = name, .reason = &f.outcome, .writeFailed = true};
    }
    if (kind == OperationKind::Write) {
        // A row whose write the controller confirmed got over its failed reads.
        std::erase_if(named, [&](const Named& n) {
            return !n.writeFailed && std::any_of(confirmed.begin(), confirmed.end(), [&](const ConfirmedWrite& c) {
                return nameOf(c.label, c.address) == n.name;
            });
        });
        if (named.empty())
            return {};
    }
    // Reasons in the order they first came, each with its names in that order.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const Named& n : named) {
        const std::string reason = reasonText(*n.reason, language);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == reason; });
        if (group == groups.end()) {
            groups.push_back({reason, {}});
            group = groups.end() - 1;
        }
        group->second.push_back(n.name);
    }
    std::string report =
        text(language, kind == OperationKind::Write ? ReportText::WriteHeading : ReportText::ReadHeading) + "\n";
    for (const auto& [reason, names] : groups) {
        report += "\n" + reason + ": ";
        for (std::size_t i = 0; i < names.size(); ++i)
            report += (i ? ", " : "") + names[i];
    }
    return report;
}

std::string operationReport(OperationKind kind, const std::vector<FailedTransaction>& failures, int language)
{
    return operationReport(kind, failures, {}, language);
}

bool OperationProgress::start(ProgressKind kind, int total)
{
    if (running_)
        return false;
    running_ = true;
    kind_ = kind;
    total_ = total;
    done_ = 0;
    partEnd_ = total;
    marked_.clear();
    show();
    return true;
}

void OperationProgress::stop()
{
    running_ = false;
    total_ = done_ = partEnd_ = 0;
    marked_.clear();
    status_.clearProgress();
}

void OperationProgress::beginPart(int count)
{
    if (!running_)
        return;
    partEnd_ = std::min(total_, done_ + std::max(0, count));
    marked_.clear();
}

void OperationProgress::endPart()
{
    if (!running_ || done_ == partEnd_)
        return;
    done_ = partEnd_;
    marked_.clear();
    show();
}

void OperationProgress::mark(const void* parameter)
{
    if (!running_ || done_ >= partEnd_ || !marked_.insert(parameter).second)
        return;
    ++done_;
    show();
}

void OperationProgress::advance(int count)
{
    if (!running_ || count <= 0 || done_ >= partEnd_)
        return;
    done_ = std::min(partEnd_, done_ + count);
    show();
}

void OperationProgress::show()
{
    status_.showProgress(kind_, done_, total_);
}
