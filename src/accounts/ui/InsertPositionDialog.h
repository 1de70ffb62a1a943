#pragma once

#include <QDialog>

namespace accounts {

class TInsertInTree;

// "Einfügeposition": "Vor selektiertem Element" or "Ans Ende der Subliste".
class InsertPositionDialog : public QDialog {
public:
    InsertPositionDialog(TInsertInTree& logic, QWidget* parent = nullptr);
};

}  // namespace accounts
