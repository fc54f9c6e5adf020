/*
 * Holds the single context of the run and brings up what the screens share. The constructor makes
 * it current and hands it in as the Resources; startUp then prepares the session, texts, fonts and
 * screens, and openStore loads the records. A change of background repaints the host window.
 */
#include "shell/UiContext.h"

#include "platform/sys/Paths.h"

#include <array>
#include <cstdlib>
#include <cstdio>

namespace qm::shell {

namespace {

UiContext* currentContext = nullptr;

constexpr std::array<std::u16string_view, 8> pictureFiles{
    u"btncmds.gif", u"btncmdsd.gif", u"calculator.gif", u"calculatord.gif",
    u"topinfobar.gif", u"topbar.gif", u"droparrow.gif", u"unknown.gif",
};

void dropFirstCharacter(std::u16string& text)
{
    if (!text.empty())
        text.erase(0, 1);
}

} // namespace

UiContext::UiContext()
{
    // Checked before anything is assigned, so the existing context is never replaced.
    if (currentContext) {
        std::fputs("UiContext: a second context while one exists\n", stderr);
        std::abort();
    }
    currentContext = this;
    handIn(this);
    ReadRegionalSettings();
}

UiContext::~UiContext()
{
    if (currentContext == this) {
        currentContext = nullptr;
        handIn(nullptr);
    }
}

UiContext& UiContext::current()
{
    if (!currentContext) {
        std::fputs("UiContext: used before the program made it\n", stderr);
        std::abort();
    }
    return *currentContext;
}

void UiContext::startUp(const ScreenHost::ScreenFactory& makeScreen)
{
    programDirectory_ = sys::programFolder();
    // Made first because the listener below and openStore both dereference session_.
    session_ = std::make_unique<SessionState>(Today());
    // "@Expense" becomes "Expense". This must happen once per context: a second startUp would cut
    // it to "xpense".
    dropFirstCharacter(startupTexts_.expense);
    dropFirstCharacter(startupTexts_.income);
    dropFirstCharacter(startupTexts_.subCategoryType);
    // The fonts are created before the screens are built, so build() can already ask for them.
    fonts_.create();
    host_.build(makeScreen);
    // The account summary's commands that need a real account follow the selection.
    session_->setAccountCommandsListener([this](bool enabled) {
        using menus::AccountAction;
        ui::PopupMenu& accountActions = *host_.popupMenu(menus::accountActions);
        for (const AccountAction item :
             {AccountAction::editAndReconcile, AccountAction::deleteAccount, AccountAction::transferMoney})
            accountActions.setEnabled(int(item), enabled ? ui::Enabled::Yes : ui::Enabled::No);
    });
}

void UiContext::openStore(objectstore::Volume& volume)
{
    // The store keeps to this session, so startUp must have run before; OpenAll comes before the
    // Refresh that reads the records.
    store_ = std::make_unique<RecordStore>(volume, *session_);
    store_->OpenAll();
    // The one pass over the stored transactions reads the held ones anyway: kept, they spare the
    // import screen a read of the store each time it opens.
    store_->Refresh(Reload::WithImportTable);
}

std::u16string_view UiContext::pictureFileName(int index)
{
    // Valid indices are 0 to 7; -1 and 8 both give an empty name. The negative test must precede
    // the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= int(pictureFiles.size()))
        return {};
    return pictureFiles[std::size_t(index)];
}

const Picture* UiContext::cachedPicture(std::u16string_view name) { return pictures_.lookup(programDirectory_, name); }

void UiContext::setBackgroundPictureName(std::u16string name)
{
    if (name == backgroundPictureName_)
        return;
    backgroundPictureName_ = std::move(name);
    backgroundChanged();
}

void UiContext::setBackgroundColour(gfx::Color colour)
{
    // Screen::enter sets the same colour at every entry; this comparison spares the repaint.
    if (colour == backgroundColour_)
        return;
    backgroundColour_ = colour;
    backgroundChanged();
}

void UiContext::backgroundChanged()
{
    // Until a host window is registered the new background is just stored.
    if (ui::Window* host = host_.hostWindow(hostSlots::hostWindow))
        host->invalidate(ui::Erase::No);
}

const Picture* UiContext::backgroundPicture() { return cachedPicture(backgroundPictureName_); }

} // namespace qm::shell
