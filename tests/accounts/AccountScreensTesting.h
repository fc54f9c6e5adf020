#pragma once
// What the account screens' tests share: a data folder with accounts and transactions put in
// before the program starts, the program itself on the Driver with a fixed clock (15 June 2004,
// 10:00), time zone and regional settings, and ways to find the rows and buttons a user taps.

#include "platform/objectstore/ObjectStore.h"
#include "platform/sys/TextConversion.h"
#include "platform/testing/Driver.h"
#include "screens/accounts/AccountSummaryScreen.h"
#include "screens/accounts/AccountInfoPopup.h"
#include "shell/HostWindow.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::accountstest {

inline constexpr gfx::Point hostOrigin{0, 26};

// Midnight of a day of 2004, in the fixed time zone.
inline CalendarDate dateOf(int month, int day)
{
    return DateFromTime(sys::fromLocalTime({2004, month, day, 0, 0, 0, 0}));
}

class AccountScreensTest : public ::testing::Test {
protected:
    AccountScreensTest()
    {
        environment.set("QUORVEL_MONEY_NOW", "2004-06-15T10:00");
        environment.set("QUORVEL_MONEY_DATE_ORDER", "0");
        environment.set("QUORVEL_MONEY_DATE_SEP", "/");
        environment.set("QUORVEL_MONEY_THOUSANDS_SEP", ",");
        volume = objectstore::Volume::open(folder.path()).volume;
        seedSession = std::make_unique<SessionState>(Today());
        seed = std::make_unique<RecordStore>(*volume, *seedSession);
        seed->OpenAll();
        seed->Refresh(Reload::Yes);
    }
    ~AccountScreensTest() override
    {
        host.reset();
        context.reset();
    }

    // Puts an account into the data folder before the program starts; gives its key.
    Account addAccount(const std::u16string& name, const std::u16string& typeCode)
    {
        Account a;
        a.name = name;
        a.typeCode = typeCode;
        a.flags = syncCreated;
        seed->AddAccount(a, SortAccounts::No);
        return a;
    }
    void addTransaction(const Account& account, Amount amount, CalendarDate date, TransactionStatus status = statusPending)
    {
        Transaction t;
        t.accountId = account.id;
        t.accountKey = account.key;
        t.amount = amount;
        t.date = date;
        t.status = status;
        t.flags = syncCreated;
        seed->AddTransaction(t, CreatePartner::No, Recompute::Yes);
    }

    // Starts the program on what was put in, showing the account summary.
    void start()
    {
        seed.reset();
        seedSession.reset();
        context = std::make_unique<shell::UiContext>();
        host = std::make_unique<shell::HostWindow>(driver.screen(),
                                                   gfx::Rect::fromSize(hostOrigin.x, hostOrigin.y, 240, 268), 59648);
        context->hostOf().registerWindow(shell::hostSlots::hostWindow, host.get());
        context->setBackgroundPictureName(u"background.gif");
        context->startUp([](int index) -> std::unique_ptr<shell::Screen> {
            switch (index) {
            case shell::screens::accountSummary: return std::make_unique<accounts::AccountSummaryScreen>();
            case shell::screens::accountInformation: return std::make_unique<accounts::AccountInfoPopup>();
            default: return nullptr;
            }
        });
        context->openStore(*volume);
        context->hostOf().navigate(0, shell::NavigationMode::Plain, 0);
        ASSERT_EQ(driver.wait(1).failure, "");
    }

    // The rows of the account list, top to bottom, each its cells' texts joined by "|"; rows
    // without text are left out.
    std::vector<std::string> listRows() const
    {
        std::map<int, std::vector<ui::ScreenItem>> rows;
        for (const ui::ScreenItem& item : driver.items())
            if (listOnDevice.contains(item.rect.topLeft()) && item.rect.height() <= 14)
                rows[item.rect.top].push_back(item);
        std::vector<std::string> texts;
        for (auto& [top, cells] : rows) {
            std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
            std::string row;
            for (const ui::ScreenItem& c : cells)
                row += (row.empty() ? "" : "|") + sys::toUtf8(c.text);
            texts.push_back(row);
        }
        return texts;
    }

    // The first item showing text, which the test expects to be there.
    ui::ScreenItem item(std::u16string_view text) const
    {
        const std::optional<ui::ScreenItem> found = driver.findItem(text, testing::Driver::Which::Any);
        EXPECT_TRUE(found) << sys::toUtf8(text) << " is not on screen";
        return found.value_or(ui::ScreenItem{});
    }

    // Whether any pixel of the item's rectangle has exactly that colour.
    bool showsColour(const ui::ScreenItem& shown, gfx::Color colour)
    {
        driver.pixel({0, 0}); // paints what is pending
        const gfx::Bitmap& screen = driver.screen().bitmap();
        for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
            for (int x = shown.rect.left; x < shown.rect.right; ++x)
                if (screen.pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Lets a second passes, as between two deliberate taps (taps closer in time and place make a
    // double tap).
    testing::Outcome pause() { return driver.wait(1000); }

    // Taps the strip button at place 0..6.
    testing::Outcome tapButton(int place)
    {
        constexpr int placeX[] = {0, 34, 68, 102, 138, 170, 202};
        if (testing::Outcome paused = pause(); !paused.ok())
            return paused;
        return driver.tap(gfx::Point{4 + placeX[place] + 15, 234 + 15} + hostOrigin);
    }

    // Opens the "Actions" menu and chooses item.
    testing::Outcome chooseAction(std::u16string_view item)
    {
        if (testing::Outcome paused = pause(); !paused.ok())
            return paused;
        if (testing::Outcome opened = driver.tapText(u"Actions"); !opened.ok())
            return opened;
        return driver.tapText(item);
    }

    static constexpr gfx::Rect listOnDevice = gfx::Rect::fromSize(4, 21 + 26, 232, 208);

    testing::ScopedEnvironment environment;
    testing::ScopedTimeZone zone{"UTC"};
    testing::TemporaryFolder folder;
    std::unique_ptr<objectstore::Volume> volume;
    std::unique_ptr<SessionState> seedSession;
    std::unique_ptr<RecordStore> seed;
    testing::Driver driver;
    std::unique_ptr<shell::UiContext> context;
    std::unique_ptr<shell::HostWindow> host;
};

#define EXPECT_OK(outcome) EXPECT_EQ((outcome).failure, "")
#define ASSERT_OK(outcome) ASSERT_EQ((outcome).failure, "")

} // namespace qm::accountstest
