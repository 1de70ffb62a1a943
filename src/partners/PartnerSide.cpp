/*
 * Supplies the two fixed side descriptors and the decisions derived from them: which number
 * generator proposes a partner number for a chart type, what a save reports as changed, and
 * whether a creditor payment lacks a BIC it needs. debtorSide and creditorSide each build their
 * descriptor once, on the first call, as a function-local static. Every caller therefore shares
 * the same object and may keep a reference to it for the rest of the program.
 */
#include "partners/PartnerSide.h"

#include "books/partners/BankChecks.h"

namespace partners {

std::optional<books::Generator> PartnerSide::proposalGenerator(books::ChartType chart) const
{
    // Kmu and EFirma share the KMU generator. A chart type not listed in the switch falls through
    // to nullopt, and no number is proposed.
    switch (chart) {
    case books::ChartType::Kmu:
    case books::ChartType::EFirma: return kmuGenerator;
    case books::ChartType::KmuSystem: return systemGenerator;
    }
    return std::nullopt;
}

// The partner's number goes in as an account because a partner's number is also its own account.
// For example, debtor 100001 gives accounts {100001}, table "Debitoren" and master data Debtors.
books::BooksChange PartnerSide::savedChange(int nr) const
{
    const bool debtor = kind == books::AccountKind::Debtor;
    books::BooksChange change;
    change.accounts.insert(nr);
    change.tables.insert(debtor ? QStringLiteral("Debitoren") : QStringLiteral("Kreditoren"));
    change.masterData.insert(debtor ? books::MasterData::Debtors : books::MasterData::Creditors);
    return change;
}

const PartnerSide& debtorSide()
{
    // The designated initializers must stay in PartnerSide's member order, as C++20 requires. A
    // member left out here is value-initialized, which means an empty QString or false.
    static const PartnerSide side{
        .kind = books::AccountKind::Debtor,
        .entryCaption = QStringLiteral("Erfassung Debitor"),
        .listCaption = QStringLiteral("Debitorenverwaltung"),
        .numberCaption = QStringLiteral("Debitor Nr"),
        .newButton = QStringLiteral("Neuer Debitor"),
        .duplicateText = QStringLiteral("Diese Debitornummer ist bereits vorhanden, bitte wählen Sie eine andere!"),
        .deleteRefusal = QStringLiteral("Debitor darf nicht gelöscht werden, weil er Buchungen enthält!"),
        .currencyChangeRefusal =
            QStringLiteral("Die Währung darf nicht geändert werden, weil der Debitor Buchungen enthält!"),
        .currencyCaption = QStringLiteral("Währung"),
        .hasBankAccountNumber = true,
        .anredeEndsWithComma = true,
        .hasDebtorColumns = true,
        .enablesDiscountOnShow = false,
        .appendAllowed = true,
        .itemsCaption = QStringLiteral("Debitoren"),
        .itemsGroupCaption = QStringLiteral("Offene Posten Debitor "),
        .zahlBetragCaption = QStringLiteral("Zahlbetrag"),
        .kmuGenerator = books::Generator::DebitorKmuNr,
        .systemGenerator = books::Generator::DebitorSystemNr,
    };
    return side;
}

const PartnerSide& creditorSide()
{
    // The creditor differs in having no bank account number, no comma after the salutation, none
    // of the debtor-only columns, discount enabled on show, and no appending in the grid.
    static const PartnerSide side{
        .kind = books::AccountKind::Creditor,
        .entryCaption = QStringLiteral("Erfassung Kreditor"),
        .listCaption = QStringLiteral("Kreditorenverwaltung"),
        .numberCaption = QStringLiteral("Kreditor Nr"),
        .newButton = QStringLiteral("Neuer Kreditor"),
        .duplicateText = QStringLiteral("Diese Kreditornummer ist bereits vorhanden, bitte wählen Sie eine andere!"),
        .deleteRefusal = QStringLiteral("Kreditor darf nicht gelöscht werden, weil er Buchungen enthält!"),
        .currencyChangeRefusal =
            QStringLiteral("Die Währung darf nicht geändert werden, weil der Kreditor Buchungen enthält!"),
        .currencyCaption = QStringLiteral("Währung"),
        .hasBankAccountNumber = false,
        .anredeEndsWithComma = false,
        .hasDebtorColumns = false,
        .enablesDiscountOnShow = true,
        .appendAllowed = false,
        .itemsCaption = QStringLiteral("Kreditoren"),
        .itemsGroupCaption = QStringLiteral("Offene Posten Kreditor "),
        .zahlBetragCaption = QStringLiteral("Zahlbetrag"),
        .kmuGenerator = books::Generator::KreditorKmuNr,
        .systemGenerator = books::Generator::KreditorSystemNr,
    };
    return side;
}

// All four conditions must hold: a creditor, a SWIFT that is blank after trimming (so whitespace
// counts as missing), a non-empty IBAN, and bicOptional refusing this IBAN and currency. A debtor
// never needs a BIC here.
bool paymentNeedsBic(const PartnerSide& side, const books::PartnerRecord& partner)
{
    return side.kind == books::AccountKind::Creditor && partner.SWIFT.trimmed().isEmpty() && !partner.IBAN.isEmpty()
           && !books::bicOptional(partner.IBAN, partner.Waehrung);
}

}  // namespace partners
