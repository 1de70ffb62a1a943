#pragma once

#include "support/QtPrinters.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "platform/core/Money.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace paymenttests {

// A payment order as the open-item window records it; the defaults make a valid one.
struct PendingOrder {
    int kontoNr = 1020;
    int opNr = 0;
    int dkNr = 200001;
    QString name = QStringLiteral("Papeterie Zürich AG");
    QString ort = QStringLiteral("Zürich");
    QString laenderCode = QStringLiteral("CH");
    QString betrag = QStringLiteral("1234.50");
    QString waehrung = QStringLiteral("CHF");
    QString bic = QStringLiteral("UBSWCHZH80A");
    QString iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    QString bankkontoNr = QStringLiteral("e");
    int dta = 1;
};

// A bookkeeping from the template in a program folder of its own (with "CT.xml"), so every test
// sees only the credit-transfer files it writes.
class PaymentFilesBook {
public:
    PaymentFilesBook();
    ~PaymentFilesBook();

    app::Session& session() { return *test_.session; }
    platform::db::Connection& connection() { return session().UniDBConnection1(); }
    platform::ScriptedPrompts& prompts() { return test_.prompts; }
    testsupport::RecordingDesktopShell& desktop() { return test_.desktop; }
    QString folder() const { return programFolder_.path(); }
    QString exportFolder() const { return QDir(folder()).filePath(QStringLiteral("CT_Export")); }
    QStringList exportedFiles() const;

    void execute(const QString& sql);
    void addBank(int kontoNr, const QString& iban, const QString& swift, const QString& bankkontoNr = QStringLiteral("e"));
    void addOrder(const PendingOrder& order);
    // The order's (DTA_erstellt, InstrID), or nullopt when it is gone.
    std::optional<std::pair<int, QString>> mark(int opNr);
    QString paymId(int kontoNr);
    // The whole table as text, to prove a refusal wrote nothing.
    QString ordersAndBanks();

private:
    QTemporaryDir programFolder_;
    testsupport::TemplateCopy database_;
    testsupport::TestSession test_;
};

// The elements of an XML file as "path=value" lines ("Document/.../InstrId=1-1"), attributes as
// "path/@name=value"; empty text elements are left out.
QStringList flattenXml(const QString& path);
// The lines under one element path, with that prefix taken off.
QStringList linesUnder(const QStringList& lines, const QString& prefix);
// xmllint's verdict against the pain.001.001.03 schema beside the project: empty when valid.
QString schemaErrors(const QString& path);

}  // namespace paymenttests
