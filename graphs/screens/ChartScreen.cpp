/*
 * Builds the frame shared by the chart screens and handles the two settings they have in common,
 * the account and the transfers. A tap arrives in actOnCell, which either opens a chooser here or
 * hands the heading and the first two selectors to the derived screen. A chooser stores the new
 * setting in a member and then calls refresh, so that the screen's entry computes the chart from
 * it. buildFrame has to run before anything else, because the other methods use the panes it
 * makes.
 */
#include "graphs/screens/ChartScreen.h"

#include "shell/Looks.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/DateChooserPopup.h"
#include "store/RecordStore.h"

namespace qm::graphs {

namespace {

namespace canvases = shell::canvases;
namespace menus = shell::menus;

namespace looks = shell::looks;

// Used to lift the date chooser so that it ends where the tapped field begins.
constexpr int dateChooserHeight = 118;

// The selector fields, on the selector row, and where their tiles lie in "droparrow.gif".
constexpr gfx::Rect selectorFields[] = {{0, 2, 64, 18}, {68, 2, 132, 18}, {136, 2, 232, 18}};
// The first two fields, both 64 wide, share the tile at x 16 to 80; the wider transfers field uses
// the one starting at 80.
constexpr gfx::Point selectorTiles[] = {{16, 0}, {16, 0}, {80, 0}};

} // namespace

// Panes are given pointers to the looks, which are therefore members and must live as long as the
// panes. Cell counts are set before cells are fetched, and each pane is fully described before it
// is placed.
shell::ButtonStrip& ChartScreen::buildFrame(std::u16string_view heading, SelectorFrame frame,
                                            std::initializer_list<shell::StripButton> buttons)
{
    titleLook_.solidBackground = false;
    accountLook_ = looks::text(looks::black, 1);
    headingLook_ = looks::text(looks::black, 1, gfx::HorizontalAlign::Centre);
    title_ = &makePane<shell::CompositePane>();
    title_->style = &titleLook_;
    title_->pictureName = u"topbar.gif";
    title_->bounds = title_->frameRect = {0, 0, shell::titlePlace.width(), shell::titlePlace.height()};
    title_->setCellCount(2);
    shell::Pane& account = *title_->cell(accountCell);
    // The account cell takes 168 pixels and the heading the other 64, together the bar's 232. A
    // cell added here needs room taken from these.
    account.bounds = {0, 0, 168, 18};
    account.textRect = {8, 0, 168, 18};
    account.style = &accountLook_;
    shell::Pane& headingPane = *title_->cell(headingCell);
    headingPane.bounds = {168, 0, 232, 18};
    headingPane.textRect = {168, 0, 224, 18};
    headingPane.style = &headingLook_;
    headingPane.text = heading;
    followCells(*title_);
    place(*title_, canvases::title, shell::titlePlace);

    // Has no bottom edge: the chart pane below draws the left, right and bottom ones, so the two
    // read as a single box.
    graphTitleLook_ = looks::cell({.fill = looks::paleYellow,
                                   .ink = looks::brightBlue,
                                   .alignment = gfx::HorizontalAlign::Centre,
                                   .rules = shell::frame::edgeLeft | shell::frame::edgeTop | shell::frame::edgeRight,
                                   .rule = looks::black,
                                   .font = 4});
    graphTitle_ = &makePane<shell::Pane>();
    graphTitle_->style = &graphTitleLook_;
    graphTitle_->bounds = graphTitle_->frameRect = graphTitle_->textRect = {0, 0, chartPlace.width(), 16};
    place(*graphTitle_, canvases::body, chartPlace);

    behindLook_.solidBackground = false;
    selectorLook_ = looks::text(looks::black, 0);
    selectorLook_.lineColor = looks::black;
    selectorLook_.frameKind = frame == SelectorFrame::Rounded ? shell::frame::rounded : shell::frame::fill;
    selectors_ = &makePane<shell::CompositePane>();
    selectors_->style = &behindLook_;
    selectors_->bounds = selectors_->frameRect = {0, 0, selectorPlace.width(), selectorPlace.height()};
    // Shifts the background picture by the row's own place on the screen, so that the part shown
    // lines up with what surrounds it. The button strip does the same below.
    selectors_->pictureOffset = selectorPlace.topLeft();
    selectors_->setCellCount(int(std::size(selectorFields)));
    // The cell count comes from selectorFields, so selectorTiles must have an entry for each field
    // too.
    for (int i = 0; i < selectors_->cellCount(); ++i) {
        shell::Pane& field = *selectors_->cell(i);
        field.bounds = field.frameRect = selectorFields[i];
        field.textRect = {selectorFields[i].left + 6, selectorFields[i].top, selectorFields[i].right, selectorFields[i].bottom};
        field.style = &selectorLook_;
        field.pictureName = u"droparrow.gif";
        field.pictureOffset = selectorTiles[i];
    }
    followCells(*selectors_);
    place(*selectors_, canvases::strip, selectorPlace);

    shell::ButtonStrip& strip = makeStrip(buttons, canvases::buttonRow);
    strip.style = &behindLook_;
    strip.frameRect = strip.bounds;
    strip.pictureOffset = shell::stripPlace.topLeft();
    return strip;
}

// The id 0 is turned away before the lookup. Applying this to its own result changes nothing, so
// callers may use it more than once.
RecordId ChartScreen::existingAccount(RecordId account)
{
    if (account == 0 || !store().accounts().FindById(account))
        return allAccountsId;
    return account;
}

void ChartScreen::showAccountName(RecordId account)
{
    const Account* shown = store().accounts().FindById(existingAccount(account));
    title_->cell(accountCell)->text = shown ? shown->name : std::u16string(allAccountsName);
}

void ChartScreen::showTransfers(Transfers transfers)
{
    // The values of Transfers serve directly as item ids of the menu, here and in chooseTransfers;
    // the enumeration and the menu must change together.
    host().checkOnly(menus::transfers, int(transfers));
    selectors_->cell(transfersSelector)->text = host().popupMenu(menus::transfers)->textOf(int(transfers));
}

// Compares the pane by address, since cell numbers repeat: cell 0 is the account in the title but
// the first selector in the row. Derived screens can't override this and get their taps through
// the two virtual methods.
void ChartScreen::actOnCell(shell::CompositePane& pane, int cell, gfx::Point)
{
    if (&pane == selectors_) {
        if (cell == transfersSelector)
            chooseTransfers();
        else
            actOnSelector(cell);
    } else if (cell == accountCell) {
        chooseAccount();
    } else if (cell == headingCell) {
        actOnHeading();
    }
}

void ChartScreen::chooseAccount()
{
    auto* dropDown = host().screenAs<shell::AccountDropDown>(shell::screens::accountDropDown);
    if (!dropDown)
        return;
    // All Accounts is always offered, so that the chart can go back to every account.
    dropDown->setIncludeAll(shell::IncludeAll::Yes);
    dropDown->setChosenAccount(account_);
    // The choice is read only after the list has closed. A negative result, the same account or
    // the id 0 leaves the chart as it is, without computing it again.
    if (dropDown->popUp(chartPlace.topLeft()) < 0 || dropDown->chosenAccount() == account_
        || dropDown->chosenAccount() == 0)
        return;
    account_ = dropDown->chosenAccount();
    refresh();
}

std::optional<CalendarDate> ChartScreen::chooseDate(int selector, CalendarDate date)
{
    const shell::Pane* field = selectors_->cell(selector);
    if (!field)
        return std::nullopt;
    const gfx::Rect at = field->rectInHost();
    // The list of the screen's rows leaves no room below the field, so the chooser goes above: a
    // field with its top at 214 puts the chooser's top at 214 - 118 = 96.
    return shell::chooseDate(host(), date, {at.left, at.top - dateChooserHeight});
}

void ChartScreen::chooseTransfers()
{
    const shell::Pane& field = *selectors_->cell(transfersSelector);
    // The menu's bottom right corner is put at the field's top right, so it opens upward.
    const int item = trackMenuAt(menus::transfers, field, {field.bounds.right, field.bounds.top}, ui::MenuAlign::BottomRight);
    // Checking for both known values before the cast keeps transfers_ valid when the menu is
    // closed without a choice. Picking the value already set still computes the chart again.
    if (item != int(Transfers::Include) && item != int(Transfers::Exclude))
        return;
    transfers_ = Transfers(item);
    refresh();
}

// p is in the coordinates of the cell's canvas, as the cell's bounds are. A missing menu or a cell
// without a canvas counts as nothing chosen.
int ChartScreen::trackMenuAt(int menu, const shell::Pane& cell, gfx::Point p, ui::MenuAlign align)
{
    ui::PopupMenu* popup = host().popupMenu(menu);
    if (!popup || !cell.canvas())
        return 0;
    return popup->track(*cell.canvas(), p, align);
}

// Callers store the new setting first, because the entry of the screen reads it from the members.
void ChartScreen::refresh() { host().refreshCurrent(0); }

} // namespace qm::graphs
