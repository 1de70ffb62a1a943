#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace platform {
class ModalDialogs;
}

namespace partners::payments {

class TESRImport;
class TESRResult;

// "Importieren der ESR-Zahlungen": the file, the profile and its fields, and "Import".
class EsrImportDialog final : public QDialog {
    Q_OBJECT
public:
    EsrImportDialog(TESRImport& logic, QWidget* parent);
    ~EsrImportDialog() override;

private:
    TESRImport& logic_;
    platform::FormBinder binder_;
};

// "ESR-Import Resultate": the totals of the file, on top; "OK" closes it and the import.
class EsrResultDialog final : public QDialog {
    Q_OBJECT
public:
    EsrResultDialog(TESRResult& logic, QWidget* parent);
};

// Binds both dialogs and gives the import a progress dialog.
void bindEsrDialogs(platform::ModalDialogs& dialogs, TESRImport& logic, QWidget* parent);

}  // namespace partners::payments
