#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace platform {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

// Everything a logic class says to or asks of the user goes through this interface:
// the program shows Qt dialogs (QtPrompts), tests answer from a script (ScriptedPrompts).
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box with one OK button. It belongs to the window the user is working in (the
    // active dialog or window), and after OK the keyboard is back in the field that had it.
    virtual void message(const QString& text, MessageKind kind = MessageKind::Information) = 0;
    // The same message about one field of a window: it belongs to that field's window, and after
    // OK the field has the keyboard, e.g. the amount that could not be read.
    //
    //     prompts.messageAbout(eBetrag, "Bitte geben Sie einen Betrag ein!", MessageKind::Warning);
    virtual void messageAbout(QWidget* field, const QString& text, MessageKind kind = MessageKind::Information)
    {
        (void)field;
        message(text, kind);
    }
    // A yes/no question; true for yes.
    virtual bool question(const QString& text) = 0;
    // A yes/no/cancel question.
    virtual Answer questionWithCancel(const QString& text) = 0;
    // A question between two answers, each named on its button, and "Abbrechen": Yes for the
    // first, No for the second. Without buttons of its own it is asked as a yes/no/cancel question.
    //
    //     prompts.choice("Ist der Rest verloren?", "Ausbuchen", "Ausserhalb beglichen");
    virtual Answer choice(const QString& text, const QString& first, const QString& second)
    {
        (void)first;
        (void)second;
        return questionWithCancel(text);
    }
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& label, const QString& initial) = 0;
    // File and folder choices; nullopt when cancelled. `filter` as Qt writes it: "CSV (*.csv)".
    virtual std::optional<QString> openFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& caption, const QString& suggestedPath, const QString& filter) = 0;
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& folder) = 0;
};

}  // namespace platform
