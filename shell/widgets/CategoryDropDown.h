#pragma once
// The category drop-down (screen 17): the category list in a list of 182 x 86 pixels, 7 rows of
// name and type, chosen from with one tap. The list keeps its filter and its selected category
// between uses, so a screen that opens it again finds it as it left it.
//
//   CategoryListPane& categories = dropDown.categoryList();
//   categories.setFilter(CategoryListPane::allKinds);
//   categories.setSelectedCategory(categoryId);
//   if (dropDown.popUp(at) >= 0) categoryId = categories.selectedCategory();

#include "shell/widgets/CategoryListPane.h"
#include "shell/widgets/DropDown.h"

namespace qm::shell {

class CategoryDropDown : public DropDown {
public:
    CategoryDropDown();

    CategoryListPane& categoryList() { return list_; }

protected:
    ListPane& list() override { return list_; }

private:
    CategoryListPane list_;
};

} // namespace qm::shell
