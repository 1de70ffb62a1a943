#pragma once

#include "platform/ui/AmountEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Picker.h"
#include "platform/ui/PickerBox.h"
#include "platform/ui/TextEdit.h"

#include <QComboBox>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

class Prompts;

// Binds the input widgets of a window to the members of its logic class: plain members (a text, a
// date, a flag) and the controls of the kit (`TextEdit`, `TextCombo`, `AmountEdit`, `Picker`).
// An edit writes the member at once; a kit control then runs its own change handler, a plain member
// the handler given here. After an edit `refresh()` shows every member again (values, and a kit
// control's `Enabled` and `TabStop`), so a reaction's result reaches every widget. Showing never
// runs a handler.
//
// Every window it binds behaves alike: labels and fields share one font size, every fixed list is a
// `PickerBox` (typing chooses by the typed text wherever the list stood, a space does not open it),
// number fields take only digits, and shown values look and behave read-only.
class FormBinder {
public:
    using Handler = std::function<void()>;

    // The font size that the window's labels and fields share.
    enum class FontSize {
        EntryFields,     // the entry fields' size, which the open bookkeeping's display setting sets
        ProgramDefault,  // the program's own size, for windows that no bookkeeping's setting concerns
    };
    // What a number field takes: digits only, or digits with one decimal point or comma.
    enum class Number { Whole, Decimal };

    explicit FormBinder(QWidget* owner, FontSize fontSize = FontSize::EntryFields);

    QLineEdit* lineEdit(QString& value, Handler changed = {});
    QLineEdit* numberEdit(QString& value, Number number = Number::Whole, Handler changed = {});
    // A value shown only: it can be selected and copied, but not typed into, and Tab passes it by.
    QLabel* shownText(const QString& value);
    // A date typed as "dd.MM.yyyy" (the program's one date field); an invalid QDate is an empty input.
    DateEdit* dateEdit(QDate& value);
    // The same field over a date kept as text: the text as typed, "dd.MM.yyyy" once the field is left.
    DateEdit* dateEdit(QString& text);
    QPlainTextEdit* memo(QString& value);
    QCheckBox* checkBox(const QString& caption, bool& value, Handler changed = {});
    // A fixed list of texts (or an editable one) whose text is the value.
    QComboBox* textCombo(const QStringList& items, QString& value, Handler changed = {});
    QComboBox* editableTextCombo(QStringList& items, QString& value, Handler changed = {});
    // A fixed list whose index is the value (-1 = nothing chosen).
    QComboBox* indexCombo(const QStringList& items, int& index, Handler changed = {});
    // Radio buttons whose index is the value; `Choice` is an int or an enum of 0, 1, 2, ...
    template <typename Choice>
    QGroupBox* radioGroup(const QString& title, const QStringList& captions, Choice& value, Handler changed = {});

    // The kit's controls.
    QLineEdit* textEdit(TextEdit& edit);
    // Its text is taken when it is chosen from the list or its typing is finished.
    QComboBox* textCombo(TextCombo& combo);
    // The amount is taken when the field is left (`left` runs after); a text that is no amount stays
    // in the field, marked with the control's German message.
    QLineEdit* amountEdit(AmountEdit& amount, Handler left = {});
    template <typename Object, ItemOrder Order>
    PickerBox* picker(Picker<Object, Order>& list);

    void refresh();

    // Every list the binder makes says what it refuses (a typed text that fits no item, one its
    // owner leaves out) through `prompts`, as a message about the list; else as a tip beside it.
    void tellThrough(Prompts& prompts);

    // Tab visits the widgets in this order (a group of radio buttons as one stop, as Qt does).
    static void setTabOrder(const std::vector<QWidget*>& widgets);

private:
    QGroupBox* indexRadioGroup(const QString& title, const QStringList& captions, std::function<int()> get,
                               std::function<void(int)> set, Handler changed);
    // `keys` (empty: none) are what typing matches exactly where the shown items say more.
    PickerBox* listCombo(std::function<QStringList()> items, std::function<int()> get, std::function<void(int)> set,
                         Handler changed, const Control* control = nullptr, std::function<QStringList()> keys = {});
    void tellThroughPrompts(PickerBox* picker);
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(const T&)>;

    QLineEdit* textLine(Getter<QString> get, Setter<QString> set, Handler changed, const Control* control = nullptr);
    QComboBox* editableCombo(Getter<QStringList> items, Getter<QString> get, Setter<QString> set, Handler changed,
                             const Control* control = nullptr);
    // Shows a value with `showValue` now and at every refresh; for a kit control also its enabled
    // state and tab stop.
    void keepShown(QWidget* widget, const Control* control, std::function<void()> showValue);
    void edited(const Handler& changed);

    QWidget* owner_;
    Prompts* prompts_ = nullptr;
    std::vector<PickerBox*> pickers_;
    std::vector<std::function<void()>> showers_;
    bool showing_ = false;
};

template <typename Choice>
QGroupBox* FormBinder::radioGroup(const QString& title, const QStringList& captions, Choice& value, Handler changed)
{
    return indexRadioGroup(
        title, captions, [&value] { return static_cast<int>(value); },
        [&value](int index) { value = static_cast<Choice>(index); }, std::move(changed));
}

template <typename Object, ItemOrder Order>
PickerBox* FormBinder::picker(Picker<Object, Order>& list)
{
    return listCombo([&list] { return list.labels(); }, [&list] { return list.ItemIndex(); },
                     [&list](int index) { list.setItemIndex(index); }, {}, &list, [&list] { return list.texts(); });
}

}  // namespace platform
