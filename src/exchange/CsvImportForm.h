#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"
#include "exchange/ImportProgress.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace books {
class Context;
}

namespace exchange {

// The pattern of every CSV import window: pick a file ("…" reads its header), choose per field the
// header name whose column feeds it, "Import". The kind's descriptor says what differs; its line
// handler checks and writes the lines (see `CsvImportRun`).
//
//     form.FormShow();
//     form.cxButtonEdit1PropertiesButtonClick();   // asks for the file, offers its header names
//     form.cxComboBox[6] = "Betrag";                // field 7 takes the column "Betrag"
//     form.cxButton1Click();                        // imports the whole file or nothing
class CsvImportForm {
public:
    CsvImportForm(books::Context& context, CsvImportKind kind, std::unique_ptr<CsvLineHandler> lines);
    virtual ~CsvImportForm();
    CsvImportForm(const CsvImportForm&) = delete;
    CsvImportForm& operator=(const CsvImportForm&) = delete;

    const CsvImportKind& kind() const { return kind_; }

    QString cxButtonEdit1;                 // the chosen file's path
    QString OpenDialog1InitialDir;         // "CSV_Import" of the program folder, set at every showing
    QStringList cxComboBoxItems;           // the header names every mapping combo offers
    std::vector<QString> cxComboBox;       // per field the header name chosen; empty: none
    bool cxGroupBox1Enabled = false;       // "Zuordnung"

    // Kept between showings: the header names of the file read last and their number, and whether
    // "Import" ran since the window was shown.
    QStringList TextFieldArray;
    int l = 0;
    bool ImportClicked = false;

    // "Import": once a header was read, never while a run is going on; "…" not while a run is on.
    bool cxButton1Enabled() const { return headerRead_ && !running_; }
    bool cxButtonEdit1Enabled() const { return !running_; }
    // A run is going on: the window stays open until it ends.
    bool isRunning() const { return running_; }

    virtual void FormShow();
    virtual void FormClose() {}
    // Whether the window closed the chooser with itself.
    virtual bool closesChooser() const { return false; }
    // "…": picks the file and reads its header. The combos still empty take the columns the
    // header names propose (`proposedColumns`); the user may change each.
    void cxButtonEdit1PropertiesButtonClick();
    // A path typed into the file field (Enter, or leaving the field): read as a chosen file; a
    // relative path is taken in "CSV_Import".
    void cxButtonEdit1Exit(const QString& typed);
    // "Import".
    void cxButton1Click();

    // The progress of the runs; silent unless the window sets one.
    void setProgress(ImportProgress* progress) { progress_ = progress ? progress : &silent_; }

protected:
    books::Context& context() { return context_; }

private:
    void choose(const QString& path);
    bool readHeader();

    books::Context& context_;
    CsvImportKind kind_;
    std::unique_ptr<CsvLineHandler> lines_;
    SilentImportProgress silent_;
    ImportProgress* progress_ = &silent_;
    bool headerRead_ = false;
    bool running_ = false;
    bool imported_ = false;   // a run of this file committed in this showing
};

}  // namespace exchange
