// The shell builds the chart menus without knowing the graphs; the chart screens read the table of
// chart kinds. Their items must be the table's kinds, in its order and with its texts, or a chart
// would be titled after one kind and drawn as another.

#include "graphs/ChartKinds.h"
#include "tests/support/ScreenTesting.h"

using namespace qm;
using namespace qm::screentest;

namespace {

class ChartKindsTest : public ScreenTest {};

TEST_F(ChartKindsTest, TheChartMenusListTheTablesKindsInItsOrder)
{
    start();
    shell::ScreenHost& host = program().hostOf();
    const std::vector<ui::PopupMenu::Item>& kinds = host.popupMenu(shell::menus::graphKind)->items();
    ASSERT_EQ(kinds.size(), graphs::chartKinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(graphs::chartKindOfMenuItem(kinds[i].id), &graphs::chartKinds[i]);
        EXPECT_EQ(kinds[i].text, graphs::chartKinds[i].title);
    }
    const std::vector<ui::PopupMenu::Item>& flows = host.popupMenu(shell::menus::flowKind)->items();
    ASSERT_EQ(flows.size(), graphs::flowKinds.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        EXPECT_EQ(graphs::flowKindOfMenuItem(flows[i].id), &graphs::flowKinds[i]);
        EXPECT_EQ(flows[i].text, graphs::flowKinds[i].title);
    }
}

} // namespace
