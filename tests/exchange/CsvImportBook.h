#pragma once

#include "support/PostingBookkeeping.h"

#include "exchange/CsvImports.h"
#include "exchange/ImportProgress.h"
#include "exchange/TCSVBuchungenImport.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

namespace testsupport {

// A fixture with the CSV windows: its own over a bare context, the session's under
// `InSession`.
template <class Book>
class WithCsvImports : public Book {
public:
    using Book::Book;

    exchange::CsvImports& imports()
    {
        if constexpr (requires(Book& book) { book.session().CsvImports(); }) {
            return this->session().CsvImports();
        } else {
            if (!ownImports_) {
                ownImports_ = std::make_unique<exchange::CsvImports>(this->session());
                ownImports_->setDesktopShell([this]() -> platform::DesktopShell& { return this->desktop(); });
            }
            return *ownImports_;
        }
    }

private:
    std::unique_ptr<exchange::CsvImports> ownImports_;
};

// The posting bookkeeping with debtor 45 "Kleinkunde" (listed as "0045 Kleinkunde") and the
// booking import: files are written into a temporary folder and imported through the window's
// handlers, with every field mapped to the header name of its label.
// Over a bare context (`CsvImportBook`) it starts the import windows itself; over the program's
// session (`Book` = `testsupport::InSession<...>`) it uses the session's.
template <class Book>
class CsvImportBookOn : public WithCsvImports<Book> {
public:
    static inline const QByteArray kHeader =
        "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code\r\n";

    CsvImportBookOn() : CsvImportBookOn(Book::settings()) {}
    explicit CsvImportBookOn(const books::BuchhaltungRow& settings)
        : WithCsvImports<Book>(settings)
    {
        this->addPartner(books::AccountKind::Debtor, 45, QStringLiteral("Kleinkunde"), QStringLiteral("CHF"));
        if (!this->reloadCollection())
            throw std::runtime_error("the account collection did not load");
    }

    exchange::TCSVBuchungenImport& form() { return this->imports().CSVBuchungenImport(); }
    // A file of that name with the bytes given.
    QString file(const QString& name, const QByteArray& bytes)
    {
        QFile out(dir_.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            throw std::runtime_error("the test file was not written");
        return out.fileName();
    }
    // Shows the window, picks the file, maps every field whose label the header holds (the others
    // keep the window's proposal), imports and closes the window; returns the messages shown.
    QStringList import(const QString& path, exchange::ImportProgress* progress = nullptr)
    {
        return importWith(form(), path, {}, progress);
    }
    // The same through any import window; `columns` maps a field's label to another header name.
    QStringList importWith(exchange::CsvImportForm& f, const QString& path,
                           const std::map<QString, QString>& columns = {}, exchange::ImportProgress* progress = nullptr)
    {
        this->prompts().clearMessages();
        f.FormShow();
        f.setProgress(progress);
        this->prompts().expectOpenFile(path);
        f.cxButtonEdit1PropertiesButtonClick();
        const auto& fields = f.kind().fields;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto other = columns.find(fields[i].label);
            const QString name = other != columns.end() ? other->second : fields[i].label;
            // A label the header does not name, and no column given, keeps the window's proposal.
            if (f.cxComboBoxItems.contains(name))
                f.cxComboBox[i] = name;
            else if (other != columns.end())
                f.cxComboBox[i].clear();
        }
        f.cxButton1Click();
        f.setProgress(nullptr);
        f.FormClose();
        return this->prompts().messages();
    }
    // The journal as "Beleg|Text|Soll|Haben|BasisBetrag" rows.
    QStringList journal()
    {
        platform::db::Statement select(this->connection(), QStringLiteral(
            "select Beleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag from Buchung order by Buchung_Nr"));
        QStringList rows;
        for (select.execute(); select.next();) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << select.getString(c);
            cells << select.getMoney(4).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

private:
    QTemporaryDir dir_;
};

using CsvImportBook = CsvImportBookOn<PostingBookkeeping>;

// A progress that stops at a given step.
class StoppingProgress final : public exchange::ImportProgress {
public:
    explicit StoppingProgress(int stopAtStep) : stopAt_(stopAtStep) {}
    void start() override {}
    bool step(int) override { return ++steps_ < stopAt_; }
    void finish() override {}

private:
    int stopAt_;
    int steps_ = 0;
};

}  // namespace testsupport
