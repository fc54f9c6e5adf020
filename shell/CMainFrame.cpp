/*
 * Builds the user interface around a UI context it does not own, then turns command ids into
 * actions. Most table commands end in a navigation of the screen host, some after preparing the
 * session state that the new screen will find; ok and cancel go to the current screen instead. The
 * command table reads the context's store and host, so create has to run before commands arrive.
 */
#include "shell/CMainFrame.h"

#include "platform/sys/Beep.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/MessageBox.h"
#include "shell/Commands.h"
#include "shell/EntryScreen.h"
#include "shell/UiContext.h"

namespace qm::shell {

namespace {

// The commands that only show a screen.
struct Navigation {
    int command;
    int screen;
    NavigationMode mode;
};

// Searched before the switch in commandTable, so an id listed here never reaches a case there.
// These screens need no session state set first.
constexpr Navigation navigations[] = {
    {commands::categories, screens::categoryList, NavigationMode::Push},
    {commands::transactions, screens::transactions, NavigationMode::Push},
    {commands::pieCharts, screens::pieView, NavigationMode::Push},
    {commands::barCharts, screens::chartView, NavigationMode::Push},
    {commands::home, screens::accountSummary, NavigationMode::Plain},
};

} // namespace

CMainFrame::CMainFrame(ui::Window& screen)
    : ui::Window(screen, clientArea)
    , context_(UiContext::current())
    , titleStrip_(screen)
{
}

CMainFrame::~CMainFrame()
{
    // The context outlives the frame; its host must not keep the bar that goes now.
    if (ScreenHost& host = context_.hostOf(); host.menuBar() == menuBar_.get())
        host.setMenuBar(nullptr);
    // The bar holds a callback into this frame and was made with a reference to it, so it goes
    // while the frame is still whole.
    menuBar_.reset();
    hostWindow_.reset();
}

void CMainFrame::create(const ScreenHost::ScreenFactory& makeScreen, const MenuBarResources& menuBar,
                        objectstore::Volume& volume)
{
    hostWindow_ = std::make_unique<HostWindow>(*this, localRect(), hostWindowId);
    context_.setBackgroundPictureName(u"background.gif");
    ScreenHost& host = context_.hostOf();
    host.registerWindow(hostSlots::mainFrame, this);
    host.registerWindow(hostSlots::hostWindow, hostWindow_.get());
    context_.startUp(makeScreen);
    if (ui::Window* screen = parent()) {
        // The callback counts accounts when it is called, not now, so it also sees accounts added
        // later. The store is opened only further down.
        menuBar_ = MenuBar::create(*screen, *this, menuBar, [this] { return hasAccounts(); });
        if (menuBar_)
            host.setMenuBar(menuBar_.get());
        else
            ui::showMessageBox(*loop(),
                               {u"", u"SHCreateMenuBar Failed", ui::MessageIcon::None, ui::MessageButtons::Ok, nullptr});
    }
    // The home screen comes after this, so that it finds the store already open.
    context_.openStore(volume);
    host.navigate(screens::accountSummary, NavigationMode::Plain, 0);
    titleStrip_.setTitle(std::u16string(programTitle));
}

bool CMainFrame::onCommand(int id)
{
    // The host window is null until create has made it; commands then go straight to the table.
    if (hostWindow_ && hostWindow_->onCommand(id))
        return true;
    if (commandTable(id))
        return true;
    // An id that the host window or the table has taken never gets here, so an application command
    // needs an id of its own. Of two entries with the same id, the first one runs.
    for (const ApplicationCommand& command : applicationCommands_) {
        if (command.id == id) {
            command.run();
            return true;
        }
    }
    return false;
}

void CMainFrame::onFocusGained(ui::Window*)
{
    if (hostWindow_)
        hostWindow_->setFocus();
}

// The menu bar's callback and the guard of the new-entry commands both ask this, so they agree on
// what counts as having an account.
bool CMainFrame::hasAccounts() const { return context_.store().accounts().Count(WithAll::No) > 0; }

bool CMainFrame::accountExists()
{
    if (hasAccounts())
        return true;
    ui::showMessageBox(*loop(), {u"Money", u"You need to have an account before creating a transaction",
                                 ui::MessageIcon::None, ui::MessageButtons::Ok, nullptr});
    return false;
}

// True means that the id is known, not that something happened: newTransaction without an account
// shows the message and still returns true, which keeps the id from the application's commands.
bool CMainFrame::commandTable(int id)
{
    ScreenHost& host = context_.hostOf();
    SessionState& session = context_.session();
    for (const Navigation& n : navigations) {
        if (n.command == id) {
            host.navigate(n.screen, n.mode, 0);
            return true;
        }
    }
    switch (id) {
    case commands::newAccount:
        // Id 0 selects no account, so the edit screen does not open on the one selected before.
        session.SelectAccount(0);
        sys::beep();
        host.navigate(screens::accountEdit, NavigationMode::Push, 1);
        return true;
    case commands::newTransaction:
        if (accountExists())
            openNewEntry(host, screens::transactionEdit);
        return true;
    case commands::newTransfer:
        if (accountExists())
            openNewEntry(host, screens::accountTransfer);
        return true;
    case commands::newCategory:
        // Selection and filter are both set before navigating, so that the screen opens with them
        // in place.
        session.SelectCategory(0);
        session.categoryFilter = u'I';
        host.navigate(screens::categoryEdit, NavigationMode::Push, 1);
        return true;
    case commands::importQif:
        // Import and export each switch off both QIF commands on the way to their screen; this
        // table does not switch them on again.
        if (menuBar_)
            menuBar_->setQifCommandsEnabled(ui::Enabled::No);
        session.SelectAccount(0);
        host.navigate(screens::qifImport, NavigationMode::Push, 0);
        return true;
    case commands::exportQif:
        if (menuBar_)
            menuBar_->setQifCommandsEnabled(ui::Enabled::No);
        host.navigate(screens::qifExport, NavigationMode::Push, 0);
        return true;
    case commands::exit:
        loop()->quit(0);
        return true;
    case commands::ok:
        // The current screen may be null; the command then does nothing but still counts as
        // handled.
        if (Screen* s = host.screen(host.current()))
            s->okCommand();
        return true;
    case commands::cancel:
        if (Screen* s = host.screen(host.current()))
            s->cancelCommand();
        return true;
    default:
        return false;
    }
}

} // namespace qm::shell
