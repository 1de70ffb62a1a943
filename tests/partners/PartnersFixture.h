#pragma once

#include "support/PartnerAccounts.h"
#include "support/TemplateBookkeeping.h"

#include "books/BookkeepingState.h"
#include "books/CurrencyCodes.h"
#include "partners/Partners.h"
#include "partners/items/OpenItemSnapshot.h"
#include "platform/db/Statement.h"


#include <memory>

namespace partnertests {

// A bookkeeping from the template with the partner windows; the partner invariant is checked
// after every test. Over a bare context (`PartnersBookkeeping`) it starts partner windows of its
// own; over the program's session (`Book` = `testsupport::InSession<...>`) it uses the session's.
template <class Book>
class PartnersBookkeepingOn : public Book {
public:
    explicit PartnersBookkeepingOn(const books::BuchhaltungRow& settings = testsupport::SettingsRow())
        : Book(settings)
    {
    }

    partners::Partners& windows()
    {
        if constexpr (requires(Book& book) { book.session().Partners(); }) {
            return this->session().Partners();
        } else {
            if (!ownWindows_) {
                ownWindows_ = std::make_unique<partners::Partners>(this->session(), books::CurrencyCodes());
                ownWindows_->setDesktopShell([this]() -> platform::DesktopShell& { return this->desktop(); });
            }
            return *ownWindows_;
        }
    }
    partners::TDebiErfassung& debi() { return windows().DebiErfassung(); }
    partners::TKrediErfassung& kredi() { return windows().KrediErfassung(); }

    QStringList partnerViolations()
    {
        return testsupport::partnerAccountViolations(this->connection(), this->session().State().AktBasisWaehrung);
    }

    QString text(const QString& sql, int nr)
    {
        platform::db::Statement select(this->connection(), sql);
        select.setInt(QStringLiteral("Nr"), nr).execute();
        const QString value = select.next() ? select.getString(0) : QStringLiteral("<none>");
        select.close();
        return value;
    }

    // The first column of the first row of a statement without parameters.
    int count(const QString& sql)
    {
        platform::db::Statement select(this->connection(), sql);
        select.execute();
        const int n = select.next() ? static_cast<int>(select.getInt(0)) : 0;
        select.close();
        return n;
    }

    // The rows of the statements as one text, to prove that an operation wrote nothing.
    QString rowsText(const QStringList& sqls)
    {
        QString text;
        for (const QString& sql : sqls) {
            platform::db::Statement select(this->connection(), sql);
            select.execute();
            while (select.next())
                for (int i = 0; i < select.columnCount(); ++i)
                    text += select.getString(i) + QLatin1Char(';');
            select.close();
            text += QLatin1Char('|');
        }
        return text;
    }

    // An open item of a debtor or creditor in state A.
    void openItem(books::AccountKind side, int opNr, int partnerNr, platform::Money open)
    {
        partners::OpenItemSnapshot row;
        row.item.OP_Nr = opNr;
        row.item.Partner_Nr = partnerNr;
        row.item.Status_Sign = QStringLiteral("A");
        row.item.OffenerBetrag = row.item.OffenerBasisBetrag = open;
        partners::OpenItemSnapshots(this->connection()).restoreItem(side, row);
    }
    void debtorItem(int opNr, int partnerNr, platform::Money open)
    {
        openItem(books::AccountKind::Debtor, opNr, partnerNr, open);
    }

    // Fills the entry with a complete partner.
    static void fill(partners::PartnerEntry& entry, int nr, const QString& name)
    {
        entry.FormShow();
        entry.ePartner_Nr = nr;
        entry.cbAnrede = QStringLiteral("Sehr geehrter Herr");
        entry.eName = name;
        entry.eOrt = QStringLiteral("Bern");
    }

private:
    std::unique_ptr<partners::Partners> ownWindows_;
};

using PartnersBookkeeping = PartnersBookkeepingOn<testsupport::TemplateBookkeeping>;

}  // namespace partnertests
