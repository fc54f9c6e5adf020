#pragma once
// Screen 6: deleting a category that still has transactions. The category list sends the user
// here with the category to delete; the list offers the categories of its kind, and the one the
// user picks takes over its transactions before it is deleted. Leaving makes the replacement
// (or, when the user gave up, the category that stayed) the current category.

#include "shell/StripScreen.h"
#include "shell/widgets/CategoryListPane.h"
#include "store/Records.h"

namespace qm::accounts {

class CategoryReplacementScreen : public shell::StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

    // The category to delete; set before each visit.
    void setCategoryToDelete(RecordId id) { categoryId_ = id; }

private:
    void actOnButton(int image) override;
    void replaceAndDelete();
    void cancelDeletion();

    shell::CategoryListPane* list_ = nullptr;
    RecordId categoryId_ = 0; // after a replacement: the replacement
};

} // namespace qm::accounts
