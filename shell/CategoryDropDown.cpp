#include "screens/accounts/CategoryDropDown.h"

namespace qm::accounts {

namespace {

constexpr int categoryCanvas = 1;

} // namespace

CategoryDropDown::CategoryDropDown()
    : shell::DropDown(categoryCanvas)
{
    layOutList(list_, {182, 86}, {1, 1, 181, 85}, 12, {126, 42});
}

} // namespace qm::accounts
