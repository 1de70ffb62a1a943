#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/ImportProgress.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace exchange {
class CsvImportForm;
class TCSVBuchungenImport;
}

namespace testsupport {

// The posting bookkeeping with debtor 45 "Kleinkunde" (listed as "0045 Kleinkunde") and the
// booking import: files are written into a temporary folder and imported through the window's
// handlers, with every field mapped to the header name of its label.
class CsvImportBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    static const QByteArray kHeader;   // "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code"

    CsvImportBook();

    exchange::TCSVBuchungenImport& form();
    // A file of that name with the bytes given.
    QString file(const QString& name, const QByteArray& bytes);
    // Shows the window, picks the file, maps every field whose label the header holds (the others
    // keep the window's proposal), imports and closes the window; returns the messages shown.
    QStringList import(const QString& path, exchange::ImportProgress* progress = nullptr);
    // The same through any import window; `columns` maps a field's label to another header name.
    QStringList importWith(exchange::CsvImportForm& form, const QString& path,
                           const std::map<QString, QString>& columns = {}, exchange::ImportProgress* progress = nullptr);
    // The journal as "Beleg|Text|Soll|Haben|BasisBetrag" rows.
    QStringList journal();

private:
    QTemporaryDir dir_;
};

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
