/*
 * Builds a row of flat tool buttons, one per requested entry and in the given order, each showing
 * its button's glyph with the entry's hint as tooltip and accessible name. A click emits `clicked`
 * with that entry's button id. The bar keeps id and widget pairs so a window can later fetch a
 * button or switch it on and off.
 */
#include "platform/grid/NavigatorBar.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace platform::grid {
namespace {

// The glyph of each button, as navigators draw them.
QString glyph(NavigatorButton button)
{
    switch (button) {
    case NavigatorButton::First: return QStringLiteral("|◀");
    case NavigatorButton::PriorPage: return QStringLiteral("◀◀");
    case NavigatorButton::Prior: return QStringLiteral("◀");
    case NavigatorButton::Next: return QStringLiteral("▶");
    case NavigatorButton::NextPage: return QStringLiteral("▶▶");
    case NavigatorButton::Last: return QStringLiteral("▶|");
    case NavigatorButton::Insert: return QStringLiteral("+");
    case NavigatorButton::Delete: return QStringLiteral("−");
    case NavigatorButton::Edit: return QStringLiteral("✎");
    case NavigatorButton::Post: return QStringLiteral("✓");
    case NavigatorButton::Cancel: return QStringLiteral("✗");
    case NavigatorButton::Refresh: return QStringLiteral("⟳");
    case NavigatorButton::SetBookmark: return QStringLiteral("☆");
    case NavigatorButton::GotoBookmark: return QStringLiteral("★");
    }
    // Reached only for a value outside the enumerators; such a button shows no text.
    return {};
}

}  // namespace

NavigatorBar::NavigatorBar(std::vector<Entry> entries, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const Entry& entry : entries) {
        auto* button = new QToolButton(this);
        button->setText(glyph(entry.button));
        button->setToolTip(entry.hint);
        button->setAccessibleName(entry.hint);
        button->setAutoRaise(true);
        // The buttons take no focus, so a click leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        const NavigatorButton id = entry.button;
        // The id is captured by value, so each button reports its own entry.
        connect(button, &QToolButton::clicked, this, [this, id] { emit clicked(id); });
        layout->addWidget(button);
        buttons_.emplace_back(id, button);
    }
    // The stretch keeps the buttons packed at the left edge.
    layout->addStretch();
}

QToolButton* NavigatorBar::button(NavigatorButton button) const
{
    // Linear search; with duplicate entries the first matching button is returned.
    for (const auto& [id, widget] : buttons_) {
        if (id == button)
            return widget;
    }
    return nullptr;
}

void NavigatorBar::setButtonEnabled(NavigatorButton button, bool enabled)
{
    // A button the bar lacks is ignored.
    if (QToolButton* widget = this->button(button))
        widget->setEnabled(enabled);
}

}  // namespace platform::grid
