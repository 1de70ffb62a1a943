#pragma once

#include "platform/ui/Prompts.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace platform {

// Prompts for tests: records every message and answers questions, inputs and file choices
// from a queue filled beforehand. A prompt that the script did not expect is recorded in
// `unexpected()` and answered with "No" / cancel, so the test can fail on it.
class ScriptedPrompts final : public Prompts {
public:
    enum class Kind { Question, Input, OpenFile, SaveFile, Folder };

    // Queue the answer to the next prompt of that kind. An empty `textContains` accepts any text.
    ScriptedPrompts& expectQuestion(Answer answer, const QString& textContains = {});
    ScriptedPrompts& expectQuestion(bool yes, const QString& textContains = {});
    ScriptedPrompts& expectInput(std::optional<QString> answer, const QString& labelContains = {});
    ScriptedPrompts& expectOpenFile(std::optional<QString> path);
    ScriptedPrompts& expectSaveFile(std::optional<QString> path);
    ScriptedPrompts& expectFolder(std::optional<QString> path);

    const QStringList& messages() const { return messages_; }
    QString lastMessage() const { return messages_.isEmpty() ? QString() : messages_.back(); }
    void clearMessages()
    {
        messages_.clear();
        lastField_ = nullptr;
    }
    // The field the last message was about (`messageAbout`); null when it named none.
    const QWidget* lastMessageField() const { return lastField_; }
    // Texts of the questions asked, in order.
    const QStringList& questionsAsked() const { return questions_; }
    // Prompts nobody expected, and expected answers never asked for.
    const QStringList& unexpected() const { return unexpected_; }
    QStringList pendingExpectations() const;

    // Window tests: every message and question is also shown through `shown` (the program's own
    // prompts), so that a test sees where it appears and where the keyboard goes after it. The
    // script still answers; `shown`'s answer is not taken. Null shows nothing.
    void showThrough(Prompts* shown) { shown_ = shown; }

    void message(const QString& text, MessageKind kind) override;
    void messageAbout(QWidget* field, const QString& text, MessageKind kind) override;
    bool question(const QString& text) override;
    Answer questionWithCancel(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& initial) override;
    std::optional<QString> openFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override;

private:
    struct Expectation {
        Kind kind;
        Answer answer = Answer::No;        // questions
        bool chosen = false;               // inputs and file choices: false = cancelled
        QString text;
        QString textContains;
    };

    // The queued answer for this prompt, or nullopt (recorded as unexpected).
    std::optional<Expectation> take(Kind kind, const QString& text);
    // The text an input or file choice answers with; nullopt when cancelled or unexpected.
    static std::optional<QString> chosenText(const std::optional<Expectation>& expectation);

    std::deque<Expectation> queue_;
    QStringList messages_;
    const QWidget* lastField_ = nullptr;
    QStringList questions_;
    QStringList unexpected_;
    Prompts* shown_ = nullptr;
};

}  // namespace platform
