#pragma once
// What the three drop-down choosers (accounts, categories, payees; screens 16 to 18) share: a
// list pane on a canvas of its own, shown as a popup where a field's arrow is. A screen sets the
// value to preselect, pops the drop-down up (Screen::popUp) and gets the row the user tapped, or
// -1 when the user tapped outside; the chosen record's id can then be read from the drop-down.
//
// Entering the drop-down puts its list on its canvas, sized to the list, and reloads it: the row
// of the preselected record is selected and scrolled into view (it becomes the bottom row when it
// lies below the first page), and the list's scroll bar shows when the records do not all fit.
// One tap on a row chooses it. Leaving hides the scroll bar again.

#include "shell/ListPane.h"
#include "shell/Screen.h"
#include "store/Records.h"


namespace qm::shell {

class DropDown : public Screen {
public:
    void build(ScreenHost& host) override;
    void activate(Activation activation, int argument) override;

protected:
    explicit DropDown(int canvasIndex)
        : canvasIndex_(canvasIndex)
    {
    }
    virtual ListPane& list() = 0;

    // The list of a drop-down that chooses one record by its id (an account, a payee): reloading
    // selects the record with the chosen id, and the tap on a record makes it the chosen one and
    // ends the popup with its row.
    class ChoiceList : public ListPane {
    public:
        void reload(Repaint repaint) override;

        RecordId chosen = 0;

    protected:
        virtual int recordCount() const = 0;
        // The id of the record at list position record; 0 when there is none.
        virtual RecordId idAt(int record) const = 0;
        bool activateSelection(gfx::Point p) override;
    };

    static constexpr int rows = 7;
    // Lays a drop-down's list out in grid, with 7 rows, one record a row, no header or footer.
    // Every drop-down is chosen from with one tap.
    static void layOutList(ListPane& list, GridLayout grid);

private:
    int canvasIndex_;
    Canvas* canvas_ = nullptr;
};

} // namespace qm::shell
