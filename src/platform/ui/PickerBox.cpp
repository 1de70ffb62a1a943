#include "platform/ui/PickerBox.h"

#include "platform/ui/TypedChoice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace platform {
namespace {

// A space typed into a fixed list would open its drop-down, which then takes the keys typed after
// it; the list keeps the space from the combo box.
class NoPopupOnSpace : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The keys typed in one go (no longer pause than the platform's keyboard interval) choose together.
// Qt's own search goes on from the shown item, so "1000" typed on "100002 …" stayed there.
class TypedChoiceFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (event->type() == QEvent::FocusIn)
            typed_.clear();   // a new visit types anew
        if (!combo || combo->isEditable() || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return QObject::eventFilter(watched, event);
        if (!lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval())
            typed_.clear();
        lastKey_.start();
        typed_ += text;
        QStringList texts;
        QStringList keys;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
            keys << combo->itemData(i).toString();
        }
        const int choice = typedChoice(texts, keys, typed_);
        if (choice < 0) {
            QApplication::beep();
            return true;
        }
        combo->setCurrentIndex(choice);
        // Chosen by the user, as Qt's own search says it.
        emit combo->activated(choice);
        emit combo->textActivated(combo->itemText(choice));
        return true;
    }

private:
    QString typed_;
    QElapsedTimer lastKey_;
};

}  // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent)
{
    installEventFilter(new NoPopupOnSpace(this));
    installEventFilter(new TypedChoiceFilter(this));
}

}  // namespace platform
