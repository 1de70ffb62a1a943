/*
 * Proposes and collects the settings of the next booking period. proposedNewPhase derives the
 * proposal from the closed period's end date and designation. FormShow loads it into the fields.
 * OK validates completeness and date order, and values returns the trimmed fields.
 */
#include "closing/TNewPhase.h"

#include "books/Messages.h"
#include "platform/core/DateText.h"
#include "platform/ui/Prompts.h"

#include <QRegularExpression>

namespace closing {

TNewPhase::TNewPhase(platform::Prompts& prompts)
    : prompts_(prompts)
{
}

NewPhaseValues proposedNewPhase(const QString& firma, const QString& bezeichnung, const QString& periodeEnde)
{
    // If the end date cannot be parsed, only company and designation are proposed, and all three
    // dates stay invalid.
    NewPhaseValues proposal{firma, bezeichnung, {}, {}, {}};
    const std::optional<QDate> closedEnd = platform::DateText::parse(periodeEnde);
    if (!closedEnd)
        return proposal;
    // For example, an end of 31.12.2025 gives Von 01.01.2026 and Bis 31.12.2026, one day short of
    // a year later.
    proposal.Von = closedEnd->addDays(1);
    proposal.Bis = proposal.Von.addYears(1).addDays(-1);
    proposal.Datum_Eroeff = proposal.Von;
    // Each year the designation names moves on by one: "2025/2026" becomes "2026/2027".
    static const QRegularExpression year(QStringLiteral("\\b(19|20)\\d\\d\\b"));
    QString moved;
    qsizetype from = 0;
    // The text between matches is copied unchanged and each matched year is replaced by that year
    // plus one. For example, "1999" becomes "2000".
    for (const QRegularExpressionMatch& match : year.globalMatch(bezeichnung)) {
        moved += bezeichnung.mid(from, match.capturedStart() - from) + QString::number(match.captured().toInt() + 1);
        from = match.capturedEnd();
    }
    proposal.Bezeichnung = moved + bezeichnung.mid(from);
    return proposal;
}

void TNewPhase::FormShow(const NewPhaseValues& proposal)
{
    cxTextEdit2 = proposal.Firma;
    cxTextEdit1 = proposal.Bezeichnung;
    cxDateEdit1 = proposal.Von;
    cxDateEdit2 = proposal.Bis;
    // An invalid opening date leaves the earlier value in place.
    if (proposal.Datum_Eroeff.isValid())
        cxDateEdit3 = proposal.Datum_Eroeff;
    NewPeriodExit = true;
    Closed = false;
}

void TNewPhase::cxButton1Click()
{
    const auto refuse = [this](const QString& text) { prompts_.message(text, platform::MessageKind::Warning); };
    // Completeness is checked first, then the end against the start, then whether the opening date
    // lies inside the period.
    if (!cxDateEdit1.isValid() || !cxDateEdit2.isValid() || !cxDateEdit3.isValid() || cxTextEdit1.trimmed().isEmpty()
        || cxTextEdit2.trimmed().isEmpty()) {
        refuse(books::messages::kIncompleteInput);
        return;
    }
    if (cxDateEdit2 < cxDateEdit1) {
        refuse(EndBeforeStartMessage);
        return;
    }
    if (cxDateEdit3 < cxDateEdit1 || cxDateEdit3 > cxDateEdit2) {
        refuse(OpeningOutsideMessage);
        return;
    }
    NewPeriodExit = false;
    Closed = true;
}

NewPhaseValues TNewPhase::values() const
{
    return {cxTextEdit2.trimmed(), cxTextEdit1.trimmed(), cxDateEdit1, cxDateEdit2, cxDateEdit3};
}

}  // namespace closing
