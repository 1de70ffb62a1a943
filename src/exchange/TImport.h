#pragma once

#include <QString>
#include <QStringList>

namespace books {
class Context;
}
namespace platform {
class Progress;
}

namespace exchange {

// The dialog "Import": copies one table of another bookkeeping (the source, on the second
// connection) into the open bookkeeping, replacing its rows or adding to them, in one
// transaction. Nothing is booked or recomputed.
class TImport {
public:
    static inline const QString Caption = QStringLiteral("Import");
    static inline const QString OpenCaption = QStringLiteral("Source-DB öffnen");
    static inline const QString FileFilter = QStringLiteral("Brevalo DB (*.fdb)");
    static inline const QStringList Modes{QStringLiteral("Tabelle ersetzen"), QStringLiteral("Tabelle ergänzen")};

    TImport(books::Context& context, platform::Progress& progress);

    QString cxLabel2;                 // the source file's path
    QStringList cxComboBox1Items;     // the tables offered
    QString cxComboBox1;              // the chosen table; empty: none
    bool cxComboBox1Enabled = false;
    int cxRadioGroup1 = 0;            // 0 "Tabelle ersetzen", 1 "Tabelle ergänzen"
    bool cxRadioGroup1Enabled = false;
    bool cxButton2Enabled = false;    // "Importieren"

    void FormShow();
    // "Source-DB öffnen": asks for the file and opens it as the source.
    void cxButton1Click();
    void cxComboBox1PropertiesCloseUp();
    // "Importieren".
    void cxButton2Click();
    // "Abbrechen": lets the source go; the widget closes.
    void cxButton3Click();

    // The tables offered, in the dialog's order.
    static const QStringList& importTables();

private:
    void detachSource();
    void disableChoice();
    // The refusal of the source that is open on the second connection, or empty.
    QString refusalOfSource();
    void reloadAfter(const QString& table);

    books::Context& context_;
    platform::Progress& progress_;
};

}  // namespace exchange
