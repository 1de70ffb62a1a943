#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace platform {

// The program's one fixed pick list widget: every window's pickers of accounts, partners, codes
// and other fixed lists are one of these (FormBinder makes them for the kit's `Picker`). Typing
// chooses by what was typed, wherever the list stood (typedChoice): an account's number chooses
// that account, a beginning the first item from the top that begins so. The list shows each typed
// choice at once, but takes it only when the typing ends (Tab, Enter, leaving the list, another
// key than one of the typing): only then does the choice change and is it `activated`, as one from
// the drop-down, so a handler never acts on "1000" while "1020" is being typed. Keys pressed along
// (Shift for a capital, AltGr, Caps Lock, Ctrl or Meta alone) belong to the typing; Backspace takes
// back a key, and the text goes on from there; Escape, or leaving the window, drops the typing. A
// typed text that fits no item leaves the choice as it was before the typing, with a beep, and when
// the typing ends it is said to be unknown (never dropped without a word), the keyboard kept in the
// list. The open
// drop-down takes the same keys: it marks the typed choice, and Enter takes it by the same rules.
// An editable list types into its text instead. A space does not open the list (so typing along
// with Tab never lands in a drop-down); Alt+Down and F4 still do.
//
// An item's key, where it has one, is its `Qt::UserRole` data: typing "V77" chooses the item shown
// as "V77  7.7 % (inkl.)".
//
//     picker.refuseLeftOut([](const QString& typed) { return typed == "1100" ? "…über die Debitoren…" : QString(); },
//                          [](const QString& why) { prompts.messageAbout(picker, why); });
//     // "1100" and Tab: the choice stays as it was, the reason is shown, the keyboard stays here
//     picker.nameUnknown([](const QString& typed) { return "Das Konto " + typed + " ist nicht vorhanden!"; });
//     // "100009" and Tab, no such account: said, the keyboard stays here
class PickerBox : public QComboBox {
public:
    // What a typed text that fits no item is said to be, unless the owner names it otherwise.
    static inline const QString kNichtInListeText = QStringLiteral("«%1» ist nicht in der Liste!");

    explicit PickerBox(QWidget* parent = nullptr);

    // How the list says why it refuses a typed text: the owner's teller (a message about the list),
    // else a tip beside the list.
    void tellThrough(std::function<void(const QString& text)> tell);
    // The owner's words for a typed text that fits no item (no item is it or begins with it).
    void nameUnknown(std::function<QString(const QString& typed)> text);

    // Why the list leaves out what a typed text names (an account of the chart that may not be
    // chosen here), or empty; asked when the typing ends with a text that names no item itself.
    using LeftOutReason = std::function<QString(const QString& typed)>;
    // A text the owner gives a reason for is refused whole: the choice stays as it was before the
    // typing, `tell` shows the reason (as `tellThrough`), and the keyboard stays in the list.
    void refuseLeftOut(LeftOutReason reason, std::function<void(const QString& reason)> tell);

    // Takes what was typed, as Tab, Enter or leaving the list do; false when it was refused.
    bool endTyping();
    // The same before a key that the window acts on first (its own keys, Enter's actions), unless
    // the key is one of the typing (a character, Backspace, Shift and the other keys pressed along);
    // Escape drops the typing instead.
    bool endTypingBefore(const QKeyEvent& key);
    bool typing() const { return typing_; }

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool typeOn(const QKeyEvent& key);
    bool typeInOpenList(const QKeyEvent& key);
    void type(const QString& text);
    void untype();
    // Makes the typed text the choice, as endTyping does; false when it was refused.
    bool take(const QString& typed);
    // Forgets what was typed: the list shows its choice again.
    void dropTyping();
    // Forgets what was typed and leaves what the list shows.
    void forgetTyping();
    bool listOpen() const;
    void say(const QString& text);
    void show(int index);
    QStringList keys() const;
    QStringList texts() const;

    LeftOutReason leftOutReason_;
    std::function<void(const QString&)> tell_;
    std::function<QString(const QString&)> unknown_;
    bool typing_ = false;
    int before_ = -1;        // the choice when the typing began
    QString typed_;          // the keys typed in one go (no longer pause than the keyboard interval)
    bool takenBack_ = false; // the last key was Backspace: the text goes on after any pause
    QElapsedTimer lastKey_;
};

}  // namespace platform
