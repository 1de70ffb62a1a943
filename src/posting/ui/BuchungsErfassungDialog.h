#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace posting {

class TBuchungsErfassung;

// The window "Buchungen erfassen": shows the posting engine's inputs, passes every edit to it and
// shows again what its reactions changed. Only layout, focus and keys live here.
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
    void refresh();
    void fillPickers();
    void chooseAccount(QComboBox* combo, bool soll);
    void foreignAmountLeft();

    TBuchungsErfassung& engine_;
    QDateEdit* cxDateEdit1_;
    QComboBox* cbStammText_;
    QComboBox* cbSoll_;
    QComboBox* cbHaben_;
    QLineEdit* eBeleg_Nr_;
    QLineEdit* eOPBeleg_Nr_;
    QLineEdit* eFWBetrag_;
    QLineEdit* eWaehrung_;
    QLineEdit* eBasisBetrag_;
    QComboBox* cbMwSt_;
    QCheckBox* cxCheckBox1_;
    bool refreshing_ = false;
};

}  // namespace posting
