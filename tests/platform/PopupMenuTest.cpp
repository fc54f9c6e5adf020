// The popup menu as a user meets it: tracked at a point, tapped item by item through the Driver,
// greyed items refused, dismissed by a tap outside, placed by its alignment inside the screen.

#include "platform/testing/Driver.h"
#include "platform/ui/Look.h"
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::Checked;
using ui::Enabled;
using ui::MenuAlign;
using ui::PopupMenu;

namespace {

// The account actions menu of the summary screen, as the program builds it.
PopupMenu accountActions()
{
    // The ids need not match places in the menu: the separator takes 4, so the two entries after
    // it are 5 and 6. Item 3 starts checked and item 6 starts greyed, and the tests below rely on
    // both.
    PopupMenu menu;
    menu.appendItem(1, u"by Name");
    menu.appendItem(2, u"by Type");
    menu.appendItem(3, u"by Group", Checked::Yes);
    menu.appendSeparator(4);
    menu.appendItem(5, u"New Account");
    // Two ampersands stand for one on the screen, so every search for this item through the Driver
    // uses the shown text, "Edit & Reconcile".
    menu.appendItem(6, u"Edit && Reconcile", Checked::No, Enabled::No);
    return menu;
}

// One running program with an owner window whose top edge is at screen y 26. A point given to
// open() counts from the owner, while the Driver taps and finds in screen coordinates, so a menu
// opened at (20, 20) has its corner at (20, 46). The driver is declared first because the owner is
// built on its screen, and it is destroyed last.
struct Tracking {
    Driver driver;
    ui::Window owner{driver.screen(), {0, 26, 240, 294}};
    // Empty while track() still waits, 0 after a dismissal, otherwise the id of the chosen item.
    std::optional<int> chosen;

    // Starts track() inside the program and comes back while the menu is still open. The value
    // arrives in chosen later, during the Driver step that closes the menu, so both the menu and
    // this object must outlive that step.
    qm::testing::Outcome open(PopupMenu& menu, Point p, MenuAlign align = MenuAlign::TopLeft)
    {
        // Without this, the result of an earlier opening would pass for the result of the one just
        // started.
        chosen.reset();
        // The menu is held by reference, so it must not be a temporary. The point and the
        // alignment are copied, because the lambda is still running after open() has returned.
        return driver.runInProgram([this, &menu, p, align] { chosen = menu.track(owner, p, align); });
    }
};

TEST(PopupMenu, ATappedItemReturnsItsIdAGreyedOneCannotBeChosenAndATapOutsideGivesZero)
{
    Tracking t;
    PopupMenu menu = accountActions();

    ASSERT_EQ(t.open(menu, {20, 20}).failure, "");
    EXPECT_FALSE(t.chosen) << "track() waits for the user";
    const ui::ModalInfo modal = t.driver.openModal();
    EXPECT_EQ(modal.kind, ui::ModalKind::Menu);
    // The greyed item is listed with the others, in menu order, but the separator does not appear.
    EXPECT_EQ(modal.buttons, (std::vector<std::u16string>{u"by Name", u"by Type", u"by Group", u"New Account",
                                                          u"Edit & Reconcile"}));
    EXPECT_EQ(t.driver.expectDisabled(u"Edit & Reconcile").failure, "") << "\"&&\" shows one ampersand";
    ASSERT_EQ(t.driver.tapText(u"by Type").failure, "");
    EXPECT_EQ(t.chosen, 2);
    EXPECT_EQ(t.driver.expectModal(ui::ModalKind::None).failure, "");
    EXPECT_EQ(t.driver.expectNoText(u"by Type").failure, "") << "the menu is gone";

    // The same menu object is tracked again, so choosing an item must not use it up.
    ASSERT_EQ(t.open(menu, {20, 20}).failure, "");
    // A greyed item has to be looked up with Which::Any and tapped by its coordinates, since a tap
    // by text accepts enabled items only.
    const Rect greyed = t.driver.findItem(u"Edit & Reconcile", Driver::Which::Any)->rect;
    ASSERT_EQ(t.driver.tap({greyed.left + 5, greyed.top + 5}).failure, "");
    // The separator has no text to search for, so its place is worked out from the row below: 4 up
    // and then 1 down puts the tap 3 pixels above the top of "New Account".
    const Rect separatorRow = t.driver.findItem(u"New Account", Driver::Which::Any)->rect.translated(0, -4);
    ASSERT_EQ(t.driver.tap({separatorRow.left + 5, separatorRow.top + 1}).failure, "");
    EXPECT_FALSE(t.chosen) << "neither a greyed item nor a separator closes the menu";
    EXPECT_EQ(t.driver.expectModal(ui::ModalKind::Menu).failure, "");
    ASSERT_EQ(t.driver.tap({230, 300}).failure, "");
    EXPECT_EQ(t.chosen, 0);
    EXPECT_EQ(t.driver.expectModal(ui::ModalKind::None).failure, "");

    ASSERT_EQ(t.open(menu, {20, 20}).failure, "");
    ASSERT_EQ(t.driver.key(ui::Key::Escape).failure, "");
    EXPECT_EQ(t.chosen, 0) << "Escape dismisses";
}

TEST(PopupMenu, APressDraggedOffItsItemChoosesWhatItIsLiftedOver)
{
    Tracking t;
    PopupMenu menu = accountActions();
    ASSERT_EQ(t.open(menu, {20, 20}).failure, "");
    // Both rectangles are read before the press, so the steps that follow use fixed points.
    const Rect byName = t.driver.findItem(u"by Name", Driver::Which::Any)->rect;
    const Rect newAccount = t.driver.findItem(u"New Account", Driver::Which::Any)->rect;
    ASSERT_EQ(t.driver.down({byName.left + 30, byName.top + 5}).failure, "");
    // The pen is down 30 pixels into the row, and the pixel read is near the row's corner, so the
    // whole row has to change colour and not just the spot under the pen.
    EXPECT_EQ(t.driver.pixel({byName.left + 2, byName.top + 2}), ui::look::highlight) << "the held item is highlighted";
    ASSERT_EQ(t.driver.move({newAccount.left + 30, newAccount.top + 5}).failure, "");
    EXPECT_EQ(t.driver.pixel({byName.left + 2, byName.top + 2}), ui::look::window);
    // The id is 5 and not 1: the row under the pen when it is lifted decides, not the row where
    // the press began.
    ASSERT_EQ(t.driver.up({newAccount.left + 30, newAccount.top + 5}).failure, "");
    EXPECT_EQ(t.chosen, 5);
}

TEST(PopupMenu, StatesChangedAfterCreationShowTheNextTimeItOpens)
{
    Tracking t;
    PopupMenu menu = accountActions();
    // The setters take item ids, while items() below is indexed from zero: id 1 is items()[0] and
    // id 3 is items()[2].
    menu.setEnabled(6, Enabled::Yes);
    menu.setEnabled(2, Enabled::No);
    menu.setChecked(3, Checked::No);
    menu.setChecked(1, Checked::Yes);
    EXPECT_TRUE(menu.items()[0].checked);
    EXPECT_FALSE(menu.items()[2].checked);
    ASSERT_EQ(t.open(menu, {20, 20}).failure, "");
    EXPECT_EQ(t.driver.expectEnabled(u"Edit & Reconcile").failure, "");
    EXPECT_EQ(t.driver.expectDisabled(u"by Type").failure, "");
    ASSERT_EQ(t.driver.tapText(u"Edit & Reconcile").failure, "");
    EXPECT_EQ(t.chosen, 6);
}

TEST(PopupMenu, TheAlignedCornerLiesOnThePointAndTheMenuStaysOnTheScreen)
{
    Tracking t;
    // Two items are enough: the first gives the menu's top left corner and the last its bottom
    // right one.
    PopupMenu menu;
    menu.appendItem(1, u"Daily");
    menu.appendItem(2, u"Weekly");
    // The owner's (100, 100) is the screen's (100, 126).
    const struct {
        MenuAlign align;
        Point at;
        const char* corner;
        Point expected; // where that corner of the menu lies on the screen
    } cases[] = {
        {MenuAlign::TopLeft, {100, 100}, "top-left", {100, 126}},
        {MenuAlign::TopRight, {100, 100}, "top-right", {100, 126}},
        {MenuAlign::BottomLeft, {100, 100}, "bottom-left", {100, 126}},
        {MenuAlign::BottomRight, {100, 100}, "bottom-right", {100, 126}},
        {MenuAlign::Centre, {100, 100}, "centre", {100, 126}},
        {MenuAlign::BottomCentre, {100, 100}, "bottom centre", {100, 126}},
        {MenuAlign::RightCentre, {100, 100}, "right centre", {100, 126}},
        {MenuAlign::TopLeft, {230, 285}, "right and bottom clamped", {240, 320}},
        {MenuAlign::BottomRight, {10, -20}, "left and top clamped", {0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(t.open(menu, c.at, c.align).failure, "") << c.corner;
        const Rect first = t.driver.findItem(u"Daily", Driver::Which::Any)->rect;
        const Rect last = t.driver.findItem(u"Weekly", Driver::Which::Any)->rect;
        // Items lie one pixel inside the frame.
        const Rect menuRect{first.left - 1, first.top - 1, last.right + 1, last.bottom + 1};
        Point corner;
        switch (c.align) {
        case MenuAlign::TopLeft:
            // Only the clamped case has x above 200. Its point is (230, 311) on the screen, too
            // near the edges for the menu to fit, so the menu is pushed back until its bottom
            // right corner is at (240, 320), and that corner is compared instead.
            corner = c.at.x > 200 ? Point{menuRect.right, menuRect.bottom} : menuRect.topLeft();
            break;
        case MenuAlign::TopRight:
            corner = {menuRect.right, menuRect.top};
            break;
        case MenuAlign::BottomLeft:
            corner = {menuRect.left, menuRect.bottom};
            break;
        case MenuAlign::BottomRight:
            // The case with x 10 asks for a bottom right corner at screen (10, 6), which would put
            // most of the menu off the screen. It is pushed to the origin, so the top left corner
            // is compared.
            corner = c.at.x < 50 ? menuRect.topLeft() : Point{menuRect.right, menuRect.bottom};
            break;
        case MenuAlign::Centre:
            // Integer division drops the half pixel of an odd size, and the comparison is exact,
            // so the menu's own placement has to round the same way.
            corner = {menuRect.left + menuRect.width() / 2, menuRect.top + menuRect.height() / 2};
            break;
        case MenuAlign::BottomCentre:
            corner = {menuRect.left + menuRect.width() / 2, menuRect.bottom};
            break;
        case MenuAlign::RightCentre:
            corner = {menuRect.right, menuRect.top + menuRect.height() / 2};
            break;
        }
        EXPECT_EQ(corner, c.expected) << c.corner;
        // All cases share one program, so each menu must be closed before the next is opened.
        ASSERT_EQ(t.driver.key(ui::Key::Escape).failure, "");
    }
}

} // namespace
