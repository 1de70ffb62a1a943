#pragma once

#include "app/AppMessage.h"

#include <QObject>

#include <functional>

class QWidget;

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

    // Makes `field` the input field `id`: Enter in it runs `action` before the focus moves on.
    // The registration lives as long as the field.
    static void registerField(QWidget* field, EnterField id, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFocus(EnterField field) const override;
    void trigger(EnterField field) override;

    TForm1& logic_;
};

}  // namespace app
