/*
 * Computes the VAT statement for one period and prints it. The two variants differ only in method,
 * captions and the report chosen. cxButton1Click asks the period control for a period, runs the
 * core computation with the current rates, keeps the period title and prints. A refused period or
 * failed run prints nothing, and database and report errors become messages.
 */
#include "closing/MwStAbrechnung.h"

#include "books/Messages.h"
#include "books/Context.h"
#include "closing/StatementReports.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Prompts.h"

namespace closing {

TMwStAbrechnung::TMwStAbrechnung(books::Context& context, StatementReports& reports, VatMethod method,
                                 QString caption, QString buttonCaption)
    : Caption(std::move(caption))
    , ButtonCaption(std::move(buttonCaption))
    , context_(context)
    , reports_(reports)
    , method_(method)
    , core_(context)
{
}

void TMwStAbrechnung::FormShow()
{
    Period.FormShow(context_);
}

bool TMwStAbrechnung::DatenAufbauen()
{
    const auto period = Period.period(context_);
    // No period means the control refused the input, so nothing runs.
    if (!period)
        return false;
    if (!core_.run(method_, *period, rates()))
        return false;
    // The title changes only after a successful run, so a failed run keeps the last title.
    title_ = period->Title;
    return true;
}

void TMwStAbrechnung::cxButton1Click()
{
    try {
        if (!DatenAufbauen())
            return;
        // The method picks both the report name and its template file.
        if (method_ == VatMethod::Effektiv)
            reports_.printVat(title_, QStringLiteral("MwStEffektiv"), QStringLiteral("MwStEffektiv.fr3"));
        else
            reports_.printVat(title_, QStringLiteral("MwStSaldo"), QStringLiteral("MwStSaldo.fr3"));
    } catch (const platform::db::DbError&) {
        // Database errors show the generic text, while report errors show their own message.
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
    } catch (const platform::report::ReportError& error) {
        context_.prompts().message(error.message(), platform::MessageKind::Error);
    }
}

TMwStEffektiv::TMwStEffektiv(books::Context& context, StatementReports& reports)
    : TMwStAbrechnung(context, reports, VatMethod::Effektiv, QStringLiteral("MwSt-Abrechnung Effektiv"),
                      QStringLiteral("Report Daten für Effektive Abrechnung"))
{
}

TMwStSaldo::TMwStSaldo(books::Context& context, StatementReports& reports)
    : TMwStAbrechnung(context, reports, VatMethod::Saldo, QStringLiteral("MwSt-Abrechnung Saldosteuersätze/Pauschal"),
                      QStringLiteral("Report Daten für MwSt-Abrechnung"))
{
}

}  // namespace closing
