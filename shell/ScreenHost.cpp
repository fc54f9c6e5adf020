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
};

constexpr auto checked = ui::Checked::Yes;
constexpr auto unchecked = ui::Checked::No;
constexpr auto grey = ui::Enabled::No;

// The popup menus with their items and the states they start in; the screens change the states.
const std::array<std::initializer_list<MenuItem>, ScreenHost::menuCount> menuItems{{
    // 0 account actions (the account summary)
    {{1, u"by Name"}, {2, u"by Type"}, {3, u"by Group", checked}, {4, u""}, {5, u"New Account"},
     {6, u"Edit && Reconcile", unchecked, grey}, {7, u"Delete Account", unchecked, grey}, {8, u""},
     {9, u"Transfer Money", unchecked, grey}},
    // 1 account kinds (account edit)
    {{1, u"Asset"}, {2, u"Bank"}, {3, u"Cash"}, {4, u"Credit Card"}, {5, u"Liability"}, {6, u"Property"},
     {7, u"Portfolio"}, {8, u"Investment"}, {9, u"Unknown"}},
    // 2 category filter (the category list); identifiers are the filter characters
    {{'A', u"All Types"}, {'I', u"Income"}, {'E', u"Expense"}},
    // 3 category kinds (category edit)
    {{1, u"Income"}, {2, u"Expense"}, {3, u"Income sub-category of"}, {4, u"Expense sub-category of"}},
    // 4 grouping (transactions, QIF export and import)
    {{1, u"Detail", checked}, {2, u"Payee"}, {3, u"Category"}},
    // 5 new entry kind (transactions)
    {{1, u"Transaction"}, {3, u"Transfer"}},
    // 6 status (transaction, split and transfer editing); identifiers are the status characters
    {{'P', u"Pending"}, {'*', u"Cleared"}, {'X', u"Reconciled"}},
    // 7 import view (QIF import)
    {{1, u"Detail", checked}, {2, u"Payee"}, {3, u"Category"}, {4, u""}, {5, u"Auto Import"}, {6, u""},
     {7, u"Clear Import"}},
    // 8 export view (QIF export)
    {{2, u"Payee", checked}, {3, u"Category"}, {4, u""}, {5, u"Modified Only", checked}, {6, u"Export All"}},
    // 9 flow kind (pie view)
    {{'D', u"Income"}, {'P', u"Expense"}, {'A', u"Net Income"}, {'L', u"Net Expense"}},
    // 10 graph kind (chart view)
    {{1, u"Net Worth"}, {2, u"Account Balance"}, {3, u"Income vs Expense Trend"}, {4, u"Income vs Expense"},
     {5, u"Income Trend"}, {6, u"Expense Trend"}, {7, u"Income Activities"}, {8, u"Expense Activities"}},
    // 11 transfers (chart view and pie view)
    {{1, u"Include Transfer"}, {2, u"Exclude Transfer"}},
    // 12 period (chart view); identifiers are the period codes
    {{'D', u"Daily"}, {'W', u"Weekly"}, {'M', u"Monthly"}, {'Q', u"Quarterly"}},
    // 13 range move (date chooser)
    {{1, u"- Year"}, {2, u"- Quarter"}, {3, u"Today"}, {4, u"+ Quarter"}, {5, u"+ Year"}},
}};

constexpr std::array<std::u16string_view, 5> confirmTexts{
    u"",
    u"Are you sure to delete this transaction?",
    u"Are you sure to delete this account? All transactions associated with this account will be deleted as well!",
    u"Can not delete category with children, please delete all children first.",
    u"Are you sure to delete this category?",
};

bool isScreenIndex(int index) { return index >= 0 && index < ScreenHost::screenCount; }

} // namespace

ScreenHost::ScreenHost() = default;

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
    ui::Window* host = hostWindow(hostSlots::hostWindow);
    if (host) {
        const gfx::Rect tiny{0, 0, 1, 1};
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

    for (std::size_t m = 0; m < menus_.size(); ++m) {
        for (const MenuItem& item : menuItems[m]) {
            if (item.text.empty())
                menus_[m].appendSeparator(item.id);
            else
                menus_[m].appendItem(item.id, std::u16string(item.text), item.checked, item.enabled);
        }
    }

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

    if (Screen* old = screen(current_); old && current_ != target) {
        old->activate(Activation::Leave, argument);
        old->showWindows(Visibility::Hidden);
    }
    Screen* next = screen(target);
    if (!next)
        return;
    current_ = target;
    next->activate(Activation::Enter, argument);
    next->showWindows(Visibility::Shown);
}

void ScreenHost::refreshCurrent(int argument) { navigate(current_, NavigationMode::Plain, argument); }

bool ScreenHost::confirm(ConfirmMessage message)
{
    const auto index = std::size_t(message);
    ui::Window* host = hostWindow(hostSlots::hostWindow);
    if (index >= confirmTexts.size() || !host || !host->loop())
        return false;
    const ui::MessageBoxRequest request{u"Quorvel Plus", std::u16string(confirmTexts[index]), ui::MessageIcon::Error,
                                        ui::MessageButtons::YesNo, host};
    return ui::showMessageBox(*host->loop(), request) == ui::MessageAnswer::Yes;
}

} // namespace qm::shell
