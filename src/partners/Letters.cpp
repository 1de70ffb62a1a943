/*
 * Runs a letter from choice to record: print shows the report choice, has the letter kind fill its
 * work tables, lays them out with the standard template or a design, and shows the preview, whose
 * output hook records the letters the first time they go out. writePdf takes the same path without
 * dialogs, straight to a file. record writes the printed states through states_ with the open-item
 * windows' SelectionChanged off, reports the changed debtor tables and warns about items changed
 * meanwhile.
 */
#include "partners/Letters.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "partners/OpenItemWindow.h"
#include "platform/core/Clock.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <utility>

namespace partners {

namespace {

// Gives a variable a value for a scope and the one it had back at its end, also after an error:
// the open-item windows' `SelectionChanged` while the letters change rows, the preview's output
// hook while a letter run shows it.
template <typename T>
class ValueForScope {
public:
    // std::exchange stores the old value and sets the new one in one step; the destructor puts the
    // old one back, and copying is deleted so it is restored only once.
    ValueForScope(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ValueForScope() { variable_ = std::move(saved_); }
    ValueForScope(const ValueForScope&) = delete;
    ValueForScope& operator=(const ValueForScope&) = delete;

private:
    T& variable_;
    T saved_;
};

}  // namespace

// states_ takes partnerIcons_, which is declared before it and so built first; this member order
// must hold.
Letters::Letters(books::Context& context, books::StatusIcons& icons)
    : context_(context)
    , icons_(icons)
    , partnerIcons_(context.DataModule1(), icons_)
    , states_(context.UniDBConnection1(), partnerIcons_, icons_)
    , sender_(context.UniDBConnection1())
    , rmStdInd_(context.prompts(), context.programFolder())
    , verzugsKosten_(context.prompts())
    , invoice_(context)
    , dunning_(context)
    , preview_(context.prompts())
{
}

void Letters::install(TDebitorenOP& window)
{
    // Unless the report choice was left, the window starts over: the items chosen for a letter,
    // printed or refused, keep no payment proposal.
    const auto after = [&window](Outcome outcome) {
        // A cancelled run skips the reset; every outcome refreshes the window.
        if (outcome != Outcome::Cancelled)
            window.bResetClick();
        window.bRefreshClick();
    };
    window.setListHook(OpenItemWindow::ListHook::Rechnung,
                       [this, after](const std::vector<int>& debitorNrs, const std::vector<int>& opNrs) {
                           after(bRechnungClick(debitorNrs, opNrs));
                       });
    window.setListHook(OpenItemWindow::ListHook::Mahnung,
                       [this, after](const std::vector<int>& debitorNrs, const std::vector<int>& opNrs) {
                           after(bMahnungClick(debitorNrs, opNrs));
                       });
}

void Letters::setProgress(std::unique_ptr<platform::Progress> progress)
{
    progress_ = std::move(progress);
}

Letters::Outcome Letters::bRechnungClick(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs)
{
    return print(invoice_, debitorNrs, opNrs);
}

Letters::Outcome Letters::bMahnungClick(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs)
{
    return print(dunning_, debitorNrs, opNrs);
}

std::optional<FilledLetters> Letters::fill(LetterKind& kind, const std::vector<int>& debitorNrs,
                                           const std::vector<int>& opNrs)
{
    try {
        // Only a database error is caught and said; any other exception passes to the caller.
        return kind.fill(debitorNrs, opNrs, *progress_);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return std::nullopt;
    }
}

std::optional<platform::report::PreparedReport> Letters::layOut(const LetterKind& kind,
                                                               const std::optional<QString>& design)
{
    platform::report::ReportEngine& reports = context_.Reports();
    // Every dataset of the engine, the sender's address in "BH".
    platform::report::ReportDataSets dataSets;
    for (const QString& name : reports.DataSets().names())
        dataSets.add(name, [&reports, name] { return reports.DataSets().open(name); });
    dataSets.add(QStringLiteral("BH"), [this] { return sender_.QryBH(); });
    try {
        // Without a design the engine's standard path of the kind's file is loaded.
        reports.loadFromFile(kind.component(), design.value_or(reports.standardPath(kind.standardFile())));
        return platform::report::ReportLayout(dataSets, context_.programFolder().actDir(), context_.clock().now())
            .layOut(*reports.component(kind.component()).Layout);
    } catch (const platform::report::ReportError& error) {
        // A standard template that fails is the engine's error; a design says only that it is wrong.
        context_.prompts().message(design ? platform::report::ReportEngine::WrongReportMessage : error.message(),
                                   platform::MessageKind::Error);
        return std::nullopt;
    }
}

Letters::Outcome Letters::print(LetterKind& kind, const std::vector<int>& debitorNrs, const std::vector<int>& opNrs)
{
    // FormShow prepares the choice before it goes modal; Exit tells whether it was left without
    // OK.
    rmStdInd_.FormShow();
    context_.dialogs().showModal(rmStdInd_);
    if (rmStdInd_.Exit)
        return Outcome::Cancelled;
    const std::optional<FilledLetters> filled = fill(kind, debitorNrs, opNrs);
    if (!filled)
        return Outcome::NothingToPrint;
    std::optional<platform::report::PreparedReport> report =
        layOut(kind, rmStdInd_.Ind ? std::optional<QString>(rmStdInd_.DesignDatei) : std::nullopt);
    if (!report)
        return Outcome::TemplateRefused;
    bool recorded = false;
    // recorded keeps a second print or export from the same preview from recording again; the
    // previous hook is back when print returns.
    const ValueForScope<std::function<void()>> hook(preview_.OutputDone, [&] {
        if (!recorded)
            recorded = record(kind, *filled);
    });
    preview_.Hinweis = kind.previewNote();
    preview_.Preview.show(std::move(*report));
    context_.dialogs().showModal(preview_);
    // Printed only when the hook's record succeeded; closing the preview without output, or a
    // failed record, gives NotPrinted.
    return recorded ? Outcome::Printed : Outcome::NotPrinted;
}

Letters::Outcome Letters::writePdf(LetterKind& kind, const std::vector<int>& debitorNrs, const std::vector<int>& opNrs,
                                   const QString& path)
{
    // No report choice here: the standard template is always used.
    const std::optional<FilledLetters> filled = fill(kind, debitorNrs, opNrs);
    if (!filled)
        return Outcome::NothingToPrint;
    const std::optional<platform::report::PreparedReport> report = layOut(kind, std::nullopt);
    if (!report)
        return Outcome::TemplateRefused;
    try {
        platform::report::writePdf(*report, path);
    } catch (const platform::report::ReportError& error) {
        context_.prompts().message(error.message(), platform::MessageKind::Error);
        // A PDF that could not be written records nothing.
        return Outcome::NotPrinted;
    }
    return record(kind, *filled) ? Outcome::Printed : Outcome::NotPrinted;
}

bool Letters::record(const LetterKind& kind, const FilledLetters& filled)
{
    std::vector<partners::LetterItem> changed;
    {
        // Restored on leaving the block, also when the database error returns early.
        const ValueForScope<bool> off(context_.State().SelectionChanged, false);
        try {
            // changed holds the items found changed since they were read; they keep their new
            // state.
            changed = states_.record(filled.items, kind.printedState(), filled.debtors);
        } catch (const platform::db::DbError& error) {
            context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
            return false;
        }
    }
    // Reported only after a successful record, naming the tables Debitoren_OP and Debitoren.
    context_.booksChanged().report({{}, {QStringLiteral("Debitoren_OP"), QStringLiteral("Debitoren")}, {}});
    if (!changed.empty()) {
        QStringList lines{kInzwischenGeaendertText};
        for (const partners::LetterItem& line : changed)
            lines << QStringLiteral("Debitor %1, Beleg %2").arg(line.item.Partner_Nr).arg(line.item.Beleg);
        context_.prompts().message(lines.join(QLatin1Char('\n')), platform::MessageKind::Warning);
    }
    // True also when items had changed; the warning is then the only sign of them.
    return true;
}

}  // namespace partners
