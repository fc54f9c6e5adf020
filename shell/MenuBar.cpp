#include "shell/MenuBar.h"

#include "shell/Commands.h"

namespace qm::shell {

namespace {

// The spacer is listed so that it goes and returns together with the buttons.
constexpr int normalButtons[] = {commands::newMenu, commands::databaseMenu, commands::viewsMenu, commands::spacer,
                                 commands::about};
constexpr int editButtons[] = {commands::ok, commands::cancel};

} // namespace

std::unique_ptr<MenuBar> MenuBar::create(ui::Window& screen, ui::Window& frame, const MenuBarResources& resources,
                                         AccountQuestion hasAccounts)
{
    std::unique_ptr<ui::MenuBar> bar = ui::MenuBar::create(screen, frame, resources.menu, resources.imageFile);
    if (!bar)
        return nullptr;
    return std::make_unique<MenuBar>(std::move(bar), std::move(hasAccounts));
}

MenuBar::MenuBar(std::unique_ptr<ui::MenuBar> bar, AccountQuestion hasAccounts)
    : bar_(std::move(bar))
{
    bar_->setPopupOpeningHandler([this, hasAccounts = std::move(hasAccounts)](int) {
        const ui::Enabled enabled = hasAccounts() ? ui::Enabled::Yes : ui::Enabled::No;
        bar_->setItemEnabled(commands::newTransaction, enabled);
        bar_->setItemEnabled(commands::newTransfer, enabled);
    });
}

void MenuBar::enterEditMode()
{
    for (const int command : normalButtons)
        bar_->setButtonShown(command, ui::Shown::No);
    for (const int command : editButtons)
        bar_->setButtonShown(command, ui::Shown::Yes);
}

void MenuBar::leaveEditMode()
{
    for (const int command : normalButtons)
        bar_->setButtonShown(command, ui::Shown::Yes);
    for (const int command : editButtons)
        bar_->setButtonShown(command, ui::Shown::No);
}

void MenuBar::setQifCommandsEnabled(ui::Enabled enabled)
{
    bar_->setItemEnabled(commands::importQif, enabled);
    bar_->setItemEnabled(commands::exportQif, enabled);
}

} // namespace qm::shell
