/*
 * Shows each prompt as a Qt dialog whose parent is the window a WorkingWindow picks for the length
 * of the call, from parent_ and, for messageAbout, the field. The owner is a local, so it ends
 * once the dialog has closed. A cancelled dialog comes back as nullopt or Answer::Cancel.
 */
#include "platform/ui/QtPrompts.h"

#include "platform/ui/WorkingWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

void showMessage(QWidget* parent, const QString& text, MessageKind kind)
{
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case MessageKind::Information: QMessageBox::information(parent, title, text); break;
    case MessageKind::Warning: QMessageBox::warning(parent, title, text); break;
    case MessageKind::Error: QMessageBox::critical(parent, title, text); break;
    }
}

}  // namespace

QtPrompts::QtPrompts(QWidget* parent)
    : parent_(parent)
{
    // Turns on the tracking of the window of every click and key, which WorkingWindow picks its
    // owner from.
    WorkingWindow::followUserInput();
}

void QtPrompts::message(const QString& text, MessageKind kind)
{
    const WorkingWindow owner(parent_);
    showMessage(owner.window(), text, kind);
}

void QtPrompts::messageAbout(QWidget* field, const QString& text, MessageKind kind)
{
    // With the field given, the message belongs to the field's window, and the field has the
    // keyboard after OK.
    const WorkingWindow owner(parent_, field);
    showMessage(owner.window(), text, kind);
}

bool QtPrompts::question(const QString& text)
{
    const WorkingWindow owner(parent_);
    // No is the default button, so Enter answers no.
    return QMessageBox::question(owner.window(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Answer QtPrompts::questionWithCancel(const QString& text)
{
    const WorkingWindow owner(parent_);
    switch (QMessageBox::question(owner.window(), QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, such as Escape on the Cancel button, counts as Cancel.
    default: return Answer::Cancel;
    }
}

Answer QtPrompts::choice(const QString& text, const QString& first, const QString& second)
{
    const WorkingWindow owner(parent_);
    // NoButton leaves only the three buttons added below.
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    owner.window());
    QPushButton* firstButton = box.addButton(first, QMessageBox::YesRole);
    QPushButton* secondButton = box.addButton(second, QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter and Escape both cancel, so a stray key chooses neither answer.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == firstButton)
        return Answer::Yes;
    if (box.clickedButton() == secondButton)
        return Answer::No;
    // Anything but the two named buttons, closing the box included, is Cancel.
    return Answer::Cancel;
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& label, const QString& initial)
{
    const WorkingWindow owner(parent_);
    bool ok = false;
    // ok is false when cancelled; an empty text confirmed with OK still comes back as a value.
    const QString text = QInputDialog::getText(owner.window(), caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompts::openFile(const QString& caption, const QString& folder, const QString& filter)
{
    const WorkingWindow owner(parent_);
    const QString path = QFileDialog::getOpenFileName(owner.window(), caption, folder, filter);
    // Qt's file dialogs give an empty path when cancelled, which becomes nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::saveFile(const QString& caption, const QString& suggestedPath, const QString& filter)
{
    const WorkingWindow owner(parent_);
    const QString path = QFileDialog::getSaveFileName(owner.window(), caption, suggestedPath, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::chooseFolder(const QString& caption, const QString& folder)
{
    const WorkingWindow owner(parent_);
    const QString path = QFileDialog::getExistingDirectory(owner.window(), caption, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace platform
