#pragma once

#include "support/PostingBookkeeping.h"

#include "books/datamodule/CBuchungRow.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "journal/BatchPosting.h"
#include "journal/OpenAmountProposal.h"
#include "journal/TBookingStapel.h"
#include "journal/split/SplitVoucherPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testsupport {

// The journal's batch window, its batch posting, open amount proposal and split posting over a
// context, wired as the program's session wires them.
struct BatchWindows {
    BatchWindows(books::Context& context, platform::db::Connection& connection)
        : stapel(context), batch(context, stapel), openAmount(connection), split(context)
    {
        stapel.setOpenItemReference(openAmount);
        stapel.setBatchPosting([this] { batch.bBookingOutClick(); });
        batch.setSplitPosting(split);
    }
    journal::TBookingStapel stapel;
    journal::BatchPosting batch;
    journal::OpenAmountProposal openAmount;
    journal::split::SplitVoucherPosting split;
};

// The journal's batch window, batch posting and open amount proposal of a posting bookkeeping.
// Over a bare context (`Book` = `PostingBookkeeping`) it starts its own, wired as the program's
// session wires them; over the session (`Book` = `InSession<PostingBookkeeping>`) it uses the
// session's.
template <class Book>
class BatchWindowsOn : public Book {
public:
    template <class... Args>
    explicit BatchWindowsOn(Args&&... args) : Book(std::forward<Args>(args)...)
    {
        if constexpr (!usesSession)
            own_ = std::make_unique<BatchWindows>(this->session(), this->connection());
    }

    journal::TBookingStapel& stapel()
    {
        if constexpr (usesSession)
            return this->session().BookingStapel();
        else
            return own_->stapel;
    }
    journal::BatchPosting& batch()
    {
        if constexpr (usesSession)
            return this->session().Batch();
        else
            return own_->batch;
    }
    journal::OpenAmountProposal& openAmount()
    {
        if constexpr (usesSession)
            return this->session().OpenAmount();
        else
            return own_->openAmount;
    }

private:
    static constexpr bool usesSession = requires(Book& book) { book.session().BookingStapel(); };

    std::unique_ptr<BatchWindows> own_;
};

// The posting bookkeeping (period 2025, today 15.03.2025) with the batch window initialised and
// shown, two more debtors, 45 "Kleinkunde" (CHF, listed as "0045 Kleinkunde") and 100003
// "Dollar Inc" (USD, no rate), and the codes V8 and E8 at 8.1 %.
template <class Book>
class BatchBookkeepingOn : public BatchWindowsOn<Book> {
public:
    template <class... Args>
    explicit BatchBookkeepingOn(Args&&... args) : BatchWindowsOn<Book>(std::forward<Args>(args)...)
    {
        this->addPartner(books::AccountKind::Debtor, 45, QStringLiteral("Kleinkunde"), QStringLiteral("CHF"));
        this->addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Dollar Inc"), QStringLiteral("USD"));
        // Codes of the Swiss charts that the class rules of the batch window name.
        this->execute(QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, MwSt_Prozent, USt_Konto_Nr) values ('V8', 8.1, 2200)"));
        this->execute(QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, MwSt_Prozent, Vorsteuer_Konto_Nr) values ('E8', 8.1, 1170)"));
        if (!this->reloadCollection())
            throw std::runtime_error("the account collection did not load");
        this->stapel().Button_NeueBuchung_Click();
        if (!this->stapel().Showing)
            throw std::runtime_error("the batch window did not open");
    }

    // Fills the entry line as the bookkeeper does: date, accounts, amount, then the VAT code
    // (the accounts propose one; an empty `code` keeps that proposal, "-" clears it).
    void enter(const QDate& date, int soll, int haben, const char* amount, const QString& code = {},
               const QString& text = QStringLiteral("Testbuchung"))
    {
        enter(this->stapel(), date, soll, haben, amount, code, text);
    }
    // The same in another batch window of the books (another user's).
    void enter(journal::TBookingStapel& s, const QDate& date, int soll, int haben, const char* amount,
               const QString& code = {}, const QString& text = QStringLiteral("Testbuchung"))
    {
        s.cxDateEdit1 = date;
        s.cxDateEdit1Exit();
        s.cbStammText.Text = text;
        s.cbSoll.setItemIndex(-1);
        s.cbSoll.selectText(this->label(soll));
        s.cbHaben.setItemIndex(-1);
        s.cbHaben.selectText(this->label(haben));
        s.eBasisBetrag.setText(QString::fromLatin1(amount));
        if (code == QStringLiteral("-"))
            s.cbMwSt.setItemIndex(-1);
        else if (!code.isEmpty())
            s.cbMwSt.selectText(code);
    }
    // The pending rows as stored.
    std::vector<books::CBuchungRow> pendingRows() { return this->session().DataModule1().PendingBookings().readAll(); }

    // Vouchers `first` to `last` ("SP-1" …) of `lines` debtor lines 100001 / 3200 with V77 each, as
    // pending rows numbered from (first - 1) * lines + 1; split ones with their info row (ID = the
    // voucher's number). One transaction, or a savepoint of the caller's.
    void stageVouchers(int first, int last, int lines, bool split)
    {
        platform::db::TransactionGuard transaction(this->connection(), platform::db::Isolation::ReadCommitted,
                                                   platform::db::Nesting::Savepoint);
        platform::db::Statement info(this->connection(),
                                     QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, "
                                                    "SollHaben, SumContoName, SumContoSpalte) values (:ID, :B, 'D', "
                                                    "100001, 0, 'S', 'Kunde', 1)"));
        int nr = (first - 1) * lines;
        for (int v = first; v <= last; ++v) {
            const QString beleg = QStringLiteral("SP-%1").arg(v);
            for (int l = 1; l <= lines; ++l) {
                books::CBuchungRow row;
                row.CBuchung_Nr = ++nr;
                row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 1).addDays(v % 28);
                row.Text1 = QStringLiteral("Zeile %1").arg(l);
                row.Beleg_Nr = beleg;
                row.SollKonto_Nr = 100001;
                row.HabenKonto_Nr = 3200;
                row.Soll = this->label(row.SollKonto_Nr);
                row.Haben = this->label(row.HabenKonto_Nr);
                row.BasisBetrag = platform::Money::fromCents(1000 + 77 * l + v);
                row.MwSt_Code = QStringLiteral("V77");
                row.Split = split ? 1 : 0;
                this->session().DataModule1().PendingBookings().insert(row);
            }
            if (split)
                info.setInt(QStringLiteral("ID"), v).setString(QStringLiteral("B"), beleg).execute();
        }
        transaction.commit();
    }
};

// The batch bookkeeping over a bare context, for the tests of the journal layer alone.
using BareBatchBookkeeping = BatchBookkeepingOn<PostingBookkeeping>;

}  // namespace testsupport
