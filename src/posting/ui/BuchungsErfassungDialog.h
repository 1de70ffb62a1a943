#pragma once

#include "platform/ui/FormBinder.h"
#include "books/collection/ContoCollectionLoader.h"
#include "posting/VatCodeList.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace posting {

class TBuchungsErfassung;

// The window "Buchungen erfassen": its fields are bound to the posting engine's inputs, so every
// edit reaches the engine (and runs its reaction) and every field shows again what the reactions
// changed. Only layout, focus and keys live here.
class BuchungsErfassungDialog : public QDialog {
    Q_OBJECT
public:
    explicit BuchungsErfassungDialog(TBuchungsErfassung& engine, QWidget* parent = nullptr);

    QComboBox* vatCodeField() const { return cbMwSt_; }

public slots:
    // "Speichern".
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void foreignAmountLeft();

    TBuchungsErfassung& engine_;
    platform::FormBinder binder_;
    QLineEdit* eBasisBetrag_ = nullptr;
    platform::PickerBox* cbMwSt_ = nullptr;
    // Shows the VAT list again once the engine has read it anew (it listens first).
    VatCodesFollower vatCodes_;
    books::CollectionFollower collection_;
};

}  // namespace posting
