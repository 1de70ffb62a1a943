/*
 * Drives one CSV import window. Every way of choosing a file, the chooser or a typed path, ends in
 * `choose`, which reads the header and fills the mapping combos. "Import" then hands the path, the
 * column chosen per field and the header names to a `CsvImportRun` built with the kind's line
 * handler. `headerRead_` gates "Import", `running_` blocks new choices while a run is on, and
 * `imported_` makes a second import of the same file in one showing ask first.
 */
#include "exchange/CsvImportForm.h"

#include "exchange/CsvColumnMap.h"
#include "exchange/CsvImportRun.h"
#include "exchange/CsvImportTexts.h"
#include "exchange/CsvLine.h"

#include "books/Context.h"
#include "platform/core/ProgramFolder.h"
#include "platform/csv/CsvReader.h"
#include "platform/ui/Prompts.h"

#include <QDir>

namespace exchange {

CsvImportForm::CsvImportForm(books::Context& context, CsvImportKind kind, std::unique_ptr<CsvLineHandler> lines)
    : cxComboBox(kind.fields.size())
    , context_(context)
    , kind_(std::move(kind))
    , lines_(std::move(lines))
{
}

CsvImportForm::~CsvImportForm() = default;

void CsvImportForm::FormShow()
{
    cxButtonEdit1.clear();
    ImportClicked = false;
    OpenDialog1InitialDir = context_.programFolder().filePath(QStringLiteral("CSV_Import"));
    cxComboBoxItems.clear();
    // Only the chosen names are cleared: the vector keeps its one entry per field from the
    // constructor, so `readHeader` can index it by field.
    for (QString& chosen : cxComboBox)
        chosen.clear();
    cxGroupBox1Enabled = false;
    headerRead_ = false;
    imported_ = false;
}

void CsvImportForm::cxButtonEdit1PropertiesButtonClick()
{
    if (running_)
        return;
    const std::optional<QString> path = context_.prompts().openFile(kind_.openTitle, OpenDialog1InitialDir, {});
    if (path)
        choose(*path);
}

void CsvImportForm::cxButtonEdit1Exit(const QString& typed)
{
    const QString path = typed.trimmed();
    if (running_ || path.isEmpty())
        return;
    const QString full = QDir(OpenDialog1InitialDir).filePath(path);
    // Leaving the field with the path already read does not read the header again; a failed read
    // is retried.
    if (full == cxButtonEdit1 && headerRead_)
        return;
    choose(full);
}

void CsvImportForm::choose(const QString& path)
{
    cxButtonEdit1 = path;
    imported_ = false;
    headerRead_ = readHeader();
}

bool CsvImportForm::readHeader()
{
    QStringList names;
    if (!openWithHeader(cxButtonEdit1, kind_.capacity, names, context_.prompts()))
        return false;
    TextFieldArray = names;
    l = static_cast<int>(TextFieldArray.size());
    // Unless the kind replaces the lists, the new names are added to those already offered, so
    // names of files read earlier in this showing stay on offer.
    if (kind_.headerNames == CsvHeaderNames::ReplaceLists)
        cxComboBoxItems.clear();
    cxComboBoxItems += TextFieldArray;
    const std::vector<QString> proposed = proposedColumns(kind_, TextFieldArray);
    for (std::size_t f = 0; f < cxComboBox.size(); ++f) {
        // A choice no longer offered is dropped; then every empty combo takes the proposed column,
        // while a choice still offered is kept.
        if (!cxComboBoxItems.contains(cxComboBox[f]))
            cxComboBox[f].clear();
        if (cxComboBox[f].isEmpty())
            cxComboBox[f] = proposed[f];
    }
    cxGroupBox1Enabled = true;
    return true;
}

void CsvImportForm::cxButton1Click()
{
    if (!cxButton1Enabled())
        return;
    if (imported_ && !context_.prompts().question(kCsvBereitsImportiertText))
        return;
    ImportClicked = true;
    running_ = true;
    // The guard clears `running_` whenever the method leaves, also when the run throws, so the
    // window never stays locked.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{running_};
    CsvImportRun run(context_, kind_, *lines_, *progress_);
    if (run.run(cxButtonEdit1, cxComboBox, TextFieldArray) == CsvImportRun::Result::Imported)
        imported_ = true;
    l = static_cast<int>(TextFieldArray.size());
}

}  // namespace exchange
