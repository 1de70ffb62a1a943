#pragma once

#include "app/AppMessage.h"

#include <QObject>

namespace app {

class TForm1;

// Applies the main window's key filter (TForm1::AppMessage) to the whole application: Enter in
// an input field becomes Tab while the bookkeeping's Enter setting is on, and the four fields
// of EnterField trigger their actions first. Enter elsewhere (buttons, lists, multi-line texts,
// an open drop-down) keeps its own meaning.
class EnterKeyFilter : public QObject, private EnterFields {
    Q_OBJECT
public:
    explicit EnterKeyFilter(TForm1& logic, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFocus(EnterField field) const override;
    void trigger(EnterField field) override;

    TForm1& logic_;
};

}  // namespace app
