/*
 * Answers prompts from a queue that a test fills with expect calls in the order it awaits them.
 * Every question, input and file or folder choice takes the queue's front through take, which
 * checks kind and text; a prompt that does not fit is noted in unexpected_ and gets No or nullopt.
 * Messages and questions are recorded and also passed to shown_ when one is set.
 */
#include "platform/ui/ScriptedPrompts.h"

namespace platform {
namespace {

QString kindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Question: return QStringLiteral("question");
    case ScriptedPrompts::Kind::Input: return QStringLiteral("input");
    case ScriptedPrompts::Kind::OpenFile: return QStringLiteral("open file");
    case ScriptedPrompts::Kind::SaveFile: return QStringLiteral("save file");
    case ScriptedPrompts::Kind::Folder: return QStringLiteral("folder");
    }
    // Reached only for a value outside the enum.
    return {};
}

}  // namespace

std::optional<QString> ScriptedPrompts::chosenText(const std::optional<Expectation>& expectation)
{
    // Both an unmatched prompt and a scripted cancel come back as nullopt.
    if (!expectation || !expectation->chosen)
        return std::nullopt;
    return expectation->text;
}

ScriptedPrompts& ScriptedPrompts::expectQuestion(Answer answer, const QString& textContains)
{
    // Questions carry no text, so chosen stays false.
    queue_.push_back({Kind::Question, answer, false, {}, textContains});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectQuestion(bool yes, const QString& textContains)
{
    return expectQuestion(yes ? Answer::Yes : Answer::No, textContains);
}

ScriptedPrompts& ScriptedPrompts::expectInput(std::optional<QString> answer, const QString& labelContains)
{
    // Answer::No only fills the slot; an empty optional scripts a cancelled input box.
    queue_.push_back({Kind::Input, Answer::No, answer.has_value(), answer.value_or(QString()), labelContains});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectOpenFile(std::optional<QString> path)
{
    // No text filter, so any caption matches.
    queue_.push_back({Kind::OpenFile, Answer::No, path.has_value(), path.value_or(QString()), {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectSaveFile(std::optional<QString> path)
{
    queue_.push_back({Kind::SaveFile, Answer::No, path.has_value(), path.value_or(QString()), {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectFolder(std::optional<QString> path)
{
    queue_.push_back({Kind::Folder, Answer::No, path.has_value(), path.value_or(QString()), {}});
    return *this;
}

QStringList ScriptedPrompts::pendingExpectations() const
{
    QStringList pending;
    for (const auto& expectation : queue_)
        pending << kindName(expectation.kind) + QStringLiteral(" ") + expectation.textContains;
    return pending;
}

std::optional<ScriptedPrompts::Expectation> ScriptedPrompts::take(Kind kind, const QString& text)
{
    // A mismatch leaves the front in place: with "löschen" expected, asking "Speichern?" is noted
    // as "unexpected question: Speichern?" and the front still waits for its question.
    if (queue_.empty() || queue_.front().kind != kind
        || (!queue_.front().textContains.isEmpty() && !text.contains(queue_.front().textContains))) {
        unexpected_ << QStringLiteral("unexpected %1: %2").arg(kindName(kind), text);
        return std::nullopt;
    }
    Expectation expectation = queue_.front();
    queue_.pop_front();
    return expectation;
}

void ScriptedPrompts::message(const QString& text, MessageKind kind)
{
    messages_ << text;
    // lastField_ always names the field of the latest message, null for one without a field.
    lastField_ = nullptr;
    if (shown_)
        shown_->message(text, kind);
}

void ScriptedPrompts::messageAbout(QWidget* field, const QString& text, MessageKind kind)
{
    messages_ << text;
    lastField_ = field;
    if (shown_)
        shown_->messageAbout(field, text, kind);
}

bool ScriptedPrompts::question(const QString& text)
{
    // Goes through questionWithCancel, so a scripted Cancel reads as no.
    return questionWithCancel(text) == Answer::Yes;
}

Answer ScriptedPrompts::questionWithCancel(const QString& text)
{
    questions_ << text;
    // The shown box's answer is dropped; the script decides.
    if (shown_)
        shown_->questionWithCancel(text);
    const auto expectation = take(Kind::Question, text);
    // An unmatched question answers No.
    return expectation ? expectation->answer : Answer::No;
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& label, const QString&)
{
    // The text matched is "caption / label", so the filter may name either; the initial text is
    // ignored.
    const auto expectation = take(Kind::Input, caption + QStringLiteral(" / ") + label);
    return chosenText(expectation);
}

std::optional<QString> ScriptedPrompts::openFile(const QString& caption, const QString&, const QString&)
{
    const auto expectation = take(Kind::OpenFile, caption);
    return chosenText(expectation);
}

std::optional<QString> ScriptedPrompts::saveFile(const QString& caption, const QString&, const QString&)
{
    const auto expectation = take(Kind::SaveFile, caption);
    return chosenText(expectation);
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& caption, const QString&)
{
    const auto expectation = take(Kind::Folder, caption);
    return chosenText(expectation);
}

}  // namespace platform
