#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace books {
class Context;
}

namespace partners::payments {

// "Report-Status": reads a payment status report of the bank and lists the status of the message,
// of its payment blocks and of every rejected transaction with the reasons' texts. Changes no data.
class TStatusReport {
public:
    static inline const QString Caption = QStringLiteral("Report-Status");
    static inline const QString Filter = QStringLiteral("Report-Status (*.xml)");

    explicit TStatusReport(books::Context& context);

    QStringList reMemo;                  // the output lines
    QMap<QString, QString> ReasonCodes;  // `StatusCodes`: code -> text

    // The main window's "Status Report einlesen".
    void mStatusReportClick();
    // Reads the reason texts again; false after a database error, with its message.
    bool FormShow();
    // "Status lesen": asks for the file and lists it; a refused file leaves the lines as they were.
    void bStatusClick();
    // Lists one report file; false (and a message) when it cannot be read.
    bool readReport(const QString& path);

private:
    books::Context& context_;
};

}  // namespace partners::payments
