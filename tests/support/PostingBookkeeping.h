#pragma once

#include "support/TemplateBookkeeping.h"

#include "posting/Booking.h"
#include "posting/Poster.h"
#include "posting/TBuchungsErfassung.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

// A bookkeeping with a small chart to post on, base currency CHF with foreign currencies, Enter as Tab:
//   1000 Kasse, 1020 Bank, 1025 Bank EUR (foreign-currency asset), 1100 Debitoren (collective),
//   1170 Vorsteuer, 1500 Maschinen (category 111), 2000 Kreditoren (collective), 2030 Darlehen EUR
//   (foreign-currency liability), 2200 Geschuldete MWST, 2203 Bezugsteuer, 3200 Warenertrag
//   (code V77), 4000 Materialaufwand (code E77), 6510 Nicht abziehbare Vorsteuer, 9000 Eröffnung;
//   debtors 100001 (CHF) and 100002 (EUR), creditors 200001 and 200002 (CHF) and 200003 (EUR);
//   automatic accounts 3800 Gewährte Skonti (revenue), 4900 Erhaltene Skonti (expense), 6950
//   Kursgewinne (revenue), 6940 Kursverluste (expense);
//   VAT codes at 7.7 %: V77 / V77N output tax gross / net, E77 / E77N input tax, B77 both tax
//   accounts (acquisition tax), NA77 input tax with 20 % non-deductible to 6510, S77 discount,
//   X77 without tax accounts, "0" (means no VAT); rate EUR -> CHF 1.08. A poster of its own is
//   started, and the window "Buchungen erfassen" (`engine()`) initialised.
class PostingBookkeeping : public TemplateBookkeeping {
public:
    PostingBookkeeping();
    // Made with another settings row; under the cash basis (`SollVersteuerung` 0) with the interim
    // accounts 2201 "MWST nicht fällig" and 3290 "Ertrag nicht fällig".
    explicit PostingBookkeeping(const books::BuchhaltungRow& settings);
    // The window "Buchungen erfassen" of a context that owns one (the program's session).
    using PostingWindow = std::function<posting::TBuchungsErfassung&(books::Context&)>;
    // Made over another context (see `TemplateBookkeeping`); with `window` empty it starts a window of its own.
    PostingBookkeeping(const books::BuchhaltungRow& settings, const ContextMaker& make, const PostingWindow& window = {});

    // The settings row it is made with (base currency CHF, foreign currencies, Enter as Tab).
    static books::BuchhaltungRow settings();
    // The same under the cash basis, with the interim accounts set.
    static books::BuchhaltungRow cashBasisSettings();
    // The database, for another user to attach to.
    platform::db::ConnectionParams databaseParams() const { return database().params(); }

    // The window "Buchungen erfassen", for what is about its inputs and reactions.
    posting::TBuchungsErfassung& engine() { return *window_; }
    posting::Poster& poster() { return *poster_; }

    // A booking between two accounts of the chart, by number, dated 10.03.2025, voucher "B-1".
    posting::Booking request(int soll, int haben, const char* amount, std::optional<QString> code = QString());
    posting::PostingOutcome post(const posting::Booking& booking) { return poster().post(booking); }
    posting::PostingOutcome stage(const posting::Booking& booking) { return poster().stage(booking); }
    // Reloads the account collection and starts the poster and the window again.
    bool reload();

    // A partner's terms: discount days and rate, dunning days, and a debtor's write-off tolerance in
    // percent; reloads the engine.
    struct Terms {
        int skontoTage = 0;
        double skontoSatz = 0.0;
        int mahnTage = 0;
        double ausbuchenProzent = 0.0;
    };
    void setTerms(int partnerNr, const Terms& terms);

    // An invoice of `amount` (CHF, or the foreign amount of a foreign partner) to a debtor or from a
    // creditor with the voucher `beleg`, against 3200 Warenertrag or 4000 Materialaufwand, dated 10.03.2025.
    posting::Booking invoiceRequest(int partnerNr, const QString& beleg, platform::Money amount,
                                           const QString& code = QString());
    // Posts such an invoice (throws when it is not posted) and returns its item number.
    int invoice(int partnerNr, const QString& beleg, const char* amount, const QString& code = QString());
    // A payment of the item with the voucher `opBeleg` through `counter` (1020 Bank by default), with
    // the voucher "Z-" + `opBeleg`, dated 20.03.2025; a foreign amount where the partner or the
    // counter-account is kept in a foreign currency.
    posting::Booking payment(int partnerNr, const QString& opBeleg, platform::Money amount, int counter = 1020);
    posting::Booking payment(int partnerNr, const QString& opBeleg, const char* amount, int counter = 1020)
    {
        return payment(partnerNr, opBeleg, m(amount), counter);
    }

    // The open item of a partner with a voucher; nullopt when it is gone.
    std::optional<books::OpenItemRow> item(int partnerNr, const QString& beleg);
    // Sets today's rate of every pair in the exchange-rate table.
    void setExchangeRate(double rate);
    // Puts an item into a state ("B" merged into a payment, "M" due for dunning).
    void setItemState(int partnerNr, const QString& beleg, const QString& statusSign);
    // Gives an item the VAT slots of one merged from several VAT codes: each slot a VAT account with
    // the VAT part of its share's discount. It keeps what it holds at each rate, which alone decides
    // how it settles: no settlement reads the slots.
    struct VatSlot {
        int kontoNr;
        QString kontoName;
        const char* skontoMwSt;
    };
    void makeMerged(int partnerNr, const QString& beleg, const std::vector<VatSlot>& shares);
    // The revenue and output-tax accounts of the Swiss SME chart of the template, with their VAT
    // figures, for books at two rates by the template's codes (U81, U26, SK81, SK26): 3200 becomes
    // "Handelserlöse" (303, code U81), 3210 "Handelserlöse reduzierter Satz" (313, U26), 2200
    // "Geschuldete MWST Normalsatz" (3035) and 2201 "Geschuldete MWST reduzierter Satz" (3135).
    // Not under the cash basis, whose interim account is 2201 here. Reloads; false when that fails.
    bool useKmuRevenueAccounts();
    // A VAT code of another rate than the fixture's 7.7 %, for books of several rates: its input tax
    // on `vorsteuer`, its output tax on `umsatzsteuer` (0: none), net amounts (`netto`), a discount or
    // credit code (`skonto`).
    void addCodeAt(double prozent, const QString& code, int vorsteuer, int umsatzsteuer, int netto = 0, int skonto = 0)
    {
        addCode(code, vorsteuer, umsatzsteuer, netto, skonto, 0, 0.0, prozent);
    }

private:
    bool isDebtor(int partnerNr);
    bool isForeign(int kontoNr);
    void addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto = 0, int nasKonto = 0,
                 double nasProzent = 0.0, double prozent = 7.7);

    std::unique_ptr<posting::TBuchungsErfassung> ownWindow_;
    posting::TBuchungsErfassung* window_ = nullptr;
    std::unique_ptr<posting::Poster> poster_;
};

}  // namespace testsupport
