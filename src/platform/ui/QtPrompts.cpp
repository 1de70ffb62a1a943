#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

QWidget* QtPrompts::dialogParent() const
{
    return parent_ ? parent_ : QApplication::activeWindow();
}

void QtPrompts::message(const QString& text, MessageKind kind)
{
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case MessageKind::Information: QMessageBox::information(dialogParent(), title, text); break;
    case MessageKind::Warning: QMessageBox::warning(dialogParent(), title, text); break;
    case MessageKind::Error: QMessageBox::critical(dialogParent(), title, text); break;
    }
}

bool QtPrompts::question(const QString& text)
{
    return QMessageBox::question(dialogParent(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Answer QtPrompts::questionWithCancel(const QString& text)
{
    switch (QMessageBox::question(dialogParent(), QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& label, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompts::openFile(const QString& caption, const QString& folder, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), caption, folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::saveFile(const QString& caption, const QString& suggestedPath, const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(dialogParent(), caption, suggestedPath, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::chooseFolder(const QString& caption, const QString& folder)
{
    const QString path = QFileDialog::getExistingDirectory(dialogParent(), caption, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace platform
