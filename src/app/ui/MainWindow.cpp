#include "app/ui/MainWindow.h"

#include "journal/ui/JournalListPage.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/EnterKeyFilter.h"
#include "app/ui/ShellDialogs.h"
#include "app/ui/ToolbarButtonStyle.h"
#include "app/ui/ToolbarIcons.h"
#include "closing/Statements.h"
#include "closing/ui/StatementPageWidget.h"
#include "closing/ExchangeRates.h"
#include "closing/ui/ExchangeRateBookingsWidget.h"
#include "closing/ui/ExchangeRateTableWidget.h"
#include "closing/ui/VatCodeWidgets.h"
#include "platform/ui/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

constexpr std::array kPages{TForm1::Page::TopBuchungen, TForm1::Page::Bilanz, TForm1::Page::Logo,
                            TForm1::Page::Erfolgsrechnung, TForm1::Page::KursBuchungen,
                            TForm1::Page::Kurs_Table, TForm1::Page::MwStTableCH};
constexpr std::array kPageNames{"TopBuchungen", "Bilanz", "Logo", "Erfolgsrechnung", "KursBuchungen",
                                "Kurs_Table", "MwStTableCH"};

int pageIndex(TForm1::Page page)
{
    return static_cast<int>(page);
}

bool hasEntries(MenuEntry menu)
{
    for (const MenuEntryRow& row : menuTable()) {
        if (row.place == Place::Submenu && row.parent == menu && row.entry != menu)
            return true;
    }
    return false;
}

QWidget* startPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    auto* title = new QLabel(TForm1::ApplicationTitle, page);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 3);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Doppelte Buchhaltung für kleine Unternehmen in der Schweiz"), page);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    layout->addStretch();
    return page;
}

// The menu bar's captions with an Alt key each: the first letter that no menu before it took.
// The caption reads the same; the letter is underlined.
std::array<QString, kMenuEntryCount> withAltKeys(const MainMenuState& menus)
{
    std::array<QString, kMenuEntryCount> texts;
    QSet<QChar> taken;
    for (const MenuEntryRow& row : menuTable()) {
        QString text = menus.caption(row.entry);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (row.place == Place::MenuBar) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar letter = text.at(i).toLower();
                if (letter.isLetter() && !taken.contains(letter)) {
                    taken.insert(letter);
                    text.insert(i, QLatin1Char('&'));
                    break;
                }
            }
        }
        texts[static_cast<std::size_t>(row.entry)] = text;
    }
    return texts;
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , logic_(session.Form1())
    , enterKeyFilter_(new EnterKeyFilter(logic_, this))
{
    platform::resizeWithinScreen(*this, {1200, 800});
    setWindowIcon(programIcon(session_.programFolder()));
    bindAllDialogs(session_, this);
    logic_.CloseWindow = [this] { close(); };
    logic_.WindowChanged = [this] { refresh(); };
    logic_.FormCreate();
    qApp->installEventFilter(enterKeyFilter_);
    // Every window of the program opens on the screen, its title bar and foot included.
    qApp->installEventFilter(new platform::WindowsWithinScreen(this));
    qApp->installEventFilter(this);

    buildMenus();
    buildPages();
    statusText_ = new QLabel(this);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    // One line: the keys that do not fit are left out (fitStatusText), never wrapped or cut.
    statusText_->setWordWrap(false);
    statusText_->setMinimumWidth(0);
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(statusText_, 1);
    booksText_ = new QLabel(this);
    booksText_->setObjectName(QStringLiteral("BooksText"));
    statusBar()->addPermanentWidget(booksText_);
    // The window sees Ctrl+I before its controls.
    auto* ctrlI = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(ctrlI, &QShortcut::activated, this, [this] {
        logic_.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
        refresh();
    });
    addStatementPages();
    addExchangeRatePages();
    setPage(TForm1::Page::TopBuchungen,
            new journal::JournalListPage(session_.JournalList(), session_.BookingStapel(),
                                         [this](books::Command command) {
                                             logic_.run(command);
                                             refresh();
                                         },
                                         logic_.Layouts(), logic_.cxLocalizer1, pages_));
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(enterKeyFilter_);
    qApp->removeEventFilter(this);
    logic_.CloseWindow = nullptr;
    logic_.WindowChanged = nullptr;
}

void MainWindow::buildMenus()
{
    QToolBar* toolBar = addToolBar(QStringLiteral("Symbolleiste"));
    toolBar->setObjectName(QStringLiteral("dxBarManager1Bar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    std::array<QMenu*, kMenuEntryCount> menus{};

    for (const MenuEntryRow& row : menuTable()) {
        const std::size_t index = static_cast<std::size_t>(row.entry);
        QMenu* menu = nullptr;
        switch (row.place) {
        case Place::MenuBar:
            menu = menuBar()->addMenu(QString());
            break;
        case Place::Submenu:
            if (hasEntries(row.entry))
                menu = menus[static_cast<std::size_t>(row.parent)]->addMenu(QString());
            else
                menus[static_cast<std::size_t>(row.parent)]->addAction(makeAction(row, this));
            break;
        case Place::ToolBar:
            toolBar->addAction(makeAction(row, toolBar));
            actions_[index]->setIcon(toolbarIcon(session_.programFolder(), row.entry));
            break;
        case Place::NoBar:
            addAction(makeAction(row, this));
            break;
        }
        if (menu) {
            menu->setObjectName(QString::fromLatin1(row.name));
            // Working windows change what acts (the batch window turns its own entry off).
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::refresh);
            menus[index] = menu;
            actions_[index] = menu->menuAction();
        }
        const QString keys = QString::fromLatin1(row.shortcut);
        if (keysOwner(keys) == &row)
            actions_[index]->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
    }
    ToolbarButtonStyle::apply(*toolBar);
}

QAction* MainWindow::makeAction(const MenuEntryRow& row, QWidget* owner)
{
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(row.name));
    // A toolbar button that shows a page is pressed while its page is shown.
    const bool showsPage = std::any_of(kPages.begin(), kPages.end(), [&row](TForm1::Page page) {
        return TForm1::commandShowing(page) == row.command;
    });
    action->setCheckable(row.place == Place::ToolBar && showsPage);
    action->setToolTip(QString::fromUtf8(*row.hint ? row.hint : row.caption));
    const MenuEntry entry = row.entry;
    connect(action, &QAction::triggered, this, [this, entry] {
        logic_.click(entry);
        refresh();
    });
    actions_[static_cast<std::size_t>(entry)] = action;
    return action;
}

void MainWindow::buildPages()
{
    pages_ = new QStackedWidget(this);
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        QWidget* page = kPages[i] == TForm1::Page::Logo ? startPage(pages_) : new QWidget(pages_);
        page->setObjectName(QString::fromLatin1(kPageNames[i]));
        pages_->addWidget(page);
    }
    setCentralWidget(pages_);
}

void MainWindow::addStatementPages()
{
    for (const auto& [page, kind] : {std::pair{TForm1::Page::Bilanz, closing::StatementPage::Bilanz},
                                     std::pair{TForm1::Page::Erfolgsrechnung, closing::StatementPage::Erfolgsrechnung}}) {
        auto* widget = new closing::StatementPageWidget(session_.Statements(), kind, session_.prompts(),
                                                        logic_.cxLocalizer1, [this] { refresh(); }, pages_);
        setPage(page, widget, [widget] { widget->refresh(); });
    }
    auto* vatCodes = new closing::VatCodePageWidget(session_.Statements().VatCodes(), logic_.cxLocalizer1,
                                                    [this] { refresh(); }, pages_);
    setPage(TForm1::Page::MwStTableCH, vatCodes, [vatCodes] { vatCodes->refresh(); });
}

void MainWindow::addExchangeRatePages()
{
    closing::ExchangeRates& rates = session_.ExchangeRates();
    auto* table = new closing::KursTablePageWidget(rates.KursTable(), session_.prompts(), logic_.cxLocalizer1, pages_);
    setPage(TForm1::Page::Kurs_Table, table, [table] { table->refresh(); });
    auto* bookings =
        new closing::KursBuchungenPageWidget(rates.KursBuchungen(), session_.prompts(), logic_.cxLocalizer1, pages_);
    setPage(TForm1::Page::KursBuchungen, bookings, [bookings] { bookings->refresh(); });
}

void MainWindow::setPage(TForm1::Page page, QWidget* widget, std::function<void()> refreshPage)
{
    if (refreshPage)
        pageRefreshes_.push_back(std::move(refreshPage));
    QWidget* placeholder = pages_->widget(pageIndex(page));
    widget->setObjectName(placeholder->objectName());
    pages_->insertWidget(pageIndex(page), widget);
    pages_->removeWidget(placeholder);
    placeholder->deleteLater();
    refresh();
}

// Grids and entry fields take the sizes of the open bookkeeping's display settings; without one
// they keep what they have.
void MainWindow::applyFontSizes()
{
    const int dotsPerInch = logicalDpiY();
    // No size of the bookkeeping (none open, or the designed size): the program's own size, so a
    // closed bookkeeping's larger fonts do not carry over to the next dialogs.
    const int designedSize = designedPointSize_;
    const auto apply = [designedSize](std::optional<int> size, std::initializer_list<const char*> classNames) {
        for (const char* className : classNames) {
            QFont font = QApplication::font(className);
            font.setPointSize(size.value_or(designedSize));
            QApplication::setFont(font, className);
        }
    };
    apply(logic_.gridFontSize(dotsPerInch), {"QAbstractItemView", "QHeaderView"});
    apply(logic_.dialogFontSize(dotsPerInch), {"QLineEdit", "QComboBox", "QAbstractSpinBox", "QPlainTextEdit", "QTextEdit"});
}

void MainWindow::refresh()
{
    if (closed_)
        return;
    applyFontSizes();
    showState();
    for (const auto& refreshPage : pageRefreshes_)
        refreshPage();
}

// Caption, texts, page and entries as the logic has them; the pages keep their contents.
void MainWindow::showState()
{
    setWindowTitle(logic_.Caption);
    booksText_->setText(logic_.booksText());
    pages_->setCurrentIndex(pageIndex(logic_.ActivePage));
    const std::array<QString, kMenuEntryCount> texts = withAltKeys(logic_.Menus);
    const std::optional<Command> pageShown = TForm1::commandShowing(logic_.ActivePage);
    for (const MenuEntryRow& row : menuTable()) {
        QAction* action = actions_[static_cast<std::size_t>(row.entry)];
        action->setText(texts[static_cast<std::size_t>(row.entry)]);
        action->setVisible(row.place == Place::NoBar || logic_.isShown(row.entry));
        action->setEnabled(logic_.canUse(row.entry));
        // The button of the page shown stays pressed.
        if (row.place == Place::ToolBar && action->isCheckable())
            action->setChecked(pageShown == row.command);
    }
    fitStatusText();
}

void MainWindow::formShow()
{
    if (logic_.FormShow())
        refresh();
}

// The first panel shows the keys that act, as many as fit on one line beside the books' panel;
// its tool tip names them all.
void MainWindow::fitStatusText()
{
    const QStringList hints = logic_.statusHints();
    const QString separator = QStringLiteral("   ");
    const int room = width() - booksText_->sizeHint().width() - 3 * statusBar()->layout()->spacing() - 16;
    QString shown;
    for (const QString& hint : hints) {
        const QString longer = shown + separator + hint;
        if (statusText_->fontMetrics().horizontalAdvance(longer) > room)
            break;
        shown = longer;
    }
    statusText_->setText(shown);
    statusText_->setToolTip(hints.join(QLatin1Char('\n')));
}

// What the working windows and other users changed meanwhile: the entries, and the pages, which
// Qt does not tell of their window's activation (the journal reads what was posted, "Buchung
// erfassen" is back once the batch window is closed).
void MainWindow::showWhatChanged()
{
    // Nothing is read again over a connection that is gone: the user chooses how to go on first.
    if (closed_ || logic_.connectionLost())
        return;
    showState();
    for (int i = 0; i < pages_->count(); ++i) {
        QEvent activation(QEvent::ActivationChange);
        QCoreApplication::sendEvent(pages_->widget(i), &activation);
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showWhatChanged();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A working window reads again when it comes to the front; over a connection that is gone it
    // would fail after every message. The shell asks first, once.
    if (event->type() == QEvent::ActivationChange && watched != this && watched->isWidgetType()) {
        const auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isActiveWindow() && !qobject_cast<const QMessageBox*>(window)
            && logic_.connectionLost())
            return true;
    }
    // A working window or dialog closed (by its close box too), once its close has run; menus,
    // drop-downs and tooltips come and go without changing anything.
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        const Qt::WindowType type = static_cast<QWidget*>(watched)->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            QTimer::singleShot(0, this, &MainWindow::showWhatChanged);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitStatusText();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        logic_.FormClose();
    }
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace app
