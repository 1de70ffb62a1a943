/*
 * Backs the entry dialog for a new debtor or creditor. FormShow clears the fields, fills "Auswahl"
 * with the payment terms read from the store and proposes a free number. Choosing a term copies
 * its days and rates into the fields. Speichern runs `refusal` (field checks first, then the
 * database checks of the number) and builds the record from the fields. It asks when a BIC is
 * missing, inserts the partner with the "nothing pending" icon and reports the change, then clears
 * the fields and proposes the next number, so the dialog is ready for the next partner.
 */
#include "partners/PartnerEntry.h"

#include "partners/PartnerEntryCurrencies.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/StatusIcons.h"
#include "books/generators/Generators.h"
#include "books/partners/BankChecks.h"
#include "books/partners/OpenItemState.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace partners {

// Built once on the first call; the returned reference stays valid for the whole run.
const QStringList& Anreden()
{
    static const QStringList anreden{
        QStringLiteral("Sehr geehrte Frau"),        QStringLiteral("Sehr geehrter Herr"),
        QStringLiteral("Sehr geehrte Frau Dr."),    QStringLiteral("Sehr geehrter Herr Dr."),
        QStringLiteral("Sehr geehrte Frau Prof. "), QStringLiteral("Sehr geehrter Herr Prof."),
        QStringLiteral("Sehr geehrte Frau Prof. Dr."), QStringLiteral("Sehr geehrter Herr Prof. Dr.")};
    return anreden;
}

const QStringList& Laender()
{
    static const QStringList laender{
#include "partners/Countries.inc"
    };
    return laender;
}

// Checks `Anrede` before `VName`, so when both are too long only the salutation is named. Its
// message carries the composed text, its length and the limit; the `VName` message carries only
// the length and the limit.
std::optional<ComposedRefusal> ComposedColumnsRefusal(const books::PartnerRecord& partner)
{
    using Column = ComposedRefusal::Column;
    if (partner.Anrede.size() > books::kAnredeLength)
        return ComposedRefusal{kAnredeZuLangText.arg(partner.Anrede).arg(partner.Anrede.size()).arg(books::kAnredeLength),
                               Column::Anrede};
    if (partner.VName.size() > books::kVNameLength)
        return ComposedRefusal{kVornameNameZuLangText.arg(partner.VName.size()).arg(books::kVNameLength), Column::VName};
    return std::nullopt;
}

// The writer and the term store share the bookkeeping's connection, so the number checks and the
// term reads see the same database.
PartnerEntry::PartnerEntry(books::Context& context, const PartnerSide& side, QStringList currencyCodes,
                           books::StatusIcons& icons)
    : context_(context)
    , side_(side)
    , currencyCodes_(std::move(currencyCodes))
    , icons_(icons)
    , writer_(context.UniDBConnection1())
    , terms_(context.UniDBConnection1())
{
}

// `ePartner_Nr` is not touched here; `propose` resets it. The currency falls back to the base
// currency and no term stays chosen.
void PartnerEntry::clearFields()
{
    for (QString* text : {&cbAnrede, &eVorname, &eName, &eStrasse, &ePLZ, &eOrt, &cbLand, &eAnsprechPartner, &eMail,
                          &eTel, &eFax, &eBank, &eKonto, &ePostkonto, &eBIC, &eIBAN, &cbLand2})
        text->clear();
    cbWaehrung = context_.State().AktBasisWaehrung;
    eNettoTage = 30;
    eSkontoTage = 0;
    eSkontoProzent = 0;
    eAusbuchenProzent.reset();
    cxComboBox1ItemIndex = -1;
}

void PartnerEntry::FormShow()
{
    clearFields();
    cbWaehrungEditable = context_.State().KPandFW;
    // Only ever switched on here; a side without `enablesDiscountOnShow` keeps whatever value it
    // had.
    if (side_.enablesDiscountOnShow)
        DiscountEditable = true;
    cxComboBox1.clear();
    // A failed read leaves an empty "Auswahl" after the message; the dialog still opens and still
    // proposes a number.
    try {
        termRows_ = terms_.readAll();
    } catch (const platform::db::DbError& error) {
        termRows_.clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Entry i of the combo is `termRows_[i]`, which `cxComboBox1PropertiesEditValueChanged` relies
    // on to map the index back to a term.
    for (const ZahlungszielRow& term : termRows_)
        cxComboBox1 << term.Bezeichnung;
    propose();
}

// Draws the next number; a number some account already has is never proposed: the generator
// moves past the side's highest partner and draws again.
void PartnerEntry::propose()
{
    // Cleared first, so that without a generator or after a database error the field stays empty
    // and `refusal` answers with `kErgaenzenText`.
    ePartner_Nr.reset();
    const auto generator = side_.proposalGenerator(context_.State().Kontenplan_ID);
    if (!generator)
        return;
    try {
        platform::db::Connection& connection = context_.UniDBConnection1();
        int nr = books::GetNextID(connection, *generator);
        // `highestPartnerNr` covers only this side's partners, but a number can also be taken by
        // another account. Hence the loop: e.g. draw 1005 taken, highest partner 1020, the
        // generator is set to 1020 and each further draw is tested until one is free.
        if (writer_.kontoNumberTaken(nr)) {
            books::setGenerator(connection, *generator, std::max(nr, writer_.highestPartnerNr(side_.kind)));
            nr = books::GetNextID(connection, *generator);
            while (writer_.kontoNumberTaken(nr))
                nr = books::GetNextID(connection, *generator);
        }
        ePartner_Nr = nr;
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void PartnerEntry::cxComboBox1PropertiesEditValueChanged()
{
    // Covers -1 (nothing chosen) and an index beyond the terms read; the fields then keep their
    // values.
    if (cxComboBox1ItemIndex < 0 || cxComboBox1ItemIndex >= static_cast<int>(termRows_.size()))
        return;
    const ZahlungszielRow& term = termRows_[static_cast<std::size_t>(cxComboBox1ItemIndex)];
    eNettoTage = term.N_Tage;
    eSkontoTage = term.S_Tage;
    eSkontoProzent = term.S_Prozent;
    // Creditors never take the write-off percentage, so theirs stays empty as `clearFields` left
    // it.
    if (side_.hasDebtorColumns)
        eAusbuchenProzent = term.A_Prozent;
}

std::optional<QString> PartnerEntry::refusal()
{
    // Without `KPandFW` the typed currency is ignored and the base currency is checked, as
    // `record` stores it.
    const QString waehrung = context_.State().KPandFW ? cbWaehrung : context_.State().AktBasisWaehrung;
    if (!ePartner_Nr || eName.isEmpty() || waehrung.isEmpty() || !eNettoTage)
        return kErgaenzenText;
    if (context_.State().KPandFW && !PartnerEntryCurrencies(context_).known(waehrung))
        return kWaehrungUnbekanntText.arg(waehrung.trimmed());
    if (const auto tooLong = ComposedColumnsRefusal(record()))
        return tooLong->message;
    if (side_.hasBankAccountNumber && eKonto.size() > 10)
        return kKontonummerText;
    if (!eBIC.isEmpty() && eBIC.size() != 8 && eBIC.size() != 11)
        return kBicText;
    // Checked in the normalised form that `record` stores, not as typed.
    const QString iban = books::normalisedIban(eIBAN);
    if (iban.size() > 34)
        return kIbanLengthText;
    if (!iban.isEmpty() && !books::ibanCheckDigitsValid(iban))
        return books::kIbanCheckText;
    if (!ePostkonto.trimmed().isEmpty()) {
        const auto form = books::postalAccountForm(ePostkonto);
        if (!form)
            return books::kPostkontoFormText;
        if (!books::postalAccountCheckDigitValid(*form))
            return books::kPostkontoCheckText;
    }
    // The database checks come last, after every field check; their DbError is not caught here but
    // in `Speichern`.
    if (*ePartner_Nr <= 0)
        return kKontoVergebenText;
    if (writer_.partnerExists(side_.kind, *ePartner_Nr))
        return side_.duplicateText;
    if (writer_.kontoNumberTaken(*ePartner_Nr))
        return kKontoVergebenText;
    return std::nullopt;
}

books::PartnerRecord PartnerEntry::record() const
{
    books::PartnerRecord r;
    r.Nr = ePartner_Nr.value_or(0);
    // E.g. "Sehr geehrter Herr" and "Muster" give "Sehr geehrter Herr Muster", with a trailing
    // comma on a side with `anredeEndsWithComma`; an empty salutation leaves a leading blank.
    r.Anrede = cbAnrede + QLatin1Char(' ') + eName + (side_.anredeEndsWithComma ? QStringLiteral(",") : QString());
    r.Vorname = eVorname;
    r.Name = eName;
    r.VName = books::composedVName(eVorname, eName);
    r.Strasse = eStrasse;
    r.PLZ = ePLZ;
    r.Ort = eOrt;
    r.Land = cbLand;
    r.Ansprechpartner = eAnsprechPartner;
    r.Waehrung = context_.State().KPandFW ? PartnerEntryCurrencies::normalised(cbWaehrung) : context_.State().AktBasisWaehrung;
    r.EMail = eMail;
    r.Tel = eTel;
    r.Fax = eFax;
    r.Bank = eBank;
    r.BankKonto_Nr = side_.hasBankAccountNumber ? eKonto : QString();
    // A postal account that `postalAccountForm` cannot read is kept as typed; `refusal` already
    // refuses it before any save.
    r.PostKonto = ePostkonto.trimmed().isEmpty() ? QString() : books::postalAccountForm(ePostkonto).value_or(ePostkonto);
    r.SWIFT = eBIC;
    r.IBAN = books::normalisedIban(eIBAN);
    r.BankLand = cbLand2;
    // The net days become the dunning days; empty counts as 0.
    r.MahnenNach = eNettoTage.value_or(0);
    r.SkontoTage = eSkontoTage;
    r.SkontoSatz = eSkontoProzent;
    r.A_Prozent = eAusbuchenProzent;
    r.MahnStop = 0;
    return r;
}

bool PartnerEntry::paymentNeedsBic(const books::PartnerRecord& partner) const
{
    return partners::paymentNeedsBic(side_, partner);
}

// After a refused insert: another user took the number since the check (the keys refuse the
// second partner or account), which the user is told as at the check.
std::optional<QString> PartnerEntry::takenMeanwhile()
{
    try {
        if (writer_.partnerExists(side_.kind, *ePartner_Nr))
            return side_.duplicateText;
        if (writer_.kontoNumberTaken(*ePartner_Nr))
            return kKontoVergebenText;
    } catch (const platform::db::DbError&) {
        // The insert's own error is shown then.
    }
    return std::nullopt;
}

bool PartnerEntry::Speichern()
{
    platform::Prompts& prompts = context_.prompts();
    books::PartnerRecord partner;
    // `refusal` runs inside the try, so a database error during its number checks is reported like
    // an insert error.
    try {
        if (const auto refused = refusal()) {
            prompts.message(*refused, platform::MessageKind::Warning);
            return false;
        }
        partner = record();
        // A declined question writes nothing and keeps every field as typed.
        if (paymentNeedsBic(partner) && !prompts.question(kOhneBicFrage))
            return false;
        // The icon lookup can throw `MissingStatusIcon` before anything is written.
        writer_.insert(side_.kind, partner, icons_.icon(books::kIconNothingPending), context_.State().AktBasisWaehrung);
        context_.booksChanged().report(side_.savedChange(partner.Nr));
    } catch (const books::MissingStatusIcon& missing) {
        prompts.message(missing.message(), platform::MessageKind::Error);
        return false;
    } catch (const platform::db::DbError& error) {
        prompts.message(takenMeanwhile().value_or(books::messages::dbErrorWith(error)), platform::MessageKind::Error);
        return false;
    }
    // Called only after the insert and the change report succeeded; then the fields clear and a
    // fresh number is drawn.
    if (saved_)
        saved_(partner);
    clearFields();
    propose();
    return true;
}

}  // namespace partners
