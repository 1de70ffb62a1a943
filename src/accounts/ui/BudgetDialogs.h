#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace accounts {

class TEntwicklung;
class TSollWerte;

// "Sollwerte": the year and the twelve months, January to June on the left, July to December on
// the right.
class SollWerteDialog : public QDialog {
public:
    SollWerteDialog(TSollWerte& logic, QWidget* parent = nullptr);

private:
    TSollWerte& logic_;
    platform::FormBinder binder_;
};

// "Entwicklung Sollwerte": start value, then either the end value or a percentage.
class EntwicklungDialog : public QDialog {
public:
    EntwicklungDialog(TEntwicklung& logic, QWidget* parent = nullptr);

private:
    void showChoice();

    TEntwicklung& logic_;
    platform::FormBinder binder_;
    QRadioButton* endwert_;
    QRadioButton* prozentual_;
    QCheckBox* exponentiell_;
};

}  // namespace accounts
