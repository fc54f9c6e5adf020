// The splits screen: title, the list of lines and the button strip.

#include "screens/transactions/SplitsScreen.h"

#include "shell/ProgramMessage.h"

namespace qm::transactions {

namespace {

using shell::NavigationMode;

constexpr gfx::Rect titlePlace = gfx::Rect::fromSize(4, 3, 232, 16);
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 19, SplitListPane::width, SplitListPane::height);

// The strip's button images.
constexpr int deleteImage = 3;
constexpr int clearAllImage = 18;
constexpr int saveImage = 8;
constexpr int backImage = 7;

} // namespace

// Keeps a pointer to the caller's list for returnToEdit and gives the pane a copy to change. The
// pane is made in build, which therefore has to run first.
void SplitsScreen::load(SplitList& lines, RecordKey transactionKey)
{
    edited_ = &lines;
    list_->load(lines, transactionKey);
}

void SplitsScreen::build(shell::ScreenHost& host)
{
    auto& title = makePane<shell::CompositePane>();
    shell::layOutInfoTitle(title, titleLook_, titlePlace.size());
    title.setCellCount(1);
    shell::Pane& heading = *title.cell(0);
    headingLook_ = titleLook_;
    heading.style = &headingLook_;
    heading.bounds = {0, 0, 168, 18};
    heading.textRect = {8, 1, 164, 17};
    heading.text = u"Transaction Splits";
    place(title, shell::canvases::title, titlePlace);

    list_ = &makePane<SplitListPane>();
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    place(*list_, shell::canvases::body, listPlace);

    makeStrip({{0, deleteImage}, {1, clearAllImage}, {2, saveImage}, {6, backImage}});
}

void SplitsScreen::activate(shell::Activation activation, int)
{
    // Leaving returns before the reload, which would clear the modified flag that the edit screen
    // still reads after the return.
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    enter();
    list_->reload(shell::Repaint::No);
}

void SplitsScreen::actOnButton(int image)
{
    switch (image) {
    case deleteImage:
        list_->removeSelected();
        break;
    case clearAllImage:
        list_->clearAll();
        break;
    case saveImage:
        // Save counts as a change even when no row was touched, so the edit screen becomes
        // modified too.
        list_->modified = true;
        returnToEdit(KeepLines::Yes);
        break;
    case backImage:
        if (!list_->modified) {
            returnToEdit(KeepLines::No);
        } else if (shell::askProgramQuestion(u"Split Data has been modified, save first?",
                                             ui::MessageIcon::Information)) {
            returnToEdit(KeepLines::Yes);
        } else {
            // The refused changes must not mark the edit screen as modified, so the flag is
            // cleared before going back.
            list_->modified = false;
            returnToEdit(KeepLines::No);
        }
        break;
    default:
        break;
    }
}

void SplitsScreen::returnToEdit(KeepLines keep)
{
    // The lines are handed over before goBack, because the edit screen takes their count and sum
    // when it is entered with returnFromSplits. Without KeepLines::Yes its list stays as it was
    // when this screen was loaded.
    if (keep == KeepLines::Yes && edited_)
        edited_->Assign(list_->lines());
    host().goBack(returnFromSplits);
}

} // namespace qm::transactions
