/*
 * Makes the controls that the screens share, fills the popup menus from one static table, and
 * moves between screens. build() expects the host window to be registered already. It sets up the
 * controls and menus before the screens, because a screen's own build() receives this host and can
 * ask it for them. From then on navigate() is the code that changes current_ and history_, and the
 * accessors answer null for an index outside their range, so callers can test the pointer instead
 * of the index.
 */
#include "shell/ScreenHost.h"

#include "platform/ui/MessageBox.h"
#include "shell/InPlaceEditor.h"
#include "shell/MenuBar.h"

#include <array>
#include <initializer_list>

namespace qm::shell {

namespace {

struct MenuItem {
    int id;
    std::u16string_view text; // empty: a separator
    ui::Checked checked = ui::Checked::No;
    ui::Enabled enabled = ui::Enabled::Yes;

    // The enum type is deduced because each menu has its own scoped enum, which needs the explicit
    // int() cast to become an identifier. An item given alone, such as {AccountAction::sortRule},
    // gets identifier 4 and no text, which makes it a separator.
    template <typename Item>
    MenuItem(Item item, std::u16string_view itemText = {}, ui::Checked itemChecked = ui::Checked::No,
             ui::Enabled itemEnabled = ui::Enabled::Yes)
        : id(int(item))
        , text(itemText)
        , checked(itemChecked)
        , enabled(itemEnabled)
    {
    }
};

// Short names for the table below. The check state comes before the enabled state in the
// constructor, so a greyed item has to spell out both: "unchecked, grey".
constexpr auto checked = ui::Checked::Yes;
constexpr auto unchecked = ui::Checked::No;
constexpr auto grey = ui::Enabled::No;

using namespace menus;

// The popup menus with their items and the states they start in; the screens change the states.
const std::array<std::initializer_list<MenuItem>, menus::count> menuItems{{
    // accountActions
    {{AccountAction::byName, u"by Name"}, {AccountAction::byType, u"by Type"},
     {AccountAction::byGroup, u"by Group", checked}, {AccountAction::sortRule},
     {AccountAction::newAccount, u"New Account"}, {AccountAction::editAndReconcile, u"Edit && Reconcile", unchecked, grey},
     {AccountAction::deleteAccount, u"Delete Account", unchecked, grey}, {AccountAction::editRule},
     {AccountAction::transferMoney, u"Transfer Money", unchecked, grey}},
    // accountKinds
    {{AccountKind::asset, u"Asset"}, {AccountKind::bank, u"Bank"}, {AccountKind::cash, u"Cash"},
     {AccountKind::creditCard, u"Credit Card"}, {AccountKind::liability, u"Liability"},
     {AccountKind::property, u"Property"}, {AccountKind::portfolio, u"Portfolio"},
     {AccountKind::investment, u"Investment"}, {AccountKind::unknown, u"Unknown"}},
    // categoryFilter
    {{CategoryFilter::all, u"All Types"}, {CategoryFilter::income, u"Income"}, {CategoryFilter::expense, u"Expense"}},
    // categoryKinds
    {{CategoryKind::income, u"Income"}, {CategoryKind::expense, u"Expense"},
     {CategoryKind::incomeChild, u"Income sub-category of"}, {CategoryKind::expenseChild, u"Expense sub-category of"}},
    // grouping
    {{Grouping::detail, u"Detail", checked}, {Grouping::payee, u"Payee"}, {Grouping::category, u"Category"}},
    // newEntry
    {{NewEntry::transaction, u"Transaction"}, {NewEntry::transfer, u"Transfer"}},
    // status
    {{Status::pending, u"Pending"}, {Status::cleared, u"Cleared"}, {Status::reconciled, u"Reconciled"}},
    // importView
    {{ImportView::detail, u"Detail", checked}, {ImportView::payee, u"Payee"}, {ImportView::category, u"Category"},
     {ImportView::viewRule}, {ImportView::autoImport, u"Auto Import"}, {ImportView::importRule},
     {ImportView::clearImport, u"Clear Import"}},
    // exportView
    {{ExportView::payee, u"Payee", checked}, {ExportView::category, u"Category"}, {ExportView::viewRule},
     {ExportView::modifiedOnly, u"Modified Only", checked}, {ExportView::exportAll, u"Export All"}},
    // flowKind
    {{FlowKind::income, u"Income"}, {FlowKind::expense, u"Expense"}, {FlowKind::netIncome, u"Net Income"},
     {FlowKind::netExpense, u"Net Expense"}},
    // graphKind
    {{GraphKind::netWorth, u"Net Worth"}, {GraphKind::accountBalance, u"Account Balance"},
     {GraphKind::incomeVsExpenseTrend, u"Income vs Expense Trend"}, {GraphKind::incomeVsExpense, u"Income vs Expense"},
     {GraphKind::incomeTrend, u"Income Trend"}, {GraphKind::expenseTrend, u"Expense Trend"},
     {GraphKind::incomeActivities, u"Income Activities"}, {GraphKind::expenseActivities, u"Expense Activities"}},
    // transfers
    {{Transfers::include, u"Include Transfer"}, {Transfers::exclude, u"Exclude Transfer"}},
    // period
    {{Period::daily, u"Daily"}, {Period::weekly, u"Weekly"}, {Period::monthly, u"Monthly"},
     {Period::quarterly, u"Quarterly"}},
    // rangeMove
    {{RangeMove::yearBack, u"- Year"}, {RangeMove::quarterBack, u"- Quarter"}, {RangeMove::today, u"Today"},
     {RangeMove::quarterOn, u"+ Quarter"}, {RangeMove::yearOn, u"+ Year"}},
}};

// Indexed by the value of ConfirmMessage, so the order here must follow that enum: DeleteCategory
// = 4 picks the last text.
constexpr std::array<std::u16string_view, 5> confirmTexts{
    u"",
    u"Are you sure to delete this transaction?",
    u"Are you sure to delete this account? All transactions associated with this account will be deleted as well!",
    u"Can not delete category with children, please delete all children first.",
    u"Are you sure to delete this category?",
};

// noScreen (21) equals screenCount and therefore fails this test, which is how navigate() finds no
// screen to leave the first time.
bool isScreenIndex(int index) { return index >= 0 && index < ScreenHost::screenCount; }

} // namespace

// Defined here and not in the header, where InPlaceEditor is only declared: its unique_ptr needs
// the complete type to destroy it.
ScreenHost::ScreenHost() = default;

// The order is deliberate: the screens go first, as they use the shared controls, and the canvases
// last. Left to the reverse order of the members, the canvases would go before the editor and the
// scroll bars.
ScreenHost::~ScreenHost()
{
    for (std::unique_ptr<Screen>& s : screens_)
        s.reset();
    inPlaceEditor_.reset();
    scrollBarA_.reset();
    scrollBarB_.reset();
    for (std::unique_ptr<Canvas>& c : canvases_)
        c.reset();
}

// The pointer is kept without ownership. A later call for the same slot replaces it, and null
// empties the slot.
void ScreenHost::registerWindow(int slot, ui::Window* window)
{
    if (slot >= 0 && slot < slotCount)
        slots_[std::size_t(slot)] = window;
}

ui::Window* ScreenHost::hostWindow(int slot) const
{
    if (slot < 0 || slot >= slotCount)
        return nullptr;
    return slots_[std::size_t(slot)];
}

void ScreenHost::build(const ScreenFactory& makeScreen)
{
    // Without a host window no control is made, yet the menus and screens still are. canvas(),
    // scrollBarA() and inPlaceEditor() then return null, and a screen has to cope with that.
    ui::Window* host = hostWindow(hostSlots::hostWindow);
    if (host) {
        const gfx::Rect tiny{0, 0, 1, 1};
        // Identifiers follow the order of creation: if none was taken before, the bars get 1 and
        // 2, the editor 3 and the eleven canvases 4 to 14.
        auto makeBar = [&] {
            auto bar = std::make_unique<ui::ScrollBar>(*host, tiny, ui::ScrollOrientation::Vertical, nextControlId());
            bar->hide();
            return bar;
        };
        scrollBarA_ = makeBar();
        scrollBarB_ = makeBar();
        registerWindow(hostSlots::scrollBarA, scrollBarA_.get());
        registerWindow(hostSlots::scrollBarB, scrollBarB_.get());
        inPlaceEditor_ = std::make_unique<InPlaceEditor>(*host, gfx::Rect{10, 10, 100, 100}, nextControlId());
        registerWindow(hostSlots::inPlaceEditor, inPlaceEditor_.get());
        for (std::unique_ptr<Canvas>& c : canvases_) {
            c = std::make_unique<Canvas>(*host, tiny, nextControlId());
            c->hide();
        }
    }

    // m indexes both the table and menus_, so the table's rows must stay in the order of
    // menus::Index. Items are appended without clearing the menu first, so build() counts on
    // running once.
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        for (const MenuItem& item : menuItems[m]) {
            if (item.text.empty())
                menus_[m].appendSeparator(item.id);
            else
                menus_[m].appendItem(item.id, std::u16string(item.text), item.checked, item.enabled);
        }
    }

    // All screens are made before the first one is built, so a screen's build() can already find
    // any other through screen(). An empty factory leaves every slot null.
    for (int i = 0; i < screenCount; ++i)
        screens_[std::size_t(i)] = makeScreen ? makeScreen(i) : nullptr;
    for (const std::unique_ptr<Screen>& s : screens_)
        if (s)
            s->build(*this);
}

Canvas* ScreenHost::canvas(int index) const
{
    if (index < 0 || index >= canvasCount)
        return nullptr;
    return canvases_[std::size_t(index)].get();
}

Screen* ScreenHost::screen(int index) const
{
    if (!isScreenIndex(index))
        return nullptr;
    return screens_[std::size_t(index)].get();
}

ui::PopupMenu* ScreenHost::popupMenu(int index)
{
    if (index < 0 || index >= menuCount)
        return nullptr;
    return &menus_[std::size_t(index)];
}

int ScreenHost::trackMenuUnder(int menu, const Pane& cell, ui::MenuAlign align)
{
    ui::PopupMenu* popup = popupMenu(menu);
    // 0 can stand for "nothing chosen" because no item in the table has that identifier; a new
    // item must not take it either.
    if (!popup || !cell.canvas())
        return 0;
    return popup->track(*cell.canvas(), {cell.bounds.right, cell.bounds.bottom}, align);
}

void ScreenHost::checkOnly(int menu, int item)
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    if (ui::PopupMenu* popup = popupMenu(menu))
        shell::checkOnly(*popup, item);
}

void checkOnly(ui::PopupMenu& menu, int item)
{
    // Goes through the whole menu, not one group of it. In the export view menu, checking category
    // (3) clears payee (2) and also "Modified Only" (5). An identifier the menu lacks clears every
    // mark.
    for (const ui::PopupMenu::Item& i : menu.items())
        menu.setChecked(i.id, i.id == item ? ui::Checked::Yes : ui::Checked::No);
}

// The mode is settled first, since HomeReset and Back replace the target passed in. For example,
// Push from screen 3 to 4 records 3; a later Back takes 3 as its target and leaves the history as
// it was before the Push.
void ScreenHost::navigate(int target, NavigationMode mode, int argument)
{
    switch (mode) {
    case NavigationMode::Plain:
        if (menuBar_)
            menuBar_->setQifCommandsEnabled(ui::Enabled::Yes);
        break;
    case NavigationMode::HomeReset:
        if (menuBar_)
            menuBar_->setQifCommandsEnabled(ui::Enabled::Yes);
        history_.clear();
        target = screens::accountSummary;
        break;
    case NavigationMode::Push:
        history_.push_back(std::int16_t(current_));
        break;
    case NavigationMode::Back:
        if (history_.empty()) {
            target = screens::accountSummary;
        } else {
            target = history_.back();
            history_.pop_back();
        }
        break;
    case NavigationMode::Swap:
        break;
    }

    // The old screen is hidden before the new one is shown because screens share canvases; the
    // other way round, hiding would blank a canvas the new screen had just shown. When the target
    // is already current, this step is skipped and the screen is only entered again.
    if (Screen* old = screen(current_); old && current_ != target) {
        old->activate(Activation::Leave, argument);
        old->showWindows(Visibility::Hidden);
    }
    Screen* next = screen(target);
    // current_ still names the screen just left, so a later call for that same index enters it
    // again without a second Leave.
    if (!next)
        return;
    // Set before activate(), so that the screen finds its own index in current() while it enters.
    current_ = target;
    next->activate(Activation::Enter, argument);
    next->showWindows(Visibility::Shown);
}

// Plain mode keeps the history as it is, but it also enables the QIF commands of the menu bar.
void ScreenHost::refreshCurrent(int argument) { navigate(current_, NavigationMode::Plain, argument); }

bool ScreenHost::confirm(ConfirmMessage message)
{
    // A negative value becomes a huge one in this cast, so the single comparison below covers both
    // ends of the range.
    const auto index = std::size_t(message);
    ui::Window* host = hostWindow(hostSlots::hostWindow);
    // A missing host window or message loop also counts as No, so a caller that deletes only on
    // Yes then deletes nothing.
    if (index >= confirmTexts.size() || !host || !host->loop())
        return false;
    const ui::MessageBoxRequest request{u"Quorvel Plus", std::u16string(confirmTexts[index]), ui::MessageIcon::Error,
                                        ui::MessageButtons::YesNo, host};
    return ui::showMessageBox(*host->loop(), request) == ui::MessageAnswer::Yes;
}

} // namespace qm::shell
