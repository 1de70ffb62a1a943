#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace platform::grid {
class GridTexts;
class GridView;
}

namespace journal {

class TRBuchung;
class TReturnBuchung;

// "Rep-Buchung": the name of a new recurring template; the close box counts as "Abbrechen".
class TemplateNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateNameDialog(TRBuchung& logic, QWidget* parent = nullptr);

private:
    TRBuchung& logic_;
    platform::FormBinder binder_;
};

// "Repetitive Buchungen": the templates, read-only, deleted through the navigator.
class TemplateListDialog : public QDialog {
    Q_OBJECT
public:
    TemplateListDialog(TReturnBuchung& logic, const platform::grid::GridTexts& texts, QWidget* parent = nullptr);
    ~TemplateListDialog() override;

    platform::grid::GridView& grid() const { return *grid_; }

private:
    void loadRows();

    TReturnBuchung& logic_;
    platform::grid::GridView* grid_;
    int bookmark_ = -1;
};

}  // namespace journal
