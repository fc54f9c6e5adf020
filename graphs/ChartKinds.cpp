/*
 * Finds table rows by their command-line names and reads a drawn bucket's value and its entity's
 * name. The lookups compare whole names, case included, and return a pointer into the constant
 * table, which the caller must not free, or nullptr for an unknown name.
 */
#include "graphs/ChartKinds.h"

#include <variant>

namespace qm::graphs {

const ChartKind* chartKindNamed(std::string_view commandName)
{
    const auto* it = std::find_if(chartKinds.begin(), chartKinds.end(),
                                  [&](const ChartKind& k) { return k.commandName == commandName; });
    return it == chartKinds.end() ? nullptr : it;
}

double seriesValue(const GraphBucket& bucket, SeriesValue value)
{
    switch (value) {
    case SeriesValue::Positive:
        return bucket.positive;
    case SeriesValue::Negative:
        return bucket.negative;
    // Net leaves the switch for the return below, so a value outside the enum also yields the net.
    case SeriesValue::Net:
        break;
    }
    return bucket.net;
}

const FlowKindEntry* flowKindNamed(std::string_view commandName)
{
    const auto* it = std::find_if(flowKinds.begin(), flowKinds.end(),
                                  [&](const FlowKindEntry& f) { return f.commandName == commandName; });
    return it == flowKinds.end() ? nullptr : it;
}

const GroupingEntry* groupingNamed(std::string_view commandName)
{
    const auto* it = std::find_if(groupings.begin(), groupings.end(),
                                  [&](const GroupingEntry& g) { return g.commandName == commandName; });
    return it == groupings.end() ? nullptr : it;
}

std::u16string entityName(const GraphBucket& bucket)
{
    struct Name {
        std::u16string operator()(std::monostate) const { return {}; }
        std::u16string operator()(const Account* a) const { return a->name; }
        std::u16string operator()(const Category* c) const { return c->fullName; }
        std::u16string operator()(const Payee* p) const { return p->name; }
    };
    // Visiting needs an overload for each alternative of the variant: a new entity type will not
    // compile until Name handles it.
    return std::visit(Name{}, bucket.entity);
}

} // namespace qm::graphs
