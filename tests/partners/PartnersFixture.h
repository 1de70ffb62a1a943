#pragma once

#include "support/PartnerAccounts.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "app/Session.h"
#include "books/BookkeepingState.h"
#include "partners/Partners.h"
#include "partners/items/OpenItemSnapshot.h"
#include "platform/db/Statement.h"

namespace partnertests {

// A bookkeeping from the template with the partner windows; the partner invariant is checked
// after every test.
class PartnersBookkeeping : public testsupport::InSession<testsupport::TemplateBookkeeping> {
public:
    explicit PartnersBookkeeping(const books::BuchhaltungRow& settings = testsupport::SettingsRow())
        : InSession(settings)
    {
    }

    partners::Partners& windows() { return session().Partners(); }
    partners::TDebiErfassung& debi() { return windows().DebiErfassung(); }
    partners::TKrediErfassung& kredi() { return windows().KrediErfassung(); }

    QStringList partnerViolations()
    {
        return testsupport::partnerAccountViolations(connection(), session().State().AktBasisWaehrung);
    }

    QString text(const QString& sql, int nr)
    {
        platform::db::Statement select(connection(), sql);
        select.setInt(QStringLiteral("Nr"), nr).execute();
        const QString value = select.next() ? select.getString(0) : QStringLiteral("<none>");
        select.close();
        return value;
    }

    // The first column of the first row of a statement without parameters.
    int count(const QString& sql)
    {
        platform::db::Statement select(connection(), sql);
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
            platform::db::Statement select(connection(), sql);
            select.execute();
            while (select.next())
                for (int i = 0; i < select.columnCount(); ++i)
                    text += select.getString(i) + QLatin1Char(';');
            select.close();
            text += QLatin1Char('|');
        }
        return text;
    }

    // An open item of a debtor in state A.
    void debtorItem(int opNr, int partnerNr, platform::Money open)
    {
        partners::OpenItemSnapshot item;
        item.OP_Nr = opNr;
        item.Partner_Nr = partnerNr;
        item.Status_Sign = QStringLiteral("A");
        item.OffenerBetrag = item.OffenerBasisBetrag = open;
        partners::OpenItemSnapshots(connection()).restoreItem(books::AccountKind::Debtor, item);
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
};

}  // namespace partnertests
