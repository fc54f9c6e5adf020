// The date chooser as the user meets it: a month calendar with real month lengths, arrows and a
// menu that move through months, quarters and years, and a day chosen with a second tap.

#include "tests/shell/InputTesting.h"

#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"
#include "shell/widgets/DateChooserPopup.h"


using namespace qm;
using namespace qm::inputtest;
using gfx::Point;

namespace {

constexpr gfx::Color selectedFill{0, 64, 128};
constexpr gfx::Color dayFill{255, 255, 255};

CalendarDate dateOf(int year, int month, int day)
{
    return DateFromTime(sys::fromLocalTime({.year = year, .month = month, .day = day}));
}

class DateChooserTest : public InputTest {
protected:
    shell::DateChooserPopup& chooser() { return popup<shell::DateChooserPopup>(shell::screens::dateChooser); }

    // Opens the calendar at the calendar's place (host window coordinates), preset to date, as a
    // date field's screen does.
    void open(CalendarDate date)
    {
        shell::DateChooserPopup& calendar = chooser();
        openPopup([&calendar, date, at = at] {
            calendar.setDate(date);
            return calendar.popUp(at);
        });
    }
    // A point of the calendar, in its own coordinates, on the device.
    Point calendarPoint(Point p) const { return onDevice(at + p); }
    void tapDay(std::u16string_view day)
    {
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.tapText(day));
    }
    void tapCalendar(Point p)
    {
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.tap(calendarPoint(p)));
    }
    // The fill of the day cell showing day, away from its number.
    gfx::Color dayCellFill(std::u16string_view day) { return driver.pixel(onDevice(itemRect(day).topLeft() + Point{1, 1})); }

    static constexpr Point previousArrow{9, 9};
    static constexpr Point nextArrow{119, 9};
    static constexpr Point title{64, 9};

    const Point at{20, 40};
};

TEST_F(DateChooserTest, February2004HasItsLeapDayAndTheSelectedThirtyFirstBecomesTheTwentyNinth)
{
    open(dateOf(2004, 1, 31));
    EXPECT_OK(driver.expectText(u"Jan 2004"));
    EXPECT_EQ(dayCellFill(u"31"), selectedFill);

    tapCalendar(nextArrow);
    EXPECT_OK(driver.expectText(u"Feb 2004"));
    EXPECT_OK(driver.expectText(u"29"));
    EXPECT_OK(driver.expectNoText(u"30"));
    EXPECT_EQ(dayCellFill(u"29"), selectedFill) << "31 cut to the month";
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 2, 29));
    // 1 February 2004 was a Sunday: the first cell of the first week.
    EXPECT_EQ(itemRect(u"1").topLeft(), (at + Point{1, 33}));

    tapDay(u"29");
    EXPECT_EQ(popupResult, 1) << "a tap on the selected day chooses it";
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 2, 29));
}

TEST_F(DateChooserTest, TheFirstTapSelectsADayTheSecondChoosesItAndABlankCellDoesNothing)
{
    open(dateOf(2004, 6, 15));
    EXPECT_OK(driver.expectText(u"Su"));
    EXPECT_OK(driver.expectText(u"Sa"));

    tapDay(u"10");
    EXPECT_FALSE(popupResult) << "still open";
    EXPECT_EQ(dayCellFill(u"10"), selectedFill);
    EXPECT_EQ(dayCellFill(u"15"), dayFill);

    // 1 June 2004 was a Tuesday: the first two cells are blank.
    tapCalendar({10, 40});
    EXPECT_FALSE(popupResult);
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 6, 10));

    tapDay(u"10");
    EXPECT_EQ(popupResult, 1);
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 6, 10));
}

TEST_F(DateChooserTest, ADoubleTapOnADayChoosesIt)
{
    open(dateOf(2004, 6, 15));
    ASSERT_OK(driver.doubleTap(onDevice(itemRect(u"20").topLeft() + Point{9, 7})));
    EXPECT_EQ(popupResult, 1);
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 6, 20));
}

TEST_F(DateChooserTest, TheArrowsAndTheTitleMenuMoveThroughMonthsQuartersAndYears)
{
    struct Case {
        CalendarDate from;
        std::u16string_view move; // an arrow ("<", ">") or a menu item
        std::u16string_view shown;
    };
    const Case cases[]{
        {dateOf(2004, 1, 10), u"<", u"Dec 2003"},
        {dateOf(2004, 12, 10), u">", u"Jan 2005"},
        {dateOf(2004, 11, 10), u"+ Quarter", u"Feb 2005"},
        {dateOf(2005, 2, 10), u"- Quarter", u"Nov 2004"},
        {dateOf(2004, 3, 10), u"- Quarter", u"Dec 2003"},
        {dateOf(2004, 9, 10), u"+ Quarter", u"Dec 2004"},
        {dateOf(2004, 6, 10), u"- Year", u"Jun 2003"},
        {dateOf(2004, 6, 10), u"+ Year", u"Jun 2005"},
        {dateOf(2001, 2, 10), u"Today", u"Jun 2004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.move) + " to " + sys::toUtf8(c.shown));
        open(c.from);
        if (c.move == u"<" || c.move == u">") {
            tapCalendar(c.move == u"<" ? previousArrow : nextArrow);
        } else {
            tapCalendar(title);
            ASSERT_EQ(driver.openModal().kind, ui::ModalKind::Menu);
            ASSERT_OK(driver.tapText(c.move));
        }
        EXPECT_OK(driver.expectText(c.shown));
        EXPECT_EQ(driver.openModal().kind, ui::ModalKind::Popup) << "the calendar stays open";
        EXPECT_FALSE(popupResult);
        ASSERT_OK(driver.tap(onDevice({230, 260})));
        EXPECT_EQ(popupResult, -1);
    }
    // Today is 15 June 2004.
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 6, 15));
}

TEST_F(DateChooserTest, AMenuDismissedInsideTheCalendarChangesNothing)
{
    open(dateOf(2004, 5, 10));
    tapCalendar(title);
    ASSERT_EQ(driver.openModal().kind, ui::ModalKind::Menu);
    // Left of the menu, which hangs from the title's right end, on the cell of 30 May (1 May 2004
    // was a Saturday): the tap only closes the menu.
    tapCalendar({5, 112});
    EXPECT_EQ(driver.openModal().kind, ui::ModalKind::Popup);
    EXPECT_OK(driver.expectText(u"May 2004"));
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 5, 10));
}

TEST_F(DateChooserTest, ArrowKeysMoveTheSelectedDayAcrossMonthsAndEnterChoosesIt)
{
    open(dateOf(2004, 3, 1));
    ASSERT_OK(driver.key(ui::Key::Left));
    EXPECT_OK(driver.expectText(u"Feb 2004"));
    EXPECT_EQ(dayCellFill(u"29"), selectedFill);
    ASSERT_OK(driver.key(ui::Key::Down));
    ASSERT_OK(driver.key(ui::Key::Right));
    EXPECT_OK(driver.expectText(u"Mar 2004"));
    EXPECT_EQ(dayCellFill(u"8"), selectedFill);
    ASSERT_OK(driver.key(ui::Key::Up));
    ASSERT_OK(driver.key(ui::Key::Enter));
    EXPECT_EQ(popupResult, 1);
    EXPECT_EQ(chooser().chosenDate(), dateOf(2004, 3, 1));
}

TEST_F(DateChooserTest, EscapeDismisses)
{
    open(dateOf(2004, 6, 10));
    ASSERT_OK(driver.key(ui::Key::Escape));
    EXPECT_EQ(popupResult, -1);
    EXPECT_EQ(driver.openModal().kind, ui::ModalKind::None);
}

} // namespace

// The calendar offers only the days a record can carry: 1900-01-02 to 2999-12-31.
TEST_F(DateChooserTest, TheCalendarKeepsToTheDatesARecordCanCarry)
{
    open(0); // no date: the first day there is
    EXPECT_OK(driver.expectText(u"Jan 1900"));
    EXPECT_OK(driver.expectNoText(u"1")) << "1 January 1900 is date 0, no date";
    EXPECT_EQ(dayCellFill(u"2"), selectedFill);
    int beeps = driver.beeps();
    tapCalendar(previousArrow);
    ASSERT_OK(driver.key(ui::Key::Left));
    EXPECT_OK(driver.expectText(u"Jan 1900"));
    EXPECT_EQ(driver.beeps(), beeps + 2);
    ASSERT_OK(driver.key(ui::Key::Enter));
    EXPECT_EQ(chooser().chosenDate(), firstStorableDate);

    open(lastStorableDate);
    EXPECT_OK(driver.expectText(u"Dec 2999"));
    beeps = driver.beeps();
    tapCalendar(nextArrow);
    ASSERT_OK(driver.key(ui::Key::Right));
    EXPECT_OK(driver.expectText(u"Dec 2999"));
    EXPECT_EQ(driver.beeps(), beeps + 2);
    ASSERT_OK(driver.key(ui::Key::Enter));
    EXPECT_EQ(chooser().chosenDate(), lastStorableDate / 24 * 24);
}
