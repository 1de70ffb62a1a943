/*
 * Builds Qt widgets that are bound by reference to members of a window's logic. Each widget has a
 * shower closure that copies the member into the widget; keepShown registers it and runs it at
 * once. A user edit writes through a setter, then edited() runs the handler and refresh(), which
 * reruns every shower with showing_ set, so signals emitted while showing do not write back. Each
 * bound member, control and list must outlive its widget, and the binder must outlive them all.
 */
#include "platform/ui/FormBinder.h"

#include "platform/ui/PickerBox.h"
#include "platform/ui/Prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {
namespace {

// Copies only the size, in the unit `from` carries; pointSizeF() is -1 for a font sized in pixels.
void takeSize(QFont& font, const QFont& from)
{
    if (from.pointSizeF() > 0)
        font.setPointSizeF(from.pointSizeF());
    else
        font.setPixelSize(from.pixelSize());
}

// Fills a combo box anew only when its items differ, so an unchanged list keeps its state; each
// item carries its key, where there are keys.
void showItems(QComboBox* combo, const QStringList& items, const QStringList& keys = {})
{
    // Only the texts are compared, so a refresh with the same texts leaves the items and the
    // current index as they are.
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    if (shown != items) {
        combo->clear();
        for (int i = 0; i < items.size(); ++i)
            combo->addItem(items[i], i < keys.size() ? QVariant(keys[i]) : QVariant());
        // The list opens wide enough for its longest entry, however narrow the field.
        QAbstractItemView* view = combo->view();
        // Width of the widest item plus a vertical scroll bar, so a long entry is not cut off
        // beside the scroll bar.
        view->setMinimumWidth(view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width());
    }
}

}  // namespace

// The application gives the entry fields their own font (QApplication::setFont for "QLineEdit" and
// the other input classes) when a bookkeeping's display setting says so. A size set on the window
// overrides that for every child, so labels and fields agree.
FormBinder::FormBinder(QWidget* owner, FontSize fontSize)
    : owner_(owner)
{
    // Only the size is taken over; the owner's family and style stay as they are.
    QFont font = owner_->font();
    takeSize(font, fontSize == FontSize::EntryFields ? QApplication::font("QLineEdit") : QApplication::font());
    owner_->setFont(font);
}

void FormBinder::setTabOrder(const std::vector<QWidget*>& widgets)
{
    // A group box stands for its radio buttons, in findChildren order, so Tab stops on each button
    // rather than on the box.
    std::vector<QWidget*> stops;
    for (QWidget* widget : widgets) {
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            for (QRadioButton* button : group->findChildren<QRadioButton*>())
                stops.push_back(button);
        } else {
            stops.push_back(widget);
        }
    }
    // Chains neighbouring stops; with fewer than two stops, no order is set.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void FormBinder::refresh()
{
    // The showers change widgets, and those widgets emit signals; every handler that could write
    // back checks this flag.
    showing_ = true;
    for (const auto& show : showers_)
        show();
    showing_ = false;
}

void FormBinder::edited(const Handler& changed)
{
    // An edit that arrives during refresh is refresh's own echo; taking it would write the shown
    // value back and start refresh again.
    if (showing_)
        return;
    if (changed)
        changed();
    // Every bound widget is shown again after any edit, so fields that depend on the edited member
    // follow it.
    refresh();
}

QLineEdit* FormBinder::lineEdit(QString& value, Handler changed)
{
    return textLine([&value] { return value; }, [&value](const QString& text) { value = text; }, std::move(changed));
}

QLineEdit* FormBinder::numberEdit(QString& value, Number number, Handler changed)
{
    QLineEdit* edit = lineEdit(value, std::move(changed));
    // Whole numbers allow digits only; otherwise one point or comma is allowed ("12,5", "12.").
    // Neither form allows a sign.
    const QRegularExpression digits(number == Number::Whole ? QStringLiteral("[0-9]*")
                                                            : QStringLiteral("[0-9]*([.,][0-9]*)?"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* FormBinder::shownText(const QString& value)
{
    auto* label = new QLabel(owner_);
    label->setTextFormat(Qt::PlainText);  // a name is shown as written, never read as markup
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::ClickFocus);  // a click selects for copying; Tab passes it by
    // No control is passed, so the label is never disabled by refresh; its text is set on every
    // refresh.
    keepShown(label, nullptr, [label, &value] { label->setText(value); });
    return label;
}

QLineEdit* FormBinder::textEdit(TextEdit& control)
{
    // Passing the control makes refresh apply its Enabled and TabStop.
    return textLine([&control] { return control.Text(); }, [&control](const QString& text) { control.Text = text; }, {},
                    &control);
}

QLineEdit* FormBinder::textLine(Getter<QString> get, Setter<QString> set, Handler changed, const Control* control)
{
    auto* edit = new QLineEdit(owner_);
    keepShown(edit, control, [edit, get] {
        // Set only on a difference, because setText moves the cursor to the end and drops the undo
        // history.
        if (edit->text() != get())
            edit->setText(get());
    });
    // textEdited fires only for typing, not for setText, so refresh's own setText never comes back
    // here.
    QObject::connect(edit, &QLineEdit::textEdited, owner_, [this, set, changed](const QString& text) {
        set(text);
        edited(changed);
    });
    return edit;
}

DateEdit* FormBinder::dateEdit(QDate& value)
{
    auto* edit = new DateEdit(owner_);
    // A text on its way to a date (no date yet) stays while the member holds none.
    keepShown(edit, nullptr, [edit, &value] {
        if (edit->date() != value)
            edit->setDate(value);
    });
    // A partial text gives an invalid date, and the member takes it. This path neither runs a
    // handler nor calls edited(), so other fields are not refreshed.
    QObject::connect(edit, &DateEdit::dateEdited, owner_, [&value](const QDate& date) { value = date; });
    return edit;
}

DateEdit* FormBinder::dateEdit(QString& text)
{
    auto* edit = new DateEdit(owner_);
    keepShown(edit, nullptr, [edit, &text] {
        if (edit->text() != text)
            edit->setText(text);
    });
    // textChanged also fires for the field's own setText in showAsDate and choose, so "01.03.2026"
    // reformatted from "1.3.26" reaches the member; only refresh's writes are skipped.
    QObject::connect(edit, &QLineEdit::textChanged, owner_, [this, &text](const QString& typed) {
        if (!showing_)
            text = typed;
    });
    return edit;
}

QPlainTextEdit* FormBinder::memo(QString& value)
{
    auto* edit = new QPlainTextEdit(owner_);
    keepShown(edit, nullptr, [edit, &value] {
        if (edit->toPlainText() != value)
            edit->setPlainText(value);
    });
    // textChanged also fires for setPlainText, so this check stops refresh from writing the value
    // back.
    QObject::connect(edit, &QPlainTextEdit::textChanged, owner_, [this, edit, &value] {
        if (!showing_)
            value = edit->toPlainText();
    });
    return edit;
}

QCheckBox* FormBinder::checkBox(const QString& caption, bool& value, Handler changed)
{
    auto* box = new QCheckBox(caption, owner_);
    keepShown(box, nullptr, [box, &value] {
        // The toggled handler does not check showing_, so the blocker is what keeps setChecked
        // from writing back and calling edited().
        const QSignalBlocker blocker(box);
        box->setChecked(value);
    });
    QObject::connect(box, &QCheckBox::toggled, owner_, [this, &value, changed](bool checked) {
        value = checked;
        edited(changed);
    });
    return box;
}

QComboBox* FormBinder::textCombo(const QStringList& items, QString& value, Handler changed)
{
    // An empty value, or one not in the list, gives index -1 (nothing chosen); index -1 sets the
    // value empty. With items {"A","B"} and value "B", index 1 is chosen.
    return listCombo(
        [items] { return items; }, [&items, &value] { return value.isEmpty() ? -1 : static_cast<int>(items.indexOf(value)); },
        [&items, &value](int index) { value = index >= 0 ? items.at(index) : QString(); }, std::move(changed));
}

QComboBox* FormBinder::indexCombo(const QStringList& items, int& index, Handler changed)
{
    return listCombo([items] { return items; }, [&index] { return index; }, [&index](int i) { index = i; },
                     std::move(changed));
}

void FormBinder::tellThrough(Prompts& prompts)
{
    // Pickers made before this call get the prompts here, and later ones get them in listCombo;
    // `prompts` must outlive the binder.
    prompts_ = &prompts;
    for (PickerBox* picker : pickers_)
        tellThroughPrompts(picker);
}

void FormBinder::tellThroughPrompts(PickerBox* picker)
{
    Prompts& prompts = *prompts_;
    // A message from the picker is shown as a warning about that picker.
    picker->tellThrough([&prompts, picker](const QString& text) { prompts.messageAbout(picker, text, MessageKind::Warning); });
}

PickerBox* FormBinder::listCombo(std::function<QStringList()> items, std::function<int()> get,
                                 std::function<void(int)> set, Handler changed, const Control* control,
                                 std::function<QStringList()> keys)
{
    auto* combo = new PickerBox(owner_);
    pickers_.push_back(combo);
    if (prompts_)
        tellThroughPrompts(combo);
    keepShown(combo, control, [combo, items, get, keys] {
        // clear() and addItem() in showItems would change the current index, so the blocker keeps
        // them from reaching the handler below.
        const QSignalBlocker blocker(combo);
        showItems(combo, items(), keys ? keys() : QStringList());
        combo->setCurrentIndex(get());
    });
    QObject::connect(combo, &QComboBox::currentIndexChanged, owner_, [this, set, changed](int index) {
        if (showing_)
            return;
        set(index);
        edited(changed);
    });
    return combo;
}

void FormBinder::keepShown(QWidget* widget, const Control* control, std::function<void()> showValue)
{
    if (control) {
        // The focus policy is taken at bind time, so TabStop true restores it; ClickFocus keeps
        // the widget reachable by mouse while Tab passes it by.
        const Qt::FocusPolicy focus = widget->focusPolicy();
        showers_.push_back([widget, control, showValue = std::move(showValue), focus] {
            showValue();
            widget->setEnabled(control->Enabled);
            widget->setFocusPolicy(control->TabStop ? focus : Qt::ClickFocus);
        });
    } else {
        showers_.push_back(std::move(showValue));
    }
    // The new shower runs at once, so the widget shows the member from the moment it is created.
    showers_.back()();
}

QComboBox* FormBinder::editableTextCombo(QStringList& items, QString& value, Handler changed)
{
    return editableCombo([&items] { return items; }, [&value] { return value; },
                         [&value](const QString& text) { value = text; }, std::move(changed));
}

QComboBox* FormBinder::textCombo(TextCombo& control)
{
    return editableCombo([&control] { return control.Items; }, [&control] { return control.Text(); },
                         [&control](const QString& text) { control.Text = text; }, {}, &control);
}

QComboBox* FormBinder::editableCombo(Getter<QStringList> items, Getter<QString> get, Setter<QString> set,
                                     Handler changed, const Control* control)
{
    auto* combo = new QComboBox(owner_);
    combo->setEditable(true);
    // Typed texts are not added to the list; the items come only from the getter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    keepShown(combo, control, [combo, items, get] {
        const QSignalBlocker blocker(combo);
        showItems(combo, items());
        if (combo->currentText() != get())
            combo->setEditText(get());
    });
    // A text is taken when it is chosen from the list or its typing is finished.
    const auto take = [this, combo, get, set, changed] {
        // Leaving the field fires editingFinished, and choosing the same item again fires
        // activated; an unchanged text returns here, so the handler does not run for these.
        if (showing_ || combo->currentText() == get())
            return;
        set(combo->currentText());
        edited(changed);
    };
    QObject::connect(combo, &QComboBox::activated, owner_, take);
    // lineEdit() exists because the combo was made editable above.
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, owner_, take);
    return combo;
}

QLineEdit* FormBinder::amountEdit(AmountEdit& amount, Handler left)
{
    auto* edit = new QLineEdit(owner_);
    edit->setAlignment(Qt::AlignRight);
    // The palette is taken before anything turns it red, so a valid amount gets the original
    // colours back.
    const QPalette readable = edit->palette();
    keepShown(edit, &amount, [edit, &amount, readable] {
        if (edit->text() != amount.Text())
            edit->setText(amount.Text());
        QPalette shown = readable;
        if (!amount.isValid())
            shown.setColor(QPalette::Text, Qt::red);
        edit->setPalette(shown);
        edit->setToolTip(amount.isValid() ? QString() : AmountEdit::InvalidMessage);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, owner_, [this, edit, &amount, left] {
        if (showing_)
            return;
        // A changed text goes through AmountEdit::setText, which runs the control's onChange
        // handler before `left`. For example, "12,3,4" is kept as invalid, and refresh shows it in
        // red with InvalidMessage. `left` runs on every edit that finishes the field, whether or
        // not the text changed.
        if (edit->text() != amount.Text())
            amount.setText(edit->text());
        edited(left);
    });
    return edit;
}

QGroupBox* FormBinder::indexRadioGroup(const QString& title, const QStringList& captions, std::function<int()> get,
                                       std::function<void(int)> set, Handler changed)
{
    auto* box = new QGroupBox(title, owner_);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    keepShown(box, nullptr, [group, get] {
        // An index with no button, such as -1, changes nothing, so the button checked before stays
        // checked.
        if (QAbstractButton* button = group->button(get()))
            button->setChecked(true);
    });
    // idClicked comes from user clicks, not from setChecked in the shower, so no showing_ check is
    // needed.
    QObject::connect(group, &QButtonGroup::idClicked, owner_, [this, set, changed](int id) {
        set(id);
        edited(changed);
    });
    return box;
}

}  // namespace platform
