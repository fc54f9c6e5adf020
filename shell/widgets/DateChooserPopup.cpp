/*
 * Shows one month as a grid of days and gives back the day picked, as a date that counts 24 for
 * each day. The state is year_, month_ and day_; fill() derives the title, the cell texts and
 * looks, dates_ and firstColumn_ from them, so it has to run after a change of month. selectDay()
 * stays within the month and restyles just two cells. Arrows and the move menu go through
 * showMonth(), which refuses months without a storable day, and the cursor keys go through
 * setDate(). chooseDate() wraps it all for callers.
 */
#include "shell/widgets/DateChooserPopup.h"

#include "platform/sys/Beep.h"
#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/PopupMenu.h"
#include "shell/Canvas.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

#include <algorithm>
#include <string>

namespace qm::shell {

std::optional<CalendarDate> chooseDate(ScreenHost& host, CalendarDate date, gfx::Point at)
{
    auto* chooser = host.screenAs<DateChooserPopup>(screens::dateChooser);
    if (!chooser)
        return std::nullopt;
    chooser->setDate(date);
    // The calendar ends with 1 when a day is chosen; a lower result means it was dismissed, and
    // the caller gets no date.
    if (chooser->popUp(at) < 1)
        return std::nullopt;
    return chooser->chosenDate();
}

namespace {

constexpr gfx::Rect calendarRect{0, 0, 128, 118};
constexpr int arrowSize = 16;
constexpr int headingHeight = 16;
// The outline takes one pixel on each side, leaving 126 by 116. Seven columns of 128 / 7 = 18 fill
// the 126, and two heading rows of 16 with six day rows of 86 / 6 = 14 fill the 116.
constexpr int columnWidth = calendarRect.right / 7;
constexpr int dayHeight = (calendarRect.bottom - 2 * headingHeight) / 6;

constexpr int previousArrowCell = 0;
constexpr int nextArrowCell = 1;
constexpr int titleCell = 2;
constexpr int firstHeadingCell = 3;

// Tiles of "droparrow.gif".
constexpr std::u16string_view arrowPicture = u"droparrow.gif";
constexpr gfx::Point previousArrowTile{176, 0};
constexpr gfx::Point titleTile{192, 0};
constexpr gfx::Point nextArrowTile{288, 0};

struct Day {
    int year;
    int month;
    int day;
};

// The local calendar day a date falls on.
Day dayOf(CalendarDate date)
{
    const auto local = sys::toLocalTime(TimeFromDate(date));
    // A date that can't be converted to local time counts as 1900-01-01.
    return local ? Day{local->year, local->month, local->day} : Day{1900, 1, 1};
}

// The date of a local day at 00:00. Where a change to summer time skips that midnight, the day
// starts an hour later; counting in whole days takes that hour off again.
CalendarDate midnightOf(int year, int month, int day)
{
    return DateFromTime(sys::fromLocalTime({.year = year, .month = month, .day = day})) / 24 * 24;
}

// Whether a month holds a day a record can carry (IsStorableDate).
bool isStorableMonth(int year, int month)
{
    const Day first = dayOf(firstStorableDate);
    const Day last = dayOf(lastStorableDate);
    // Counting in months lets one comparison span the years: December 2023 is 24288 and January
    // 2024 is 24289.
    const int shown = year * 12 + month;
    return shown >= first.year * 12 + first.month && shown <= last.year * 12 + last.month;
}

// 1900-01-01, day 0 of every CalendarDate, was a Monday.
int weekdayOf(CalendarDate date) { return int((date / 24 + 1) % 7); }

// The headings and the days: centred in font 1, filled.
PaneStyle dayLook(gfx::Color ink, gfx::Color fill)
{
    return looks::cell({.fill = fill, .ink = ink, .alignment = gfx::HorizontalAlign::Centre, .rules = frame::fill,
                        .font = 1, .whenDisabled = looks::WhenDisabled::Grey});
}

} // namespace

DateChooserPopup::DateChooserPopup()
    : calendarStyle_(looks::outline())
    , titleStyle_(looks::text(looks::black, 4, gfx::HorizontalAlign::Centre))
    , headingStyle_(dayLook(looks::white, looks::calendarMark))
    , dayStyle_(dayLook(looks::black, looks::white))
    , selectedDayStyle_(dayLook(looks::white, looks::calendarMark))
{
}

void DateChooserPopup::build(ScreenHost& host)
{
    host_ = &host;
    canvas_ = host.canvas(canvases::calendar);
    if (canvas_)
        useCanvas(*canvas_);
    CompositePane& calendar = makePane<CompositePane>();
    calendar_ = &calendar;
    calendar.bounds = calendar.frameRect = calendar.textRect = calendarRect;
    calendar.style = &calendarStyle_;
    calendar.setListener(this);
    calendar.setCellCount(cellCount);

    const gfx::Rect inner = calendarRect.inflated(-1, -1);
    auto place = [&](int cell, const gfx::Rect& bounds, PaneStyle& style) -> Pane& {
        Pane& c = *calendar.cell(cell);
        c.bounds = c.frameRect = c.textRect = bounds;
        c.style = &style;
        return c;
    };
    auto pictured = [&](int cell, const gfx::Rect& bounds, gfx::Point tile) {
        Pane& c = place(cell, bounds, titleStyle_);
        c.pictureName = arrowPicture;
        c.pictureOffset = tile;
    };
    pictured(previousArrowCell, gfx::Rect::fromSize(inner.left, inner.top, arrowSize, arrowSize), previousArrowTile);
    pictured(nextArrowCell, gfx::Rect::fromSize(inner.right - arrowSize, inner.top, arrowSize, arrowSize), nextArrowTile);
    pictured(titleCell, {inner.left + arrowSize, inner.top, inner.right - arrowSize, inner.top + arrowSize}, titleTile);
    for (int k = 0; k < 7; ++k) {
        Pane& heading = place(firstHeadingCell + k,
                              gfx::Rect::fromSize(inner.left + columnWidth * k, inner.top + arrowSize, columnWidth, headingHeight),
                              headingStyle_);
        heading.text = DayName(k).substr(0, 2);
    }
    // Day cell n lies in column n % 7 and row n / 7, so cell 9 is the third of the second row.
    for (int n = 0; n < dayCells; ++n)
        place(firstDayCell + n,
              gfx::Rect::fromSize(inner.left + columnWidth * (n % 7), inner.top + 2 * headingHeight + dayHeight * (n / 7),
                                  columnWidth, dayHeight),
              dayStyle_);
    fill();
}

void DateChooserPopup::activate(Activation activation, int)
{
    if (activation == Activation::Leave || !calendar_ || !canvas_)
        return;
    useScreenBackground();
    canvas_->removeAllPanes();
    canvas_->addPane(*calendar_);
    canvas_->setRect(gfx::Rect::fromSize(4, 20, 130, 118));
    canvas_->show();
}

void DateChooserPopup::setDate(CalendarDate date)
{
    // A date out of range moves to the nearer end, so the month shown has at least one day to
    // choose.
    const Day d = dayOf(std::clamp(date, firstStorableDate, lastStorableDate));
    year_ = d.year;
    month_ = d.month;
    day_ = d.day;
    fill();
}

CalendarDate DateChooserPopup::chosenDate() const { return midnightOf(year_, month_, day_); }

void DateChooserPopup::showMonth(int year, int month)
{
    // The calendar offers only the days a record can carry.
    if (!isStorableMonth(year, month)) {
        // A refused month leaves the calendar as it was.
        sys::beep();
        return;
    }
    year_ = year;
    month_ = month;
    fill();
    calendar_->invalidate(Update::Now);
}

void DateChooserPopup::fill()
{
    if (!calendar_)
        return;
    const CalendarDate first = midnightOf(year_, month_, 1);
    const CalendarDate next = month_ == 12 ? midnightOf(year_ + 1, 1, 1) : midnightOf(year_, month_ + 1, 1);
    // The length of the month is the distance between two month starts in whole days, which takes
    // care of leap years: 29 for February 2024.
    const int days = int(next / 24 - first / 24);
    // Column 0 is Sunday, since day 0 was a Monday and gives (0 + 1) % 7 = 1.
    firstColumn_ = weekdayOf(first);
    // The marked day is carried from month to month and cut to the length of the new one: 31
    // becomes 30 in April, and stays 30 on moving to May.
    day_ = std::clamp(day_, 1, days);
    // 1900-01-01 is date 0, which means no date.
    if (!IsStorableDate(first + CalendarDate(24 * (day_ - 1))))
        ++day_;
    calendar_->cell(titleCell)->text = MonthAbbreviation(month_) + u" " + sys::widen(std::to_string(year_));
    for (int n = 0; n < dayCells; ++n) {
        Pane& cell = *calendar_->cell(firstDayCell + n);
        // In a month that starts on a Wednesday firstColumn_ is 3, so cell 3 is day 1 and cell 0
        // gives -2, which stays blank.
        const int day = n - firstColumn_ + 1;
        const bool isDay = day >= 1 && day <= days && IsStorableDate(first + CalendarDate(24 * (day - 1)));
        cell.text = isDay ? sys::widen(std::to_string(day)) : std::u16string();
        cell.style = isDay && day == day_ ? &selectedDayStyle_ : &dayStyle_;
        // The 0 marks a cell without a day that can be chosen; penUp() ignores taps on it.
        dates_[std::size_t(n)] = isDay ? first + CalendarDate(24 * (day - 1)) : 0;
    }
}

// The reverse of the reckoning in fill(), so it holds only for days of the month last filled in.
Pane& DateChooserPopup::dayCell(int day) const { return *calendar_->cell(firstDayCell + firstColumn_ + day - 1); }

void DateChooserPopup::selectDay(int day)
{
    Pane& old = dayCell(day_);
    old.style = &dayStyle_;
    old.invalidate(Update::Now);
    // day_ changes between the two lookups: the old cell has to lose its mark before its number is
    // lost.
    day_ = day;
    Pane& chosen = dayCell(day_);
    chosen.style = &selectedDayStyle_;
    chosen.invalidate(Update::Now);
}

bool DateChooserPopup::penDown(gfx::Point, Pane&) { return true; }

bool DateChooserPopup::penUp(gfx::Point p, Pane&)
{
    // A tap that hits no cell ends the search at cellCount, which none of the branches below
    // accepts.
    int cell = 0;
    while (cell < cellCount && !calendar_->cell(cell)->bounds.contains(p))
        ++cell;
    if (cell == previousArrowCell) {
        showMonth(month_ == 1 ? year_ - 1 : year_, month_ == 1 ? 12 : month_ - 1);
    } else if (cell == nextArrowCell) {
        showMonth(month_ == 12 ? year_ + 1 : year_, month_ == 12 ? 1 : month_ + 1);
    } else if (cell == titleCell) {
        moveMenu();
    } else if (cell >= firstDayCell && cell < cellCount) {
        const CalendarDate date = dates_[std::size_t(cell - firstDayCell)];
        if (date == 0)
            return true;
        const int day = cell - firstDayCell - firstColumn_ + 1;
        // The first tap marks a day and a tap on the marked day chooses it, so a double tap does
        // both.
        if (day == day_)
            canvas_->endPopupLoop(1);
        else
            selectDay(day);
    }
    return true;
}

// The second tap of a double tap arrives here instead of as a pen-down and pen-up.
bool DateChooserPopup::activate(gfx::Point p, Pane& pane) { return penUp(p, pane); }

void DateChooserPopup::moveMenu()
{
    if (!canvas_)
        return;
    // The menu takes the focus and the pen; the calendar stays open meanwhile.
    canvas_->setCloseOnFocusLoss(false);
    const int move = host_->trackMenuUnder(menus::rangeMove, *calendar_->cell(titleCell));
    // Closing on loss of focus is switched back on only after the menu has returned, and the
    // calendar then takes the pen back.
    canvas_->setCloseOnFocusLoss(true);
    canvas_->takePenCapture();
    int year = year_;
    int month = month_;
    using menus::RangeMove;
    // A result that is none of the moves changes neither year nor month, and the same month is
    // filled in again.
    switch (RangeMove(move)) {
    case RangeMove::yearBack:
        --year;
        break;
    case RangeMove::quarterBack:
        // From February this gives -1, and adding 12 makes it November of the year before.
        month -= 3;
        if (month < 1) {
            month += 12;
            --year;
        }
        break;
    case RangeMove::today: {
        const Day d = dayOf(Today());
        year = d.year;
        month = d.month;
        // showMonth() takes only a year and a month, so the day is set here for fill() to mark.
        day_ = d.day;
        break;
    }
    case RangeMove::quarterOn:
        month += 3;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        break;
    case RangeMove::yearOn:
        ++year;
        break;
    default:
        break;
    }
    showMonth(year, month);
}

bool DateChooserPopup::keyPressed(ui::Key key, Pane&)
{
    int days = 0;
    switch (key) {
    case ui::Key::Enter:
        // Enter chooses the marked day, as a tap on it does.
        canvas_->endPopupLoop(1);
        return true;
    case ui::Key::Left:
        days = -1;
        break;
    case ui::Key::Right:
        days = 1;
        break;
    case ui::Key::Up:
        days = -7;
        break;
    case ui::Key::Down:
        days = 7;
        break;
    default:
        return false;
    }
    // The new date may lie in a neighbouring month; setDate() then shows that month.
    const CalendarDate moved = chosenDate() + CalendarDate(24 * days);
    // The way back is tested by addition, so it doesn't rest on a moved date that might lie before
    // day 0. Up needs a chosen date at least 7 * 24 = 168 past the first storable one.
    if (days < 0 ? chosenDate() < firstStorableDate + CalendarDate(24 * -days) : !IsStorableDate(moved)) {
        sys::beep();
        return true;
    }
    setDate(moved);
    // setDate() fills the cells without painting them, as it also runs before the calendar is
    // open.
    calendar_->invalidate(Update::Now);
    return true;
}

} // namespace qm::shell
