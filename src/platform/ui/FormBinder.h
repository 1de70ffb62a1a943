#pragma once

#include "platform/core/Money.h"
#include "platform/ui/ChoiceList.h"

#include <QComboBox>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

// Binds the input widgets of a window to the members of its logic class. An edit writes the
// member at once and then runs the control's handler, if one is given; `refresh()` shows every
// member again after a handler changed them. Showing never runs a handler.
class FormBinder {
public:
    using Handler = std::function<void()>;

    explicit FormBinder(QWidget* owner);

    QLineEdit* lineEdit(QString& value, Handler changed = {});
    // A date typed as "dd.MM.yyyy"; an invalid QDate is an empty input.
    QLineEdit* dateEdit(QDate& value);
    // An amount with two decimals; text that is no amount leaves the value as it was.
    QLineEdit* moneyEdit(Money& value);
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
    // A pick list whose items carry objects; `text` gives an item's text.
    template <typename Item>
    QComboBox* choiceCombo(ChoiceList<Item>& list, std::function<QString(const Item&)> text, Handler changed = {});

    void refresh();

private:
    QGroupBox* indexRadioGroup(const QString& title, const QStringList& captions, std::function<int()> get,
                               std::function<void(int)> set, Handler changed);
    QComboBox* listCombo(std::function<QStringList()> items, std::function<int()> get, std::function<void(int)> set,
                         Handler changed);
    void edited(const Handler& changed);

    QWidget* owner_;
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

template <typename Item>
QComboBox* FormBinder::choiceCombo(ChoiceList<Item>& list, std::function<QString(const Item&)> text, Handler changed)
{
    return listCombo(
        [&list, text] {
            QStringList texts;
            for (const Item& item : list.Items)
                texts << text(item);
            return texts;
        },
        [&list] { return list.ItemIndex; }, [&list](int index) { list.ItemIndex = index; }, std::move(changed));
}

}  // namespace platform
