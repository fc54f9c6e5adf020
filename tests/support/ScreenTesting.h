#pragma once
// What the screens' tests share: a data folder with accounts, categories and transactions put in
// before the program starts, the program itself on the Driver with a fixed clock (15 June 2004,
// 10:00), time zone and regional settings, and the ways a user finds the rows, fields and buttons
// to tap.

#include "app/Program.h"
#include "platform/gfx/Painter.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/sys/TextConversion.h"
#include "platform/testing/Driver.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"
#include "tests/support/OutcomeChecks.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::screentest {

// Where the host window lies on the device screen: below the shell's title strip.
inline constexpr gfx::Point hostOrigin{0, 26};

using Outcome = testing::Outcome;
using testing::dateOf;

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest()
    {
        environment.set("QUORVEL_MONEY_NOW", "2004-06-15T10:00");
        environment.set("QUORVEL_MONEY_DATE_ORDER", "0");
        environment.set("QUORVEL_MONEY_DATE_SEP", "/");
        environment.set("QUORVEL_MONEY_THOUSANDS_SEP", ",");
        volume = std::make_unique<testing::FailingVolume>(objectstore::Volume::open(folder.path()).volume);
        seedSession = std::make_unique<SessionState>(Today());
        seed = std::make_unique<RecordStore>(*volume, *seedSession);
        seed->OpenAll();
        seed->Refresh(Reload::Yes);
    }
    // The program ends before the store it runs on closes.
    ~ScreenTest() override { driver.reset(); }

    // Puts an account into the data folder before the program starts.
    Account addAccount(const std::u16string& name, const std::u16string& typeCode)
    {
        return testing::addAccount(*seed, name, typeCode);
    }
    // A transaction of the account, created on the handheld and not yet added.
    static Transaction transactionOf(const Account& account, Amount amount, CalendarDate date)
    {
        Transaction t;
        t.accountId = account.id;
        t.accountKey = account.key;
        t.amount = amount;
        t.date = date;
        t.flags = syncCreated;
        return t;
    }
    void addTransaction(const Account& account, Amount amount, CalendarDate date,
                        TransactionStatus status = statusPending)
    {
        addTransactionIn(account, Category{}, amount, date, status);
    }
    // A transaction of the account in the category (a default Category: none).
    void addTransactionIn(const Account& account, const Category& category, Amount amount, CalendarDate date,
                          TransactionStatus status = statusPending)
    {
        Transaction t;
        t.categoryId = category.id;
        t.amount = amount;
        t.date = date;
        t.status = status;
        addTransaction(account, t);
    }
    // Puts t into account (created on the handheld unless t has flags of its own); t gets its
    // key and id. A transfer account given by id gets its key, and the partner half is made.
    Transaction addTransaction(const Account& account, Transaction t)
    {
        t.accountId = account.id;
        t.accountKey = account.key;
        if (t.flags == 0)
            t.flags = syncCreated;
        if (const Account* other = seed->accounts().FindById(t.transferAccountId))
            t.transferAccountKey = other->key;
        if (const Category* category = seed->categories().FindById(t.categoryId))
            t.categoryKey = category->key;
        const CreatePartner partner = isTransfer(t) ? CreatePartner::Yes : CreatePartner::No;
        EXPECT_TRUE(seed->AddTransaction(t, partner, Recompute::Yes));
        return t;
    }
    // Puts a category into the data folder before the program starts.
    Category addCategory(const std::u16string& fullName, char16_t kind)
    {
        return testing::addCategory(*seed, fullName, kind);
    }

    // Starts the program on what was put in; it shows the account summary.
    void start()
    {
        seed.reset();
        seedSession.reset();
        driver = std::make_unique<testing::Driver>(
            [this](ui::EventLoop& loop) { return app::runProgram(loop, *volume); });
        ASSERT_OK(driver->wait(1));
    }

    // What the program holds, read between two of the user's actions.
    static shell::UiContext& program() { return shell::UiContext::current(); }
    static RecordStore& store() { return program().store(); }
    // The name of the current account; empty when there is none.
    static std::u16string currentAccount()
    {
        const Account* a = store().accounts().FindById(program().session().currentAccountId());
        return a ? a->name : u"";
    }
    static const Account& account(std::u16string_view name)
    {
        const Account* a = store().accounts().FindByName(name);
        EXPECT_TRUE(a) << sys::toUtf8(name);
        static const Account none;
        return a ? *a : none;
    }
    // The register's transactions of an account, in register order.
    static std::vector<Transaction> transactionsOf(std::u16string_view name)
    {
        std::vector<Transaction> found;
        const RecordId id = account(name).id;
        for (const Transaction& t : store().registerTable().entries())
            if (t.id != 0 && t.accountId == id)
                found.push_back(t);
        return found;
    }

    // The rows of the items on screen that keep, top to bottom, each its cells' texts left to
    // right joined by "|".
    template <typename Keep>
    std::vector<std::string> rowsOf(Keep keep) const
    {
        return rowsOf(driver->items(), keep);
    }
    template <typename Keep>
    static std::vector<std::string> rowsOf(const std::vector<ui::ScreenItem>& shown, Keep keep)
    {
        std::map<int, std::vector<ui::ScreenItem>> rows;
        for (const ui::ScreenItem& item : shown)
            if (keep(item))
                rows[item.rect.top].push_back(item);
        std::vector<std::string> texts;
        for (auto& [top, cells] : rows) {
            std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
            std::string row;
            for (const ui::ScreenItem& c : cells) {
                if (!row.empty())
                    row += '|';
                row += sys::toUtf8(c.text);
            }
            texts.push_back(row);
        }
        return texts;
    }
    // The texts of one of the host's canvases alone (0: the popups'), its rows as rowsOf gives
    // them; cells without text are left out.
    static std::vector<std::string> canvasRows(int canvas)
    {
        std::vector<ui::ScreenItem> shown;
        program().hostOf().canvas(canvas)->listItems(shown);
        return rowsOf(shown, [](const ui::ScreenItem& item) { return !item.text.empty(); });
    }
    // The rows of the account list; rows without text are left out.
    std::vector<std::string> listRows() const
    {
        return rowsOf([](const ui::ScreenItem& item) {
            return listOnDevice.contains(item.rect.topLeft()) && item.rect.height() <= 14;
        });
    }

    // The topmost item showing text, which the test expects to be there.
    ui::ScreenItem item(std::u16string_view text) const
    {
        const std::optional<ui::ScreenItem> found = driver->findItem(text, testing::Driver::Which::Any);
        EXPECT_TRUE(found) << sys::toUtf8(text) << " is not on screen";
        return found.value_or(ui::ScreenItem{});
    }
    // Every item showing text, topmost first.
    std::vector<ui::ScreenItem> items(std::u16string_view text) const
    {
        std::vector<ui::ScreenItem> found;
        for (const ui::ScreenItem& i : driver->items())
            if (i.text == text)
                found.push_back(i);
        return found;
    }

    // Whether any pixel of the item's rectangle has exactly that colour.
    bool showsColour(const ui::ScreenItem& shown, gfx::Color colour)
    {
        (void)driver->pixel({0, 0}); // paints what is pending
        const gfx::Bitmap& screen = driver->screen().bitmap();
        for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
            for (int x = shown.rect.left; x < shown.rect.right; ++x)
                if (screen.pixel(x, y) == colour)
                    return true;
        return false;
    }

    // The pixels of the rectangle on screen in the colour.
    int inkIn(const gfx::Rect& r, gfx::Color ink)
    {
        (void)driver->pixel({0, 0}); // paints what is pending
        const gfx::Bitmap& screen = driver->screen().bitmap();
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += screen.pixel(x, y) == ink ? 1 : 0;
        return count;
    }
    // The pixels the text has when drawn from the left of a box that wide (whole, when it fits).
    static int inkOf(std::u16string_view text, const gfx::Font& font, int width)
    {
        gfx::Bitmap canvas(200, 40);
        gfx::Painter painter(canvas);
        painter.fillRect({0, 0, 200, 40}, gfx::rgb(255, 255, 255));
        painter.setFont(&font);
        painter.setTextColor(gfx::rgb(0, 0, 0));
        painter.drawText(text, {10, 10, 10 + width, 30}, {});
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                ink += canvas.pixel(x, y) != gfx::rgb(255, 255, 255) ? 1 : 0;
        return ink;
    }

    // Lets a second pass, as between two deliberate taps (taps closer in time and place make a
    // double tap).
    Outcome pause() { return driver->wait(1000); }

    // Taps the device point p after a pause.
    Outcome tapAt(gfx::Point p)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tap(p);
    }

    // Taps the strip button at place 0..6.
    Outcome tapButton(int place)
    {
        constexpr int placeX[] = {0, 34, 68, 102, 138, 170, 202};
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tap(gfx::Point{4 + placeX[place] + 15, 234 + 15} + hostOrigin);
    }

    // The menu bar's check mark and cross of an edit screen.
    Outcome ok()
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tapText(u"OK");
    }
    Outcome cancel()
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tapText(u"Cancel");
    }

    // Opens the menu that the item showing menu opens (a menu bar button, the summary's
    // "Actions") and chooses item.
    Outcome choose(std::u16string_view menu, std::u16string_view item)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        if (Outcome opened = driver->tapText(menu); !opened.ok())
            return opened;
        return driver->tapText(item);
    }
    // Opens the "Actions" menu of the summary and chooses item.
    Outcome chooseAction(std::u16string_view item) { return choose(u"Actions", item); }

    static constexpr gfx::Rect listOnDevice = gfx::Rect::fromSize(4, 21 + 26, 232, 208);

    testing::ScopedEnvironment environment;
    testing::ScopedTimeZone zone{"UTC"};
    testing::TemporaryFolder folder;
    // Writes go through while failAfter is unset; a test that sets it makes the store fail.
    std::unique_ptr<testing::FailingVolume> volume;
    std::unique_ptr<SessionState> seedSession;
    std::unique_ptr<RecordStore> seed;
    // The user, once the program runs.
    std::unique_ptr<testing::Driver> driver;
};

} // namespace qm::screentest
